#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Simulation_internal.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

using physics_detail::ColliderProxy;
using physics_detail::Simulation;
using physics_detail::SweepResult;
using physics_detail::WorldObject;

// Lengths and directions shorter than this count as no motion.
constexpr float kTiny = 1e-6f;
// Legs of a slide along walls within one move.
constexpr int kSlides = 4;
// Push-outs tried before a move, each out of the deepest overlap left.
constexpr int kRecoveries = 4;
// An overlap shallower than this is left alone.
constexpr float kPenetrationSlop = 1e-3f;
// The thinnest gap the controller keeps from what it touches, whatever skinWidth says.
constexpr float kMinSkin = 1e-3f;
// A stepped try must end this much further across than the level one to be kept, and counts
// as having climbed only when it ends this much higher than it began.
constexpr float kStepGain = 1e-4f;
// Slack on stepOffset, so a ledge exactly that high is walked onto.
constexpr float kStepSlack = 1e-3f;
// Slack on the slope limit's cosine, so a slope exactly at the limit is walkable.
constexpr float kSlopeSlack = 1e-4f;
// The ray that finds the surface under a landing starts this far inside the ledge and this
// high above the contact, and looks twice that far down.
constexpr float kProbeInset = 0.02f;
constexpr float kProbeRise = 0.1f;
const Vec3 kUp{0.f, 1.f, 0.f};
const Vec3 kDown{0.f, -1.f, 0.f};

struct Touch {
    ColliderProxy* proxy;
    Vec3 point, normal, direction;
    float length;
};

// One try at a move: where the capsule centre ends and what it met on the way.
struct Attempt {
    Vec3 end{0.f};
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Touch> touches;
    bool landed = false;
    Vec3 landingPoint{0.f}, landingNormal{0.f};
    float lowestSide = std::numeric_limits<float>::infinity();  // of what stopped it sideways
};

// Sweeps of the controller's capsule through the world.
class CapsuleMotion {
public:
    CapsuleMotion(Simulation& simulation, const btConvexShape& shape, const WorldObject& self,
                  int layer, float skin, Attempt& attempt)
        : simulation_(simulation),
          shape_(shape),
          self_(self),
          layer_(layer),
          skin_(skin),
          attempt_(attempt) {}

    // Moves `position` up to `distance` along the unit `direction`, stopping `skin` short of
    // what it meets; returns how far it went and fills `met` when it met something. `look`
    // finds what lies that much further without going there (the ground it stands on).
    float Cast(Vec3& position, const Vec3& direction, float distance, const Vec3& reported,
               SweepResult* met, float look = 0.f) {
        return CastShape(shape_, Vec3(0.f), position, direction, distance, reported, met, look);
    }

    // The same straight up or down: only the cap in front can meet anything, so the sphere
    // of that cap is swept, which is much cheaper than the whole capsule.
    float CastVertical(Vec3& position, bool up, float distance, SweepResult* met,
                       float look = 0.f) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape_);
        btSphereShape cap(capsule.getRadius());
        Vec3 direction = up ? kUp : kDown;
        return CastShape(cap, direction * capsule.getHalfHeight(), position, direction, distance,
                         direction, met, look);
    }

    float CastShape(const btConvexShape& shape, const Vec3& offset, Vec3& position,
                    const Vec3& direction, float distance, const Vec3& reported, SweepResult* met,
                    float look) {
        met_ = false;
        if (distance + look <= kTiny) return 0.f;
        SweepResult hit;
        float sweep = distance + skin_ + look;
        Vec3 from = position + offset;
        if (!simulation_.Sweep(shape, from, from + direction * sweep, self_, layer_, hit)) {
            position += direction * distance;
            return distance;
        }
        float moved = std::clamp(hit.fraction * sweep - skin_, 0.f, distance);
        position += direction * moved;
        attempt_.touches.push_back(Touch{hit.proxy, hit.point, hit.normal, reported, moved});
        if (met) *met = hit;
        met_ = true;
        return moved;
    }

    // Whether the last Cast met something.
    bool Met() const { return met_; }

    // Collide and slide on the horizontal plane: what is met acts as an upright wall, so a
    // ledge is climbed only by the step lift, never by riding up its rounded edge.
    void Slide(Vec3& position, const Vec3& horizontal) {
        float total = math::Magnitude(horizontal);
        if (total <= kTiny) return;
        Vec3 reported = horizontal / total;
        Vec3 remaining = horizontal;
        for (int i = 0; i < kSlides; ++i) {
            float length = math::Magnitude(remaining);
            if (length <= kTiny) break;
            Vec3 direction = remaining / length;
            SweepResult hit;
            float moved = Cast(position, direction, length, reported, &hit);
            if (!Met()) break;
            attempt_.flags = attempt_.flags | CollisionFlags::Sides;
            attempt_.lowestSide = std::min(attempt_.lowestSide, hit.point.y);
            Vec3 wall(hit.normal.x, 0.f, hit.normal.z);
            float across = math::Magnitude(wall);
            if (across <= kTiny) break;
            wall /= across;
            Vec3 left = direction * (length - moved);
            remaining = left - wall * glm::dot(left, wall);
            if (glm::dot(remaining, horizontal) <= 0.f) break;
        }
    }

