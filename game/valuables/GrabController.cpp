/*
 * Update either aims or holds, depending on m_grabbing, and FixedUpdate moves the held body. Aim
 * casts the ray, and Set saves the body's settings, applies the beam's own and fixes the anchor.
 * Hold moves the target point along the view, and Grab pulls the anchor towards it. A hold ends by
 * release, by throw or by the body's destruction; the first two go through Reset, which gives the
 * saved settings back.
 */
#include "game/valuables/GrabController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/level/TutorialManager.h"
#include "game/level/UI_Manager.h"
#include "game/player/PlayerInputs.h"
#include "game/valuables/PricePanel.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;

void GrabController::Reflect(TypeBuilder<GrabController>& t) {
    t.Field("m_grabSpeed", &GrabController::m_grabSpeed).Range(4, 50);
    t.Field("m_grabMinDistance", &GrabController::m_grabMinDistance).Range(0.1f, 5);
    t.Field("m_grabMaxDistance", &GrabController::m_grabMaxDistance).Range(4, 25);
    t.Field("m_scrollWheelSpeed", &GrabController::m_scrollWheelSpeed).Range(1, 10);
    t.Field("m_impulseMagnitude", &GrabController::m_impulseMagnitude).Range(10, 50);
    t.Field("m_grabProperties", &GrabController::m_grabProperties);
    t.Field("m_collisionMask", &GrabController::m_collisionMask);
    t.Field("CastPoint", &GrabController::CastPoint);
    t.Field("NormalCrossHair", &GrabController::NormalCrossHair);
    t.Field("InteractAbleCrossHair", &GrabController::InteractAbleCrossHair);
    t.Field("NormalColor", &GrabController::NormalColor);
    t.Field("InteractableColor", &GrabController::InteractableColor);
    t.Field("m_targetDistance", &GrabController::m_targetDistance);
    t.Field("m_grabbing", &GrabController::m_grabbing);
    t.Field("m_applyImpulse", &GrabController::m_applyImpulse);
    t.Field("isNormalCrossHair", &GrabController::isNormalCrossHair);
    t.Field("UsedZoom", &GrabController::UsedZoom);
}
REGISTER_TYPE(GrabController)

void GrabController::Awake() {
    // The marker is a separate object, not a child of the held body, so AnchorPosition can fall
    // back on it when the body is gone.
    m_hitPointObject = &GameObject::Create("Point", gameObject().scene());
    _Input = GetComponent<PlayerInputs>();
}

void GrabController::Start() {
    CrossHairImg = UI_Manager::instance->CrossHair;
    GrabControls = UI_Manager::instance->GrabControls;
    isTutorial = TutorialManager::instance.alive();
}

void GrabController::Update() {
    // Checked before the branch, so a frame that finds the body destroyed goes on to aim instead
    // of holding nothing.
    if (m_grabbing && !m_targetRB.alive()) DropDestroyedBody();
    if (m_grabbing)
        Hold();
    else
        Aim();
}

void GrabController::SetCrossHair(bool interactable) {
    CrossHairImg->sprite = interactable ? InteractAbleCrossHair : NormalCrossHair;
    CrossHairImg->color = interactable ? InteractableColor : NormalColor;
    isNormalCrossHair = !interactable;
    UI_Manager::instance->CrossHairAnim->Restart();
    UI_Manager::instance->GrabBtn->SetActive(interactable);
}

void GrabController::Aim() {
    Vec3 origin = CastPoint->position();
    Vec3 forward = CastPoint->forward();
    bool aimed = Physics::Raycast(origin, forward, m_grabMaxDistance, m_collisionMask);
    // Acts on a change alone, because SetCrossHair restarts the animation and would otherwise do
    // so every frame. Whatever the mask lets the ray hit counts, with or without a rigid body.
    if (aimed && isNormalCrossHair)
        SetCrossHair(true);
    else if (!aimed && !isNormalCrossHair)
        SetCrossHair(false);

    // Letting go of the grab input is what ends the wait set by a throw.
    if (!_Input->CastGrab) {
        m_waitForRelease = false;
        UI_Manager::instance->_PricePanel->DisablePanel();
        return;
    }
    if (m_waitForRelease) return;

    RaycastHit hit;
    // The earlier cast just answers yes or no; this one also fills in the hit.
    if (!Physics::Raycast(origin, forward, hit, m_grabMaxDistance, m_collisionMask)) return;
    GameObject& hitObject = hit.collider->gameObject();
    Rigidbody* body = hitObject.GetComponent<Rigidbody>();
    ValueableObject* valuable = hitObject.GetComponent<ValueableObject>();
    if (body) {
        Set(*body, hit.distance);
        m_grabbing = true;
    }
    if (valuable) {
        // Lets ValueableObject::OnCollisionEnter know that the price on the panel is this item's
        // and needs refreshing after damage.
        GameManager::instance->currentItem = valuable;
        UI_Manager::instance->_PricePanel->SetUpItem(valuable);
        valuable->Hud->SetActive(false);
        // A freeze still waiting would make the item kinematic and parent it again in mid-carry.
        // The two steps after the cancel undo a freeze that has already happened.
        valuable->CancelFreezeTimers();
        valuable->rb->isKinematic = false;
        valuable->transform().SetParent(nullptr, true);
        if (isTutorial) {
            // Taking items moves the tutorial on once, however many are taken.
            if (!isPicked) {
                isPicked = true;
                if (TutorialManager::instance.alive()) TutorialManager::instance->NextTutorial();
            }
        } else {
            UI_Manager::instance->ShowHint("Take the Item To the Extraction Point.");
        }
    }
}

