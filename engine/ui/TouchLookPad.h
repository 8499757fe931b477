// TouchLookPad: an area that turns finger drags into look deltas. Each frame's drag, in canvas
// units times the sensitivity, is added to "Mouse X" and "Mouse Y" (up is positive, as with
// a mouse). Every finger on the pad counts.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class TouchLookPad : public Component, public PointerHandler {
public:
    float sensitivity = 0.1f;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

    static void Reflect(TypeBuilder<TouchLookPad>& t);

    void OnDrag(const PointerEventData& e) override;
    void OnDisable() override;
};

}  // namespace engine
