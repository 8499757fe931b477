// Asks for an interstitial after every TimerMax seconds of unpaused play. Level scenes
// only: it reads the level's GameManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class AdTimer : public engine::Component {
public:
    float TimerMax = 0.f;

    static void Reflect(engine::TypeBuilder<AdTimer>& t);

    void Start() override;
    void Update() override;

private:
    float currentTime = 0.f;
};
