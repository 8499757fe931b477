/*
 * Emits bursts of particles, then moves, ages and removes them. Awake seeds the random state and
 * joins ParticleSimulation, which drives Simulate from then on. Play and Stop only set flags and
 * the cycle clock, so a burst appears with the next Simulate; both also pass down through the
 * systems on child objects.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Each system gets its own sequence, so effects do not move in step.
uint32_t NextSeed() {
    static uint32_t seed = 0x2545f491u;
    seed = seed * 1664525u + 1013904223u;
    // The low bit keeps the seed from being 0, a state the xorshift in Random01 could never leave.
    return seed | 1u;
}

// Calls `f` on the particle systems of the object's direct children; they pass it on.
template <class F>
void ForChildSystems(GameObject& object, F f) {
    for (int i = 0; i < object.childCount(); ++i)
        for (ParticleSystem* ps : object.child(i).GetComponents<ParticleSystem>()) f(*ps);
}

// Cycles one frame may catch up on; a longer stall skips the rest.
constexpr int kMaxBurstsPerFrame = 16;

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
    random_ = NextSeed();
    Engine::Get().GetSystem<ParticleSimulation>().Add(*this);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    // Comes before the early return, so a call on a playing parent still restarts children that
    // have finished.
    ForChildSystems(gameObject(), [](ParticleSystem& child) { child.Play(); });
    if (playing_) return;
    ParticleSimulation::Ensure();
    playing_ = emitting_ = true;
    time_ = 0.f;
    cyclesEmitted_ = 0;
}

void ParticleSystem::Stop() {
    ForChildSystems(gameObject(), [](ParticleSystem& child) { child.Stop(); });
    // Live particles keep moving and ageing, since Simulate updates them whatever these flags say.
    playing_ = emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = startColor;
    // Alpha falls linearly with age: with a lifetime of 5, an age of 2 leaves 60% of the start
    // alpha. The check avoids dividing by a lifetime of 0.
    c.a *= startLifetime > 0.f ? math::Clamp01(1.f - p.age / startLifetime) : 0.f;
    return c;
}

float ParticleSystem::SizeOf(const Particle&) const {
    return startSize;
}

float ParticleSystem::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitBurst() {
    Vec3 origin = transform().position();
    // Clamped because maxParticles may have been lowered below the live count.
    int room = std::max(0, maxParticles - particleCount());
    int count = std::min(std::max(burstCount, 0), room);
    for (int i = 0; i < count; ++i) {
        // Uniform on the sphere: height uniform in [-1, 1], azimuth uniform.
        float z = Random01() * 2.f - 1.f;
        float azimuth = Random01() * 2.f * math::kPi;
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        Vec3 direction(r * std::cos(azimuth), r * std::sin(azimuth), z);
        particles_.push_back({origin, direction * startSpeed, 0.f});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.f) return;
    Vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    // Existing particles advance before any burst, so new ones spend their first frame at the
    // origin with age 0, and expired ones have made room under maxParticles.
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= startLifetime; });

    if (emitting_) {
        // One burst at the start of each cycle the clock has reached.
        int due = loop ? static_cast<int>(time_ / std::max(duration, 1e-3f)) + 1 : 1;
        // Looping with a duration of 0.5 and the clock at 1.2, due is 3; with 1 cycle already
        // emitted, 2 bursts follow.
        for (int i = 0; i < std::min(due - cyclesEmitted_, kMaxBurstsPerFrame); ++i) EmitBurst();
        // Counts skipped cycles as emitted, so a long stall is not paid back over later frames.
        cyclesEmitted_ = std::max(cyclesEmitted_, due);
        time_ += dt;
        if (!loop && time_ >= duration) emitting_ = false;
    }
    // Reached by plays that do not loop, once their last particle has died; Play can then start
    // afresh.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

REGISTER_TYPE(ParticleSystem)

}  // namespace engine
