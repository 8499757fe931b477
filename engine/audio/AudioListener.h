// AudioListener: the ears of the scene (usually on the main camera). Spatial sources fade
// with their distance to it. Its static `volume` scales every sound of the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class Audio;

class AudioListener : public Component {
public:
    // 0..1 over every voice, music included; 0 silences the game. It outlives scene loads;
    // an engine reset puts it back to 1.
    static inline float volume = 1.f;

    static void Reflect(TypeBuilder<AudioListener>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    Audio* audio_ = nullptr;  // set when first enabled; outlives every listener
};

}  // namespace engine
