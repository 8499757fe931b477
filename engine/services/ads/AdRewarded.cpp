/*
 * Registers onReward for reflection and turns the end of a rewarded ad into its events.
 */
#include "engine/services/ads/AdRewarded.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/ads/AdMediationManager.h"

namespace engine {

void AdRewarded::Reflect(TypeBuilder<AdRewarded>& t) {
    t.Field("onReward", &AdRewarded::onReward);
}

REGISTER_TYPE(AdRewarded)

void AdRewarded::OnFinished(bool watchedToEnd) {
    // The reward goes first, so by the time onClosed handlers run, the reward handlers have had
    // their turn.
    if (watchedToEnd) Engine::Guard(&owner(), "reward event", [this] { onReward.Invoke(); });
    Engine::Guard(&owner(), "rewarded closed event", [this] { onClosed.Raise(); });
}

}  // namespace engine