// Saves the current settings before overwriting them. A second call without Reset between would
// save the beam's settings as the originals, and the first body would never get its own back.
void GrabController::Set(Rigidbody& target, float distance) {
    m_targetRB = &target;
    m_isHingeJoint = target.GetComponent<HingeJoint>() != nullptr;
    m_defaultProperties.m_useGravity = target.useGravity;
    m_defaultProperties.m_drag = target.drag;
    m_defaultProperties.m_angularDrag = target.angularDrag;
    m_defaultProperties.m_constraints = target.constraints;
    target.useGravity = m_grabProperties.m_useGravity;
    target.drag = m_grabProperties.m_drag;
    target.angularDrag = m_grabProperties.m_angularDrag;
    // A hinged body has to turn about its joint, so it gets no constraints: the default
    // FreezeRotation would hold it still.
    target.constraints =
        m_isHingeJoint ? RigidbodyConstraints::None : m_grabProperties.m_constraints;
    m_targetDistance = distance;
    m_targetPos = CastPoint->position() + CastPoint->forward() * distance;
    // Stored in the body's space so that the anchor follows its movement and turning. With the
    // view at the origin along +z, a hit at distance 3 and an unrotated, unscaled body at (0, 0,
    // 4), the anchor is (0, 0, -1).
    m_anchorLocal = target.transform().InverseTransformPoint(m_targetPos);
    m_hitPointObject->transform().SetPosition(m_targetPos);
}

void GrabController::Hold() {
    float scroll = Input::GetAxisRaw("Mouse ScrollWheel");
    // With the default speed of 5, a scroll of 0.1 moves the target by 0.1 * 5 * 0.25 = 0.125, so
    // 5 becomes 5.125. A body taken nearer than the minimum is pushed out to it. std::clamp needs
    // the minimum not to exceed the maximum.
    m_targetDistance = std::clamp(m_targetDistance + scroll * m_scrollWheelSpeed * 0.25f,
                                  m_grabMinDistance, m_grabMaxDistance);
    m_targetPos = CastPoint->position() + CastPoint->forward() * m_targetDistance;
    m_hitPointObject->transform().SetPosition(AnchorPosition());
    GrabControls->SetActive(true);
    if (!UsedZoom && scroll != 0.f) {
        UsedZoom = true;
        if (TutorialManager::instance.alive()) TutorialManager::instance->NextTutorial();
    }
    if (!_Input->CastGrab) {
        Reset();
        m_grabbing = false;
        UI_Manager::instance->_PricePanel->DisablePanel();
        GrabControls->SetActive(false);
    } else if (Input::GetMouseButtonDown(1)) {
        // Just a request: the throw sets a velocity, so it is left to the next FixedUpdate.
        m_applyImpulse = true;
    }
}

void GrabController::Reset() {
    // The reference gives null for a destroyed body, which then has nothing to restore.
    if (Rigidbody* body = m_targetRB.get()) {
        body->useGravity = m_defaultProperties.m_useGravity;
        body->drag = m_defaultProperties.m_drag;
        body->angularDrag = m_defaultProperties.m_angularDrag;
        body->constraints = m_defaultProperties.m_constraints;
    }
    m_targetRB.reset();
}

Vec3 GrabController::AnchorPosition() const {
    Rigidbody* body = m_targetRB.get();
    return body ? body->transform().TransformPoint(m_anchorLocal)
                : m_hitPointObject->transform().position();
}

void GrabController::Grab() {
    Rigidbody& body = *m_targetRB;
    Vec3 a = AnchorPosition();
    // The speed grows with the gap, so the body slows as it arrives: a gap of 0.5 at the default
    // speed of 7 gives 3.5.
    Vec3 v = (m_targetPos - a) * m_grabSpeed;
    // A hinged body is pulled by a force at the anchor, which swings it about its joint; a free
    // one has its velocity replaced outright.
    if (m_isHingeJoint)
        body.AddForceAtPosition(v * 100.f, a, ForceMode::Force);
    else
        body.SetVelocity(v);
}

void GrabController::FixedUpdate() {
    if (!m_grabbing) return;
    // Physics steps and frames do not run in pairs, so the body can vanish after the check in
    // Update.
    if (!m_targetRB.alive()) {
        DropDestroyedBody();
        return;
    }
    Grab();
    if (m_applyImpulse) {
        // Comes after Grab so that the throw velocity replaces the pull, and before Reset, which
        // clears m_targetRB. Reset then returns the body's own gravity and drag for the flight.
        m_targetRB->SetVelocity(CastPoint->forward() * m_impulseMagnitude);
        Reset();
        m_grabbing = false;
        m_applyImpulse = false;
        m_waitForRelease = true;
    }
}

void GrabController::DropDestroyedBody() {
    // Reset is not needed here, as no body is left to take the saved settings.
    m_targetRB.reset();
    m_grabbing = false;
    m_applyImpulse = false;
    UI_Manager::instance->_PricePanel->DisablePanel();
    GrabControls->SetActive(false);
}
