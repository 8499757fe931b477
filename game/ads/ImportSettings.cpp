/*
 * Turns a downloaded JSON record into live ad settings. Awake finds the link and the two sibling
 * components, Start runs the fetch, and a parsed record goes through ApplyRecord before the ad
 * manager is notified. When the request or the parsing fails, the routine ends early: AdSettings
 * keeps its values and SettingsReady is not called from here.
 */
#include "game/ads/ImportSettings.h"

#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/reflect/JsonRecord.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdSettings.h"
#include "game/ads/Ad_ID.h"
#include "game/ads/Ad_Manager.h"
#include "game/ads/RecordFetch.h"
#include "game/ads/RegionCheck.h"
#include "game/ads/TextCase.h"

using namespace engine;

void ImportSettings::adsControl::Reflect(TypeBuilder<adsControl>& t) {
    t.Field("AdProvider", &adsControl::AdProvider);
    t.Field("AdPercentage", &adsControl::AdPercentage);
    t.Field("DisableAllAds", &adsControl::DisableAllAds);
    t.Field("DisableAppOpen", &adsControl::DisableAppOpen);
    t.Field("MissCount", &adsControl::MissCount);
}

void ImportSettings::Reflect(TypeBuilder<ImportSettings>&) {}
REGISTER_TYPE(ImportSettings)

void ImportSettings::Awake() {
    jsonLink = Ad_ID::jsonLink();
    _AdSetting = GetComponent<AdSettings>();
    _AdSetting.SetField("_AdSetting");
    _RegionCheck = GetComponent<RegionCheck>();
    _RegionCheck.SetField("_RegionCheck");
}

void ImportSettings::Start() {
    StartRoutine(GetDataFromDropbox());
}

Routine ImportSettings::GetDataFromDropbox() {
    auto request = HttpGet(jsonLink);
    co_await AwaitRequest(request);
    if (FetchFailed(*request, LogLevel::Info)) co_return;
    // Parsed into a local, so a reply that does not parse leaves _adsControl untouched.
    adsControl record;
    if (!FromJson(request->text(), record)) co_return;
    _adsControl = record;
    SetSettingValues();
    Log::Info("Data from Dropbox: " + request->text());
}

// An unknown or empty provider keeps the current one, whereas any percentage other than p50
// becomes Percent_100. For example, "CAS" with "P50" gives CAS at Percent_50, while two empty
// strings keep the provider and set Percent_100.
void ImportSettings::ApplyRecord(const adsControl& record, AdSettings& settings, bool isRussia) {
    std::string provider = AsciiLower(record.AdProvider);
    if (provider == "admob")
        settings._AdProvider = Ad_Provider::AdMob;
    else if (provider == "cas")
        settings._AdProvider = Ad_Provider::CAS;
    else if (provider == "admob_cas")
        settings._AdProvider = Ad_Provider::Admob_CAS;
    settings._AdPercentage = AsciiLower(record.AdPercentage) == "p50" ? Ad_Percentage::Percent_50
                                                                      : Ad_Percentage::Percent_100;
    settings.DisableAllAds = record.DisableAllAds;
    settings.DisableAppOpen = record.DisableAppOpen;
    settings.MissCount = record.MissCount;
    // Has to follow the provider mapping, which it overrides: a record with "admob" still ends as
    // CAS when isRussia is true.
    if (isRussia) settings._AdProvider = Ad_Provider::CAS;
}

void ImportSettings::SetSettingValues() {
    ApplyRecord(*_adsControl, *_AdSetting, _RegionCheck->isRussia);
    // Called after the settings are written, so the ad manager finds the new values in place.
    if (Ad_Manager::instance.alive()) Ad_Manager::instance->SettingsReady();
}
