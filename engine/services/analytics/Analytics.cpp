/*
 * Appends named events to a JSON-lines file and passes dependency checks and their status on to
 * AnalyticsSystem, which answers them in a later frame. Each event opens the file anew, so no
 * stream is held between calls.
 */
#include "engine/services/analytics/Analytics.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/analytics/AnalyticsSystem.h"

namespace engine {

void Analytics::CheckDependencies(DependencyCallback callback) {
    AnalyticsSystem::Get().QueueCheck(std::move(callback));
}

void Analytics::SetCheckStatus(DependencyStatus status) {
    AnalyticsSystem::Get().SetStatus(status);
}

AnalyticsApp& Analytics::DefaultApp() {
    static AnalyticsApp app;
    return app;
}

void Analytics::LogEvent(std::string_view name) {
    if (name.empty()) {
        Log::Error("Analytics event without a name not logged");
        return;
    }
    using Seconds = std::chrono::duration<double>;
    double time =
        std::chrono::duration_cast<Seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    nlohmann::json line = {{"time", time}, {"event", std::string(name)}};
    std::filesystem::path file = EventFile();
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // The replace handler turns invalid UTF-8 in a name into U+FFFD; the default one would throw
    // here.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // A failed open shows up here too, since writing to an unopened stream leaves it failed.
    if (!out) Log::Error("Analytics event not written to " + file.string());
}

std::filesystem::path Analytics::EventFile() {
    return Paths::Data() / "analytics.jsonl";
}

}  // namespace engine
