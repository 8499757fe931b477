/*
 * Builds the navigation settings in layers: coded defaults first, then whatever an optional JSON
 * file overrides. The loader hands the parsed document to a key-by-key reader, which changes a
 * copy of its base and gathers complaints in a list. A bad key therefore costs only its own
 * setting, and the loader logs the complaints afterwards with the file's path.
 */
#include "engine/navigation/NavSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

// Reads a positive (or, with `allowZero`, non-negative) number into `out`.
void ReadLength(const nlohmann::json& value, const std::string& key, bool allowZero, float& out,
                std::vector<std::string>& problems) {
    if (!value.is_number()) {
        problems.push_back("'" + key + "' must be a number");
        return;
    }
    float v = value.get<float>();
    // A refused value leaves `out` untouched, so the setting keeps its base value. Zero passes for
    // agentRadius but not for cellSize; -1 fails for both.
    if (v < 0.f || (!allowZero && v == 0.f)) {
        problems.push_back("'" + key + "' must be " + (allowZero ? "zero or more" : "above zero"));
        return;
    }
    out = v;
}

// Reads a list of layer names into `mask`; false when it is not a list.
bool ReadLayers(const nlohmann::json& value, const std::string& key, LayerMask& mask,
                std::vector<std::string>& problems) {
    if (!value.is_array()) {
        problems.push_back("'" + key + "' must be a list of layer names");
        return false;
    }
    for (const auto& name : value) {
        // An entry that is not a string is treated like an unknown name: it adds a complaint and
        // the loop goes on, so the good names beside it still count.
        int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0)
            problems.push_back("'" + key + "' names an unknown layer: " + name.dump());
        else
            mask = mask | LayerMask::Of(layer);
    }
    return true;
}

}  // namespace

NavSettings NavSettings::Defaults() {
    NavSettings s;
    s.walkableLayers = LayerMask::GetMask({"Ground", "Default"});
    return s;
}

NavSettings NavSettings::FromJson(const nlohmann::json& doc, const NavSettings& base,
                                  std::vector<std::string>& problems) {
    NavSettings s = base;
    if (!doc.is_object()) {
        problems.push_back("the settings must be a JSON object");
        return s;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key == "cellSize") {
            ReadLength(value, key, false, s.cellSize, problems);
        } else if (key == "agentRadius") {
            ReadLength(value, key, true, s.agentRadius, problems);
        } else if (key == "agentHeight") {
            ReadLength(value, key, false, s.agentHeight, problems);
        } else if (key == "stepHeight") {
            ReadLength(value, key, true, s.stepHeight, problems);
        } else if (key == "snapDistance") {
            ReadLength(value, key, true, s.snapDistance, problems);
        } else if (key == "maxSlope") {
            // Read into a local first because the upper limit is tested afterwards: 95 passes
            // ReadLength but must not reach `s`. When ReadLength refuses the value, `slope` still
            // holds the old setting, which is simply written back.
            float slope = s.maxSlope;
            ReadLength(value, key, true, slope, problems);
            if (slope >= 90.f)
                problems.push_back("'maxSlope' must be below 90 degrees");
            else
                s.maxSlope = slope;
        } else if (key == "walkableLayers" || key == "passableLayers") {
            // The list goes into a fresh mask that replaces the base's layers, so a file must name
            // every layer it wants, defaults included.
            LayerMask mask;
            if (!ReadLayers(value, key, mask, problems)) continue;
            (key == "walkableLayers" ? s.walkableLayers : s.passableLayers) = mask;
        } else {
            problems.push_back("unknown key '" + key + "'");
        }
    }
    return s;
}

NavSettings NavSettings::LoadFile(const std::filesystem::path& file) {
    NavSettings defaults = Defaults();
    std::ifstream in(file);
    // The file is optional, so failing to open it is not logged.
    if (!in) return defaults;
    // The final false makes the parser return a discarded value instead of throwing; an empty file
    // ends up there too.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("Navigation settings are not valid JSON: " + file.string());
        return defaults;
    }
    std::vector<std::string> problems;
    NavSettings s = FromJson(doc, defaults, problems);
    for (const std::string& problem : problems)
        Log::Error("Navigation settings " + file.string() + ": " + problem);
    return s;
}

NavSettings NavSettings::Load() {
    return LoadFile(Paths::Assets() / "settings" / "navigation.json");
}

}  // namespace engine
