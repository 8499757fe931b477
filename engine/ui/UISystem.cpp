/*
 * Turns raw pointer events into handler calls on one captured object per pointer id. Down picks
 * the target and records the capture, Move and Up go to that object wherever the pointer now is,
 * and Release ends the capture. Captures hold object handles, looked up again on each event, so an
 * object destroyed in mid-press is found to be gone. Capture state is updated before handlers run,
 * since they may call back into the system.
 */
#include "engine/ui/UISystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

struct Handler {
    Component* component;
    PointerHandler* handler;
};

// Gathers the handlers into a list first, so one that adds or removes components does not disturb
// the loop that calls them.
std::vector<Handler> HandlersOf(GameObject& object) {
    std::vector<Handler> out;
    for (const auto& c : object.components())
        if (c->alive() && c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back({c.get(), h});
    return out;
}

template <class Call>
void Deliver(GameObject& object, const char* step, Call call) {
    // Tested again just before each call, because an earlier handler on the object may have
    // disabled or destroyed this one.
    for (const Handler& h : HandlersOf(object))
        if (h.component->alive() && h.component->isActiveAndEnabled())
            Engine::Guard(h.component, step, [&] { call(*h.handler); });
}

}  // namespace

UISystem& UISystem::Get() {
    return Engine::Get().GetSystem<UISystem>();
}

UISystem::UISystem() {
    InputSystem::Get().SetPointerRouter(this);
}

GameObject* UISystem::captureOf(int pointerId) const {
    auto it = captures_.find(pointerId);
    return it == captures_.end() ? nullptr
                                 : static_cast<GameObject*>(Object::Lookup(it->second.object));
}

void UISystem::Route(const PointerEvent& event) {
    switch (event.phase) {
        case PointerEvent::Phase::Down: {
            // A second down without an up (a lost release) ends the first press.
            if (captures_.count(event.id)) Release(event.id, event.position, false);
            GameObject* target = UI::PointerTargetAt(event.position);
            if (!target) return;
            // Press and last position start equal, so the first move measures its delta from the
            // press point.
            captures_[event.id] = {target->handle(), event.position, event.position};
            PointerEventData data{event.id, event.position, event.position, Vec2(0.f), false};
            Deliver(*target, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(data); });
            return;
        }
        case PointerEvent::Phase::Move: {
            auto it = captures_.find(event.id);
            if (it == captures_.end()) return;
            GameObject* target = captureOf(event.id);
            // A target that was destroyed or deactivated loses the pointer for good: showing it
            // again in mid-press does not resume the drag, and no OnPointerUp is sent.
            if (!target || !target->activeInHierarchy()) {
                captures_.erase(it);
                return;
            }
            PointerEventData data{event.id, event.position, it->second.pressPosition,
                                  event.position - it->second.lastPosition, false};
            // Moved on after the delta is taken: from (100, 50) to (110, 50) the handlers get (10,
            // 0), and the next move counts from 110.
            it->second.lastPosition = event.position;
            Deliver(*target, "OnDrag", [&](PointerHandler& h) { h.OnDrag(data); });
            return;
        }
        case PointerEvent::Phase::Up: {
            if (!captures_.count(event.id)) return;
            GameObject* target = captureOf(event.id);
            // Over the target means that a new press here would pick the same object, so another
            // control covering it makes this false.
            Release(event.id, event.position,
                    target && UI::PointerTargetAt(event.position) == target);
            return;
        }
    }
}

void UISystem::Release(int pointerId, Vec2 position, bool overTarget) {
    // Callers check that the capture exists, as operator[] would insert an empty one. It is copied
    // out and erased first, so captureOf already returns null for this pointer inside OnPointerUp.
    Capture capture = captures_[pointerId];
    captures_.erase(pointerId);
    auto* target = static_cast<GameObject*>(Object::Lookup(capture.object));
    if (!target || !target->activeInHierarchy()) return;
    PointerEventData data{pointerId, position, capture.pressPosition,
                          position - capture.lastPosition, overTarget};
    Deliver(*target, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(data); });
}

}  // namespace engine
