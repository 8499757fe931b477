/*
 * Runs one overlap query and reduces its colliders to the distinct valuables that own them.
 */
#include "game/valuables/LoadBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;

void ListValuablesInBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask,
                        std::vector<Ref<Collider>>& cols,
                        std::vector<Ref<ValueableObject>>& listed) {
    Physics::OverlapBox(center, halfExtents, cols, mask);
    listed.clear();
    for (const Ref<Collider>& col : cols) {
        if (!col.alive()) continue;
        // Looks on the collider's own object, not its parents.
        ValueableObject* found = col->gameObject().GetComponent<ValueableObject>();
        if (!found) continue;
        Ref<ValueableObject> ref(found);
        // An item with two colliders is returned twice but must be valued once.
        if (std::find(listed.begin(), listed.end(), ref) == listed.end()) listed.push_back(ref);
    }
}
