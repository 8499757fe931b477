/*
 * Loads tags, layer names and the collision matrix from JSON on top of built-in defaults, and
 * serves them from one shared instance. Get() reads the file on first use and Reload() replaces
 * the instance, so a reference from Get() must not be kept across a reload. The LayerMask name
 * functions go through the same instance.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

std::unique_ptr<ProjectSettings>& Instance() {
    static std::unique_ptr<ProjectSettings> settings;
    return settings;
}

std::unique_ptr<ProjectSettings> Read() {
    auto s = std::make_unique<ProjectSettings>();
    s->tags = {"Untagged", "MainCamera", "Player"};
    s->layers.fill("");
    s->layers[0] = "Default";
    s->layers[2] = "Ignore Raycast";
    // With all bits set, every pair of layers collides until the file lists an exception.
    s->collisionMask.fill(0xffffffffu);
    auto file = Paths::Assets() / "settings" / "project.json";
    std::ifstream in(file);
    if (!in) return s;
    // Exceptions are turned off, so malformed text gives a discarded value, which fails the object
    // check below and leaves the defaults in force.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("Project settings are not a JSON object: " + file.string());
        return s;
    }
    if (doc.contains("tags") && doc["tags"].is_array())
        for (const auto& t : doc["tags"])
            if (t.is_string() && !s->HasTag(t.get<std::string>()))
                s->tags.push_back(t.get<std::string>());
    if (doc.contains("layers") && doc["layers"].is_object())
        for (auto& [key, value] : doc["layers"].items()) {
            int index = std::atoi(key.c_str());
            if (index >= 0 && index < 32 && value.is_string()) s->layers[index] = value;
        }
    // This has to follow the layers block, because pairs are given by name and resolved through
    // LayerIndex. A pair with an unknown name yields -1 and is dropped.
    if (doc.contains("ignoreCollisions") && doc["ignoreCollisions"].is_array())
        for (const auto& pair : doc["ignoreCollisions"]) {
            if (!pair.is_array() || pair.size() != 2) continue;
            int a = s->LayerIndex(pair[0].get<std::string>());
            int b = s->LayerIndex(pair[1].get<std::string>());
            if (a >= 0 && b >= 0) s->SetLayersCollide(a, b, false);
        }
    return s;
}

}  // namespace

const ProjectSettings& ProjectSettings::Get() {
    auto& s = Instance();
    if (!s) s = Read();
    return *s;
}

void ProjectSettings::Reload() {
    Instance() = Read();
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first
    // unnamed slot.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layers[i] == name) return i;
    return -1;
}

const std::string& ProjectSettings::LayerName(int layer) const {
    // Static, so that the reference returned for an out-of-range layer stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers[layer] : none;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collisionMask[a] >> b) & 1u;
}

// Updates both rows because LayersCollide reads only row a. Ignoring 3 and 5 clears bit 5 of row 3
// and bit 3 of row 5. Both indices must be within 0 to 31, as they are used unchecked.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (collide) {
        collisionMask[a] |= 1u << b;
        collisionMask[b] |= 1u << a;
    } else {
        collisionMask[a] &= ~(1u << b);
        collisionMask[b] &= ~(1u << a);
    }
}

int LayerMask::NameToLayer(std::string_view name) {
    return ProjectSettings::Get().LayerIndex(name);
}
std::string LayerMask::LayerToName(int layer) {
    return ProjectSettings::Get().LayerName(layer);
}
LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
    LayerMask m;
    for (const auto& n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the default names, "Default" and "Ignore Raycast" set
        // bits 0 and 2.
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

}  // namespace engine
