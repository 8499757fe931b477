// The engine system behind the analytics stand-in: holds the status the dependency check
// reports and completes each check at the start of a later frame than the one that asked.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/analytics/DependencyStatus.h"

namespace engine {

class AnalyticsSystem : public System {
public:
    using Callback = std::function<void(DependencyStatus)>;

    // The status comes from assets/settings/analytics.json when present.
    AnalyticsSystem();
    static AnalyticsSystem& Get();

    void BeginFrame() override;

    void QueueCheck(Callback callback);
    DependencyStatus status() const { return status_; }
    void SetStatus(DependencyStatus status) { status_ = status; }

private:
    struct PendingCheck {
        Callback callback;
        uint64_t frame;
    };
    DependencyStatus status_ = DependencyStatus::Available;
    std::vector<PendingCheck> pending_;
};

}  // namespace engine
