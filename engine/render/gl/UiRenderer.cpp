/*
 * Builds one frame of UI in a single ImGui draw list, borrowed from the ImGui wrapper between its
 * Begin and End. The canvases go in first, then the screen hooks' overlay through a painter that
 * turns its calls into draw-list commands, so the overlay lies on top.
 */
#include "engine/render/gl/UiRenderer.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "engine/render/ScreenHooks.h"
#include "engine/render/gl/CanvasDraw.h"

namespace engine::gl {
namespace {

ImU32 Rgba(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec2 ToIm(Vec2 p) {
    return ImVec2(p.x, p.y);
}

// The screen hooks' drawings, into the UI's draw list.
class DrawListPainter : public OverlayPainter {
public:
    DrawListPainter(ImDrawList& list, ImFont& font) : list_(list), font_(font) {}
    void FillRect(const PixelRect& rect, const Color& colour, float rounding) override {
        list_.AddRectFilled(ToIm(rect.min), ToIm(rect.max), Rgba(colour), rounding);
    }
    void Line(Vec2 from, Vec2 to, const Color& colour, float thickness) override {
        list_.AddLine(ToIm(from), ToIm(to), Rgba(colour), thickness);
    }
    void CentredText(const PixelRect& rect, float size, const Color& colour,
                     const std::string& text) override {
        // Measured without wrapping, then shifted back by half its extent: text 40 wide in a rect
        // centred on x = 100 starts at x = 80. Text wider than the rect spills out equally on both
        // sides.
        ImVec2 extent = font_.CalcTextSizeA(size, 1e9f, 0.f, text.c_str());
        Vec2 c = rect.centre();
        list_.AddText(&font_, size, ImVec2(c.x - extent.x * 0.5f, c.y - extent.y * 0.5f),
                      Rgba(colour), text.c_str());
    }

private:
    ImDrawList& list_;
    ImFont& font_;
};

}  // namespace

bool UiRenderer::Init(std::string& error) {
    return imgui_.Init(error);
}

void UiRenderer::Draw(int width, int height) {
    ImDrawList* list = imgui_.Begin(width, height);
    DrawCanvases(*list, imgui_.fonts(), sprites_, height);
    // The painter holds only references to the list and font, so it must not outlive this frame.
    DrawListPainter painter(*list, *imgui_.font());
    ScreenHooks::DrawOverlay(painter, width, height);
    imgui_.End();
    sprites_.EndFrame();
}

}  // namespace engine::gl
