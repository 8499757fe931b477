// The grab-related settings of a rigid body: what the beam gives a body while it is held,
// and what it saves to give back afterwards.
#pragma once

#include "engine/physics/RigidbodyConstraints.h"
#include "engine/reflect/TypeFwd.h"

struct BodyPhysicsSettings {
    bool m_useGravity = false;
    float m_drag = 10.f;
    float m_angularDrag = 10.f;
    engine::RigidbodyConstraints m_constraints = engine::RigidbodyConstraints::FreezeRotation;

    static void Reflect(engine::TypeBuilder<BodyPhysicsSettings>& t);
};
