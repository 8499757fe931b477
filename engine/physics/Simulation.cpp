#include "engine/physics/Simulation_internal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath_internal.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

// Which pairs of collision objects Bullet may build contacts for: one side must be a
// dynamic body, triggers find their overlaps on their own, and the layer matrix decides.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const WorldObject* a = ObjectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const WorldObject* b = ObjectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->kind == ObjectKind::Trigger || b->kind == ObjectKind::Trigger) return false;
        if (!a->dynamic && !b->dynamic) return false;
        // Both masks are unions over an object's colliders, so a pair passes as soon as one layer
        // matches. Only a's mask is read, so the layer matrix has to be symmetric for the answer
        // not to depend on the pair's order.
        return (a->collidesWith & b->layers) != 0;
    }
};

}  // namespace

// The world takes raw pointers to the four objects before it, so the header must go on declaring
// them ahead of world_: members are initialised in declaration order.
Simulation::Simulation()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())),
      filter_(std::make_unique<PairFilter>()),
      stepLength_(Time::kFixedStep) {
    world_->setGravity(ToBt(gravity_));
    // Statics only move when we move them, and then we update their bounds ourselves.
    world_->setForceUpdateAllAabbs(false);
    // Bullet keeps a raw pointer to the filter. filter_ is declared after world_ and would be
    // destroyed first, which is why the destructor resets world_ by hand.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

Simulation::~Simulation() {
    for (auto& joint : joints_) {
        // Constraints go first because they refer to the bodies removed further down.
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
        joint->joint->proxy_ = nullptr;
        joint->joint->simulation_ = nullptr;
    }
    for (auto& proxy : colliders_) {
        if (proxy->own) RemoveObject(*proxy->own);
        proxy->collider->proxy_ = nullptr;
        proxy->collider->simulation_ = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveObject(body->object);
        body->rigidbody->proxy_ = nullptr;
        body->rigidbody->simulation_ = nullptr;
    }
    // The world goes before the shapes and bodies it pointed at.
    world_.reset();
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
}

void Simulation::Add(Collider& collider) {
    if (collider.proxy_) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->transform = &collider.transform();
    proxy->serial = nextSerial_++;
    proxy->order = collider.creationOrder();
    proxy->controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    proxy->pending = false;
    collider.proxy_ = proxy.get();
    collider.simulation_ = this;
    MarkPending(*proxy);
    colliders_.push_back(std::move(proxy));
}

void Simulation::Remove(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Detach needs the proxy alive and takes the object using its shape out of the world. The
    // queue entry goes next, or the following flush would read a freed proxy.
    Detach(*proxy);
    std::erase(pending_, proxy);
    std::erase_if(colliders_, [proxy](const auto& p) { return p.get() == proxy; });
    collider.proxy_ = nullptr;
    collider.simulation_ = nullptr;
}

void Simulation::Add(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidbody = &rigidbody;
    proxy->transform = &rigidbody.transform();
    proxy->serial = nextSerial_++;
    WorldObject& object = proxy->object;
    object.kind = ObjectKind::Body;
    object.body = proxy.get();
    // The Bullet body is made with the rest of its batch (RebuildBody): a scene's bodies
    // then sit together in memory, as Bullet's solver likes them.
    rigidbody.proxy_ = proxy.get();
    rigidbody.simulation_ = this;
    bodies_.push_back(std::move(proxy));
    // Colliders below may belong to this body from now on.
    MarkSubtreePending(rigidbody.transform());
    // MarkSubtreePending sets this only if it finds a collider; a body without one must also get
    // past the early return in FlushTopology.
    topologyDirty_ = true;
    jointsDirty_ = true;
}

void Simulation::Remove(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody.proxy_;
    if (!proxy) return;
    TearDownJointsOf(*proxy);
    for (auto& rider : bodies_)
        if (rider->ridesOn == proxy) SetRidesOn(*rider, nullptr);
    for (ColliderProxy* member : proxy->object.colliders) {
        member->home = nullptr;
        member->childIndex = -1;
    }
    proxy->object.colliders.clear();
    for (auto& collider : colliders_)
        if (collider->owner == &rigidbody) {
            collider->owner = nullptr;
            MarkPending(*collider);
        }
    RemoveObject(proxy->object);
    std::erase_if(bodies_, [proxy](const auto& b) { return b.get() == proxy; });
    rigidbody.proxy_ = nullptr;
    rigidbody.simulation_ = nullptr;
}

void Simulation::Add(HingeJoint& joint) {
    if (joint.proxy_) return;
    auto proxy = std::make_unique<JointProxy>();
    proxy->joint = &joint;
    joint.proxy_ = proxy.get();
    joint.simulation_ = this;
    joints_.push_back(std::move(proxy));
    jointsDirty_ = true;
    // BuildJoints runs at the end of FlushTopology, which does nothing unless this is set.
    topologyDirty_ = true;
}

void Simulation::Remove(HingeJoint& joint) {
    JointProxy* proxy = joint.proxy_;
    if (!proxy) return;
    if (proxy->constraint) world_->removeConstraint(proxy->constraint.get());
    std::erase_if(joints_, [proxy](const auto& j) { return j.get() == proxy; });
    joint.proxy_ = nullptr;
    joint.simulation_ = nullptr;
}

void Simulation::Step(float dt) {
    ++steps_;
    stepLength_ = dt;
    SyncBeforeStep();
    world_->stepSimulation(dt, 0);
    WriteBack();
    // Triggers and children riding on bodies take the poses the step gave.
    SyncPoses();

    events_.clear();
    contacts_.Collect(*dispatcher_, events_);
    UpdateTriggers();
    std::vector<ContactEvent> events;
    events.swap(events_);
    std::stable_sort(events.begin(), events.end(), EarlierEvent);
    Deliver(events);
    // The list's memory serves the next step (unless a call made during delivery refilled
    // the step's list meanwhile).
    events.clear();
    if (events_.empty()) events_.swap(events);
}

void Simulation::PrepareQueries() {
    SyncPoses();
}

void Simulation::UpdateTopology() {
    FlushTopology();
}

btRigidBody* Simulation::PrepareBody(BodyProxy& body) {
    FlushTopology();
    if (!body.body) return nullptr;
    ApplySettings(body);
    return body.body;
}

void Simulation::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bodies pick it up with their other settings.
}

BodyProxy* Simulation::ProxyOf(Rigidbody* body) const {
    return body ? body->proxy_ : nullptr;
}

}  // namespace engine::physics_detail
