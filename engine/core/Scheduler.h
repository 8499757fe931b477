// The engine's scheduler: named timed calls and routines, each owned by a component and
// ended with it. Frame step 6 runs the calls and routines whose wait has ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Component;
struct MethodInfo;

class Scheduler {
public:
    ~Scheduler();

    // Calls `method` of `owner` at game time `due`, then every `every` seconds (once when
    // `every` is negative).
    void Invoke(Component* owner, std::string_view name, const MethodInfo* method, double due,
                float every);
    void CancelInvokes(const Component* owner);
    void CancelInvokes(const Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    // Runs the routine's first step inside this call.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const Component* owner, RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    // Routines and timed calls.
    void CancelOwned(const Component* owner);

    // Calls due by `now` (game time), in due order; calls scheduled meanwhile wait.
    void RunTimedCalls(double now);
    // Resumes the routines whose wait has ended by the clock's time and frame.
    void RunRoutines(const Clock& clock);
    // Forgets calls and routines of components that are no longer alive.
    void DropDead();
    void Clear();

private:
    struct TimedCall {
        Component* owner;
        std::string name;
        const MethodInfo* method;
        double due;
        float every;  // < 0: once
        uint64_t seq;
        bool cancelled = false;
    };
    struct RoutineRecord {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        bool cancelled = false;
        bool running = false;
    };

    bool ResumeRoutine(size_t index);  // false when finished
    bool WaitEnded(RoutineRecord& record, const Clock& clock);
    void FreeFinishedRoutines();

    std::vector<TimedCall> timedCalls_;
    uint64_t nextSeq_ = 1;
    std::vector<RoutineRecord> routines_;
    uint64_t nextRoutineId_ = 1;
};

}  // namespace engine
