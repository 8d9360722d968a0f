// Weak handles. Anything a handle can point at derives from Tracked, which holds a slot in the
// handle registry; a slot's generation changes when its target is destroyed, so a Ref to a
// destroyed object reads as empty instead of dangling.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live target
    bool operator==(const HandleId&) const = default;
};

class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    HandleId Id() const { return id; }

private:
    HandleId id;
};

class HandleRegistry {
public:
    static HandleId Register(Tracked* target);
    static void Unregister(HandleId id);
    static Tracked* Resolve(HandleId id);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : id(target ? static_cast<const Tracked*>(target)->Id() : HandleId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(HandleRegistry::Resolve(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { id = {}; }
    HandleId Id() const { return id; }

    bool operator==(const Ref& other) const { return id == other.id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    HandleId id;
};

}  // namespace engine
