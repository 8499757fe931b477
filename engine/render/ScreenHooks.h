// What a layer above the renderer adds to the screen without the renderer knowing it: a
// drawing over the UI, a filter that may take a pointer going down before the input layer
// sees it, and a call when the app comes back to the foreground. The ad stand-in installs
// all three for its banners and full-screen ads. Each hook is one function; installing
// another replaces it, and an empty function removes it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelRect.h"

namespace engine {

// Shapes and text over the UI, in screen pixels from the top-left.
class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual void FillRect(const PixelRect& rect, const Color& colour, float rounding = 0.f) = 0;
    virtual void Line(Vec2 from, Vec2 to, const Color& colour, float thickness) = 0;
    // One line of text at this pixel size, centred in the rect.
    virtual void CentredText(const PixelRect& rect, float size, const Color& colour,
                             const std::string& text) = 0;
};

class ScreenHooks {
public:
    using Overlay = std::function<void(OverlayPainter& painter, int width, int height)>;
    // True when the pointer is taken, so it goes no further.
    using PointerFilter = std::function<bool(Vec2 position, int width, int height)>;
    using Foreground = std::function<void()>;

    static void SetOverlay(Overlay overlay);
    static void SetPointerFilter(PointerFilter filter);
    static void SetForeground(Foreground foreground);

    // Called by the UI renderer after the canvases.
    static void DrawOverlay(OverlayPainter& painter, int width, int height);
    // Called by the platform layer for a pointer going down at `position`.
    static bool TakesPointer(Vec2 position, int width, int height);
    // Called by the platform layer when the window gains focus.
    static void CameToForeground();
};

}  // namespace engine
