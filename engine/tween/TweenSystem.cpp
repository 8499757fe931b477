/*
 * Runs tweens through a pool of slots. Start fills a slot and lists it in running_; LateTick then
 * steps each live tween: it captures the start on the first step, advances the clock, applies the
 * eased value and, after the last run, calls onComplete. Retiring only marks a record, and Compact
 * frees the slots after the pass, so indices stay valid while callbacks start or kill tweens. Ids
 * tell a reused slot from the tween that held it before.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Frame deltas summed in floats miss exact ends by a hair; a run this close is done.
constexpr float kEndSlack = 1e-4f;

uint32_t NextId() {
    static uint32_t next = 0;
    if (++next == 0) ++next;  // 0 names no tween
    return next;
}

Vec4 Pack(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

Quat Unpack(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

// Along the shorter arc, so a turn is never more than half a circle; the arc is worked
// out once when the tween starts.
Vec4 Slerp(const Vec4& from, const Vec4& to, float arc, float inverseSinArc, float p) {
    if (inverseSinArc == 0.f) return glm::mix(from, to, p);  // nearly the same rotation
    // The weights give from at p = 0 and to at p = 1; a p above 1, as OutBack produces, turns on
    // past the end.
    return (std::sin((1.f - p) * arc) * from + std::sin(p * arc) * to) * inverseSinArc;
}

void ReportCallbackError(Object& target, const char* step) {
    // A Value tween may be owned by an object that is not a Component; the cast then gives null.
    Engine::ReportException(dynamic_cast<Component*>(&target), step);
}

}  // namespace

TweenHandle TweenSystem::Start(TweenProperty property, const Object& target, const Vec3& end,
                               float duration, float from, std::function<void(float)> apply) {
    if (!target.alive()) return {};
    if (property != TweenProperty::Value && !dynamic_cast<const Transform*>(&target)) {
        Log::Error("Tween: " + target.DebugName() + " is not a transform");
        return {};
    }
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        callbacks_.emplace_back();
    }
    // Taken only after the pool has grown, since emplace_back may move the records.
    Record& r = slots_[slot];
    r = Record{};
    r.id = NextId();
    r.live = true;
    r.property = property;
    r.overshoot = DefaultOvershoot(r.ease);
    // A duration of 0.25 s gives 4 runs per second; zero or less gives rate 0, which Advance
    // treats as finished at once.
    r.rate = duration > 0.f ? 1.f / duration : 0.f;
    r.target = target.handle();
    r.end = end;
    r.from.x = from;
    // onComplete needs no reset: it is empty both in a new slot and in one freed by Compact.
    callbacks_[slot].apply = std::move(apply);
    running_.push_back(slot);
    return TweenHandle(slot, r.id);
}

int TweenSystem::Kill(const Object& target) {
    int killed = 0;
    for (uint32_t slot : running_) {
        Record& r = slots_[slot];
        if (r.live && r.target == target.handle()) {
            Retire(r);
            ++killed;
        }
    }
    return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
    for (uint32_t slot : running_) {
        const Record& r = slots_[slot];
        if (r.live && r.target == target.handle()) return true;
    }
    return false;
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (uint32_t slot : running_)
        if (slots_[slot].live) ++count;
    return count;
}

void TweenSystem::LateTick(float dt) {
    // Tweens started by callbacks during this pass first step next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = running_[i];
        Record& r = slots_[slot];
        if (!r.live) continue;
        Object* target = Object::Lookup(r.target);
        if (!target) {
            Retire(r);
            continue;
        }
        Step(slot, *target, dt);
    }
    if (anyRetired_) Compact();
}

void TweenSystem::Step(uint32_t slot, Object& target, float dt) {
    Record& r = slots_[slot];
    // Capturing waits for the first step, so settings chained after Start, such as SetRelative,
    // are in place when the end is resolved.
    if (!r.started) {
        CaptureStart(r, target);
        r.started = true;
    }
    bool finished = false;
    const float progress = Advance(r, dt, finished);
    if (r.property == TweenProperty::Value) {
        // The callback may start tweens (moving records) or kill its own.
        const float value = r.from.x + (r.to.x - r.from.x) * progress;
        try {
            if (callbacks_[slot].apply) callbacks_[slot].apply(value);
        } catch (...) {
            ReportCallbackError(target, "tween");
            Retire(slots_[slot]);
            return;
        }
        // A tween killed by its own callback must not go on to onComplete.
        if (!slots_[slot].live) return;
    } else {
        Apply(r, target, progress);
    }
    if (!finished) return;
    // Retired first, so onComplete already sees this tween as ended. The slot is not free until
    // Compact, so a tween started in the callback cannot take it.
    Retire(slots_[slot]);
    std::function<void()> done = std::move(callbacks_[slot].onComplete);
    if (!done) return;
    try {
        done();
    } catch (...) {
        ReportCallbackError(target, "tween OnComplete");
    }
}

void TweenSystem::CaptureStart(Record& r, Object& target) {
    if (r.property != TweenProperty::Value) {
        auto& t = static_cast<Transform&>(target);
        switch (r.property) {
            case TweenProperty::Position:
                r.from = Vec4(t.position(), 0.f);
                break;
            case TweenProperty::LocalPosition:
                r.from = Vec4(t.localPosition(), 0.f);
                break;
            case TweenProperty::LocalRotation:
                r.from = Pack(t.localRotation());
                break;
            // Scale and the single-axis properties all capture the whole local scale; Apply picks
            // the axis later.
            default:
                r.from = Vec4(t.localScale(), 0.f);
                break;
        }
    }
    ResolveEnd(r);
}

// Needs r.from to be captured. The end stays as given, so a second call does not add the start
// twice: a relative end of 3 from 2 gives 5 each time.
void TweenSystem::ResolveEnd(Record& r) {
    if (r.property == TweenProperty::LocalRotation) {
        // A relative rotation adds angles axis by axis in Euler degrees; it does not compose two
        // rotations.
        const Vec3 euler = r.relative ? math::ToEuler(Unpack(r.from)) + r.end : r.end;
        Vec4 to = Pack(math::FromEuler(euler));
        float cosArc = glm::dot(r.from, to);
        // A quaternion and its negative are the same rotation, so a dot of -0.8 is turned into 0.8
        // by negating the end, which picks the shorter way.
        if (cosArc < 0.f) {
            to = -to;
            cosArc = -cosArc;
        }
        r.to = to;
        // Rounding can lift the dot just above 1, where acos would give NaN.
        r.arc = std::acos(std::min(cosArc, 1.f));
        r.inverseSinArc = r.arc > 1e-4f ? 1.f / std::sin(r.arc) : 0.f;
    } else {
        r.to = r.relative ? r.from + Vec4(r.end, 0.f) : Vec4(r.end, 0.f);
    }
}

float TweenSystem::Advance(Record& r, float dt, bool& finished) {
    if (r.rate == 0.f) {
        // A zero-length tween jumps to its end at once.
        finished = true;
        // The last run sets the direction: two yoyo loops finish back at the start, because run 1
        // goes backwards.
        r.run = r.loops < 0 ? 0 : r.loops - 1;
        r.along = 1.f;
    } else {
        r.along += dt * r.rate;
        // A long frame may cross several runs: along 0.5 plus 2.25 runs adds two to run and leaves
        // 0.75.
        while (r.along >= 1.f) {
            r.along -= 1.f;
            ++r.run;
        }
        if (r.loops < 0) {
            r.run &= 1;  // only the direction matters
        } else if (r.run >= r.loops || (r.run == r.loops - 1 && r.along >= 1.f - kEndSlack)) {
            finished = true;
            // Pins the clock to the exact end of the last run, dropping any time left over.
            r.run = r.loops - 1;
            r.along = 1.f;
        }
    }
    // Yoyo mirrors the time before easing, so the way back retraces the same curve: along 0.25 is
    // evaluated at 0.75.
    const bool backwards = r.loopType == LoopType::Yoyo && (r.run & 1) == 1;
    return Evaluate(r.ease, backwards ? 1.f - r.along : r.along, r.overshoot, r.period);
}

void TweenSystem::Apply(const Record& r, Object& target, float p) {
    auto& t = static_cast<Transform&>(target);
    const Vec3 from(r.from);
    const Vec3 value = from + (Vec3(r.to) - from) * p;
    switch (r.property) {
        case TweenProperty::Position:
            t.SetPosition(value);
            break;
        case TweenProperty::LocalPosition:
            t.SetLocalPosition(value);
            break;
        case TweenProperty::LocalRotation:
            t.SetLocalRotation(Unpack(Slerp(r.from, r.to, r.arc, r.inverseSinArc, p)));
            break;
        case TweenProperty::Scale:
            t.SetLocalScale(value);
            break;
        case TweenProperty::ScaleX:
        case TweenProperty::ScaleY:
        case TweenProperty::ScaleZ: {
            // Relies on ScaleX, ScaleY and ScaleZ being consecutive in the enum; ScaleZ gives axis
            // 2.
            const int axis = static_cast<int>(r.property) - static_cast<int>(TweenProperty::ScaleX);
            Vec3 scale = t.localScale();
            scale[axis] = value[axis];
            t.SetLocalScale(scale);
            break;
        }
        case TweenProperty::Value:
            break;
    }
}

void TweenSystem::Retire(Record& r) {
    // Callbacks are dropped in Compact: this record's own callback may be running now.
    r.live = false;
    r.id = 0;
    anyRetired_ = true;
}

void TweenSystem::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < running_.size(); ++i) {
        const uint32_t slot = running_[i];
        if (slots_[slot].live) {
            // kept never passes i, so live slots shift down in place and keep their start order,
            // which decides who writes last.
            running_[kept++] = slot;
        } else {
            callbacks_[slot] = Callbacks{};
            free_.push_back(slot);
        }
    }
    running_.resize(kept);
    anyRetired_ = false;
}

TweenSystem::Record* TweenSystem::Find(TweenHandle handle) {
    if (handle.id_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    Record& r = slots_[handle.slot_];
    return r.live && r.id == handle.id_ ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(TweenHandle handle) const {
    return const_cast<TweenSystem*>(this)->Find(handle);
}

}  // namespace engine
