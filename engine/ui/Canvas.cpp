/*
 * Computes a canvas's scale and size from the current screen on each call, caching nothing, so a
 * resize shows at the next query. size() divides by ScaleFactor(), so both follow the same scaling
 * mode.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(0.f, 1.f);
    t.Field("expand", &Canvas::expand);
    t.Field("scaleFactor", &Canvas::scaleFactor).Range(0.01f, 100.f);
}

void Canvas::Awake() {
    // Pointer events reach the UI only once a canvas exists.
    UISystem::Get();
}

float Canvas::ScaleFactor() const {
    // A zero or negative factor counts as 1, which keeps the division in size() valid.
    if (!scaleWithScreenSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // On a 3840x1080 screen with a 1920x1080 reference the logs are 1 and 0: match 0.5 gives
    // 2^0.5, about 1.41, while expand takes the smaller and gives 1.
    float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    if (expand) return std::exp2(std::min(logWidth, logHeight));
    float match = math::Clamp01(matchWidthOrHeight);
    return std::exp2(math::Lerp(logWidth, logHeight, match));
}

Vec2 Canvas::size() const {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           ScaleFactor();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the object's own canvas does not count.
    for (GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

REGISTER_TYPE(Canvas)

}  // namespace engine
