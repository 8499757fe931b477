// The engine system behind the ad stand-in. At the start of every frame it raises a
// pending app-foreground event, steps each initialised manager (initialisation and loads)
// and then the ad screen, so every ad event comes from here, never from the call that
// caused it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/AdScreen.h"

namespace engine {

class AdMediationManager;

class AdMediationSystem : public System {
public:
    // The network starts from assets/settings/ads_network.json (or the defaults).
    AdMediationSystem();
    // The system of the running engine, created on first use.
    static AdMediationSystem& Get();

    void BeginFrame() override;

    AdNetwork& network() { return network_; }
    AdScreen& screen() { return screen_; }

    // Steps the manager every frame while it lives. Adding it twice changes nothing.
    void Track(AdMediationManager& manager);
    // The tracked managers still alive, in the order tracked.
    std::vector<AdMediationManager*> Managers() const;
    // The app-foreground event is raised at the start of the next frame (once, however
    // often the app came back before then).
    void NoticeForeground();

private:
    AdNetwork network_;
    AdScreen screen_;
    std::vector<ObjectHandle> managers_;
    bool foregroundPending_ = false;
    uint64_t foregroundFrame_ = 0;
};

}  // namespace engine
