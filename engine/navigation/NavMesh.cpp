/*
 * Forwards every static call to the engine's NavigationSystem, which holds the grid and the
 * settings. The system is looked up again on each call, so no state is kept here, and a grid or
 * path query made before any bake triggers one there.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

NavigationSystem& Navigation() {
    return Engine::Get().GetSystem<NavigationSystem>();
}

}  // namespace

void NavMesh::Bake() {
    Navigation().Bake();
}

void NavMesh::Bake(std::span<const NavShape> shapes) {
    Navigation().Bake(shapes);
}

std::optional<NavHit> NavMesh::SamplePosition(const Vec3& point, float maxDistance) {
    return Navigation().SamplePosition(point, maxDistance);
}

NavPath NavMesh::CalculatePath(const Vec3& from, const Vec3& to) {
    return Navigation().CalculatePath(from, to);
}

const NavGrid& NavMesh::grid() {
    return Navigation().grid();
}

const NavSettings& NavMesh::settings() {
    return Navigation().settings();
}

void NavMesh::SetSettings(const NavSettings& settings) {
    Navigation().SetSettings(settings);
}

}  // namespace engine
