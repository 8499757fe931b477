/*
 * Answers UI queries by walking the object tree afresh on each call, with no state kept in
 * between. Hit tests and the draw list share one walk, so a later graphic wins a hit just as it
 * draws over earlier ones. Click goes by path instead and does not look at screen positions.
 */
#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"

namespace engine {
namespace {

bool HasActiveHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get()))
            return true;
    return false;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Each check comes before the step that relies on it, and each failure logs its own reason. A
// button covered by another graphic can still be clicked this way. Past the checks, the result is
// that of Button::Click.
bool UI::Click(std::string_view path) {
    std::string where(path);
    GameObject* object = SceneManager::FindObject(path);
    if (!object) {
        Log::Error("UI click: no object at '" + where + "'");
        return false;
    }
    Button* button = object->GetComponent<Button>();
    if (!button) {
        Log::Error("UI click: '" + where + "' has no Button");
        return false;
    }
    if (!button->isActiveAndEnabled()) {
        Log::Error("UI click: the button at '" + where + "' is not active");
        return false;
    }
    if (!button->interactable) {
        Log::Error("UI click: the button at '" + where + "' is not interactable");
        return false;
    }
    return button->Click();
}

Graphic* UI::RaycastGraphic(Vec2 screenPoint) {
    Graphic* top = nullptr;
    for (Canvas* canvas : ActiveRootCanvases())
        VisitCanvas(*canvas, [&](GameObject& object, const RectFrame& frame) {
            // There is no early exit: a later object overwrites an earlier one, and within an
            // object the last matching component wins. Colour is not looked at, so a fully
            // transparent graphic still takes the hit.
            Graphic* last = nullptr;
            for (const auto& c : object.components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()))
                    if (g->alive() && g->raycastTarget && g->isActiveAndEnabled()) last = g;
            if (last && last->rectTransform() && frame.ContainsScreenPoint(screenPoint)) top = last;
        });
    return top;
}

GameObject* UI::PointerTargetAt(Vec2 screenPoint) {
    Graphic* hit = RaycastGraphic(screenPoint);
    // A label inside a button hands the pointer up to the button this way. When neither the hit
    // object nor an ancestor has a handler the answer is null; graphics underneath are not tried.
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parentObject())
        if (HasActiveHandler(*o)) return o;
    return nullptr;
}

std::vector<UIDrawItem> UI::BuildDrawList() {
    std::vector<UIDrawItem> items;
    for (Canvas* canvas : ActiveRootCanvases())
        VisitCanvas(*canvas, [&](GameObject& object, const RectFrame& frame) {
            Color tint;
            if (Button* b = object.GetComponent<Button>(); b && b->isActiveAndEnabled())
                tint = b->tint();
            for (Graphic* g : object.GetComponents<Graphic>()) {
                if (!g->isActiveAndEnabled() || !g->rectTransform()) continue;
                UIDrawItem item;
                item.graphic = g;
                item.corners = frame.ScreenCorners();
                item.bounds = frame.ScreenBounds();
                item.tint = tint;
                item.color = Times(g->color, tint);
                if (auto* image = dynamic_cast<Image*>(g)) {
                    item.kind = UIDrawItem::Kind::Image;
                    item.sprite = image->sprite.get();
                    item.fillAmount = math::Clamp01(image->fillAmount);
                } else if (auto* text = dynamic_cast<Text*>(g)) {
                    item.kind = UIDrawItem::Kind::Text;
                    item.text = text;
                    // The font follows the vertical scale of its rect on screen.
                    float yScale = glm::length(frame.toScreen.linear[1]);
                    // linear[1] is where the map sends one unit up, so its length is the scale
                    // whatever the rotation: size 14 at scale 2 gives 28 pixels.
                    item.fontPixels = static_cast<float>(text->fontSize) * yScale;
                } else {
                    // Other kinds of graphic are not listed, though RaycastGraphic can still hit
                    // them.
                    continue;
                }
                items.push_back(item);
            }
        });
    return items;
}

}  // namespace engine
