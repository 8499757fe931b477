/*
 * Current() fills one process-wide slot on first use, from the override file or the default one,
 * and later calls return the same object. LoadFile does the checking and touches neither the slot
 * nor the environment. Set and Reload replace or empty the slot.
 */
#include "game/ads/AdLinks.h"

#include <cstdlib>
#include <optional>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

// A static inside the function is built on the first call, so other static initialisers can use it
// whatever their order.
std::optional<AdLinks>& Slot() {
    static std::optional<AdLinks> links;
    return links;
}

bool IsWebLink(const std::string& link) {
    return link.starts_with("http://") || link.starts_with("https://");
}

}  // namespace

std::filesystem::path AdLinks::DefaultFile() {
    return engine::Paths::Assets() / "settings" / "ad_links.json";
}

bool AdLinks::LoadFile(const std::filesystem::path& file, AdLinks& out, std::string& error) {
    nlohmann::json doc;
    if (!engine::ReadJsonFile(file, doc, error)) return false;
    if (!doc.is_object()) {
        error = file.string() + ": expected a JSON object";
        return false;
    }
    AdLinks links;
    std::pair<const char*, std::string*> keys[] = {{"adSettings", &links.adSettings},
                                                   {"infoRecord", &links.infoRecord},
                                                   {"ipEcho", &links.ipEcho},
                                                   {"geoLocationBase", &links.geoLocationBase}};
    for (auto& [key, field] : keys) {
        auto it = doc.find(key);
        // The order matters: is_string() must pass before get<std::string>(), which throws on
        // another JSON type.
        if (it == doc.end() || !it->is_string() || !IsWebLink(it->get<std::string>())) {
            error = file.string() + ": \"" + key + "\": expected an http or https link";
            return false;
        }
        *field = it->get<std::string>();
    }
    if (!links.geoLocationBase.ends_with('/')) {
        error = file.string() + ": \"geoLocationBase\": must end with \"/\"";
        return false;
    }
    // Written only after every check has passed, so a failed load leaves the caller's value as it
    // was.
    out = links;
    return true;
}

const AdLinks& AdLinks::Current() {
    auto& slot = Slot();
    if (!slot) {
        const char* env = std::getenv(kOverrideVariable);
        // A variable that is set but empty counts as unset.
        std::filesystem::path file = env && *env ? std::filesystem::path(env) : DefaultFile();
        AdLinks links;
        std::string error;
        if (!LoadFile(file, links, error)) engine::Log::Error("Ad links: " + error);
        // The links are stored even after a failed load, then all empty, so the error is logged
        // once and the file is not read again until Reload().
        slot = links;
    }
    return *slot;
}

void AdLinks::Set(const AdLinks& links) {
    Slot() = links;
}

// Destroys the stored links, so a reference taken from Current() earlier must not be used after
// this call.
void AdLinks::Reload() {
    Slot().reset();
}
