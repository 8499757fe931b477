/*
 * Drives a particle system with fixed amounts of game time and checks when it counts as playing
 * and how many particles are alive. Most tests start from MakeBurst, which returns a system that
 * is set up but not started, then change a few fields, call Play and advance frames with Step or
 * Run. The expected counts follow from three numbers: a burst of 12, a cycle of 1 s and a lifetime
 * of 0.5 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // A stopped one-shot effect: 1 s of emission, particles that live 0.5 s.
    ParticleSystem& MakeBurst(const std::string& name = "Burst") {
        GameObject& o = Make(name);
        // The object is off while the fields are set, because a system added to an active object
        // starts at once with its defaults. Switching it on afterwards finds playOnAwake already
        // false.
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.loop = false;
        ps.duration = 1.f;
        ps.startLifetime = 0.5f;
        ps.burstCount = 12;
        o.SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayingEndsOnceTheCycleAndItsParticlesAreOver) {
    ParticleSystem& ps = MakeBurst();
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    Step();
    EXPECT_EQ(ps.particleCount(), 12);
    // Now a little past 0.9 s: the burst died at about 0.5 s, but the 1 s cycle is still open. The
    // next 0.2 s takes it past the end.
    Run(0.9f);
    EXPECT_TRUE(ps.isPlaying()) << "still inside its duration";
    EXPECT_EQ(ps.particleCount(), 0) << "particles live half a second";
    Run(0.2f);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesOutlivingTheDurationKeepItPlaying) {
    ParticleSystem& ps = MakeBurst();
    // The burst lives until about 2 s, twice the cycle. At 1.5 s its particles alone keep the
    // system playing, and at 2.1 s both are over.
    ps.startLifetime = 2.f;
    ps.Play();
    Run(1.5f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    Run(0.6f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingEmitsABurstEachCycleAndNeverEnds) {
    ParticleSystem& ps = MakeBurst();
    ps.loop = true;
    // A lifetime longer than the run means no particle dies before the count, so three bursts of
    // 12 add up to 36.
    ps.startLifetime = 5.f;
    ps.Play();
    Run(2.5f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 36) << "bursts at 0, 1 and 2 seconds";
}

TEST_F(ParticleSystemTest, SimulatesInGameTime) {
    ParticleSystem& ps = MakeBurst();
    ps.Play();
    // At scale 0, three seconds of frames add no game time. If they did, the 1 s effect would be
    // over before the check.
    Time::SetTimeScale(0.f);
    Run(3.f);
    EXPECT_TRUE(ps.isPlaying()) << "a paused game holds its effects";
    Time::SetTimeScale(1.f);
    Run(1.2f);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsPlayingAndLetsParticlesDieOut) {
    ParticleSystem& ps = MakeBurst();
    ps.Play();
    Step();
    ps.Stop();
    // Stop ends the playing state at once but leaves the 12 live particles to age out.
    // Deactivating the object, as the next test shows, removes them immediately.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 12);
    Run(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectComesOn) {
    GameObject& o = Make("Auto");
    auto& ps = o.AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps.isPlaying());
    o.SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayStartsTheChildEffectsToo) {
    ParticleSystem& parent = MakeBurst("Parent");
    ParticleSystem& child = MakeBurst("Child");
    // The child has playOnAwake off, so the parent's Play is what starts it.
    child.transform().SetParent(&parent.transform());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesStartAtTheEmitterAndMoveAtTheStartSpeed) {
    ParticleSystem& ps = MakeBurst();
    ps.transform().SetPosition(Vec3(3.f, 1.f, -2.f));
    ps.startSpeed = 2.f;
    ps.Play();
    // The first step emits the burst, and the second moves it by a known time: 2 units per second
    // for 0.1 s is 0.2 units from the emitter.
    Step();
    Step(1, 0.1f);
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2.f, 1e-4f);
        EXPECT_NEAR(math::Distance(p.position, Vec3(3.f, 1.f, -2.f)), 0.2f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem& ps = MakeBurst();
    // With no start speed, the velocity comes from gravity alone. To pass -0.9 after 0.1 s, the
    // pull must exceed 9 units per second squared.
    ps.startSpeed = 0.f;
    ps.gravityModifier = 1.f;
    ps.Play();
    Step();
    Step(1, 0.1f);
    ASSERT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particles()[0].velocity.y, -0.9f);
}

TEST_F(ParticleSystemTest, ParticlesFadeWithAge) {
    ParticleSystem& ps = MakeBurst();
    ps.startColor = Color{1.f, 0.5f, 0.f, 1.f};
    Particle young, old;
    // At 0.375 s of a 0.5 s life a quarter is left, and the expected alpha is that same quarter.
    // Fading touches alpha, so green stays at 0.5.
    old.age = 0.375f;
    EXPECT_FLOAT_EQ(ps.ColorOf(young).a, 1.f);
    EXPECT_FLOAT_EQ(ps.ColorOf(old).a, 0.25f);
    EXPECT_FLOAT_EQ(ps.ColorOf(old).g, 0.5f);
}

}  // namespace
