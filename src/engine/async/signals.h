// Awaitable signals. They differ in what one `Set` releases and in whether it is remembered.
//
// `Set` resumes its waiters inside the call, in order, and they may use the signal again. A cancelled token completes
// a wait normally: the caller tests its own token afterwards. `Set` on another thread takes effect at the next update.
#pragma once

#include <deque>
#include <thread>

#include "engine/async/task.h"

namespace Engine {

class Mailbox;

namespace Detail {

class QueuedSignal {
public:
    QueuedSignal(const QueuedSignal&) = delete;
    QueuedSignal& operator=(const QueuedSignal&) = delete;

    /// Counts cancelled waiters too, until they are dropped.
    int WaitCount() const { return static_cast<int>(Queue_->Waiters.size()); }

protected:
    struct Queue {
        void DropFinished();
        void ReleaseAll();

        std::deque<TaskSource<>> Waiters;
        bool IsSet = false;
    };

    QueuedSignal();
    Task<> Enqueue(const CancellationToken& token);
    void OnMainThread(void (*change)(Queue&));

    std::shared_ptr<Queue> Queue_ = std::make_shared<Queue>();

private:
    std::thread::id MainThread_ = std::this_thread::get_id();
    std::shared_ptr<Mailbox> Mailbox_;
};

}  // namespace Detail

/// Readiness: once set it releases every waiter, now and later, until it is reset.
class AsyncManualResetEvent : public Detail::QueuedSignal {
public:
    explicit AsyncManualResetEvent(bool startSet = false) { Queue_->IsSet = startSet; }

    bool IsSet() const { return Queue_->IsSet; }
    Task<> WaitAsync(const CancellationToken& token = {}) { return IsSet() ? Task<>() : Enqueue(token); }
    void Set();
    void Reset() { Queue_->IsSet = false; }
};

/// Releases everyone who waits at that moment, and is not remembered.
class AsyncAutoResetEventAll : public Detail::QueuedSignal {
public:
    AsyncAutoResetEventAll() = default;

    Task<> WaitAsync(const CancellationToken& token = {}) { return Enqueue(token); }
    void Set();
};

/// Releases the oldest waiter that still waits, and is not remembered.
class AsyncAutoResetEventQueue : public Detail::QueuedSignal {
public:
    AsyncAutoResetEventQueue() = default;

    Task<> WaitAsync(const CancellationToken& token = {}) { return Enqueue(token); }
    void Set();
};

/// Releases everyone once `Count` calls of `Set` have come. All waiters share one wait, so one waiter's cancellation
/// releases them all. Main thread only.
class AsyncManualResetEventAllCount {
public:
    explicit AsyncManualResetEventAllCount(int initialCount = 1) : Count(initialCount) {}

    Task<> WaitAsync(const CancellationToken& token = {});
    void Increment() { ++Count; }
    void Set();

    /// Releases the current waiters. Later ones wait for one more `Set`.
    void Reset();

    int Count;

private:
    TaskSource<> Wait_;
};

}  // namespace Engine
