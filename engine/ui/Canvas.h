// Canvas: the root of a screen-space overlay. Its children are laid out in canvas units,
// which are pixels of the reference resolution; the canvas scales them to the screen by
// matching its width and its height in the chosen proportion (0 width, 1 height), averaged
// in log space so that a screen twice as wide and half as tall keeps the scale at one.
// Canvases draw in sortingOrder (higher on top); a canvas under another canvas is laid out as
// an ordinary element of the outer one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;
    // Instead of matching: the whole reference rect stays on screen (the smaller of the two
    // ratios), so controls anchored to any edge keep their places on wide and tall screens.
    bool expand = false;
    // The scale when not scaling with the screen size.
    float scaleFactor = 1.f;

    static void Reflect(TypeBuilder<Canvas>& t);
    void Awake() override;

    // Screen pixels per canvas unit, for the current screen size.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 size() const;
    // Not under another canvas.
    bool isRootCanvas() const;
};

}  // namespace engine
