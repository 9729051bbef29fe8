/*
 * Carries the outcome of a coroutine to whoever awaits it. A promise joins the scheduler's list
 * when it is made; at its end the frame is destroyed first, and then `Finish` resumes the waiters,
 * which take the value or the failure. A failure that no one has taken is logged when the last
 * owner of the status lets go.
 */
#include "engine/async/task.h"

#include "engine/async/scheduler.h"
#include "engine/base/log.h"

namespace Engine {
namespace Detail {

TaskStatus::~TaskStatus() {
    if (!Failure || !ReportFailure) return;
    const std::string task = OwnerClass ? "A task of " + DisplayName(*OwnerClass) : "A task";
    try {
        // Thrown again only to learn its type: a cancellation is dropped silently, and anything
        // else is logged.
        std::rethrow_exception(Failure);
    } catch (const OperationCancelled&) {
    } catch (const std::exception& error) {
        Log::Error("{} failed: {}", task, error.what());
    } catch (...) {
        Log::Error("{} failed", task);
    }
}

void TaskStatus::Finish() {
    // Set before resuming, because a resumed waiter asks for the result, which throws while the
    // task is unfinished.
    Finished = true;
    // A waiter may drop the last handle to this status, so no member is touched once the first has resumed.
    for (const auto& waiter : std::exchange(Waiters, {})) {
        // Null if the waiting coroutine has been destroyed meanwhile.
        if (waiter->Coroutine) waiter->Coroutine.resume();
    }
}

void TaskStatus::RethrowFailure() {
    if (!Failure) return;
    ReportFailure = false;
    std::rethrow_exception(Failure);
}

PromiseBase::PromiseBase(std::shared_ptr<TaskStatus> status) : Status_(std::move(status)) {
    if (Scheduler* scheduler = Scheduler::Current()) scheduler->Track(*this);
}

PromiseBase::~PromiseBase() {
    Status_->Coroutine = nullptr;
    if (Link_) *Link_ = Next_;
    if (Next_) Next_->Link_ = Link_;
}

void PromiseBase::Hold(const Object& owner) {
    Owner_ = owner.weak_from_this().lock();
    Status_->OwnerClass = &typeid(owner);
}

void PromiseBase::unhandled_exception() {
    Status_->Failure = std::current_exception();
    try {
        throw;
    } catch (const DestroyedObjectError&) {
        // A task that has outlived its own object is expected to find the object's surroundings gone as well.
        if (Owner_ && Owner_->IsDestroyed()) Status_->ReportFailure = false;
    } catch (...) {
    }
}

void PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<> coroutine) const noexcept {
    // Destroying the frame also frees the promise and this awaiter, so the status is copied out
    // first.
    const std::shared_ptr<TaskStatus> status = Promise.Status_;
    coroutine.destroy();
    status->Finish();
}

}  // namespace Detail

namespace {

Task<> ReportEndAsync(Task<> task, int index, TaskSource<int> first) {
    try {
        co_await task;
        first.SetResult(index);
    } catch (...) {
        // Another task has already won, so this failure leaves through the forgotten wrapper,
        // which logs it unless it is a cancellation.
        if (first.IsCompleted()) throw;
        first.SetFailure(std::current_exception());
    }
}

}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstFailure;
    // First means first in the list, not in time: if tasks 0 and 2 fail, the caller gets the
    // failure of 0, and that of 2 counts as taken and is not logged.
    for (const Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    const TaskSource<int> first;
    // Finished tasks report during this loop, so the lowest index among them wins. An empty list
    // gives a task that never ends.
    for (int index = 0; index < std::ssize(tasks); ++index) ReportEndAsync(tasks[index], index, first).Forget();
    return first.GetTask();
}

Task<bool> WasCancelled(Task<> task) {
    try {
        co_await task;
    } catch (const OperationCancelled&) {
        co_return true;
    }
    co_return false;
}

Task<> WaitForever() {
    // The source is dropped at once, so nothing can complete the task.
    return TaskSource<>().GetTask();
}

}  // namespace Engine
