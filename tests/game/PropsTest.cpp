/*
 * Tests the small prop components one by one: each test builds a bare object in code, advances the
 * engine by frames or seconds and reads the result from the component or its neighbours. The
 * fixture classes below extend the plain one where several tests share a setup, and their SetUp
 * calls the base first because Make needs the scene it prepares. Most expected values follow from
 * the frame length, so changing a step size or a timer in a test means working its numbers out
 * again.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/audio/AudioFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/props/DisableAfterTime.h"
#include "game/props/LightFlicker.h"
#include "game/props/PlayRandomSound.h"
#include "game/props/PushPhysics.h"
#include "game/props/SlidingDoor.h"
#include "game/props/SpawnEffect.h"
#include "game/props/SpriteAnimator.h"
#include "game/props/TriggerEvent.h"

using namespace engine;
using namespace game_testing;

using Props = GameTest;

// From an intensity of 0.8 the targets lie between 0.8 - 0.2 = 0.6 and 0.8 + 0.3 = 1.1. The fixed
// seed makes the run repeatable, which the two checks on the spread depend on.
TEST_F(Props, FlickerStaysWithinItsDimAndBoostAndChangesOnTheFirstFrame) {
    Random::InitState(7);
    GameObject& lamp = Make("Lamp");
    Light& light = lamp.AddComponent<Light>();
    light.intensity = 0.8f;
    LightFlicker& flicker = lamp.AddComponent<LightFlicker>();
    flicker.maximumDim = 0.2f;
    flicker.maximumBoost = 0.3f;
    flicker.speed = 0.1f;
    flicker.strength = 250.f;  // x 1/60 s is above 1: each change lands on its target
    Step();
    EXPECT_NE(light.intensity, 0.8f) << "the first change comes before any wait";
    float low = 10.f, high = -10.f;
    float last = light.intensity;
    int changes = 0;
    for (int i = 0; i < 600; ++i) {
        Step();
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
        // The comparison adds 1 for a frame whose intensity differs from the frame before.
        changes += light.intensity != last;
        last = light.intensity;
    }
    EXPECT_GE(low, 0.6f - 1e-6f);
    EXPECT_LE(high, 1.1f + 1e-6f);
    EXPECT_LT(low, 0.65f) << "the targets spread over the whole range";
    EXPECT_GT(high, 1.05f);
    // One change every 0.1 s: six or seven frames at 60 per second.
    EXPECT_GE(changes, 600 / 7 - 1);
    // Over 600 frames that gives between 84 and 101 changes, with one to spare on each side for
    // where the run begins and ends.
    EXPECT_LE(changes, 600 / 6 + 1);
}

// A change moves by strength times frame time toward its target: 6 x 1/60 = 0.1 of a distance of
// at most 0.5, so the light lands within 0.05 of 1.0. With strength 0 it doesn't move. The speed
// of 10 puts the next change 10 s away, so a single one is seen.
TEST_F(Props, FlickerWithNoStrengthLeavesTheLightAndMovesPartWayWithLittle) {
    struct Case {
        float strength;
        float low, high;  // where the first change can land from 1.0 toward [0.5, 1.5]
    };
    for (Case c : {Case{0.f, 1.f, 1.f}, Case{6.f, 0.95f, 1.05f}}) {
        // Starts each case with an empty scene, so the lamp of the case before is gone.
        Engine::Reset();
        SceneManager::CreateScene("Test");
        GameObject& lamp = Make("Lamp");
        Light& light = lamp.AddComponent<Light>();
        LightFlicker& flicker = lamp.AddComponent<LightFlicker>();
        flicker.maximumDim = flicker.maximumBoost = 0.5f;
        flicker.strength = c.strength;
        flicker.speed = 10.f;
        Step();
        EXPECT_GE(light.intensity, c.low) << c.strength;
        EXPECT_LE(light.intensity, c.high) << c.strength;
    }
}

TEST_F(Props, SelfSwitchingObjectCountsAfreshFromEachActivation) {
    GameObject& panel = Make("Hint");
    // Switched off before the component is added, so the countdown begins at the activation below,
    // with Timer already set.
    panel.SetActive(false);
    panel.AddComponent<DisableAfterTime>().Timer = 2;
    panel.SetActive(true);
    Run(1.5f);
    panel.SetActive(false);
    panel.SetActive(true);  // the cut wait is dropped
    // 3.4 s after the first activation but 1.9 s after the second: the panel would be off by now
    // if the first countdown of 2 s had gone on.
    Run(1.9f);
    EXPECT_TRUE(panel.activeSelf());
    Run(0.2f);
    EXPECT_FALSE(panel.activeSelf());

    panel.GetComponent<DisableAfterTime>()->Timer = 0;
    panel.SetActive(true);
    EXPECT_TRUE(panel.activeSelf())
        << "switched off at the routine's first resumption, not inside the enable";
    Step();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(Props, SelfSwitchingObjectWaitsInGameTime) {
    GameObject& panel = Make("Hint");
    panel.SetActive(false);
    panel.AddComponent<DisableAfterTime>().Timer = 1;
    panel.SetActive(true);
    // Three seconds at scale 0 don't use up a wait of 1 s; once time runs again the whole second
    // still has to pass.
    Time::SetTimeScale(0.f);
    Run(3.f);
    EXPECT_TRUE(panel.activeSelf());
    Time::SetTimeScale(1.f);
    Run(1.1f);
    EXPECT_FALSE(panel.activeSelf());
}

// OpenPos is an offset from where the door stands, so opening twice adds up: x goes 1, 2.5, 4.
// ClosePos is a position, taken from the door on its first frame, so one close brings it back to 1
// from any distance.
TEST_F(Props, SlidingDoorOpensByItsOffsetEachTimeAndClosesToItsFirstFramePosition) {
    GameObject& door = Make("Door");
    door.transform().SetLocalPosition({1.f, 0.f, 2.f});
    SlidingDoor& slide = door.AddComponent<SlidingDoor>();
    slide.ClosePos = {9.f, 9.f, 9.f};  // replaced on the first frame
    slide.OpenPos = {1.5f, 0.f, 0.f};
    Step();
    EXPECT_VEC3_NEAR(slide.ClosePos, Vec3(1.f, 0.f, 2.f), 1e-6f);
    slide.OpenDoor();
    Run(0.5f);
    // Sine ease-in: halfway through the time, 1 - cos(pi / 4) of the way.
    EXPECT_NEAR(door.transform().localPosition().x, 1.f + 1.5f * (1.f - std::cos(math::kPi / 4)),
                0.03f);
    // Together with the 0.5 s before, this passes the end of the one-second slide, so the door is
    // at its target.
    Run(0.55f);
    EXPECT_VEC3_NEAR(door.transform().localPosition(), Vec3(2.5f, 0.f, 2.f), 1e-4f);
    slide.OpenDoor();
    Run(1.05f);
    EXPECT_VEC3_NEAR(door.transform().localPosition(), Vec3(4.f, 0.f, 2.f), 1e-4f);
    slide.CloseDoor();
    Run(1.05f);
    EXPECT_VEC3_NEAR(door.transform().localPosition(), Vec3(1.f, 0.f, 2.f), 1e-4f);
    EXPECT_FALSE(slide.isOpen) << "the flag is the designer's";
}

// Runs the animator on frames of 1/64 s. At 16 pictures per second one lasts 4/64 s, so the fourth
// frame reaches the threshold exactly, and the tests can name the frame of a change without a
// tolerance.
class Flipbook : public Props {
protected:
    static constexpr float kDt = 1.f / 64.f;  // exact in binary, so the sums are too
    void SetUp() override {
        Props::SetUp();
        GameObject& spinner = Make("Spinner");
        image = &spinner.AddComponent<Image>();
        animator = &spinner.AddComponent<SpriteAnimator>();
        animator->targetImage = image;
        animator->frameRate = 16.f;  // a change every 4 frames of 1/64 s
    }
    void Frames(int count) { Step(count, kDt); }
    // Appends to the list, so a second call would add to the first. The path serves as a label for
    // Shown; the picture itself is a single pixel made in memory, with no file behind it.
    void UseFrames(int count) {
        for (int i = 0; i < count; ++i) {
            AssetRef<Sprite> frame;
            frame.path = "frame" + std::to_string(i);
            std::string error;
            frame.asset = Sprite::FromPixels(1, 1, {255, 255, 255, 255}, error);
            animator->frames.push_back(frame);
        }
    }
    std::string Shown() const { return image->sprite.path; }
    Image* image = nullptr;
    SpriteAnimator* animator = nullptr;
};

// The index moves on before the picture is shown, so the first change gives frame1, and frame0
// first appears after the wrap.
TEST_F(Flipbook, ChangesWhenTheSummedTimeReachesOneFrameAndWraps) {
    UseFrames(3);
    image->sprite.path = "before";
    Frames(3);
    EXPECT_EQ(Shown(), "before") << "until the first change the image keeps what it showed";
    Frames(1);
    EXPECT_EQ(Shown(), "frame1") << "the first change shows the second frame";
    Frames(4);
    EXPECT_EQ(Shown(), "frame2");
    Frames(4);
    EXPECT_EQ(Shown(), "frame0");
    EXPECT_EQ(animator->currentFrame, 0);
}

TEST_F(Flipbook, DropsTheTimeBeyondTheThresholdAndAdvancesOneFramePerEngineFrame) {
    UseFrames(4);
    // 0.3 s at 16 per second is 4.8 pictures, yet the index moves by one and the timer goes to 0.
    // If the rest were kept, one of the next three short frames would change the picture again.
    Step(1, 0.3f);  // more than four frames' worth in one engine frame
    EXPECT_EQ(animator->currentFrame, 1);
    EXPECT_EQ(animator->timer, 0.f);
    Frames(3);
    EXPECT_EQ(animator->currentFrame, 1);
}

TEST_F(Flipbook, HoldsStillWithoutFramesOrFrameRateAndResetsASingleFrame) {
    image->sprite.path = "before";
    Frames(20);
    EXPECT_EQ(Shown(), "before");
    EXPECT_EQ(animator->timer, 0.f) << "no frames: nothing happens at all";

    UseFrames(2);
    // A frame rate of 0 must neither divide by zero nor run through the pictures, however long it
    // lasts.
    animator->frameRate = 0.f;
    Frames(200);
    EXPECT_EQ(Shown(), "before");

    animator->frames.resize(1);
    animator->frameRate = 16.f;
    // Clears whatever the 200 frames left behind, so the change falls on the fourth frame again.
    // With one picture the next index wraps to 0, and the image still switches from "before" to
    // frame0.
    animator->timer = 0.f;
    Frames(4);
    EXPECT_EQ(Shown(), "frame0");
    EXPECT_EQ(animator->currentFrame, 0);
}

// Puts a trigger box reaching 1 m to each side at the origin, and visitors that wait 5 m away. The
// listener counts into raised, so the tests see how often the event fired and not merely that it
// did.
class Trigger : public Props {
protected:
    void SetUp() override {
        Props::SetUp();
        GameObject& volume = Make("Volume");
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = Vec3(2.f);
        trigger = &volume.AddComponent<TriggerEvent>();
        trigger->TagName = "Player";
        trigger->OnTriggerEvent.AddListener([this] { ++raised; });
    }
    GameObject& Visitor(const std::string& tag) {
        GameObject& o = Make("Visitor " + tag);
        o.SetTag(tag);
        o.transform().SetPosition({5.f, 0.f, 0.f});
        o.AddComponent<BoxCollider>().size = Vec3(0.5f);
        // The body makes the visitor take part in trigger contacts; being kinematic, it stays
        // where Enter and Leave put it.
        o.AddComponent<Rigidbody>().isKinematic = true;
        return o;
    }
    void Enter(GameObject& o) {
        o.transform().SetPosition({0.f, 0.f, 0.f});
        // Several steps, so that the physics notices the new position and reports the contact
        // before the test looks.
        Step(3, 0.02f);
    }
    void Leave(GameObject& o) {
        o.transform().SetPosition({5.f, 0.f, 0.f});
        Step(3, 0.02f);
    }
    TriggerEvent* trigger = nullptr;
    int raised = 0;
};

// After firing, the volume switches itself off and keeps Triggered set. Switching the object on
// again doesn't clear that flag, which is why the second visit raises nothing.
TEST_F(Trigger, FiresOnceForTheFirstTaggedColliderAndNeverAgain) {
    GameObject& stranger = Visitor("Untagged");
    GameObject& player = Visitor("Player");
    Step(2, 0.02f);
    Enter(stranger);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(trigger->gameObject().activeSelf()) << "an untagged collider leaves it armed";
    Leave(stranger);
    Enter(player);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(trigger->Triggered);
    EXPECT_FALSE(trigger->gameObject().activeSelf());
    // The player has to be outside before the volume comes back, so that the next Enter is a real
    // new entry.
    Leave(player);
    trigger->gameObject().SetActive(true);
    Step(2, 0.02f);
    Enter(player);
    EXPECT_EQ(raised, 1) << "switched on again, it never fires again";
}

// The particles neither loop nor start by themselves, so if they play, the effect has started
// them. The curve falls from 1 to 0.2, while the shared material holds 0: a cutoff of 0 on it
// afterwards shows that the effect wrote to a copy.
class Spawn : public Props {
protected:
    void SetUp() override {
        Props::SetUp();
        GameObject& item = Make("Item");
        renderer = &item.AddComponent<MeshRenderer>();
        shared = std::make_shared<Material>();
        shared->SetFloat("_cutoff", 0.f);
        renderer->SetSharedMaterial(shared);
        GameObject& fx = Make("Sparkle");
        fx.transform().SetParent(&item.transform());
        particles = &fx.AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->loop = false;
        particles->startLifetime = 0.2f;
        effect = &item.AddComponent<SpawnEffect>();
        effect->spawnEffectTime = 1.f;
        effect->pause = 0.5f;
        effect->fadeIn = AnimationCurve::Linear(0.f, 1.f, 1.f, 0.2f);
    }
    float Cutoff() const { return renderer->sharedMaterial().GetFloat("_cutoff"); }
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> shared;
    ParticleSystem* particles = nullptr;
    SpawnEffect* effect = nullptr;
};

TEST_F(Spawn, FadesThroughTheCurveHoldsItsEndAndStartsAgainWithTheParticles) {
    Step();
    EXPECT_FLOAT_EQ(particles->duration, 1.f);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(renderer->hasOwnMaterial());
    EXPECT_FLOAT_EQ(shared->GetFloat("_cutoff"), 0.f) << "the shared material is untouched";
    Run(0.5f);
    EXPECT_NEAR(Cutoff(), 0.6f, 0.02f);
    Run(0.7f);
    EXPECT_FLOAT_EQ(Cutoff(), 0.2f) << "the pause holds the curve's value at 1";
    Run(0.25f);  // the particles of the first start have died meanwhile
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_LT(effect->timer, 1.5f) << "the pause is not over yet";
    // Looks for the frame on which the timer goes back to 0. About 0.03 s remain, two or three
    // frames, so the limit of ten stops the loop if no new start comes.
    int guard = 0;
    while (effect->timer != 0.f && guard++ < 10) Step();
    EXPECT_FLOAT_EQ(Cutoff(), 1.f) << "the frame of a new start evaluates the curve at 0";
    EXPECT_TRUE(particles->isPlaying());
}

// With a fade time of 0, the share of the fade can't come from dividing by it; the cutoff has to
// stay at the curve's first value, 1, on all five frames.
TEST_F(Spawn, NoFadeTimeKeepsTheCurveValueAtZero) {
    effect->spawnEffectTime = 0.f;
    effect->pause = 0.f;
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_FLOAT_EQ(Cutoff(), 1.f);
    }
}

class RandomSound : public Props {
protected:
    void SetUp() override {
        Props::SetUp();
        // Without a real device the null backend is in use, and its record of plays is what these
        // tests read.
        Audio::Init(false);
        GameObject& speaker = Make("Speaker");
        source = &speaker.AddComponent<AudioSource>();
        player = &speaker.AddComponent<PlayRandomSound>();
        player->randomSound = source;
        player->clipDelay = 2;
    }
    // Returns a reference to the backend's own list, so a later call shows the sounds added since.
    const std::vector<PlayRecord>& plays() { return Audio::Get().nullBackend()->plays(); }
    AudioSource* source = nullptr;
    PlayRandomSound* player = nullptr;
};

// Each call plays a sound and plans the next one 2 s later. After about 8.1 s in total the sounds
// at 2, 4, 6 and 8 s have played, which makes four. Which of the two clips is picked is random, so
// the last check compares the source with the record and not with a fixed name.
TEST_F(RandomSound, FirstSoundComesAfterTheDelayAndOneCallStaysPending) {
    player->audioSources = {
        engine::testing::AsAsset(engine::testing::LevelClip(0.5f, 0.5f, "creak")),
        engine::testing::AsAsset(engine::testing::LevelClip(0.5f, 0.5f, "drip"))};
    Step();
    EXPECT_TRUE(player->IsInvoking("RandomSoundness"));
    Run(1.9f);
    EXPECT_TRUE(plays().empty()) << "not at once";
    Run(0.2f);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_FALSE(plays()[0].oneShot) << "played from the start, cutting off what still plays";
    EXPECT_TRUE(player->IsInvoking("RandomSoundness"));
    Run(6.f);
    EXPECT_EQ(plays().size(), 4u);
    EXPECT_EQ(source->clip->name(), plays().back().clip);
}

// The first call is planned before the list is looked at, so it is pending even with no clips.
// When it runs it finds nothing to play and plans no further call.
TEST_F(RandomSound, AnEmptyListPlaysNothingAndEndsTheChain) {
    Step();
    EXPECT_TRUE(player->IsInvoking("RandomSoundness"));
    Run(2.1f);
    EXPECT_TRUE(plays().empty());
    EXPECT_FALSE(player->IsInvoking("RandomSoundness"));
}

// The crate has no gravity, so its velocity changes through the push or the test alone.
class Push : public Props {
protected:
    void SetUp() override {
        Props::SetUp();
        pusher = &Make("Player").AddComponent<PushPhysics>();
        GameObject& crate = Make("Crate");
        crate.AddComponent<BoxCollider>();
        body = &crate.AddComponent<Rigidbody>();
        body->useGravity = false;
        Step(1, 0.02f);
    }
    // Calls the callback directly instead of moving a controller into the crate, so a test chooses
    // the exact direction. A null target stands for a collider without a body.
    void Hit(Vec3 direction, Rigidbody* target) {
        ControllerColliderHit hit;
        hit.rigidbody = target;
        hit.moveDirection = direction;
        pusher->OnControllerColliderHit(hit);
    }
    PushPhysics* pusher = nullptr;
    Rigidbody* body = nullptr;
};

// A push sets the velocity to twice the level part of the direction. For a unit direction with y =
// -0.3, d is about 0.954, so z becomes about 1.908. The velocity is replaced, not added to, so the
// upward 5 given beforehand is gone after a push.
TEST_F(Push, PushesAlongTheLevelPartOfTheMoveUnlessComingDownOrTheBodyIsNotFree) {
    struct Case {
        Vec3 direction;
        Vec3 expected;
    };
    const float d = std::sqrt(1.f - 0.3f * 0.3f);
    for (Case c :
         {Case{{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}},
          Case{{0.f, -0.3f, d}, {0.f, 0.f, 2.f * d}},  // -0.3 is not below -0.3
          Case{{0.f, -0.31f, 0.95f}, {0.f, 0.f, 0.f}}, Case{{0.f, -1.f, 0.f}, {0.f, 0.f, 0.f}}}) {
        body->SetVelocity(Vec3(0.f, 5.f, 0.f));
        Hit(c.direction, body);
        // An expected zero means "not pushed": the body then keeps the velocity of 5 it was given,
        // which tells a skipped push from one with no strength.
        Vec3 expected = c.expected == Vec3(0.f) ? Vec3(0.f, 5.f, 0.f) : c.expected;
        SCOPED_TRACE(c.direction.y);
        EXPECT_VEC3_NEAR(body->velocity(), expected, 1e-5f);
    }
    Hit({1.f, 0.f, 0.f}, nullptr);  // a static collider: nothing to push
    body->isKinematic = true;
    // Lets the physics take over the switch to kinematic before the hit; a push would show as 2
    // along x.
    Step(1, 0.02f);
    Hit({1.f, 0.f, 0.f}, body);
    EXPECT_VEC3_NEAR(body->velocity(), Vec3(0.f), 1e-5f);
}
