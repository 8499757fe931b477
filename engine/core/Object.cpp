/*
 * Gives each Object a slot index plus generation at construction and resolves such pairs back to
 * pointers in Lookup. Freed slots are reused, last freed first, so the generation is what tells an
 * old occupant from the new one.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // index 0 stays null
    std::vector<uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
    MarkDestroyed();
}

void Object::MarkDestroyed() {
    // The destructor comes through here again after an earlier call; a second pass would put the
    // index on the free list twice.
    if (destroyed_) return;
    destroyed_ = true;
    SlotTable& t = Table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    // An object at {5, 1} leaves generation 2 behind, so the next one gets {5, 2} and old handles
    // miss.
    ++slot.generation;
    t.free.push_back(handle_.index);
}

Object* Object::Lookup(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    SlotTable& t = Table();
    if (handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
