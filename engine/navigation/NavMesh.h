// Navigation queries for game code: the grid of the loaded scene, nearest walkable ground and
// paths. A thin front of the NavigationSystem.
#pragma once

#include <optional>
#include <span>

#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavShape.h"

namespace engine {

class NavMesh {
public:
    // Bakes the grid again from the active scene's static colliders (after building a scene
    // in code, or moving its static colliders).
    static void Bake();
    // Bakes from the given solids instead.
    static void Bake(std::span<const NavShape> shapes);
    // The nearest point of walkable ground within `maxDistance` (3-D) of `point`.
    static std::optional<NavHit> SamplePosition(const Vec3& point, float maxDistance);
    // A path over walkable ground; each end snaps to the nearest walkable ground within the
    // snap distance. Invalid when an end has none or the two are not joined.
    static NavPath CalculatePath(const Vec3& from, const Vec3& to);

    static const NavGrid& grid();
    static const NavSettings& settings();
    // Takes effect at the next bake.
    static void SetSettings(const NavSettings& settings);
};

}  // namespace engine
