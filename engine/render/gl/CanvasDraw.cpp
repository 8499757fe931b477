/*
 * Paints one frame of UI into an ImGui draw list. DrawCanvases walks the items from
 * UI::BuildDrawList in order, sending each to Image or Text, then adds the on-screen sticks last
 * so that they lie on top. Positions arrive in pixels counted from the bottom, and ItemPainter
 * turns them over with the screen height before anything is added to the list.
 */
#include "engine/render/gl/CanvasDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SceneQuery.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchHoldButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/UI.h"

namespace engine::gl {
namespace {

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Controls catch touches through a graphic, often a fully transparent one.
bool HasVisibleGraphic(const GameObject& o) {
    for (const Graphic* g : o.GetComponents<Graphic>())
        if (g->isActiveAndEnabled() && g->color.a > 0.f) return true;
    return false;
}

// A held on-screen hold button looks pressed, in a Button's default pressed colour.
constexpr Color kHeldTint{0.78f, 0.78f, 0.78f, 1.f};

Color HoldTint(const UIDrawItem& item) {
    const TouchHoldButton* hold = item.graphic->GetComponent<TouchHoldButton>();
    return hold && hold->isActiveAndEnabled() && hold->isHeld() ? kHeldTint : Color{};
}

class ItemPainter {
public:
    ItemPainter(ImDrawList& list, const FontSet& fonts, SpriteTextures& sprites, int height)
        : list_(list), fonts_(fonts), sprites_(sprites), height_(static_cast<float>(height)) {}

    void Image(const UIDrawItem& item) {
        Color color = Times(item.color, HoldTint(item));
        if (color.a <= 0.f || item.fillAmount <= 0.f) return;
        // Corners: bottom-left, bottom-right, top-right, top-left on screen; a partial fill
        // pulls the right edge toward the left one.
        const auto& c = item.corners;
        float f = item.fillAmount;
        // With the left edge at 100, the right at 300 and a fill of 0.25, the right corners land
        // at 150. Moving along the edges rather than along x keeps a rotated image's shape right.
        ImVec2 p[4] = {Flip(c[0]), Flip(c[0] + (c[1] - c[0]) * f), Flip(c[3] + (c[2] - c[3]) * f),
                       Flip(c[3])};
        ImU32 colour = ToU32(color);
        GLuint texture = item.sprite ? sprites_.Get(*item.sprite) : 0;
        if (texture) {
            // Sprite rows start at the top, so the bottom corners take v = 1.
            auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
            // The right side takes u = f, so a partial fill crops the picture instead of squeezing
            // it.
            list_.AddImageQuad(id, p[0], p[1], p[2], p[3], ImVec2(0.f, 1.f), ImVec2(f, 1.f),
                               ImVec2(f, 0.f), ImVec2(0.f, 0.f), colour);
        } else {
            // Top-left, top-right, bottom-right, bottom-left: clockwise on screen, which ImGui's
            // anti-aliased fill expects.
            list_.AddQuadFilled(p[3], p[2], p[1], p[0], colour);
        }
    }

    void Text(const UIDrawItem& item) {
        if (!item.text || item.fontPixels <= 0.f) return;
        std::vector<TextRun> runs = item.text->runs();
        // The tint goes into a local vector, so the text's own runs keep their colours for the
        // next frame.
        for (TextRun& run : runs) run.color = Times(run.color, item.tint);
        // Flipping swaps the ends: on a 720 pixel screen, bounds from y 100 to 140 become 580 to
        // 620, so max.y supplies the top.
        PixelRect box{{item.bounds.min.x, height_ - item.bounds.max.y},
                      {item.bounds.max.x, height_ - item.bounds.min.y}};
        // The baked size may differ from fontPixels (20 takes the 24 font), so layout and drawing
        // both get fontPixels and scale alike.
        const ImFont& font = fonts_.For(item.fontPixels);
        for (const PlacedText& placed :
             LayoutText(font, item.fontPixels, runs, box, item.text->alignment)) {
            if (placed.color.a <= 0.f) continue;
            // Whole pixels keep the glyphs' edges sharp.
            ImVec2 at(std::round(placed.position.x), std::round(placed.position.y));
            list_.AddText(&font, item.fontPixels, at, ToU32(placed.color), placed.text.c_str(),
                          placed.text.c_str() + placed.text.size());
        }
    }

    // A stick without visible pictures of its own: a faint disc for its reach and a knob
    // where it points.
    void Joystick(const TouchJoystick& stick) {
        const RectTransform* rt = stick.GetComponent<RectTransform>();
        if (!rt || !rt->canvas()) return;
        ImVec2 centre = Flip(rt->screenRect().center());
        // The radius is in canvas units: 100 at a scale of 1.5 reaches 150 pixels.
        float reach = stick.radius * rt->canvasScale();
        if (reach <= 0.f) return;
        if (!HasVisibleGraphic(stick.gameObject())) {
            list_.AddCircleFilled(centre, reach, ToU32({1.f, 1.f, 1.f, 0.15f}), 48);
            list_.AddCircle(centre, reach, ToU32({1.f, 1.f, 1.f, 0.45f}), 48,
                            std::max(2.f, reach * 0.04f));
        }
        const RectTransform* handle = stick.handle.get();
        // Disc and knob are decided separately: a visible handle replaces just the knob.
        if (handle && HasVisibleGraphic(handle->gameObject())) return;
        Vec2 v = stick.value();
        // The centre is already flipped, so up is minus: a value of (0, 1) with a reach of 150
        // puts the knob 150 pixels above it.
        ImVec2 knob(centre.x + v.x * reach, centre.y - v.y * reach);
        list_.AddCircleFilled(knob, reach * 0.42f, ToU32({1.f, 1.f, 1.f, 0.55f}), 32);
    }

private:
    ImVec2 Flip(const Vec2& p) const { return ImVec2(p.x, height_ - p.y); }

    // Borrowed for one DrawCanvases call; the painter owns none of these.
    ImDrawList& list_;
    const FontSet& fonts_;
    SpriteTextures& sprites_;
    float height_;
};

}  // namespace

void DrawCanvases(ImDrawList& list, const FontSet& fonts, SpriteTextures& sprites, int height) {
    ItemPainter painter(list, fonts, sprites, height);
    for (const UIDrawItem& item : UI::BuildDrawList()) {
        if (item.kind == UIDrawItem::Kind::Image)
            painter.Image(item);
        else
            painter.Text(item);
    }
    for (const TouchJoystick* stick : FindActiveComponents<TouchJoystick>())
        painter.Joystick(*stick);
}

}  // namespace engine::gl
