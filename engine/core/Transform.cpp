/*
 * Stores each pose relative to its parent and works out world values when they are asked for. A
 * setter changes the local values and marks the whole subtree dirty; the next read rebuilds the
 * matrix and rotation, parents first, and caches them. World setters convert into the parent's
 * space and end in the same marking. Reparenting also moves the object between scenes and
 * refreshes its active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

uint64_t changes = 0;

}  // namespace

uint64_t Transform::changeCount() {
    return changes;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

// Goes through the whole subtree even if it is already dirty, because each descendant's version
// must rise on every change. It also keeps the rule that a clean transform has only clean
// ancestors, which lets localToWorldMatrix trust its own flag alone.
void Transform::MarkDirty() {
    ++version_;
    ++changes;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: with position (1,0,0), scale 2 and
        // no rotation, the local point (1,0,0) lands at (3,0,0).
        Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.f), localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_ when dirty.
    localToWorldMatrix();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    if (parent_)
        SetLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f)));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(const Quat& q) {
    // Undoes the parent's rotation, so that parent rotation times local rotation gives q again.
    if (parent_)
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // One change for both: the physics world writes every moving body's pose each step.
    if (parent_) {
        localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.f));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; RotateAround multiplies on the
    // left to turn about a world axis.
    SetLocalRotation(localRotation_ * math::FromEuler(eulerDegrees));
}

// Only the rotation changes; the object turns in place and its position stays.
void Transform::RotateAround(const Vec3& axisWorld, float degrees) {
    SetRotation(math::AngleAxis(degrees, axisWorld) * rotation());
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (math::Magnitude(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// "Canvas/HUD" first matches a living child "Canvas", then "HUD" below it. The first match at each
// level is final: a second sibling of the same name is not tried. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().alive() && child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which is how SetParent also refuses to make one its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read while the old parent is still linked, since it is derived through
    // that parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        Scene* target = parent->gameObject().scene();
        if (target && target != gameObject().scene()) target->Adopt(gameObject());
    } else if (Scene* scene = gameObject().scene()) {
        scene->Adopt(gameObject());
    }
    if (keepWorldPose) {
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0 the world scale is taken over, which avoids a division by zero.
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.f);
        localScale_ = Vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0.f ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0.f ? worldScale.z / parentScale.z : worldScale.z);
        dirty_ = true;
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        MarkDirty();
    }
    // Comes last, when the new parent is already linked.
    gameObject().RefreshActive();
}

}  // namespace engine
