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
    void Clear() { pairs_.clear(); }

private:
    struct Key {
        uint64_t low, high;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return k.low * 0x9E3779B97F4A7C15ull ^ k.high; }
    };
    struct Pair {
        ContactSide a, b;
        uint64_t stamp = 0;
        int enterEvent = -1;  // index of this step's enter event, while it is being filled
    };
    // The pair's record, marked as touching in this step; new pairs get an enter event.
    Pair& Touch(const ColliderProxy& a, const ColliderProxy& b, std::vector<ContactEvent>& events);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    uint64_t stamp_ = 0;
};

}  // namespace engine::physics_detail
