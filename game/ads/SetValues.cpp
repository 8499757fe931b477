/*
 * Copies ad state into on-screen text at two rates. Start schedules Tick, which writes the
 * settings held by `ad`, while Update calls CheckAdmob, which writes the readiness values of
 * admobManager. Both go through their references directly, so the scene has to assign the two
 * sources and the ten labels they fill.
 */
#include "game/ads/SetValues.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/CAS_Manager.h"

using namespace engine;

namespace {

// Gives the words shown on the panel, where std::to_string would turn a bool into 1 or 0.
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void SetValues::Reflect(TypeBuilder<SetValues>& t) {
    t.Field("ad", &SetValues::ad);
    t.Field("admobManager", &SetValues::admobManager);
    t.Field("casManager", &SetValues::casManager);
    t.Field("adProvider", &SetValues::adProvider);
    t.Field("adpercent", &SetValues::adpercent);
    t.Field("disableads", &SetValues::disableads);
    t.Field("disableAO", &SetValues::disableAO);
    t.Field("misscount", &SetValues::misscount);
    t.Field("AdmobInter", &SetValues::AdmobInter);
    t.Field("AdmobRewarded", &SetValues::AdmobRewarded);
    t.Field("AdmobAO", &SetValues::AdmobAO);
    t.Field("AdmobBanner", &SetValues::AdmobBanner);
    t.Field("AdmobNative", &SetValues::AdmobNative);
    t.Field("CASInter", &SetValues::CASInter);
    t.Field("CASRewarded", &SetValues::CASRewarded);
    t.Field("CASAO", &SetValues::CASAO);
    t.Field("CASBanner", &SetValues::CASBanner);
    t.Field("CASNative", &SetValues::CASNative);
    t.Field("AdmobVals", &SetValues::AdmobVals);
    t.Field("CASVals", &SetValues::CASVals);
    t.Method("Tick", &SetValues::Tick);
    t.Method("CheckAdmob", &SetValues::CheckAdmob);
    t.Method("CheckCAS", &SetValues::CheckCAS);
}
REGISTER_TYPE(SetValues)

void SetValues::Start() {
    // The string has to match the name registered for Tick in Reflect. The first run comes after
    // one second, so the settings labels keep their scene text until then.
    InvokeRepeating("Tick", 1.f, 1.f);
}

void SetValues::Update() {
    CheckAdmob();
}

// Reads the settings afresh on each run, so values that the remote fetch writes after the panel
// has started still appear, at the next tick.
void SetValues::Tick() {
    adProvider->text = ProviderName(ad->_AdProvider);
    adpercent->text = PercentageName(ad->_AdPercentage);
    disableads->text = TrueFalse(ad->DisableAllAds);
    disableAO->text = TrueFalse(ad->DisableAppOpen);
    misscount->text = std::to_string(ad->MissCount);
}

// Mixes three queries with two plain flags; all five labels are rewritten even when nothing has
// changed.
void SetValues::CheckAdmob() {
    AdmobInter->text = TrueFalse(admobManager->isInterstitialLoaded());
    AdmobRewarded->text = TrueFalse(admobManager->isRewardedLoaded());
    AdmobAO->text = TrueFalse(admobManager->IsAppOpenAdAvailable());
    AdmobBanner->text = TrueFalse(admobManager->bannerLoaded);
    AdmobNative->text = TrueFalse(admobManager->NativeBannerLoaded);
}
