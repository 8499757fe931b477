// A door that slides by an offset when opened and back to where it started when closed.
// Designer events call OpenDoor and CloseDoor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"

class SlidingDoor : public engine::Component {
public:
    bool isOpen = false;         // a designer flag; the operations leave it alone
    engine::Vec3 ClosePos{0.f};  // recorded on the first frame from the local position
    engine::Vec3 OpenPos{0.f};   // local offset added by each opening

    static void Reflect(engine::TypeBuilder<SlidingDoor>& t);

    void Start() override;

    void OpenDoor();
    void CloseDoor();

    static constexpr float kSlideSeconds = 1.f;
};
