/*
 * Takes the region from a stored preference or, when there is none, from two chained web requests.
 * SetCountry stores its answer without touching isRussia, so the flag follows at the next Start
 * that finds the preference. A failed step stores nothing, which leaves the lookup to be tried
 * again at a later Start.
 */
#include "game/ads/RegionCheck.h"

#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/JsonRecord.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdLinks.h"
#include "game/ads/IpLiteral.h"

using namespace engine;

void RegionCheck::IpApiData::Reflect(TypeBuilder<IpApiData>& t) {
    t.Field("country_name", &IpApiData::country_name);
}

std::optional<RegionCheck::IpApiData> RegionCheck::IpApiData::CreateFromJSON(
    const std::string& jsonString) {
    IpApiData data;
    if (!FromJson(jsonString, data)) return std::nullopt;
    return data;
}

void RegionCheck::Reflect(TypeBuilder<RegionCheck>& t) {
    t.Field("isRussia", &RegionCheck::isRussia);
}
REGISTER_TYPE(RegionCheck)

void RegionCheck::Start() {
    if (Preferences::HasKey(kPreference)) {
        // A stored 0 is an answer too: it leaves isRussia as it is and still skips the lookup.
        if (Preferences::GetInt(kPreference, 0) == 1) isRussia = true;
        return;
    }
    StartRoutine(SetCountry());
}

Routine RegionCheck::SetCountry() {
    co_await WaitRealtime(2.f);
    auto echo = HttpGet(AdLinks::Current().ipEcho);
    co_await AwaitRequest(echo);
    // The reply becomes part of the next link, so only a bare address is taken.
    std::optional<std::string> address;
    if (echo->result() == HttpResult::Success) address = IpLiteral(echo->text());
    if (!address) {
        Log::Error("Failed to get IP address");
        co_return;
    }
    auto geo = HttpGet(AdLinks::Current().geoLocationBase + *address + "/json/");
    co_await AwaitRequest(geo);
    if (geo->result() != HttpResult::Success) {
        Log::Error("Failed to get country data");
        geo->Dispose();
        co_return;
    }
    // The reply is parsed into its own record before Dispose, so nothing below needs the request
    // any more.
    std::optional<IpApiData> data = IpApiData::CreateFromJSON(geo->text());
    geo->Dispose();
    if (!data) co_return;
    Log::Info("Country Name  :  " + data->country_name);
    // The comparison is exact and case-sensitive: "Russia" stores 1, and any other name stores 0.
    Preferences::SetInt(kPreference, data->country_name == "Russia" ? 1 : 0);
}
