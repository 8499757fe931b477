// Which sides of a CharacterController's capsule touched something during its last move.
#pragma once

#include <cstdint>

namespace engine {

enum class CollisionFlags : uint8_t {
    None = 0,
    Sides = 1u << 0,
    Above = 1u << 1,
    Below = 1u << 2,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Any(CollisionFlags value, CollisionFlags flags) {
    return (static_cast<uint8_t>(value) & static_cast<uint8_t>(flags)) != 0;
}

}  // namespace engine
