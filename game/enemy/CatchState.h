// A scripted catch, entered only through a scene binding: scream, stand facing the
// player for `waitTime` seconds, then patrol.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "game/enemy/State.h"

class AI_Manager;

class CatchState : public State {
public:
    static void Reflect(engine::TypeBuilder<CatchState>& t);

    void EnterState() override;
    void RunCurrentState() override;
    void ExitState() override;

private:
    engine::Ref<AI_Manager> manager;
    float waitTime = 0.f;
    float remainingTime = 0.f;
    engine::Ref<engine::AudioSource> effectSource;
    engine::AssetRef<engine::AudioClip> ScreamSfx;
};
