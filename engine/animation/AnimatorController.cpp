/*
 * Loads controllers by path through the asset loader, which is given LoadFile to read the text,
 * parse it as JSON and hand it to ParseAnimatorController; the finished controller answers name
 * lookups with list indexes.
 */
#include "engine/animation/AnimatorController.h"

#include <fstream>
#include <sstream>

#include "engine/animation/AnimatorControllerParser.h"
#include "engine/core/Asset.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

std::shared_ptr<AnimatorController> LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(Paths::Assets() / path);
    if (!in) {
        error = path + ": no such file";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // next, and so ends in an error string like the other failures.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = path + ": not valid JSON";
        return nullptr;
    }
    return ParseAnimatorController(doc, path, error);
}

}  // namespace

// A linear search in list order. The parser also calls it on the half-filled list, to spot a
// repeated name before adding it.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path,
                                                                   std::string& error) {
    // Set on first use rather than at start-up, where its order against the loader
    // table's own initialisation is not fixed.
    static const bool registered = [] {
        AssetLoader<AnimatorController>::load = &LoadFile;
        return true;
    }();
    (void)registered;
    return LoadAsset<AnimatorController>(path, error);
}

}  // namespace engine
