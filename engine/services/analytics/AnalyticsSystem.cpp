/*
 * Holds one status and a queue of dependency checks. The status is read from the settings at
 * construction and may be replaced later; QueueCheck stamps each callback with the current frame,
 * and BeginFrame answers those stamped earlier. A callback gets the status held when it runs, not
 * when it was queued.
 */
#include "engine/services/analytics/AnalyticsSystem.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// {"dependencyStatus": "UnavailableMissing"} makes every check fail with that status.
DependencyStatus StatusFromSettings(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return DependencyStatus::Available;
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below rejects.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file), nullptr, false);
    if (!doc.is_object()) {
        Log::Error("Analytics settings ignored, not a JSON object: " + file.string());
        return DependencyStatus::Available;
    }
    auto it = doc.find("dependencyStatus");
    if (it == doc.end()) return DependencyStatus::Available;
    std::optional<DependencyStatus> status;
    if (it->is_string()) status = ParseDependencyStatus(it->get<std::string>());
    if (!status) {
        Log::Error("Analytics settings in " + file.string() +
                   ": unknown dependencyStatus, using Available");
        return DependencyStatus::Available;
    }
    return *status;
}

}  // namespace

AnalyticsSystem::AnalyticsSystem()
    : status_(StatusFromSettings(Paths::Assets() / "settings" / "analytics.json")) {}

AnalyticsSystem& AnalyticsSystem::Get() {
    return Engine::Get().GetSystem<AnalyticsSystem>();
}

void AnalyticsSystem::QueueCheck(Callback callback) {
    pending_.push_back(PendingCheck{std::move(callback), Time::frameCount()});
}

void AnalyticsSystem::BeginFrame() {
    // A callback may start another check; that one completes in a later frame.
    uint64_t frame = Time::frameCount();
    // Due checks move to a local list first, because a callback that calls QueueCheck would grow
    // pending_ while it was being walked.
    std::vector<PendingCheck> due;
    for (PendingCheck& check : pending_)
        if (check.frame < frame) due.push_back(std::move(check));
    // Moving a check out empties only its callback; the frame number stays readable for this test.
    std::erase_if(pending_, [frame](const PendingCheck& c) { return c.frame < frame; });
    for (PendingCheck& check : due)
        if (check.callback)
            Engine::Guard(nullptr, "analytics dependency check", [&] { check.callback(status_); });
}

}  // namespace engine
