// Starts the analytics service at launch (its dependency check) and logs named events,
// for scenes to bind to their own events. A designer-set launchEvent is logged as it
// starts.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/services/analytics/Analytics.h"

class MyAnalytics : public engine::Component {
public:
    static inline engine::Ref<MyAnalytics> instance;

    // The service's default app, once the dependency check has found everything.
    engine::AnalyticsApp* app = nullptr;
    std::string launchEvent;

    static void Reflect(engine::TypeBuilder<MyAnalytics>& t);

    void Awake() override;
    void Start() override;

    void LogEvent(std::string str);
};
