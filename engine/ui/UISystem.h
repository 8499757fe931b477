// The UI system: routes pointers to the controls under them. A pointer going down is hit-tested
// against the top-most raycast-target graphic of the active canvases; the nearest object at or
// above that graphic with an active PointerHandler captures the pointer, and all of that
// object's handlers receive its moves and its release. Created by the first canvas.
#pragma once

#include <map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class GameObject;

class UISystem : public System, public PointerRouter {
public:
    // Creates the system (and installs it as the input's pointer router) on first use.
    static UISystem& Get();
    UISystem();

    void Route(const PointerEvent& event) override;
    // The object that holds this pointer, or null.
    GameObject* captureOf(int pointerId) const;

private:
    struct Capture {
        ObjectHandle object;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };
    void Release(int pointerId, Vec2 position, bool overTarget);

    std::map<int, Capture> captures_;
};

}  // namespace engine
