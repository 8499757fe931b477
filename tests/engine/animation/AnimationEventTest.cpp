/*
 * These tests pin down when animation events fire and whom they reach. Each one loads a small
 * state description, advances time with Run or Step, and then checks what the listener recorded or
 * what was logged. An event's time key is a fraction of the state's length, so the moments in
 * seconds have to be worked out from both.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

class AnimationEvents : public AnimatorTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the listener is added to the object it provides.
        AnimatorTest::SetUp();
        object->AddComponent<EventListener>();
    }
};

// At a length of 0.5 s, the fractions 0.25 and 0.75 fall at 0.125 s and 0.375 s of each run.
TEST_F(AnimationEvents, ALoopingStateSendsEachEventOncePerRun) {
    Animate(R"({"states": [{"name": "Walk", "length": 0.5, "loop": true,
                             "events": [{"time": 0.25, "function": "OnFootStep"},
                                        {"time": 0.75, "function": "OnFootStep"}]}]})");
    Run(0.1f);
    EXPECT_EQ(Count("step"), 0);
    Run(0.1f);  // t = 0.2 s: past 0.125 s only
    EXPECT_EQ(Count("step"), 1);
    Run(1.8f);  // t = 2 s: four runs, two footfalls each
    EXPECT_EQ(Count("step"), 8);
}

// The second event sits at fraction 1, the very end at 0.5 s, and must still be sent. Running on
// to 3 s shows that neither repeats.
TEST_F(AnimationEvents, AStateThatDoesNotLoopSendsItsEventsOnce) {
    Animate(R"({"states": [{"name": "Swing", "length": 0.5,
                             "events": [{"time": 0.5, "function": "OnFootStep"},
                                        {"time": 1, "function": "OnFootStep"}]}]})");
    Run(3.f);
    EXPECT_EQ(Count("step"), 2);
}

TEST_F(AnimationEvents, AnEventAtTheStartComesWhenTheStateIsEntered) {
    Animate(R"({"states": [{"name": "Walk", "length": 1, "loop": true,
                             "events": [{"time": 0, "function": "OnFootStep"}]}]})");
    Step();
    EXPECT_EQ(Count("step"), 1);
    // Still inside the first run of one second, so the start event must not come again.
    Run(0.9f);
    EXPECT_EQ(Count("step"), 1);
    Run(0.2f);  // the next run begins
    EXPECT_EQ(Count("step"), 2);
}

TEST_F(AnimationEvents, EventsCarryTheirArgumentToMethodsThatTakeOne) {
    // The first event gives its moment in seconds and the others as fractions; with a length of 1
    // s both scales read the same. The expected journal also fixes the order.
    Animate(R"({"states": [{"name": "A", "length": 1,
                             "events": [{"seconds": 0.1, "function": "Count", "int": 3},
                                        {"time": 0.2, "function": "Amount", "float": 1.5},
                                        {"time": 0.3, "function": "Say", "string": "hi"}]}]})");
    Run(0.5f);
    EXPECT_EQ(AnimJournal(), (std::vector<std::string>{"count 3", "amount 1.500000", "say hi"}));
}

TEST_F(AnimationEvents, EveryComponentWithTheMethodIsCalled) {
    // A second listener on the same object makes one event count as two steps.
    object->AddComponent<EventListener>();
    Animate(R"({"states": [{"name": "A", "length": 1,
                             "events": [{"time": 0.1, "function": "OnFootStep"}]}]})");
    Run(0.5f);
    EXPECT_EQ(Count("step"), 2);
}

TEST_F(AnimationEvents, AnEventNoComponentTakesLogsOneErrorLine) {
    Animate(R"({"states": [{"name": "Walk", "length": 0.25, "loop": true,
                             "events": [{"time": 0.5, "function": "Roar"}]}]})");
    LogCapture log;
    // The 0.25 s loop passes the event in several runs, yet the error must be logged just once.
    Run(1.f);
    EXPECT_EQ(log.Count("no component has a method 'Roar'"), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
