// Bake and path settings of the walkable grid, from assets/settings/navigation.json when the
// file exists (any key left out keeps its default).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/LayerMask.h"

namespace engine {

struct NavSettings {
    float cellSize = 0.25f;    // metres per grid cell
    float agentRadius = 0.4f;  // walkable ground keeps this far from walls and ledges
    float agentHeight = 1.8f;  // free space needed above the floor
    float stepHeight = 0.4f;   // highest rise walked over between neighbouring cells
    float maxSlope = 45.f;     // degrees; steeper surfaces are not floor
    float snapDistance = 3.f;  // path ends this close (3-D) to walkable ground snap onto it
    LayerMask walkableLayers;  // colliders whose tops are floor; all others only obstruct
    // Colliders left out of the bake, as if they were not there: doors, which open and
    // close after the grid is baked, must not wall off their openings.
    LayerMask passableLayers;

    // Defaults, with the walkable layers "Ground" and "Default" of the project settings.
    static NavSettings Defaults();
    // Defaults overridden by assets/settings/navigation.json; problems are logged.
    static NavSettings Load();
    static NavSettings LoadFile(const std::filesystem::path& file);
    // Applies the keys of `doc` over `base`. Unknown keys and bad values are skipped, and
    // each adds one sentence to `problems`.
    static NavSettings FromJson(const nlohmann::json& doc, const NavSettings& base,
                                std::vector<std::string>& problems);
};

}  // namespace engine
