// Static events: a list of subscribers that is raised synchronously. Subscribing and unsubscribing
// replace the whole list with a compare-and-swap, and a raise walks the list it started with, so a
// handler that unsubscribes itself or another during a raise neither crashes it nor skips the rest
// of that raise. A Connection unsubscribes when it goes out of scope.
#pragma once

#include "engine/core/AtomicSharedPtr.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct SubscriptionId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SubscriptionId&) const = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    class Connection {
    public:
        Connection() = default;
        Connection(Event* event, SubscriptionId id) : event(event), id(id) {}
        Connection(Connection&& other) noexcept : event(std::exchange(other.event, nullptr)), id(other.id) {}
        Connection& operator=(Connection&& other) noexcept {
            if (this != &other) {
                Disconnect();
                event = std::exchange(other.event, nullptr);
                id = other.id;
            }
            return *this;
        }
        ~Connection() { Disconnect(); }
        void Disconnect() {
            if (event) event->Unsubscribe(id);
            event = nullptr;
        }

    private:
        Event* event = nullptr;
        SubscriptionId id;
    };

    Event() : subscribers(std::make_shared<const List>()) {}

    SubscriptionId Subscribe(Handler handler) {
        SubscriptionId id{nextId.fetch_add(1) + 1};
        Replace([&](List& list) { list.push_back({id, std::move(handler)}); });
        return id;
    }

    [[nodiscard]] Connection Connect(Handler handler) { return Connection(this, Subscribe(std::move(handler))); }

    void Unsubscribe(SubscriptionId id) {
        Replace([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.id == id; }); });
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> current = subscribers.load();
        for (const Entry& entry : *current) entry.handler(args...);
    }

    std::size_t SubscriberCount() const { return subscribers.load()->size(); }
    void Clear() { subscribers.store(std::make_shared<const List>()); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    AtomicSharedPtr<const List> subscribers;
    std::atomic<std::uint64_t> nextId{0};

    template <class Change>
    void Replace(Change change) {
        std::shared_ptr<const List> expected = subscribers.load();
        while (true) {
            auto next = std::make_shared<List>(*expected);
            change(*next);
            if (subscribers.compare_exchange_weak(expected, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }
};

}  // namespace engine
