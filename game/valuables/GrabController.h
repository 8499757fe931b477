// The grab beam: takes the rigid body ahead of the view while the grab input is held,
// carries it at an adjustable distance, lets it go on release and hurls it on the throw
// input. Frames aim, take and release; physics steps drive the held body and throw it.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/valuables/BodyPhysicsSettings.h"

class PlayerInputs;

class GrabController : public engine::Component {
public:
    float m_grabSpeed = 7.f;
    float m_grabMinDistance = 1.f;
    float m_grabMaxDistance = 10.f;
    float m_scrollWheelSpeed = 5.f;
    float m_impulseMagnitude = 25.f;
    BodyPhysicsSettings m_grabProperties;
    engine::LayerMask m_collisionMask;
    engine::Ref<engine::Transform> CastPoint;
    engine::AssetRef<engine::Sprite> NormalCrossHair;
    engine::AssetRef<engine::Sprite> InteractAbleCrossHair;
    engine::Color NormalColor{0.f, 0.f, 0.f, 0.f};
    engine::Color InteractableColor{0.f, 0.f, 0.f, 0.f};

    // Run-time state.
    BodyPhysicsSettings m_defaultProperties;
    engine::Ref<engine::Rigidbody> m_targetRB;
    engine::Vec3 m_targetPos{0.f};
    engine::Ref<engine::GameObject> m_hitPointObject;
    float m_targetDistance = 0.f;
    bool m_grabbing = false;
    bool m_applyImpulse = false;
    bool m_isHingeJoint = false;
    engine::Ref<PlayerInputs> _Input;
    engine::Ref<engine::Image> CrossHairImg;
    engine::Ref<engine::GameObject> GrabControls;
    bool isNormalCrossHair = true;
    bool isTutorial = false;
    bool isPicked = false;
    bool UsedZoom = false;
    // Set by a throw: nothing is taken again until the grab input has been let go, so a
    // throw made while the grab control is still held flies.
    bool m_waitForRelease = false;

    static void Reflect(engine::TypeBuilder<GrabController>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The anchor's world position: the point on the held body where the ray met it.
    engine::Vec3 AnchorPosition() const;

private:
    void Aim();
    void Hold();
    void Set(engine::Rigidbody& target, float distance);
    void Reset();
    void Grab();
    void SetCrossHair(bool interactable);
    // The held body was destroyed: the hold ends without touching it.
    void DropDestroyedBody();

    // The anchor rides on the body as a point in the body's own space; the "Point" object
    // is kept there for show but never parented, so it outlives any body it marks.
    engine::Vec3 m_anchorLocal{0.f};
};
