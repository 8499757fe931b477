/*
 * Start locks the cursor, and Update then accumulates pitch in xRotation while yaw goes to
 * playerBody as a relative turn.
 */
#include "game/player/MouseComponent.h"

#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"

using namespace engine;

void MouseComponent::Reflect(TypeBuilder<MouseComponent>& t) {
    t.Field("mouseSensitivity", &MouseComponent::mouseSensitivity);
    t.Field("playerBody", &MouseComponent::playerBody);
    t.Field("xRotation", &MouseComponent::xRotation);
}
REGISTER_TYPE(MouseComponent)

void MouseComponent::Start() {
    Cursor::SetLockState(CursorLockMode::Locked);
}

void MouseComponent::Update() {
    float dt = Time::deltaTime();
    float x = Input::GetAxis("Mouse X") * mouseSensitivity * dt;
    float y = Input::GetAxis("Mouse Y") * mouseSensitivity * dt;
    // The pitch is kept as a number so it can be limited: at 80, a y of -20 would give 100 and is
    // held at 90.
    xRotation = math::Clamp(xRotation - y, -90.f, 90.f);
    transform().SetLocalRotation(math::AngleAxis(xRotation, math::Right()));
    playerBody->Rotate(Vec3(0.f, x, 0.f));
}
