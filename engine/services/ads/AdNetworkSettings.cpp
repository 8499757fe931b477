/*
 * Loads the simulated network's settings and brings them into usable ranges. LoadFile starts from
 * the defaults, lets FromJson write the file's values over them by the field names registered in
 * Reflect, and returns the result through Clamped. Clamped is also usable on settings built in
 * code, and leaves its source unchanged.
 */
#include "engine/services/ads/AdNetworkSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/reflect/JsonRecord.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

float Within(float value, float fallback, float min, float max) {
    // Must come before the clamp: NaN fails every comparison, so std::clamp would hand it through.
    // Infinity takes the fallback too, even where max is INFINITY.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, min, max);
}

float NotNegative(float value, float fallback) {
    return Within(value, fallback, 0.f, INFINITY);
}

}  // namespace

void AdNetworkSettings::Reflect(TypeBuilder<AdNetworkSettings>& t) {
    t.Field("seed", &AdNetworkSettings::seed);
    t.Field("fillRate", &AdNetworkSettings::fillRate).Range(0.f, 1.f);
    t.Field("initLatency", &AdNetworkSettings::initLatency);
    t.Field("loadLatency", &AdNetworkSettings::loadLatency);
    t.Field("adLength", &AdNetworkSettings::adLength);
    t.Field("closeDelay", &AdNetworkSettings::closeDelay);
    t.Field("watchRewardedToEnd", &AdNetworkSettings::watchRewardedToEnd);
    t.Field("autoReload", &AdNetworkSettings::autoReload);
}

AdNetworkSettings AdNetworkSettings::Clamped() const {
    const AdNetworkSettings defaults;
    // The seed and the switches are copied as they are; only rates and times are adjusted. A
    // fillRate of 1.7 becomes 1, -0.2 becomes 0 and NaN becomes the default 1.
    AdNetworkSettings out = *this;
    out.fillRate = Within(fillRate, defaults.fillRate, 0.f, 1.f);
    out.initLatency = NotNegative(initLatency, defaults.initLatency);
    out.loadLatency = NotNegative(loadLatency, defaults.loadLatency);
    out.adLength = NotNegative(adLength, defaults.adLength);
    out.closeDelay = NotNegative(closeDelay, defaults.closeDelay);
    return out;
}

AdNetworkSettings AdNetworkSettings::LoadFile(const std::filesystem::path& file) {
    AdNetworkSettings settings;
    std::error_code ec;
    // The error_code overload does not throw for a failed lookup; it returns false, and the file
    // counts as absent.
    if (!std::filesystem::exists(file, ec)) return settings;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        Log::Error("Ad network settings not readable, using defaults: " + file.string());
        return settings;
    }
    std::string error;
    if (!FromJson(text.str(), settings, &error)) {
        Log::Error("Ad network settings in " + file.string() + " ignored: " + error);
        // A fresh object, because the failed parse was given settings to write into and may have
        // changed some fields.
        return AdNetworkSettings{};
    }
    return settings.Clamped();
}

std::filesystem::path AdNetworkSettings::DefaultFile() {
    return Paths::Assets() / "settings" / "ads_network.json";
}

REGISTER_TYPE(AdNetworkSettings)

}  // namespace engine
