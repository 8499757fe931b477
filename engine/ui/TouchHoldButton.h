// TouchHoldButton: presents a key (and/or a mouse button) held for as long as a finger is on
// it: sprint 304, jump 32 (which is also the "Jump" button), grab 101. A tap shorter than a
// frame still presents one frame's press.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class TouchHoldButton : public Component, public PointerHandler {
public:
    int keyCode = 0;       // 0: no key
    int mouseButton = -1;  // -1: no mouse button

    static void Reflect(TypeBuilder<TouchHoldButton>& t);

    bool isHeld() const { return pointers_ > 0; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void Present(bool held);
    int pointers_ = 0;
};

}  // namespace engine
