/*
 * Keeps two lists, timed calls and coroutine routines, each entry tied to an owning component.
 * Cancelling only marks an entry, because the lists may be in the middle of a run; the run
 * functions remove marked entries when their loop is over. Timed calls are picked by due time and
 * run in sorted order, while routines are polled in list order and resumed when their wait has
 * ended. Owners are raw pointers that are asked whether they are alive, so a component's memory
 * must outlast its entries.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// Rounding slack so that a wait ending exactly on this frame's time counts as ended.
constexpr double kDueSlack = 1e-9;
// The shortest repeat interval, so that a zero interval cannot call without end.
constexpr float kMinRepeat = 1e-4f;

}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Invoke(Component* owner, std::string_view name, const MethodInfo* method,
                       double due, float every) {
    // The sequence number records the order of scheduling and breaks ties between equal due times.
    timedCalls_.push_back(TimedCall{owner, std::string(name), method, due, every, nextSeq_++});
}

void Scheduler::CancelInvokes(const Component* owner) {
    for (auto& t : timedCalls_)
        if (t.owner == owner) t.cancelled = true;
}

void Scheduler::CancelInvokes(const Component* owner, std::string_view name) {
    for (auto& t : timedCalls_)
        if (t.owner == owner && t.name == name) t.cancelled = true;
}

// A one-shot call is marked cancelled before its method runs, so from inside that method this is
// already false for it; a repeating call still counts.
bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (const auto& t : timedCalls_)
        if (t.owner == owner && !t.cancelled && t.name == name) return true;
    return false;
}

// Both id and owner must match, so a component cannot stop another's routine with its handle. The
// mark leaves the coroutine frame intact, which lets a routine stop itself while it runs.
void Scheduler::StopRoutine(const Component* owner, RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id && r.owner == owner) r.cancelled = true;
}

void Scheduler::StopRoutinesOf(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.cancelled = true;
}

void Scheduler::CancelOwned(const Component* owner) {
    StopRoutinesOf(owner);
    CancelInvokes(owner);
}

void Scheduler::RunTimedCalls(double now) {
    // Calls scheduled while this runs wait for a later frame.
    size_t n = timedCalls_.size();
    // Indices stay valid while the called methods append to the list; nothing is erased until the
    // loop is over.
    std::vector<size_t> due;
    for (size_t i = 0; i < n; ++i)
        if (!timedCalls_[i].cancelled && timedCalls_[i].due <= now + kDueSlack) due.push_back(i);
    // Of two calls due at 2.0 with sequence numbers 5 and 7, number 5 runs first.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const TimedCall& x = timedCalls_[a];
        const TimedCall& y = timedCalls_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    for (size_t idx : due) {
        TimedCall& call = timedCalls_[idx];
        // An earlier call in this same loop may have cancelled this one or destroyed its owner.
        if (call.cancelled || !call.owner->alive()) {
            call.cancelled = true;
            continue;
        }
        Component* owner = call.owner;
        const MethodInfo* method = call.method;
        // The next due time is set before the call, so the method can still cancel its own repeat.
        // It counts from the old due time, not from now, so lateness does not add up: due 1.0,
        // every 0.5, run at 1.2 gives 1.5. A call that is far behind catches up by one call per
        // run.
        if (call.every >= 0.f)
            call.due += std::max(call.every, kMinRepeat);
        else
            call.cancelled = true;
        try {
            method->Call(owner, MethodArg{});
        } catch (...) {
            Engine::ReportException(owner, call.name.c_str());
        }
    }
    std::erase_if(timedCalls_, [](const TimedCall& c) { return c.cancelled; });
}

// Returns false both when the routine ran to its end and when it threw, so callers mark the record
// cancelled either way.
bool Scheduler::ResumeRoutine(size_t index) {
    // The vector may grow (and move) while the routine runs: index, never hold a reference.
    routines_[index].running = true;
    Routine::Handle handle = routines_[index].handle;
    handle.resume();
    RoutineRecord& record = routines_[index];
    record.running = false;
    auto& promise = record.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (...) {
            Engine::ReportException(record.owner->alive() ? record.owner : nullptr, "routine");
        }
        return false;
    }
    return !record.handle.done();
}

// Game time stands still at time scale 0, so such waits hold while real-time waits go on. With the
// slack, a wait until 1.0 has ended at 0.9999999995. An empty Until condition ends at once, and
// one that throws cancels the routine.
bool Scheduler::WaitEnded(RoutineRecord& r, const Clock& clock) {
    auto& p = r.handle.promise();
    switch (p.wait) {
        case WaitKind::GameTime:
            return clock.time() + kDueSlack >= p.wakeAt;
        case WaitKind::RealTime:
            return clock.realtime() + kDueSlack >= p.wakeAt;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
        case WaitKind::Until:
            try {
                return !p.until || p.until();
            } catch (...) {
                Engine::ReportException(r.owner, "routine wait");
                r.cancelled = true;
                return false;
            }
    }
    return false;
}

void Scheduler::RunRoutines(const Clock& clock) {
    // The size is read anew each pass, so routines started by a resumed one are visited too; the
    // frame test below decides whether they may go on.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord& r = routines_[i];
        if (r.cancelled || !r.handle) continue;
        // In frame 10 a routine with suspendedFrame 10 is skipped and one with 9 has its wait
        // checked.
        if (r.handle.promise().suspendedFrame >= clock.frame()) continue;
        if (!WaitEnded(r, clock) || r.cancelled) continue;
        // Records are only appended while routines run, so index i still names this one.
        bool more = ResumeRoutine(i);
        if (!more) routines_[i].cancelled = true;
    }
    FreeFinishedRoutines();
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a running record keeps
// its frame until a later pass.
void Scheduler::FreeFinishedRoutines() {
    for (auto& r : routines_)
        if (r.cancelled && !r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineRecord& r) { return !r.handle && !r.running; });
}

RoutineHandle Scheduler::StartRoutine(Component* owner, Routine routine) {
    // Release hands the coroutine over to this function, so the early return for an inactive owner
    // has to destroy it by hand.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner->alive() || !owner->gameObject().activeInHierarchy()) {
        Log::Error("Cannot start a routine on " + owner->DebugName() + ": its object is inactive");
        h.destroy();
        return {};
    }
    uint64_t id = nextRoutineId_++;
    routines_.push_back(RoutineRecord{id, h, owner});
    size_t index = routines_.size() - 1;
    // Nested starts only append, so the index stays valid across the first step.
    bool more = ResumeRoutine(index);
    if (!more) routines_[index].cancelled = true;
    // The id is returned even when the routine finished in its first step; its record stays until
    // finished routines are next freed.
    return RoutineHandle{id};
}

// Has to run before the memory of dead components is freed, since it still asks each owner whether
// it is alive.
void Scheduler::DropDead() {
    std::erase_if(timedCalls_, [](const TimedCall& t) { return !t.owner->alive(); });
    for (auto& r : routines_)
        if (!r.owner->alive() && !r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineRecord& r) { return !r.handle; });
}

void Scheduler::Clear() {
    timedCalls_.clear();
    // Records hold bare handles, so clearing the vector alone would leak the coroutine frames.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

}  // namespace engine
