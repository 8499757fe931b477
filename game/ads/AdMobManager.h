// The adapter of the second ad network. This build carries no SDK for it: every network
// operation does nothing and every readiness query answers no, so that provider shows no
// ads and the mixed provider behaves as the mediation service alone.
#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeFwd.h"

class AdMobManager : public engine::Component {
public:
    static inline engine::Ref<AdMobManager> instance;

    bool CanShowAds = false;
    bool AdmobInitilized = false;
    float loadDelay = 0.f;
    bool ShowDebug = false;
    bool CanShowAppOpen = true;
    std::string appId, bannerId, interId, rewardedId, nativeId, appOpenId;
    bool bannerLoaded = false;
    bool RewardedAdLoaded = false;
    bool NativeBannerLoaded = false;
    std::chrono::system_clock::time_point appOpenExpireTime{};
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

    static void Reflect(engine::TypeBuilder<AdMobManager>& t);

    void Awake() override;

    void ShowBannerAd() {}
    void HideBannerAd() {}
    void LoadBannerAd() {}
    void DestroyBannerAd() {}
    void LoadInterstitialAd() {}
    void ShowInterstitialAd() {}
    void LoadRewardedAd() {}
    void ShowRewardedAd() {}
    void LoadNativeBanner() {}
    void ShowNativeBanner() {}
    void HideNativeBanner() {}
    void DestroyNativeBanner() {}
    void LoadAppOpenAd() {}
    void DestroyAppOpenAd() {}
    void ShowAppOpenAd() {}

    bool CanShowBanner() const { return bannerLoaded; }
    bool CanShowNativeBanner() const { return NativeBannerLoaded; }
    bool isInterstitialLoaded() const { return false; }
    bool isRewardedLoaded() const { return false; }
    bool NativeStatus() const { return false; }
    bool IsAppOpenLoaded() const { return false; }
    bool IsAppOpenAdAvailable() const { return false; }

    void InitAdmob();
    // Started on this component by the ad manager: waits loadDelay and ends.
    engine::Routine InitAdMob();
    // Would load once CanShowAds and AdmobInitilized are set; nothing sets the latter.
    void LoadAds() {}
    // Unused assets are already released when their last user lets go of them.
    void ClearMemory() {}
    void AdmobLog(std::string str);

private:
    void CreateBannerView() {}
    void ListenToBannerEvents() {}
    void SetIDs();
};
