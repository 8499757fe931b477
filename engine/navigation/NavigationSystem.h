// The navigation system: owns the walkable grid of the loaded scene and steps the agents.
//
// The grid is baked from the scene's static colliders when a scene loads, on demand through
// Bake, and otherwise at the first question asked of a grid never baked (scenes built in
// code have no load).
//
// Agents are stepped once per frame at the start of the frame (frame step 1): first the paths
// asked for in an earlier frame are planned, then every agent moves by the frame's game time.
// So a destination set in one frame's Update is planned before the next frame's Update runs,
// and the physics step of the frame already sees where the agents went.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/navigation/NavGrid.h"
#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavShape.h"
#include "engine/navigation/PathFinder.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem : public System {
public:
    // Reads assets/settings/navigation.json.
    NavigationSystem();

    void BeginFrame() override;
    void SceneLoaded(Scene& scene) override;
    SystemOrder order() const override { return SystemOrder::Navigation; }

    // Bakes the active scene (an empty grid when none is loaded).
    void Bake();
    void Bake(const Scene& scene);
    // Bakes from the given solids instead of a scene's colliders.
    void Bake(std::span<const NavShape> shapes);

    const NavGrid& grid();
    const NavSettings& settings() const { return settings_; }
    // Used by the next bake.
    void SetSettings(const NavSettings& settings) { settings_ = settings; }

    std::optional<NavHit> SamplePosition(const Vec3& point, float maxDistance);
    // Both ends snap to the nearest walkable ground within the settings' snap distance.
    NavPath CalculatePath(const Vec3& from, const Vec3& to);

    // Agents register while enabled.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    size_t agentCount() const { return agents_.size(); }

private:
    void Install(NavGrid grid, const std::string& source);

    NavSettings settings_;
    NavGrid grid_;
    bool baked_ = false;
    PathFinder finder_;
    std::vector<CellCoord> cells_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
