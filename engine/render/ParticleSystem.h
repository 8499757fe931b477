// ParticleSystem: a burst emitter of coloured, camera-facing quads. Each play (and each
// cycle while looping) emits `burstCount` particles from the object's position in random
// directions at `startSpeed`; each lives `startLifetime` seconds of game time and fades
// out. Particles are simulated in world space every frame, with or without a renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    float age = 0.f;
};

class ParticleSystem : public Component {
public:
    float duration = 5.f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor{1.f, 1.f, 1.f, 1.f};
    int burstCount = 30;
    float gravityModifier = 0.f;  // times the world's gravity
    int maxParticles = 1000;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts emitting from the beginning of a cycle (no effect while playing); the
    // particle systems on child objects play along.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every live particle.
    void Clear();
    // From Play until the last cycle ended and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour (faded by age) and edge length of a live particle.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances the simulation by `dt` seconds of game time (the engine calls it each frame).
    void Simulate(float dt);

private:
    void EmitBurst();
    float Random01();

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.f;  // since Play
    int cyclesEmitted_ = 0;
    std::vector<Particle> particles_;
    uint32_t random_ = 0x9e3779b9u;
};

}  // namespace engine
