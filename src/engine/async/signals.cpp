/*
 * Holds one task source per waiter in a queue, which `Set` completes wholly or one at a time. A
 * `Set` from another thread is posted through the mailbox, if the signal found a scheduler when it
 * was made. The counting signal has no queue and hands out tasks of a single shared source.
 */
#include "engine/async/signals.h"

#include "engine/async/scheduler.h"

namespace Engine {
namespace Detail {

// Looks only at the front, so a cancelled waiter behind a live one stays until it gets there.
void QueuedSignal::Queue::DropFinished() {
    while (!Waiters.empty() && Waiters.front().IsCompleted()) Waiters.pop_front();
}

void QueuedSignal::Queue::ReleaseAll() {
    // The list is taken out first, so a resumed waiter that waits again is left for the next
    // `Set`.
    for (const TaskSource<>& waiter : std::exchange(Waiters, {})) waiter.SetResult();
}

QueuedSignal::QueuedSignal() {
    if (const Scheduler* scheduler = Scheduler::Current()) Mailbox_ = scheduler->MainThread();
}

Task<> QueuedSignal::Enqueue(const CancellationToken& token) {
    Queue_->DropFinished();
    const TaskSource<>& waiter = Queue_->Waiters.emplace_back();
    waiter.CompleteOn(token);
    return waiter.GetTask();
}

void QueuedSignal::OnMainThread(void (*change)(Queue&)) {
    if (Mailbox_ && std::this_thread::get_id() != MainThread_) {
        // The call shares the queue, so it still works if the signal is destroyed before the
        // update.
        Mailbox_->Post([queue = Queue_, change] { change(*queue); });
    } else {
        change(*Queue_);
    }
}

}  // namespace Detail

void AsyncManualResetEvent::Set() {
    OnMainThread([](Queue& queue) {
        queue.IsSet = true;
        queue.ReleaseAll();
    });
}

void AsyncAutoResetEventAll::Set() {
    OnMainThread([](Queue& queue) { queue.ReleaseAll(); });
}

void AsyncAutoResetEventQueue::Set() {
    OnMainThread([](Queue& queue) {
        queue.DropFinished();
        if (queue.Waiters.empty()) return;
        const TaskSource<> oldest = queue.Waiters.front();
        queue.Waiters.pop_front();
        oldest.SetResult();
    });
}

Task<> AsyncManualResetEventAllCount::WaitAsync(const CancellationToken& token) {
    const TaskSource<> wait = Wait_;
    wait.CompleteOn(token);
    return wait.GetTask();
}

void AsyncManualResetEventAllCount::Set() {
    // From a count of 2, the second call reaches 0 and releases. Further calls find the source
    // already completed.
    if (--Count <= 0) Wait_.SetResult();
}

void AsyncManualResetEventAllCount::Reset() {
    Count = 1;
    // The new source is in place before the old waiters resume, so waiting again does not pass at
    // once.
    std::exchange(Wait_, {}).SetResult();
}

}  // namespace Engine
