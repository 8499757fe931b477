// The ad-mediation manager: a component on a scene object that owns the ad objects (banner,
// native banner, app-open, interstitial, rewarded). Asked to initialise while its object is
// active, it raises onInitialized after the network's latency, in a later frame; the ad
// objects take loads only from then on. Its object must be active when the event is due.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/services/ads/AdAppOpen.h"
#include "engine/services/ads/AdBanner.h"
#include "engine/services/ads/AdInterstitial.h"
#include "engine/services/ads/AdRewarded.h"

namespace engine {

class AdMediationManager : public Component {
public:
    static void Reflect(TypeBuilder<AdMediationManager>& t);

    // Refused with an error line while the object is inactive or the component disabled;
    // a second request does nothing.
    void Initialize();
    bool isInitialized() const { return initialized_; }
    Signal<> onInitialized;

    AdBanner& banner() { return banner_; }
    AdBanner& nativeBanner() { return nativeBanner_; }
    AdAppOpen& appOpen() { return appOpen_; }
    AdInterstitial& interstitial() { return interstitial_; }
    AdRewarded& rewarded() { return rewarded_; }

    // The stand-in's step at the start of every frame (run by AdMediationSystem).
    void Tick(const AdTick& tick, AdNetwork& network);

private:
    AdBanner banner_{this, AdKind::Banner, BannerPosition::Bottom};
    AdBanner nativeBanner_{this, AdKind::NativeBanner, BannerPosition::Top};
    AdAppOpen appOpen_{this};
    AdInterstitial interstitial_{this};
    AdRewarded rewarded_{this};

    bool initializing_ = false;
    bool initialized_ = false;
    AdTick initRequested_;
};

}  // namespace engine
