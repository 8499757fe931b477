/*
 * Runs the analytics dependency check at start and passes event names on to the service. The check
 * answers through a callback, which fills `app` on success and logs the status otherwise; LogEvent
 * does not consult `app`.
 */
#include "game/ads/MyAnalytics.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void MyAnalytics::Reflect(TypeBuilder<MyAnalytics>& t) {
    t.Field("launchEvent", &MyAnalytics::launchEvent);
    t.Method("LogEvent", &MyAnalytics::LogEvent);
}
REGISTER_TYPE(MyAnalytics)

void MyAnalytics::Awake() {
    if (!instance.alive()) instance = this;
}

void MyAnalytics::Start() {
    // The callback holds a handle instead of `this`, so an answer that comes after the component
    // has died is not written to it.
    Ref<MyAnalytics> self(this);
    Analytics::CheckDependencies([self](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            Log::Error("Could not resolve all Firebase dependencies: " +
                       std::string(DependencyStatusName(status)));
            return;
        }
        if (MyAnalytics* analytics = self.get()) analytics->app = &Analytics::DefaultApp();
    });
    if (!launchEvent.empty()) LogEvent(launchEvent);
}

void MyAnalytics::LogEvent(std::string str) {
    Analytics::LogEvent(str);
}
