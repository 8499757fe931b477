// TouchTapButton: presents a key (and/or a mouse button) pressed in the frame a finger comes
// down on it: crouch 99, interact 102, throw = mouse button 1.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class TouchTapButton : public Component, public PointerHandler {
public:
    int keyCode = 0;       // 0: no key
    int mouseButton = -1;  // -1: no mouse button

    static void Reflect(TypeBuilder<TouchTapButton>& t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDisable() override;
};

}  // namespace engine
