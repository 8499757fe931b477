/*
 * Passes the load and finish callbacks on as guarded signals; onClosed is raised whether or not
 * the ad ran to its end.
 */
#include "engine/services/ads/AdAppOpen.h"

#include "engine/core/Engine.h"
#include "engine/services/ads/AdMediationManager.h"

namespace engine {

void AdAppOpen::OnLoaded() {
    Engine::Guard(&owner(), "app-open loaded event", [this] { onLoaded.Raise(); });
}

void AdAppOpen::OnFinished(bool) {
    Engine::Guard(&owner(), "app-open closed event", [this] { onClosed.Raise(); });
}

}  // namespace engine