private:
    Simulation& simulation_;
    const btConvexShape& shape_;
    const WorldObject& self_;
    int layer_;
    float skin_;
    Attempt& attempt_;
    bool met_ = false;
};

// What every step of one move needs: the world, the capsule as built, and the move asked.
struct MoveContext {
    Simulation& simulation;
    const btConvexShape& capsule;
    WorldObject& object;
    int layer;
    float skin;
    Vec3 motion;
};

// When a climbed try counts as a step: its landing no higher than stepOffset above the
// ground the controller stood on, on a slope it may walk.
struct StepRule {
    float groundHeight;
    float stepOffset;
    float walkable;  // cosine of the steepest walkable slope
};

float WalkableCos(float slopeLimit) {
    return std::cos(slopeLimit * math::kDeg2Rad) - kSlopeSlack;
}

// Step 1: out of anything that moved into the capsule, deepest overlap first.
Vec3 OutOfOverlaps(const MoveContext& m, Vec3 from) {
    for (int i = 0; i < kRecoveries; ++i) {
        m.object.object->setWorldTransform(physics_detail::ToBt(from, math::Identity()));
        Vec3 push;
        float depth = 0.f;
        if (!m.simulation.DeepestPenetration(m.object, m.layer, push, depth) ||
            depth < kPenetrationSlop)
            break;
        from += push * depth;
    }
    return from;
}

// Step 2, one try: up by the asked rise plus `lift`, across with sliding, then down by the
// lift plus the asked fall, so a ledge lower than the lift is stepped onto on the way.
Attempt TryMove(const MoveContext& m, const Vec3& from, float lift) {
    Attempt result;
    CapsuleMotion motionOf(m.simulation, m.capsule, m.object, m.layer, m.skin, result);
    Vec3 position = from;
    float up = std::max(m.motion.y, 0.f);
    float down = std::max(-m.motion.y, 0.f);
    float rose = motionOf.CastVertical(position, true, up + lift, nullptr);
    if (motionOf.Met() && up > 0.f) result.flags = result.flags | CollisionFlags::Above;
    float stepped = rose - std::min(rose, up);
    motionOf.Slide(position, Vec3(m.motion.x, 0.f, m.motion.z));
    SweepResult ground;
    motionOf.CastVertical(position, false, stepped + down, &ground, m.skin);
    if (motionOf.Met() && ground.normal.y > 0.f) {
        result.flags = result.flags | CollisionFlags::Below;
        result.landed = true;
        result.landingPoint = ground.point;
        result.landingNormal = ground.normal;
    }
    result.end = position;
    return result;
}

float Across(const Attempt& a, const Vec3& from) {
    return math::Magnitude(Vec3(a.end.x - from.x, 0.f, a.end.z - from.z));
}

// The lift of a stepped try brings the capsule's bottom to stepOffset above the ground,
// wherever in its skin gap it floats, so that no higher ledge passes beneath it. Only a
// grounded controller steps.
float StepLift(const MoveContext& m, const Vec3& from, const StepRule& rule, bool grounded) {
    if (!grounded) return 0.f;
    const auto& round = static_cast<const btCapsuleShape&>(m.capsule);
    float gap =
        std::max(from.y - round.getHalfHeight() - round.getRadius() - rule.groundHeight, 0.f);
    return std::max(rule.stepOffset - gap, 0.f);
}

// Whether a try that climbed landed on a step. A short ray down just past the contact finds
// the surface itself: a round capsule meets a ledge on its (rounded) edge, which looks lower
// and steeper than the ledge is.
bool LandsOnStep(const MoveContext& m, const Attempt& a, const Vec3& from, const StepRule& rule) {
    if (!a.landed || a.end.y <= from.y + kStepGain) return true;
    float height = a.landingPoint.y;
    float slope = a.landingNormal.y;
    Vec3 inward(-a.landingNormal.x, 0.f, -a.landingNormal.z);
    if (math::Magnitude(inward) > kTiny) inward = math::Normalized(inward) * kProbeInset;
    Vec3 probe = a.landingPoint + inward + Vec3(0.f, kProbeRise, 0.f);
    physics_detail::RayResult under;
    uint32_t solid = ProjectSettings::Get().collisionMask[m.layer];
    if (m.simulation.Raycast(probe, probe - Vec3(0.f, 2.f * kProbeRise, 0.f), solid, false,
                             under)) {
        height = under.point.y;
        slope = under.normal.y;
    }
    return height - rule.groundHeight <= rule.stepOffset + kStepSlack && slope >= rule.walkable;
}

