/*
 * Checks named timers, coroutine routines and the frame clock by advancing the engine by hand with
 * Step (frames) and Run (seconds). The fixture's single Probe is both owner and witness: "Tick"
 * lands in the journal, while "Bump" and the routines change its counter. Routines belong to the
 * component that starts them, so several tests switch off or destroy its object and check that
 * nothing resumes.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

class Timing : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        probe = &Make("Timer").AddComponent<Probe>();
    }
    // Matches the whole entry including the label, which stays at its default "probe" here.
    int Count(const std::string& entry) {
        return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
    }
    Probe* probe = nullptr;
};

TEST_F(Timing, NamedCallsRunByNameAndRepeatUntilCancelled) {
    probe->Invoke("Tick", 0.5f);
    probe->InvokeRepeating("Bump", 1.f, 1.f);
    Run(0.45f);
    EXPECT_EQ(Count("probe.Tick"), 0);
    Run(0.1f);
    EXPECT_EQ(Count("probe.Tick"), 1);
    Run(2.5f);  // t = 3.05: bumps at 1, 2, 3
    EXPECT_EQ(probe->counter, 3);
    probe->CancelInvoke();
    Run(2.f);
    EXPECT_EQ(probe->counter, 3);
    EXPECT_EQ(Count("probe.Tick"), 1);
}

TEST_F(Timing, TwoCallsWithOneNameBothRun) {
    probe->Invoke("Bump", 1.f);
    Run(0.5f);
    // The first call is due at 1.0 and this one at 1.5. If a name could be booked only once, the
    // counter would end at 1.
    probe->Invoke("Bump", 1.f);
    Run(2.f);
    EXPECT_EQ(probe->counter, 2);
}

TEST_F(Timing, UnknownMethodIsLoggedNotCalled) {
    LogCapture log;
    probe->Invoke("NoSuchThing", 0.f);
    // The report comes from Invoke itself, before any frame has run.
    EXPECT_TRUE(log.Contains("has no method 'NoSuchThing'"));
    Step();
}

// The coroutine keeps references, not copies, so the probe and the vector must outlive it. The 99
// marks that it ran to its end.
Routine CountSteps(Probe& p, std::vector<double>& stamps) {
    stamps.push_back(Time::time());
    co_await Wait(1.f);
    stamps.push_back(Time::time());
    co_await WaitRealtime(1.f);
    stamps.push_back(Time::time());
    p.counter = 99;
}

TEST_F(Timing, RoutineRunsItsFirstStepAtOnceThenWaitsInGameAndRealTime) {
    std::vector<double> stamps;
    probe->StartRoutine(CountSteps(*probe, stamps));
    ASSERT_EQ(stamps.size(), 1u);
    Run(0.9f);
    EXPECT_EQ(stamps.size(), 1u);
    Run(0.2f);
    ASSERT_EQ(stamps.size(), 2u);
    // A wait ends on the first frame at or after its due time, so the stamp may be up to one frame
    // of 1/60 s late.
    EXPECT_NEAR(stamps[1], 1.0, 1.f / 60.f + 1e-6);
    Time::SetTimeScale(0.f);  // real-time waits go on at scale 0
    Run(1.1f);
    EXPECT_EQ(probe->counter, 99);
}

TEST_F(Timing, TimeScaleZeroStallsGameTimeButFramesStillTick) {
    std::vector<double> stamps;
    struct Physics : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& physics = probe->gameObject().AddComponent<Physics>();
    probe->StartRoutine(CountSteps(*probe, stamps));
    probe->Invoke("Tick", 0.5f);
    // One normal frame first, so the counts taken next are a baseline from a running engine.
    Step();
    int updatesBefore = probe->updates;
    int stepsBefore = physics.steps;
    Time::SetTimeScale(0.f);
    Run(5.f);
    EXPECT_EQ(stamps.size(), 1u);
    EXPECT_EQ(Count("probe.Tick"), 0);
    EXPECT_EQ(physics.steps, stepsBefore);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    // Five seconds at 60 frames a second are about 300 updates, and 250 leaves some slack.
    EXPECT_GT(probe->updates, updatesBefore + 250);
    Time::SetTimeScale(1.f);
    // The frozen wait and timer carry on from where they stood, so 1.1 s is enough to finish both.
    Run(1.1f);
    EXPECT_EQ(stamps.size(), 2u);
    EXPECT_EQ(Count("probe.Tick"), 1);
    EXPECT_GT(physics.steps, stepsBefore + 50);
}

Routine SwitchSelfOff(Probe& p) {
    p.Note("before");
    p.gameObject().SetActive(false);
    p.Note("after");  // runs on to the next wait
    co_await NextFrame();
    p.Note("never");
}

Routine Forever(Probe& p) {
    for (;;) {
        co_await Wait(0.1f);
        ++p.counter;
    }
}

TEST_F(Timing, RoutinesEndWithTheirObjectAndNeverResume) {
    probe->StartRoutine(SwitchSelfOff(*probe));
    Step(3);
    probe->gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(Count("probe.before"), 1);
    EXPECT_EQ(Count("probe.after"), 1);
    EXPECT_EQ(Count("probe.never"), 0);

    probe->StartRoutine(Forever(*probe));
    Run(0.55f);
    int reached = probe->counter;
    // Five waits of 0.1 s fit into 0.55 s, but each ends on a frame boundary and may slip, so four
    // are enough.
    EXPECT_GE(reached, 4);
    probe->gameObject().SetActive(false);
    probe->gameObject().SetActive(true);
    Run(1.f);
    // Switching the object back on does not revive a routine that ended when it was switched off.
    EXPECT_EQ(probe->counter, reached);

    probe->StartRoutine(Forever(*probe));
    Destroy(&probe->gameObject());
    Run(1.f);  // a destroyed owner's routine is dropped without touching its memory
}

TEST_F(Timing, StopRoutineEndsOnlyThatRoutine) {
    // Both probes share one GameObject, so this shows that stopping goes by handle and not by
    // object.
    Probe& other = probe->gameObject().AddComponent<Probe>();
    RoutineHandle a = probe->StartRoutine(Forever(*probe));
    other.StartRoutine(Forever(other));
    Run(0.35f);
    probe->StopRoutine(a);
    int stopped = probe->counter;
    Run(0.5f);
    EXPECT_EQ(probe->counter, stopped);
    EXPECT_GT(other.counter, stopped);
}

Routine WaitForFlag(bool& flag, Probe& p) {
    co_await WaitUntil([&flag] { return flag; });
    p.counter = 7;
}

TEST_F(Timing, WaitUntilResumesInALaterFrameOnceTheConditionHolds) {
    bool flag = true;
    probe->StartRoutine(WaitForFlag(flag, *probe));
    EXPECT_EQ(probe->counter, 0);  // never inside the start call
    // The condition is first asked in a later frame, so clearing the flag now still holds the
    // routine back.
    flag = false;
    Step(5);
    EXPECT_EQ(probe->counter, 0);
    flag = true;
    Step();
    EXPECT_EQ(probe->counter, 7);
}

TEST_F(Timing, DeltaIsCappedAndScaled) {
    // A frame of 2 s is cut to kMaxDelta. The next one, 0.1 s at half speed, gives 0.05 scaled
    // while the unscaled delta stays 0.1.
    Step(1, 2.f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxDelta);
    Time::SetTimeScale(0.5f);
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}
