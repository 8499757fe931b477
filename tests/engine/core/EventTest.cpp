/*
 * Checks the order and lifetime rules of SceneEvent and Signal when they are raised. An event
 * holds persistent calls, which name a target and a reflected method, and listeners added in code.
 * The tests also change the list of handlers during a raise.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Signal.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::testing;

class Events : public EngineTest {};

TEST_F(Events, PersistentCallsRunFirstThenListenersInTheOrderAdded) {
    Probe& target = Make("Target").AddComponent<Probe>();
    SceneEvent event;
    event.persistentCalls().push_back({target.handle(), TypeOf<Probe>().FindMethod("Add"), 10});
    std::vector<int> seen;
    event.AddListener([&] { seen.push_back(target.counter); });
    event.AddListener([&] { seen.push_back(-1); });
    event.Invoke();
    // The first listener sees 10 and not 0, which proves that the persistent Add ran before it.
    EXPECT_EQ(seen, (std::vector<int>{10, -1}));

    event.RemoveAllListeners();  // the designer's call stays
    event.Invoke();
    EXPECT_EQ(target.counter, 20);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Events, ListenersOfDestroyedOwnersAndCallsToDestroyedTargetsAreSkipped) {
    GameObject& owner = Make("Owner");
    Probe& target = Make("Target").AddComponent<Probe>();
    SceneEvent event;
    event.persistentCalls().push_back({target.handle(), TypeOf<Probe>().FindMethod("Bump"), {}});
    int calls = 0;
    // Passing an owner ties the listener to that object, so it is skipped once the owner is
    // destroyed.
    event.AddListener(owner, [&] { ++calls; });
    Destroy(&owner);
    Destroy(&target.gameObject());
    LogCapture log;
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("destroyed object"));
}

TEST_F(Events, ListenerAddedWhileRaisingWaitsForTheNextRaise) {
    SceneEvent event;
    int late = 0;
    event.AddListener([&] { event.AddListener([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(SignalTest, AHandlerCanRemoveItselfWhileRaised) {
    Signal<int> signal;
    std::vector<int> got;
    // The id is declared first because the handler captures it by reference. Add fills it in
    // before the first Raise.
    Signal<int>::Id self = 0;
    self = signal.Add([&](int v) {
        got.push_back(v);
        signal.Remove(self);
    });
    signal.Add([&](int v) { got.push_back(v * 10); });
    signal.Raise(1);
    signal.Raise(2);
    // Removing the first handler during Raise(1) must not make the second miss its turn, hence 10.
    // Raise(2) reaches only the second.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
}
