// Timed routines as C++20 coroutines:
//
//   Routine ExtractionSequence() { co_await Wait(1.f); ...; co_await Wait(3.f); }
//   StartRoutine(ExtractionSequence());
//
// A routine is lazy until StartRoutine, which runs it up to its first co_await. Waits
// resume in a later frame, in the routine phase of the frame loop.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;
        uint64_t suspendedFrame = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Awaitables. Only usable inside a Routine.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stalls while the time scale is 0).
WaitAwaiter Wait(float seconds);
// Waits this many seconds of real time, whatever the time scale.
WaitAwaiter WaitRealtime(float seconds);
// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes in the first later frame in which the condition holds (for example a request
// that has completed).
WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
