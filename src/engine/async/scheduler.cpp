/*
 * Keeps the pending waits in one list per phase and resumes them by completing their task sources.
 * An update first runs the calls posted by other threads, then tests only the waits that
 * `BeginFrame` counted, so `BeginFrame` must come before `Run` in a frame. Unfinished coroutines
 * form a separate list, linked through their promises, which `DestroyTasks` empties.
 */
#include "engine/async/scheduler.h"

namespace Engine {

void Mailbox::Post(std::function<void()> call) {
    const std::scoped_lock lock(Mutex_);
    Calls_.push_back(std::move(call));
}

// The caller runs the calls after the lock is released, so a call may post again without a
// deadlock.
std::vector<std::function<void()>> Mailbox::Take() {
    const std::scoped_lock lock(Mutex_);
    return std::exchange(Calls_, {});
}

bool Scheduler::PendingWait::Test() const {
    std::exception_ptr failure;
    try {
        Token.ThrowIfCancellationRequested();
        if (Condition && !Condition()) return false;
    } catch (...) {
        // A cancelled token or a throwing condition ends the wait as a failure, which the waiting
        // coroutine receives.
        failure = std::current_exception();
    }
    failure ? Source.SetFailure(failure) : Source.SetResult();
    return true;
}

Task<> Scheduler::Wait(WaitPhase phase, std::function<bool()> condition, CancellationToken token) {
    auto& waits = Waits_[static_cast<size_t>(phase)];
    waits.push_back({std::move(condition), std::move(token), {}});
    return waits.back().Source.GetTask();
}

void Scheduler::BeginFrame() {
    DueUpdateWaits_ = Waits_[static_cast<size_t>(WaitPhase::Update)].size();
}

void Scheduler::Run(WaitPhase phase) {
    if (phase == WaitPhase::Update) {
        for (const auto& call : Mailbox_->Take()) call();
    }
    auto& waits = Waits_[static_cast<size_t>(phase)];
    const size_t due = phase == WaitPhase::Update ? std::exchange(DueUpdateWaits_, 0) : waits.size();
    size_t kept = 0;
    for (size_t index = 0; index < due; ++index) {
        // Taken out first: a resumed task may add waits, which moves the list.
        PendingWait wait = std::move(waits[index]);
        if (!wait.Test()) waits[kept++] = std::move(wait);
    }
    // With 5 waits, 3 of them due and 1 of those kept, this erases indexes 1 and 2; the newer
    // waits close up behind the kept one.
    waits.erase(waits.begin() + kept, waits.begin() + due);
}

void Scheduler::DestroyTasks() {
    // Repeats in case a destructor starts another coroutine. Each destroyed promise unlinks
    // itself.
    while (Coroutines_) {
        // All are cut off first, since the destructors in one frame may set a signal that another waits for.
        std::vector<std::coroutine_handle<>> coroutines;
        for (Detail::PromiseBase* promise = Coroutines_; promise; promise = promise->Next_) {
            coroutines.push_back(std::exchange(promise->Status_->Coroutine, nullptr));
        }
        for (const std::coroutine_handle<> coroutine : coroutines) coroutine.destroy();
    }
    Waits_ = {};
    DueUpdateWaits_ = 0;
}

size_t Scheduler::UnfinishedTaskCount() const {
    size_t count = 0;
    for (const Detail::PromiseBase* promise = Coroutines_; promise; promise = promise->Next_) ++count;
    return count;
}

void Scheduler::Track(Detail::PromiseBase& promise) {
    promise.Next_ = std::exchange(Coroutines_, &promise);
    // `Link_` is the address of the pointer that leads here, so a promise can unlink itself
    // without a search.
    promise.Link_ = &Coroutines_;
    if (promise.Next_) promise.Next_->Link_ = &promise.Next_;
}

}  // namespace Engine
