/*
 * Draws the banner strips and the full-screen ad over the game, and takes pointer presses while
 * that ad shows. It keeps no ad state: both drawing and input ask AdMediation afresh. Both also
 * compute their rectangles with the same layout function, so the close box that reacts is the one
 * drawn as long as they get the same size. The functions are reached through the screen hooks,
 * installed during static initialisation.
 */
#include "engine/services/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ScreenHooks.h"
#include "engine/services/ads/AdMediation.h"

namespace engine {
namespace {

void DrawBanners(OverlayPainter& painter, int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Taken from the shorter side, so turning the screen keeps the strip's height: 1920x1080 gives
    // 97.2, rounded to 97 whole pixels.
    float stripHeight = std::round(std::min(w, h) * 0.09f);
    for (const BannerState& banner : AdMediation::VisibleBanners()) {
        if (!banner.visible) continue;
        float top = banner.position == BannerPosition::Top ? 0.f : h - stripHeight;
        PixelRect strip{{0.f, top}, {w, top + stripHeight}};
        painter.FillRect(strip, Color{0.93f, 0.93f, 0.9f, 1.f});
        const char* label = banner.kind == AdKind::NativeBanner ? "Sponsored" : "Ad";
        painter.CentredText(strip, stripHeight * 0.45f, Color{0.2f, 0.2f, 0.2f, 1.f}, label);
    }
}

void DrawFullscreenAd(OverlayPainter& painter, int width, int height) {
    FullscreenAdState ad = AdMediation::CurrentFullscreenAd();
    if (ad.kind == AdKind::None) return;
    AdOverlayLayout l = LayoutAdOverlay(width, height);
    painter.FillRect(l.screen, Color{0.05f, 0.05f, 0.07f, 0.96f});
    painter.CentredText(l.title, l.textSize, Color{1.f, 1.f, 1.f, 1.f}, "Advertisement");
    // Rounded up, so 4.2 seconds left reads 5 and the 1 stays until the time has run out; at zero
    // no number is drawn.
    int seconds = static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.f)));
    if (seconds > 0)
        painter.CentredText(l.countdown, l.textSize * 0.6f, Color{0.8f, 0.8f, 0.8f, 1.f},
                            std::to_string(seconds));
    if (ad.closable) {
        const PixelRect& c = l.close;
        painter.FillRect(c, Color{0.25f, 0.25f, 0.28f, 1.f}, 6.f);
        // The cross keeps 30% of the box clear on each side, and its strokes never get thinner
        // than 2 pixels on small screens.
        float inset = (c.max.x - c.min.x) * 0.3f;
        Color white{1.f, 1.f, 1.f, 1.f};
        float thickness = std::max(2.f, (c.max.x - c.min.x) * 0.08f);
        painter.Line(Vec2(c.min.x + inset, c.min.y + inset), Vec2(c.max.x - inset, c.max.y - inset),
                     white, thickness);
        painter.Line(Vec2(c.max.x - inset, c.min.y + inset), Vec2(c.min.x + inset, c.max.y - inset),
                     white, thickness);
    }
}

// Initialising this constant is what runs the lambda and installs the three hooks; its value
// carries no meaning.
[[maybe_unused]] const bool hooksInstalled = [] {
    ScreenHooks::SetOverlay(&DrawAds);
    ScreenHooks::SetPointerFilter(&AdOverlayTakesPointer);
    ScreenHooks::SetForeground(&AdMediation::NotifyForeground);
    return true;
}();

}  // namespace

AdOverlayLayout LayoutAdOverlay(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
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

// Banners come first so that a full-screen ad covers them.
void DrawAds(OverlayPainter& painter, int width, int height) {
    DrawBanners(painter, width, height);
    DrawFullscreenAd(painter, width, height);
}

// While a full-screen ad shows, a press anywhere is taken, so nothing beneath it reacts; one in
// the close box also closes the ad once that is allowed. Banners alone take no presses.
bool AdOverlayTakesPointer(const Vec2& p, int width, int height) {
    FullscreenAdState ad = AdMediation::CurrentFullscreenAd();
    if (ad.kind == AdKind::None) return false;
    if (ad.closable && LayoutAdOverlay(width, height).close.Contains(p))
        AdMediation::CloseFullscreenAd();
    return true;
}

}  // namespace engine
