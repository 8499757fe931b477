#include "engine/render/gl/UiRenderer.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "engine/render/AdOverlay.h"
#include "engine/render/gl/CanvasDraw.h"
#include "engine/services/ads/AdMediation.h"

namespace engine::gl {
namespace {

ImU32 Rgba(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

// Text centred in a rect.
void CentredText(ImDrawList& list, ImFont* font, float size, const PixelRect& rect, ImU32 colour,
                 const std::string& text) {
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.f, text.c_str());
    Vec2 c = rect.centre();
    list.AddText(font, size, ImVec2(c.x - extent.x * 0.5f, c.y - extent.y * 0.5f), colour,
                 text.c_str());
}

}  // namespace

bool UiRenderer::Init(std::string& error) {
    return imgui_.Init(error);
}

void UiRenderer::Draw(int width, int height) {
    ImDrawList* list = imgui_.Begin(width, height);
    DrawCanvases(*list, imgui_.fonts(), sprites_, height);
    DrawBanners(*list, width, height);
    DrawAdOverlay(*list, width, height);
    imgui_.End();
    sprites_.EndFrame();
}

void UiRenderer::DrawBanners(ImDrawList& list, int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float stripHeight = std::round(std::min(w, h) * 0.09f);
    for (const BannerState& banner : AdMediation::VisibleBanners()) {
        if (!banner.visible) continue;
        float top = banner.position == BannerPosition::Top ? 0.f : h - stripHeight;
        PixelRect strip{{0.f, top}, {w, top + stripHeight}};
        list.AddRectFilled(ImVec2(strip.min.x, strip.min.y), ImVec2(strip.max.x, strip.max.y),
                           Rgba(0.93f, 0.93f, 0.9f, 1.f));
        const char* label = banner.kind == AdKind::NativeBanner ? "Sponsored" : "Ad";
        CentredText(list, imgui_.font(), stripHeight * 0.45f, strip, Rgba(0.2f, 0.2f, 0.2f, 1.f),
                    label);
    }
}

void UiRenderer::DrawAdOverlay(ImDrawList& list, int width, int height) {
    FullscreenAdState ad = AdMediation::CurrentFullscreenAd();
    if (ad.kind == AdKind::None) return;
    AdOverlayLayout l = LayoutAdOverlay(width, height);
    ImFont* font = imgui_.font();
    list.AddRectFilled(ImVec2(0.f, 0.f), ImVec2(l.screen.max.x, l.screen.max.y),
                       Rgba(0.05f, 0.05f, 0.07f, 0.96f));
    CentredText(list, font, l.textSize, l.title, Rgba(1.f, 1.f, 1.f, 1.f), "Advertisement");
    int seconds = static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.f)));
    if (seconds > 0)
        CentredText(list, font, l.textSize * 0.6f, l.countdown, Rgba(0.8f, 0.8f, 0.8f, 1.f),
                    std::to_string(seconds));
    if (ad.closable) {
        const PixelRect& c = l.close;
        list.AddRectFilled(ImVec2(c.min.x, c.min.y), ImVec2(c.max.x, c.max.y),
                           Rgba(0.25f, 0.25f, 0.28f, 1.f), 6.f);
        float inset = (c.max.x - c.min.x) * 0.3f;
        ImU32 white = Rgba(1.f, 1.f, 1.f, 1.f);
        float thickness = std::max(2.f, (c.max.x - c.min.x) * 0.08f);
        list.AddLine(ImVec2(c.min.x + inset, c.min.y + inset),
                     ImVec2(c.max.x - inset, c.max.y - inset), white, thickness);
        list.AddLine(ImVec2(c.max.x - inset, c.min.y + inset),
                     ImVec2(c.min.x + inset, c.max.y - inset), white, thickness);
    }
}

}  // namespace engine::gl
