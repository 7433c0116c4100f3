#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class Component;

// Names one started routine; stays valid (and reads as finished) after the routine ends.
struct RoutineId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    bool operator==(const RoutineId&) const = default;
};

// A frame routine: a coroutine started on a component with Component::StartRoutine and resumed by the
// engine after what it awaits (NextFrame, Seconds, RealSeconds, EndOfFrame, Until, a web request, another
// routine). Its parameters must be taken by value. Move-only; destroying one that was never started frees it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineId id;                         // the top-level routine this frame belongs to
        std::coroutine_handle<> continuation; // the routine awaiting this one, if nested
        bool failed = false;                  // ended by an exception: the awaiting routine is not resumed

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation; next && !h.promise().failed) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Awaiting a routine from another runs it as part of the awaiting routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().id = parent.promise().id;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return {_handle}; }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Where a suspended routine will be resumed from: the scheduler checks that its routine still runs.
struct RoutineWaiter {
    RoutineId id;
    std::coroutine_handle<> handle;
};

// Awaitables of the engine's routines.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time; resumes on the first frame at or after the deadline.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the condition holds.
struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to finish (or be stopped).
struct RoutineEnd {
    RoutineId routine;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// For awaitables of other modules (web requests, storage tasks): the waiter to hand back to
// RoutineScheduler::Resume when the awaited thing completes.
inline RoutineWaiter WaiterOf(Routine::Handle h) { return {h.promise().id, h}; }

} // namespace Engine
