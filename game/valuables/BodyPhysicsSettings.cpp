/*
 * Names the four settings for reflection; GrabController reflects a whole BodyPhysicsSettings as
 * its m_grabProperties field.
 */
#include "game/valuables/BodyPhysicsSettings.h"

#include "engine/reflect/TypeRegistry.h"

void BodyPhysicsSettings::Reflect(engine::TypeBuilder<BodyPhysicsSettings>& t) {
    t.Field("m_useGravity", &BodyPhysicsSettings::m_useGravity);
    t.Field("m_drag", &BodyPhysicsSettings::m_drag);
    t.Field("m_angularDrag", &BodyPhysicsSettings::m_angularDrag);
    t.Field("m_constraints", &BodyPhysicsSettings::m_constraints);
}
REGISTER_TYPE(BodyPhysicsSettings)
