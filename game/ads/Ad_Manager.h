// The ad entry point of the levels. Only what the level hub calls is here so far; the ad
// rules come with the ad layer. The type is not registered, so no scene can carry one yet
// and every presence test of `instance` finds none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

class Ad_Manager : public engine::Component {
public:
    static inline engine::Ref<Ad_Manager> instance;
    engine::SceneEvent onRewardedComplete;

    void ShowInterstitial();
    void ShowRewardedAd();
};
