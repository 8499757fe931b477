// Clips: the pose sampled from the current state's clip, cross-fades, and clip events.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The animated object gets a child Arm and a grandchild Hand, which the clips name by the paths
// "Arm" and "Arm/Hand". They are built before any Animate call, so they exist when the controller
// is bound.
class AnimationClips : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        arm = &GameObject::Create("Arm");
        arm->transform().SetParent(&object->transform(), false);
        hand = &GameObject::Create("Hand");
        hand->transform().SetParent(&arm->transform(), false);
        // A rest position other than zero lets a test tell a return to the bound pose from a reset
        // to the origin.
        hand->transform().SetLocalPosition({0, -0.5f, 0});
        object->AddComponent<EventListener>();
    }
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
};

TEST_F(AnimationClips, AKeyedRotationIsHalfWayAtHalfTime) {
    Animate(R"({"states": [{"name": "Swing", "clip": {"length": 1, "curves": [
        {"path": "Arm", "property": "rotation",
         "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 90, 0]}]}]}}]})");
    Run(0.5f);
    // Halfway from 0 to 90 degrees is 45; the 0.5 degrees allowed equal about 0.006 s of the turn.
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 45.f, 0.5f);
    Run(1.f);  // a clip that does not loop holds its last key
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 90.f, 0.01f);
}

TEST_F(AnimationClips, ATransitionCrossFadesOverItsDuration) {
    Animate(R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "states": [
        {"name": "A", "clip": {"length": 1, "loop": true, "curves": [
            {"path": "Arm", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}]}]},
         "transitions": [{"to": "B", "duration": 0.4,
                          "conditions": [{"parameter": "Go", "mode": "trigger"}]}]},
        {"name": "B", "clip": {"length": 1, "loop": true, "curves": [
            {"path": "Arm", "property": "position", "keys": [{"t": 0, "v": [2, 0, 0]}]}]}}]})");
    Step(2);
    animator->SetTrigger("Go");
    Step(1);
    // The state already reads B on the first frame of the fade, while the pose is still A's.
    EXPECT_EQ(State(), "B");
    EXPECT_NEAR(arm->transform().localPosition().x, 0.f, 1e-4f);
    Run(0.2f);
    // 0.2 s of a 0.4 s fade is a weight of one half, and as each clip holds one constant key, x is
    // 0.5 * 2 = 1. The next 0.25 s pass the end of the fade, which leaves B alone at 2.
    EXPECT_NEAR(arm->transform().localPosition().x, 1.f, 0.02f);
    Run(0.25f);
    EXPECT_NEAR(arm->transform().localPosition().x, 2.f, 1e-4f);
}

TEST_F(AnimationClips, WhatTheCurrentClipDoesNotKeyReturnsToItsBoundPose) {
    Animate(R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "states": [
        {"name": "Reach", "clip": {"length": 1, "curves": [
            {"path": "Arm/Hand", "property": "position", "keys": [{"t": 0, "v": [0, -1, 0]}]},
            {"path": "Arm", "property": "scale", "keys": [{"t": 0, "v": [2, 2, 2]}]}]},
         "transitions": [{"to": "Rest", "conditions": [{"parameter": "Go", "mode": "trigger"}]}]},
        {"name": "Rest", "clip": {"length": 1, "curves": [
            {"path": "Arm", "property": "rotation", "keys": [{"t": 0, "v": [10, 0, 0]}]}]}}]})");
    Step(1);
    EXPECT_NEAR(hand->transform().localPosition().y, -1.f, 1e-5f);
    EXPECT_NEAR(arm->transform().localScale().x, 2.f, 1e-5f);
    animator->SetTrigger("Go");
    // This transition has no duration, so a single frame is enough to leave Reach fully behind.
    Step(1);
    // Rest keys neither the hand's position nor the arm's scale, so both go back to the values
    // they had when bound, -0.5 and 1, and do not keep what Reach wrote.
    EXPECT_NEAR(hand->transform().localPosition().y, -0.5f, 1e-5f);
    EXPECT_NEAR(arm->transform().localScale().x, 1.f, 1e-5f);
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 10.f, 0.01f);
}

TEST_F(AnimationClips, AClipEventComesOncePerLoopEvenWhenAFrameSkipsOverIt) {
    Animate(R"({"states": [{"name": "Walk", "clip": {"length": 0.5, "loop": true,
        "curves": [{"path": "Arm", "property": "rotation", "keys": [{"t": 0, "v": [0, 0, 0]}]}],
        "events": [{"seconds": 0.25, "function": "OnFootStep"}]}}]})");
    // Frames of 0.3 s jump over the footfall in some runs and land past it in others.
    Step(10, 0.3f);
    // Ten frames of 0.3 s cover 3 s, or six loops of 0.5 s, with events at 0.25, 0.75 and so on up
    // to 2.75 s.
    EXPECT_EQ(Count("step"), 6);
}

TEST_F(AnimationClips, BlendShapeWeightsFollowTheirCurve) {
    SkinnedMeshRenderer& face = hand->AddComponent<SkinnedMeshRenderer>();
    face.blendShapeCount = 1;
    Animate(R"({"states": [{"name": "Snarl", "clip": {"length": 1, "curves": [
        {"path": "Arm/Hand", "property": "blendShape", "index": 0,
         "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 100}]}]}}]})");
    Run(0.25f);
    // A blend shape key is a single number; a quarter of the way from 0 to 100 is 25.
    EXPECT_NEAR(face.GetBlendShapeWeight(0), 25.f, 0.5f);
}

TEST_F(AnimationClips, BrokenClipsAreRefusedWithTheirPlace) {
    struct Case {
        const char* clip;
        const char* message;
    };
    // Each clip is valid JSON and breaks a rule of the clip format. Curves and keys are numbered
    // from 1 in the messages: with times 0.5 and 0.2, key 2 is the one that fails to rise.
    const Case cases[] = {
        {R"({"curves": []})", "'length' must be"},
        {R"({"length": 1, "curves": [{"path": "Arm", "property": "colour",
             "keys": [{"t": 0, "v": [0, 0, 0]}]}]})",
         "'property' must be"},
        {R"({"length": 1, "curves": [{"path": "Arm", "property": "position", "keys": []}]})",
         "curve 1: 'keys' must be a list of at least one key"},
        {R"({"length": 1, "curves": [{"path": "Arm", "property": "position",
             "keys": [{"t": 0.5, "v": [0, 0, 0]}, {"t": 0.2, "v": [0, 0, 0]}]}]})",
         "key 2: key times must rise"},
        {R"({"length": 1, "curves": [{"path": "Arm", "property": "position",
             "keys": [{"t": 2, "v": [0, 0, 0]}]}]})",
         "within the clip's length"},
        {R"({"length": 1, "curves": [{"path": "Arm", "property": "blendShape",
             "keys": [{"t": 0, "v": 1}]}]})",
         "needs an 'index'"},
        {R"({"length": 1, "events": [{"seconds": 3, "function": "OnFootStep"}]})",
         "'seconds' must be between 0 and 1"},
    };
    for (const Case& c : cases) {
        // Adds the clip's text to a failure of any check in this round, as the rows have no names.
        SCOPED_TRACE(c.clip);
        std::string error;
        EXPECT_EQ(ParseAnimationClip(nlohmann::json::parse(c.clip), "walk.json", error), nullptr);
        EXPECT_NE(error.find("walk.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
