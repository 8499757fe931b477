// A banner ad object (the banner and the native banner): load, show, hide. A shown banner
// is a strip at its position until hidden; showing before an ad is loaded shows nothing.
#pragma once

#include "engine/reflect/TypeFwd.h"
#include "engine/services/ads/AdUnit.h"

namespace engine {

class AdBanner : public AdUnit {
public:
    AdBanner(AdMediationManager* owner, AdKind kind, BannerPosition position)
        : AdUnit(owner, kind), position_(position) {}
    static void Reflect(TypeBuilder<AdBanner>& t);

    // Makes the loaded banner visible; nothing (logged) when none is loaded.
    void Show();
    void Hide() { visible_ = false; }

    BannerPosition position() const { return position_; }
    void SetPosition(BannerPosition position) { position_ = position; }
    BannerState state() const { return BannerState{kind(), visible_, position_}; }

private:
    BannerPosition position_;
    bool visible_ = false;
};

}  // namespace engine
