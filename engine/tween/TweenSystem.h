// TweenSystem: owns every running tween and steps them after LateUpdate. Records live in
// a pool reused in place, so starting and stepping tweens does not allocate once warm.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

enum class TweenProperty : uint8_t {
    Position,
    LocalPosition,
    LocalRotation,  // end value in Euler degrees
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    Value,  // a float handed to a callback
};

class TweenSystem : public System {
public:
    // `target` must be a Transform for every property but Value. `from` is used by Value
    // only; the others read their start from the target when the tween first steps.
    TweenHandle Start(TweenProperty property, const Object& target, const Vec3& end, float duration,
                      float from = 0.f, std::function<void(float)> apply = {});

    int Kill(const Object& target);
    bool IsTweening(const Object& target) const;
    int activeCount() const;

    void LateTick(float dt) override;

private:
    friend class TweenHandle;

    // What a step reads, kept small so a thousand of them stay in cache.
    struct Record {
        ObjectHandle target;
        uint32_t id = 0;
        float along = 0.f;  // through the current run, 0..1
        float rate = 0.f;   // runs per second; 0 for a zero-length tween
        int run = 0;        // runs finished (only its parity, for endless tweens)
        int loops = 1;
        float overshoot = 0.f;
        float period = 0.f;
        TweenProperty property = TweenProperty::Value;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool live = false;
        bool started = false;
        bool relative = false;
        Vec3 end{0.f};    // as given; relative ends are added to the start
        Vec4 from{0.f};   // a vector, or a rotation as (x, y, z, w)
        Vec4 to{0.f};     // a rotation is flipped, if need be, onto the shorter arc
        float arc = 0.f;  // half the turn between the rotations, in radians
        float inverseSinArc = 0.f;
    };
    // Kept apart in a deque: a callback that starts a tween must not move itself.
    struct Callbacks {
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };

    Record* Find(TweenHandle handle);
    const Record* Find(TweenHandle handle) const;
    void Step(uint32_t slot, Object& target, float dt);
    static void CaptureStart(Record& r, Object& target);
    static void ResolveEnd(Record& r);
    // Advances the clock and returns the eased progress; sets `finished` past the last run.
    static float Advance(Record& r, float dt, bool& finished);
    static void Apply(const Record& r, Object& target, float progress);
    void Retire(Record& r);
    void Compact();

    std::vector<Record> slots_;
    std::deque<Callbacks> callbacks_;  // by slot
    std::vector<uint32_t> running_;    // slot indices in start order
    std::vector<uint32_t> free_;
    bool anyRetired_ = false;
};

}  // namespace engine
