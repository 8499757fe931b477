/*
 * Reads the menu's link settings and opens them on request. Load parses the file into a JSON
 * document, has ReadLinks check and copy each entry, and returns either the complete result or a
 * fresh set of defaults. The error text passes up from the failing step and is logged once in
 * Load. OpenMenuLink is the separate last step, run when a button is pressed.
 */
#include "game/menus/MenuLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/LinkOpener.h"

using namespace engine;

namespace {

bool IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// Fills `links` from the document, or names the first fault in `error`.
bool ReadLinks(const nlohmann::json& doc, MenuLinks& links, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object of links";
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        // An unrecognised key leaves the target null and fails the whole document, so a misspelt
        // name is reported rather than ignored.
        std::string* target = key == "PrivacyPolicy" ? &links.PrivacyPolicy
                              : key == "RateUs"      ? &links.RateUs
                              : key == "MoreGames"   ? &links.MoreGames
                                                     : nullptr;
        if (!target) {
            error = "unknown link '" + key + "'";
            return false;
        }
        if (!value.is_string()) {
            error = "'" + key + "' must be a text";
            return false;
        }
        std::string url = value.get<std::string>();
        // The empty text is accepted on purpose, as it marks a link that is not set.
        if (!url.empty() && !IsWebAddress(url)) {
            error = "'" + key + "' must be empty or start with https:// or http://";
            return false;
        }
        *target = std::move(url);
    }
    return true;
}

}  // namespace

std::filesystem::path MenuLinks::DefaultFile() {
    return Paths::Assets() / "settings" / "links.json";
}

MenuLinks MenuLinks::Load(const std::filesystem::path& file) {
    nlohmann::json doc;
    std::string error;
    MenuLinks read;
    if (!ReadJsonFile(file, doc, error)) {
        Log::Error("Menu links: " + error + "; using the built-in links");
        return MenuLinks{};
    }
    if (!ReadLinks(doc, read, error)) {
        Log::Error("Menu links: " + file.string() + ": " + error + "; using the built-in links");
        // Entries before the faulty one may already be in `read`, so it is dropped whole in favour
        // of a new MenuLinks; settings are never half applied.
        return MenuLinks{};
    }
    // Keys absent from the file keep their member defaults, so {} yields the same links as a
    // failed read, without the error.
    return read;
}

void OpenMenuLink(const std::string& name, const std::string& url) {
    if (url.empty()) {
        Log::Info("Link not opened: no address is set for " + name);
        return;
    }
    LinkOpener::Open(url);
}
