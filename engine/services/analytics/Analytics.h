// The analytics stand-in: an asynchronous dependency check, the default app object, and
// events logged by name as JSON lines {"time": <Unix seconds>, "event": <name>} appended to
// <data folder>/analytics.jsonl.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/analytics/DependencyStatus.h"

namespace engine {

// The process-wide app object of the analytics service.
struct AnalyticsApp {
    std::string name = "default";
};

class Analytics {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    // Completes on the main thread at the start of a later frame, never inside this call.
    // The status is Available unless set otherwise (SetCheckStatus, or "dependencyStatus"
    // in assets/settings/analytics.json).
    static void CheckDependencies(DependencyCallback callback);
    static void SetCheckStatus(DependencyStatus status);

    static AnalyticsApp& DefaultApp();

    // Appends one line for the event; an empty name, or a file that cannot be written,
    // gives an error line instead.
    static void LogEvent(std::string_view name);
    static std::filesystem::path EventFile();
};

}  // namespace engine
