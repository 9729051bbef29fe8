// Awaitable tasks, all on the main thread.
//
// A task starts eagerly and runs to its first real wait; awaiting a finished one does not yield. It runs on whether or
// not anyone keeps its `Task`. A member coroutine keeps its own object in memory until it ends. Coroutines take their
// arguments by value, and a coroutine lambda captures nothing.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/base/object.h"

namespace Engine {

template <class T = void>
class Task;

class Scheduler;

namespace Detail {

/// The outcome of a task, shared between whoever produces it and its `Task` handles.
struct TaskStatus {
    /// Logs a failure that nobody has awaited.
    ~TaskStatus();

    /// Resumes the waiters inside this call, in order.
    void Finish();
    void RethrowFailure();

    bool Finished = false;
    bool ReportFailure = true;
    std::exception_ptr Failure;
    const std::type_info* OwnerClass = nullptr;
    /// The coroutine that produces the outcome; null when there is none or it has been destroyed.
    std::coroutine_handle<> Coroutine;
    std::vector<std::shared_ptr<TaskStatus>> Waiters;
};

template <class T>
struct TaskOutcome : TaskStatus {
    std::optional<T> Value;
};

template <>
struct TaskOutcome<void> : TaskStatus {};

class PromiseBase {
public:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> coroutine) const noexcept;
        void await_resume() const noexcept {}

        PromiseBase& Promise;
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {*this}; }
    void unhandled_exception();

    const std::shared_ptr<TaskStatus>& Status() const { return Status_; }

protected:
    explicit PromiseBase(std::shared_ptr<TaskStatus> status);
    ~PromiseBase();
    void Hold(const Object& owner);

    std::shared_ptr<TaskStatus> Status_;

private:
    friend class Engine::Scheduler;

    std::shared_ptr<const Object> Owner_;
    /// The scheduler's list of unfinished coroutines, which it destroys on quitting.
    PromiseBase* Next_ = nullptr;
    PromiseBase** Link_ = nullptr;
};

template <class T>
struct PromiseResult : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_value(T value) { static_cast<TaskOutcome<T>&>(*Status_).Value.emplace(std::move(value)); }
};

template <>
struct PromiseResult<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_void() {}
};

template <class T>
struct Promise : PromiseResult<T> {
    Promise() : PromiseResult<T>(std::make_shared<TaskOutcome<T>>()) {}

    template <class Self, class... Args>
        requires std::convertible_to<Self*, const Object*>
    Promise(Self& self, Args&...) : Promise() {
        this->Hold(self);
    }

    Task<T> get_return_object() {
        this->Status_->Coroutine = std::coroutine_handle<Promise>::from_promise(*this);
        return Task<T>(this->Status_);
    }
};

}  // namespace Detail

/// A handle to work that ends with a `T` or an exception. It can be copied, kept and awaited any number of times.
/// A default `Task<>` is already complete, so a hook with nothing to do can `return {};`.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;

    Task()
        requires std::is_void_v<T>
    = default;
    explicit Task(std::shared_ptr<Detail::TaskStatus> status) : Status_(std::move(status)) {}

    /// Any task can be awaited for its end alone.
    template <class U>
        requires(std::is_void_v<T> && !std::is_void_v<U>)
    Task(const Task<U>& other) : Status_(other.Status_) {}

    bool IsCompleted() const { return !Status_ || Status_->Finished; }

    /// The value of a completed task; throws what the task threw.
    T Result() const {
        if (!IsCompleted()) throw std::logic_error("The task has not completed");
        if (Status_) Status_->RethrowFailure();
        if constexpr (!std::is_void_v<T>) return *static_cast<Detail::TaskOutcome<T>&>(*Status_).Value;
    }

    /// Lets the task run on unawaited. If it fails, that is logged.
    void Forget() && { Status_.reset(); }

    bool await_ready() const { return IsCompleted(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        Status_->Waiters.push_back(waiter.promise().Status());
    }
    T await_resume() const { return Result(); }

private:
    template <class U>
    friend class Task;

    std::shared_ptr<Detail::TaskStatus> Status_;
};

/// A task that is completed by hand. Copies share it. Only the first completion counts, and resumes waiters inline.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(Outcome_); }
    bool IsCompleted() const { return Outcome_->Finished; }

    template <class... Value>
    void SetResult(Value&&... value) const {
        if (IsCompleted()) return;
        if constexpr (!std::is_void_v<T>) Outcome_->Value.emplace(std::forward<Value>(value)...);
        Outcome_->Finish();
    }

    void SetFailure(std::exception_ptr failure) const {
        if (IsCompleted()) return;
        Outcome_->Failure = std::move(failure);
        Outcome_->Finish();
    }

    /// Makes the cancellation of `token` complete the task normally.
    void CompleteOn(const CancellationToken& token) const
        requires std::is_void_v<T>
    {
        // The token keeps the outcome alive while it calls back.
        if (token.CanBeCancelled()) token.Register(Outcome_, [outcome = Outcome_.get()] { outcome->Finish(); });
    }

private:
    std::shared_ptr<Detail::TaskOutcome<T>> Outcome_ = std::make_shared<Detail::TaskOutcome<T>>();
};

/// Ends when every task has. If any failed, it then fails as the first of those did.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    return WhenAll(std::vector<Task<>>{tasks...});
}

/// Ends with the index of the first task to end.
Task<int> WhenAny(std::vector<Task<>> tasks);

/// Awaits `task` and tells whether it was cancelled, instead of ending the caller too.
Task<bool> WasCancelled(Task<> task);

/// Never ends.
Task<> WaitForever();

}  // namespace Engine
