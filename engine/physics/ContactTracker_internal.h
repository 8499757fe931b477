// Follows which collider pairs touch from one step to the next, reading Bullet's contact
// manifolds after each step, and turns the changes into enter and exit events.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactEvent_internal.h"

namespace engine::physics_detail {

struct ColliderProxy;

class ContactTracker {
public:
    void Collect(btDispatcher& dispatcher, std::vector<ContactEvent>& events);
    void Clear();

private:
    struct Key {
        uint64_t low, high;
        bool operator==(const Key&) const = default;
    };
    struct Pair {
        Key key;
        ContactSide a, b;
        uint64_t stamp = 0;
        int enterEvent = -1;  // index of this step's enter event, while it is being filled
    };
    // The pair's record, marked as touching in this step; new pairs get an enter event.
    Pair& Touch(const ColliderProxy& a, const ColliderProxy& b, std::vector<ContactEvent>& events);
    // The pairs a manifold with points shows touching, and the enter events of new ones.
    void Read(const btPersistentManifold& manifold, std::vector<ContactEvent>& events);
    // Exit events for the pairs no manifold touched in this step, which are then forgotten.
    void EndUntouched(std::vector<ContactEvent>& events);

    // The touching pairs sit packed in one array, found through an open-addressed table of
    // their indices: every step looks up every touching pair, and this keeps those looks
    // to a probe or two in memory that stays warm.
    size_t Home(const Key& key) const;
    size_t SlotOf(const Key& key) const;  // the slot holding the key, or the empty slot for it
    void Vacate(size_t slot);
    void Regrow();

    std::vector<Pair> pairs_;
    std::vector<uint32_t> slots_;  // index + 1 into pairs_, 0 when empty; a power of two long
    uint64_t stamp_ = 0;
};

}  // namespace engine::physics_detail
