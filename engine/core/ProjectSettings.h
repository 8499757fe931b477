// Project-wide settings from assets/settings/project.json: tags, layer names and the
// pairs of layers that do not collide.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    static const ProjectSettings& Get();
    // Reads the settings again (after the assets folder changed).
    static void Reload();

    bool HasTag(std::string_view tag) const;
    int LayerIndex(std::string_view name) const;
    const std::string& LayerName(int layer) const;
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    std::vector<std::string> tags;
    std::array<std::string, 32> layers;
    std::array<uint32_t, 32> collisionMask;  // bit j of row i: layers i and j collide
};

}  // namespace engine
