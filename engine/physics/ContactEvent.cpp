/*
 * Orders contact events lexicographically, a strict weak ordering; events with equal keys are
 * neither earlier.
 */
#include "engine/physics/ContactEvent_internal.h"

#include <tuple>

namespace engine::physics_detail {

bool EarlierEvent(const ContactEvent& x, const ContactEvent& y) {
    return std::tie(x.type, x.a.order, x.b.order) < std::tie(y.type, y.a.order, y.b.order);
}

}  // namespace engine::physics_detail
