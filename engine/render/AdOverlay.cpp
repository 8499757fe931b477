/*
 * Places the overlay's parts in proportion to the shorter screen side and tests presses against
 * that same layout, so the size passed in must be the one the overlay is drawn at.
 */
#include "engine/render/AdOverlay.h"

#include <algorithm>

#include "engine/services/ads/AdMediation.h"

namespace engine {

AdOverlayLayout LayoutAdOverlay(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // At 1280x720 the unit is 36, and the close button spans x 1179.2 to 1258.4 and y 21.6 to
    // 100.8.
    float unit = std::min(w, h) / 20.f;
    AdOverlayLayout l;
    l.screen = {{0.f, 0.f}, {w, h}};
    l.textSize = unit * 1.6f;
    l.title = {{0.f, h * 0.5f - unit * 2.f}, {w, h * 0.5f}};
    l.countdown = {{0.f, h * 0.5f + unit * 0.5f}, {w, h * 0.5f + unit * 2.5f}};
    float side = unit * 2.2f;
    l.close = {{w - side - unit * 0.6f, unit * 0.6f}, {w - unit * 0.6f, unit * 0.6f + side}};
    return l;
}

bool AdOverlayTakesPointer(const Vec2& p, int width, int height) {
    FullscreenAdState ad = AdMediation::CurrentFullscreenAd();
    if (ad.kind == AdKind::None) return false;
    if (ad.closable && LayoutAdOverlay(width, height).close.Contains(p))
        AdMediation::CloseFullscreenAd();
    // Presses beside the button, or before the ad is closable, are swallowed too.
    return true;
}

}  // namespace engine
