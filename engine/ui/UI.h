// The UI as tests, scripted runs and renderers use it: clicks by object path, hit tests, and the
// list of what to draw.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

class GameObject;
class Graphic;
class Text;
struct Sprite;
enum class TextAnchor;

// One thing to draw, in draw order (later items on top). Valid for the frame it was built in.
struct UIDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    // Screen pixels from the bottom-left: the rect's (min.x, min.y), (max.x, min.y),
    // (max.x, max.y), (min.x, max.y) corners, after scale and rotation.
    std::array<Vec2, 4> corners{};
    UIRect bounds;
    // The state tint of a button on the same object (white otherwise); `color` includes it.
    Color tint;
    Color color;
    // Images.
    const Sprite* sprite = nullptr;
    float fillAmount = 1.f;
    // Texts: runs come from text->runs(), each run's colour times the tint.
    const Text* text = nullptr;
    float fontPixels = 0.f;
};

class UI {
public:
    // Clicks the button on the object at this path ("Canvas/PausePanel/ResumeBtn") in the
    // loaded scene or among the persistent objects. Logs an error and returns false when the
    // object or its Button is missing, inactive, disabled or not interactable.
    static bool Click(std::string_view path);
    // The top-most raycast-target graphic at a screen point, or null.
    static Graphic* RaycastGraphic(Vec2 screenPoint);
    // The object whose pointer handlers a pointer going down here would reach, or null.
    static GameObject* PointerTargetAt(Vec2 screenPoint);
    static std::vector<UIDrawItem> BuildDrawList();
};

}  // namespace engine
