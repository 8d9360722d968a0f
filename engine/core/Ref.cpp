/*
 * Keeps one table of slots that turns a HandleId back into a pointer. The Tracked constructor
 * takes a slot and the destructor gives it back, while Resolve compares the id's generation with
 * the slot's. Freed slots are reused last in, first out.
 */
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<std::uint32_t> freeSlots;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

Tracked::Tracked() : id(HandleRegistry::Register(this)) {}

Tracked::~Tracked() { HandleRegistry::Unregister(id); }

HandleId HandleRegistry::Register(Tracked* target) {
    auto& registry = TheRegistry();
    std::uint32_t index;
    if (!registry.freeSlots.empty()) {
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.push_back({});
    }
    registry.slots[index].target = target;
    return {index, registry.slots[index].generation};
}

void HandleRegistry::Unregister(HandleId id) {
    auto& registry = TheRegistry();
    if (id.index == 0 || id.index >= registry.slots.size()) return;
    Slot& slot = registry.slots[id.index];
    // A stale id must not free a slot that has since gone to another object.
    if (slot.generation != id.generation) return;
    slot.target = nullptr;
    ++slot.generation;
    // Wrapping past the largest value would give 0, which is kept for empty handles.
    if (slot.generation == 0) slot.generation = 1;
    registry.freeSlots.push_back(id.index);
}

Tracked* HandleRegistry::Resolve(HandleId id) {
    auto& registry = TheRegistry();
    if (id.index == 0 || id.index >= registry.slots.size()) return nullptr;
    const Slot& slot = registry.slots[id.index];
    // If {3, 1} is freed and slot 3 is reused as {3, 2}, the old id gives null.
    return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace engine
