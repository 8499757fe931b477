/*
 * Keeps at most one ad on screen and decides when it ends. Begin fills the slot; Tick empties it
 * when time is up and finishes the ad at once, while Close empties it immediately and queues the
 * ad in leaving_ for a later Tick. Ads are raw pointers into their manager, so the owner's handle
 * is looked up before an ad is finished.
 */
#include "engine/services/ads/AdScreen.h"

#include <algorithm>

#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/FullscreenAdUnit.h"

namespace engine {

bool AdScreen::Begin(FullscreenAdUnit& ad, ObjectHandle owner, const AdTick& tick) {
    if (showing_) return false;
    showing_ = Showing{&ad, owner, tick};
    return true;
}

void AdScreen::Tick(const AdTick& tick, const AdNetwork& network) {
    // Finishing raises events whose handlers may present or close ads; what they start
    // waits for a later frame.
    std::vector<Leaving> due;
    for (const Leaving& l : leaving_)
        if (l.frame < tick.frame) due.push_back(l);
    // Removed before any Finish call, since a handler that calls Close appends to leaving_.
    std::erase_if(leaving_, [&](const Leaving& l) { return l.frame < tick.frame; });
    for (const Leaving& l : due)
        if (Object::Lookup(l.owner)) l.ad->Finish(l.watchedToEnd, network);

    if (!showing_ || showing_->started.frame >= tick.frame) return;
    if (!Object::Lookup(showing_->owner)) {
        showing_.reset();
        return;
    }
    const AdNetworkSettings& settings = network.settings();
    double elapsed = tick.SecondsSince(showing_->started);
    // With closeDelay 1 and adLength 5, a viewer who does not watch to the end leaves a rewarded
    // ad at 1 s, without the reward. If one long frame passes both limits, leaving early still
    // wins.
    bool viewerLeaves = showing_->ad->kind() == AdKind::Rewarded && !settings.watchRewardedToEnd &&
                        elapsed >= settings.closeDelay;
    bool over = elapsed >= settings.adLength;
    if (!viewerLeaves && !over) return;
    FullscreenAdUnit* ad = showing_->ad;
    // Emptied before Finish, so a handler finds the slot free and Begin can accept another ad.
    showing_.reset();
    ad->Finish(!viewerLeaves, network);
}

bool AdScreen::Close(const AdTick& tick, const AdNetworkSettings& settings) {
    if (!showing_) return false;
    double elapsed = tick.SecondsSince(showing_->started);
    if (elapsed < settings.closeDelay) return false;
    // Whether the ad was watched is settled now, not when it is finished: closed at 3 s of 5 it
    // counts as unwatched, however late the next Tick comes.
    leaving_.push_back(
        Leaving{showing_->ad, showing_->owner, elapsed >= settings.adLength, tick.frame});
    showing_.reset();
    return true;
}

FullscreenAdState AdScreen::State(const AdTick& tick, const AdNetworkSettings& settings) const {
    if (!showing_) return {};
    double elapsed = tick.now - showing_->started.now;
    FullscreenAdState state;
    state.kind = showing_->ad->kind();
    state.secondsLeft = static_cast<float>(std::max(0.0, settings.adLength - elapsed));
    state.closable = tick.SecondsSince(showing_->started) >= settings.closeDelay;
    return state;
}

}  // namespace engine