// Step 3: the move on the level first. Only when something low stood in the way is the
// stepped try made, and kept if it got further and landed on a step.
Attempt ChooseMove(const MoveContext& m, const Vec3& from, float lift, const StepRule& rule) {
    Attempt level = TryMove(m, from, 0.f);
    bool stepCouldHelp = level.lowestSide - rule.groundHeight <= rule.stepOffset + m.skin;
    if (lift > 0.f && Any(level.flags, CollisionFlags::Sides) && stepCouldHelp) {
        Attempt stepped = TryMove(m, from, lift);
        if (Across(stepped, from) > Across(level, from) + kStepGain &&
            LandsOnStep(m, stepped, from, rule))
            return stepped;
    }
    return level;
}

// Step 4: one hit per collider met, in the order first met.
std::vector<ControllerColliderHit> HitsOf(const std::vector<Touch>& touches,
                                          CharacterController& controller) {
    std::vector<ControllerColliderHit> hits;
    std::vector<uint64_t> seen;
    for (const Touch& touch : touches) {
        if (std::find(seen.begin(), seen.end(), touch.proxy->serial) != seen.end()) continue;
        seen.push_back(touch.proxy->serial);
        Collider& other = *touch.proxy->collider;
        ControllerColliderHit& hit = hits.emplace_back();
        hit.controller = Ref<CharacterController>(&controller);
        hit.collider = Ref<Collider>(&other);
        hit.gameObject = Ref<GameObject>(&other.gameObject());
        hit.rigidbody = Ref<Rigidbody>(touch.proxy->owner);
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = touch.direction;
        hit.moveLength = touch.length;
    }
    return hits;
}

// After the move is complete, each hit to every enabled component of the controller's
// object, while the object and the collider hit stay alive and active.
void CallHitHooks(GameObject& owner, const std::vector<ControllerColliderHit>& hits) {
    for (const ControllerColliderHit& hit : hits)
        for (size_t i = 0; i < owner.components().size(); ++i) {
            if (!owner.alive() || !owner.activeInHierarchy() || !hit.collider.alive()) break;
            Component* component = owner.components()[i].get();
            if (!component->isActiveAndEnabled()) continue;
            Engine::Guard(component, "OnControllerColliderHit",
                          [&] { component->OnControllerColliderHit(hit); });
        }
}

}  // namespace

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Base<Collider>();
    t.Field("height", &CharacterController::height);
    t.Field("radius", &CharacterController::radius);
    t.Field("center", &CharacterController::center);
    t.Field("stepOffset", &CharacterController::stepOffset);
    t.Field("slopeLimit", &CharacterController::slopeLimit).Range(0.f, 180.f);
    t.Field("skinWidth", &CharacterController::skinWidth);
}

REGISTER_TYPE(CharacterController)

ColliderShape CharacterController::shape() const {
    return ColliderShape::Capsule(center, radius, height, 1);
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    Simulation* simulation = this->simulation();
    if (!simulation || !isActiveAndEnabled()) return CollisionFlags::None;
    simulation->PrepareQueries();
    ColliderProxy* self = proxy();
    if (!self || !self->own || !self->own->inWorld || !self->shape) return CollisionFlags::None;
    if (math::Magnitude(motion) <= kTiny) {
        // Nothing moves, so whatever it touched it still touches.
        velocity_ = Vec3(0.f);
        return flags_;
    }
    MoveContext m{*simulation,
                  static_cast<const btConvexShape&>(*self->shape),
                  *self->own,
                  gameObject().layer(),
                  std::max(skinWidth, kMinSkin),
                  motion};
    StepRule rule{groundHeight_, stepOffset, WalkableCos(slopeLimit)};
    Vec3 start = transform().TransformPoint(center);

    // 1. Nothing can have moved into the capsule when nothing around it appeared or moved
    //    since the last move.
    bool settled = !simulation->ChangedNear(*m.object.object, settledRevision_);
    Vec3 from = settled ? start : OutOfOverlaps(m, start);

    // 2 and 3.
    Attempt result = ChooseMove(m, from, StepLift(m, from, rule, grounded_), rule);

    // An edge touched on the way down is not ground to count steps from.
    std::optional<float> ground;
    if (result.landed && result.landingNormal.y >= rule.walkable) ground = result.landingPoint.y;
    CollisionFlags flags = Settle(*simulation, *self, result.end - start, result.flags, ground);

    // 4. Hooks may move the controller again, so the flags of this move were kept above.
    CallHitHooks(gameObject(), HitsOf(result.touches, *this));
    return flags;
}

CollisionFlags CharacterController::Settle(Simulation& simulation, ColliderProxy& self,
                                           const Vec3& moved, CollisionFlags flags,
                                           std::optional<float> ground) {
    bool inSync = simulation.InSync();
    transform().SetPosition(transform().position() + moved);
    simulation.PlaceController(self, inSync);
    settledRevision_ = simulation.revision();
    float dt = Time::deltaTime();
    velocity_ = dt > 0.f ? moved / dt : Vec3(0.f);
    flags_ = flags;
    grounded_ = Any(flags_, CollisionFlags::Below);
    if (ground) groundHeight_ = *ground;
    return flags_;
}

}  // namespace engine
