// The ad layer's static defaults. The remote-settings link is the build's setting (see
// AdLinks); the ad-unit identifiers stay empty, as the mediation service keeps its own.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class Ad_ID : public engine::Component {
public:
    static inline bool canShowAds = false;
    static inline std::string AdProviders = "cas";
    static inline std::string appId, bannerId, interId, rewardedId, nativeId, appOpenId;
    static inline int MissCount = 1;
    static inline std::string gameTitle, bundleId, version;

    // The remote ad-settings link of this run.
    static const std::string& jsonLink();

    static void Reflect(engine::TypeBuilder<Ad_ID>& t);
};
