/*
 * Keeps one baked grid, answers path and nearest-ground questions from it and steps the registered
 * agents each frame. Every bake ends in Install, which swaps the new grid in and readies the
 * region labels and path finder for it. Queries go through grid(), which bakes first when nothing
 * has been baked yet. Agents are held as plain pointers, so each must be removed before it is
 * destroyed.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/navigation/GridBaker.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/PathSmoother.h"
#include "engine/navigation/SceneShapes.h"

namespace engine {

NavigationSystem::NavigationSystem() : settings_(NavSettings::Load()) {}

void NavigationSystem::BeginFrame() {
    const float dt = Time::deltaTime();
    // Indexing, with the size read again each round, keeps the loop valid when a tick adds an
    // agent and the list reallocates.
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent* agent = agents_[i];
        // Caught per agent, so one that throws does not keep the rest from being stepped.
        try {
            agent->Tick(*this, dt);
        } catch (...) {
            Engine::ReportException(agent, "navigation");
        }
    }
}

void NavigationSystem::SceneLoaded(Scene& scene) {
    Bake(scene);
}

void NavigationSystem::Bake() {
    if (const Scene* scene = SceneManager::GetActiveScene())
        Bake(*scene);
    else
        Install(NavGrid(), "no scene");
}

void NavigationSystem::Bake(const Scene& scene) {
    std::vector<NavShape> shapes =
        CollectStaticShapes(scene, settings_.walkableLayers, settings_.passableLayers);
    Install(BakeGrid(shapes, settings_), "scene " + scene.name());
}

void NavigationSystem::Bake(std::span<const NavShape> shapes) {
    Install(BakeGrid(shapes, settings_), std::to_string(shapes.size()) + " shapes");
}

void NavigationSystem::Install(NavGrid grid, const std::string& source) {
    grid_ = std::move(grid);
    grid_.LabelRegions();
    finder_.Reserve(grid_);
    // Set even for an empty grid; otherwise every grid() call would bake again.
    baked_ = true;
    Log::Info("Navigation: baked " + std::to_string(grid_.width()) + " x " +
              std::to_string(grid_.depth()) + " cells, " + std::to_string(grid_.walkableCount()) +
              " walkable, from " + source);
}

const NavGrid& NavigationSystem::grid() {
    if (!baked_) Bake();
    return grid_;
}

std::optional<NavHit> NavigationSystem::SamplePosition(const Vec3& point, float maxDistance) {
    auto found = grid().NearestWalkable(point, maxDistance, settings_.stepHeight);
    if (!found) return std::nullopt;
    return NavHit{*found, math::Distance(point, *found)};
}

NavPath NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to) {
    NavPath path;
    const NavGrid& g = grid();
    auto start = g.NearestWalkable(from, settings_.snapDistance, settings_.stepHeight);
    auto end = g.NearestWalkable(to, settings_.snapDistance, settings_.stepHeight);
    // `path` starts out Invalid without corners, so both early returns report failure. With a snap
    // distance of 3, a target 5 metres from any walkable ground ends here.
    if (!start || !end) return path;
    if (!finder_.FindCells(g, g.CellAt(start->x, start->z), g.CellAt(end->x, end->z), cells_))
        return path;
    path.corners = PullString(g, *start, *end, cells_);
    path.status = NavPathStatus::Complete;
    return path;
}

void NavigationSystem::Add(NavMeshAgent& agent) {
    // A second entry for the same agent would step it twice a frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

}  // namespace engine
