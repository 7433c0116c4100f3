#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "sdk/cloud/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Sdk::Cloud {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

// The eventual outcome of one cloud operation: a result, a failure with its text, or a cancellation.
// Copies share one outcome. The producer settles it once (later calls are ignored); every continuation and
// every routine awaiting it is resumed on the main thread in a frame after the one it was settled in.
template <class T> class Task {
public:
    using Continuation = std::function<void(const Task&)>;

    Task() : _state(std::make_shared<State>()) {}
    static Task FromError(std::string text) {
        Task task;
        task.SetError(std::move(text));
        return task;
    }

    TaskStatus Status() const { return _state->status; }
    // Settled, whichever way.
    bool IsCompleted() const { return _state->status != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return _state->status == TaskStatus::Completed; }
    bool IsFaulted() const { return _state->status == TaskStatus::Faulted; }
    bool IsCancelled() const { return _state->status == TaskStatus::Cancelled; }
    // The value of a successful task; a default value otherwise.
    const T& Result() const { return _state->result; }
    // Why it faulted or was cancelled; empty otherwise.
    const std::string& Error() const { return _state->error; }

    // Runs `next` with the settled task, on the main thread, in a later frame (also when already settled).
    void ContinueWith(Continuation next) const {
        if (IsCompleted()) {
            Schedule(std::move(next));
            return;
        }
        _state->continuations.push_back(std::move(next));
    }

    bool SetResult(T value) {
        if (IsCompleted()) return false;
        _state->result = std::move(value);
        return Settle(TaskStatus::Completed, {});
    }
    bool SetError(std::string text) {
        if (IsCompleted()) return false;
        return Settle(TaskStatus::Faulted, std::move(text));
    }
    bool SetCancelled(std::string text = "The operation was cancelled") {
        if (IsCompleted()) return false;
        return Settle(TaskStatus::Cancelled, std::move(text));
    }

    // `co_await task;` in a frame routine resumes it once the task is settled, and gives the task back.
    struct Awaiter {
        Task task;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Engine::Routine::Handle h) const {
            task.ContinueWith([waiter = Engine::WaiterOf(h)](const Task&) {
                Engine::Runtime::Current().Routines().Resume(waiter);
            });
        }
        Task await_resume() const noexcept { return task; }
    };
    Awaiter operator co_await() const { return {*this}; }

private:
    struct State {
        TaskStatus status = TaskStatus::Pending;
        T result{};
        std::string error;
        std::vector<Continuation> continuations;
    };

    bool Settle(TaskStatus status, std::string error) {
        _state->status = status;
        _state->error = std::move(error);
        auto continuations = std::exchange(_state->continuations, {});
        for (auto& next : continuations) Schedule(std::move(next));
        return true;
    }
    void Schedule(Continuation next) const {
        MainThreadQueue::PostToCurrent([task = *this, next = std::move(next)] { next(task); });
    }

    std::shared_ptr<State> _state;
};

} // namespace Sdk::Cloud
