// One ad object of the mediation manager and its load cycle: a load is taken once the
// manager is initialised; after the network's latency, in a later frame, an ad is ready or
// the network had none (logged). A load while one runs or an ad is ready does nothing.
#pragma once

#include <cstdint>

#include "engine/services/ads/AdTypes.h"

namespace engine {

class AdMediationManager;
class AdNetwork;

class AdUnit {
public:
    AdUnit(AdMediationManager* owner, AdKind kind) : owner_(owner), kind_(kind) {}
    virtual ~AdUnit() = default;

    AdKind kind() const { return kind_; }
    void Load();
    bool isLoaded() const { return ready_; }
    bool isLoading() const { return loading_; }

    // The stand-in's step at the start of each frame: ends a load whose latency is over.
    void Tick(const AdTick& tick, AdNetwork& network);

protected:
    // An ad has just become ready (raised from Tick, never inside Load).
    virtual void OnLoaded() {}
    // The ready ad was put on screen and is gone.
    void UseUp() { ready_ = false; }
    AdMediationManager& owner() const { return *owner_; }

private:
    AdMediationManager* owner_;
    AdKind kind_;
    bool loading_ = false;
    bool ready_ = false;
    AdTick requested_;
};

}  // namespace engine
