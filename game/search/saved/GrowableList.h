// A list of saved designs that keeps, besides its items, the capacity and change counter that the
// saved-experiments stream records for it, growing as the platform's list does (4 slots first,
// then doubling), so that a file read and written again keeps its layout.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

template <class T>
struct GrowableList {
    std::vector<T> items;
    std::int32_t capacity = 0;
    std::int32_t version = 0;

    void Add(T item) {
        const auto count = static_cast<std::int32_t>(items.size());
        if (count == capacity) capacity = capacity == 0 ? 4 : capacity * 2;
        items.push_back(std::move(item));
        ++version;
    }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const T& operator[](std::size_t index) const { return items[index]; }
    T& operator[](std::size_t index) { return items[index]; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

}  // namespace game
