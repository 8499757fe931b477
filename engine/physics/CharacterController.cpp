#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

constexpr float kTiny = 1e-6f;
constexpr int kSlides = 4;
constexpr int kRecoveries = 4;
constexpr float kPenetrationSlop = 1e-3f;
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
    const auto& capsule = static_cast<const btConvexShape&>(*self->shape);
    WorldObject& object = *self->own;
    int layer = gameObject().layer();
    float skin = std::max(skinWidth, 1e-3f);
    Vec3 start = transform().TransformPoint(center);

    // 1. Out of anything that moved into the capsule since the last move (nothing can
    //    have, when nothing around it appeared or moved since).
    Vec3 from = start;
    bool settled = !simulation->ChangedNear(*object.object, settledRevision_);
    for (int i = 0; i < kRecoveries && !settled; ++i) {
        object.object->setWorldTransform(physics_detail::ToBt(from, math::Identity()));
        Vec3 push;
        float depth = 0.f;
        if (!simulation->DeepestPenetration(object, layer, push, depth) || depth < kPenetrationSlop)
            break;
        from += push * depth;
    }

    // 2. Up by the asked rise (plus a step lift), across with sliding, then down by the
    //    lift plus the asked fall: a ledge lower than the lift is stepped onto on the way.
    auto attempt = [&](float lift) {
        Attempt result;
        CapsuleMotion motionOf(*simulation, capsule, object, layer, skin, result);
        Vec3 position = from;
        float up = std::max(motion.y, 0.f);
        float down = std::max(-motion.y, 0.f);
        float rose = motionOf.CastVertical(position, true, up + lift, nullptr);
        if (motionOf.Met() && up > 0.f) result.flags = result.flags | CollisionFlags::Above;
        float stepped = rose - std::min(rose, up);
        motionOf.Slide(position, Vec3(motion.x, 0.f, motion.z));
        SweepResult ground;
        motionOf.CastVertical(position, false, stepped + down, &ground, skin);
        if (motionOf.Met() && ground.normal.y > 0.f) {
            result.flags = result.flags | CollisionFlags::Below;
            result.landed = true;
            result.landingPoint = ground.point;
            result.landingNormal = ground.normal;
        }
        result.end = position;
        return result;
    };
    auto across = [&](const Attempt& a) {
        return math::Magnitude(Vec3(a.end.x - from.x, 0.f, a.end.z - from.z));
    };

    // 3. The move on the level first. Only when something low stood in the way is the
    //    stepped move tried, and kept if it got further and landed on a step no higher than
    //    stepOffset above the ground, on a slope no steeper than slopeLimit. A short ray
    //    down just past the contact finds the surface itself: a round capsule meets a
    //    ledge on its (rounded) edge, which looks lower and steeper than the ledge is.
    float walkable = std::cos(slopeLimit * math::kDeg2Rad) - 1e-4f;
    auto fits = [&](const Attempt& a) {
        if (!a.landed || a.end.y <= from.y + 1e-4f) return true;
        float height = a.landingPoint.y;
        float slope = a.landingNormal.y;
        Vec3 inward(-a.landingNormal.x, 0.f, -a.landingNormal.z);
        if (math::Magnitude(inward) > kTiny) inward = math::Normalized(inward) * 0.02f;
        Vec3 probe = a.landingPoint + inward + Vec3(0.f, 0.1f, 0.f);
        physics_detail::RayResult under;
        uint32_t solid = ProjectSettings::Get().collisionMask[layer];
        if (simulation->Raycast(probe, probe - Vec3(0.f, 0.2f, 0.f), solid, false, under)) {
            height = under.point.y;
            slope = under.normal.y;
        }
        return height - groundHeight_ <= stepOffset + 1e-3f && slope >= walkable;
    };
    Attempt result = attempt(0.f);
    // The lift brings the capsule's bottom to stepOffset above the ground, wherever in its
    // skin gap it floats, so that no higher ledge passes beneath it.
    const auto& round = static_cast<const btCapsuleShape&>(capsule);
    float gap = std::max(from.y - round.getHalfHeight() - round.getRadius() - groundHeight_, 0.f);
    float lift = grounded_ ? std::max(stepOffset - gap, 0.f) : 0.f;
    bool stepCouldHelp = result.lowestSide - groundHeight_ <= stepOffset + skin;
    if (lift > 0.f && Any(result.flags, CollisionFlags::Sides) && stepCouldHelp) {
        Attempt stepped = attempt(lift);
        if (across(stepped) > across(result) + 1e-4f && fits(stepped)) result = std::move(stepped);
    }

    Vec3 moved = result.end - start;
    bool inSync = simulation->InSync();
    transform().SetPosition(transform().position() + moved);
    simulation->PlaceController(*self, inSync);
    settledRevision_ = simulation->revision();
    float dt = Time::deltaTime();
    velocity_ = dt > 0.f ? moved / dt : Vec3(0.f);
    flags_ = result.flags;
    grounded_ = Any(flags_, CollisionFlags::Below);
    // An edge touched on the way down is not ground to count steps from.
    if (result.landed && result.landingNormal.y >= walkable) groundHeight_ = result.landingPoint.y;
    CollisionFlags flags = flags_;

    // 4. One call per collider met, after the move is complete.
    std::vector<ControllerColliderHit> hits;
    std::vector<uint64_t> seen;
    for (const Touch& touch : result.touches) {
        if (std::find(seen.begin(), seen.end(), touch.proxy->serial) != seen.end()) continue;
        seen.push_back(touch.proxy->serial);
        Collider& other = *touch.proxy->collider;
        ControllerColliderHit& hit = hits.emplace_back();
        hit.controller = Ref<CharacterController>(this);
        hit.collider = Ref<Collider>(&other);
        hit.gameObject = Ref<GameObject>(&other.gameObject());
        hit.rigidbody = Ref<Rigidbody>(touch.proxy->owner);
        hit.point = touch.point;
        hit.normal = touch.normal;
        hit.moveDirection = touch.direction;
        hit.moveLength = touch.length;
    }
    GameObject& owner = gameObject();
    for (const ControllerColliderHit& hit : hits)
        for (size_t i = 0; i < owner.components().size(); ++i) {
            if (!owner.alive() || !owner.activeInHierarchy() || !hit.collider.alive()) break;
            Component* component = owner.components()[i].get();
            if (!component->isActiveAndEnabled()) continue;
            Engine::Guard(component, "OnControllerColliderHit",
                          [&] { component->OnControllerColliderHit(hit); });
        }
    return flags;
}

}  // namespace engine
