// The live ad configuration on the ad object. The designer values hold until remote
// settings arrive; every show rule reads these fields at the moment of its call.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "game/ads/AdTypes.h"

class AdSettings : public engine::Component {
public:
    Ad_Provider _AdProvider = Ad_Provider::AdMob;
    Ad_Percentage _AdPercentage = Ad_Percentage::Percent_100;
    bool DisableAllAds = false;
    bool DisableAppOpen = false;
    int MissCount = 0;

    static void Reflect(engine::TypeBuilder<AdSettings>& t);

    void Start() override;
};
