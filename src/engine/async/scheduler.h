// The scheduler of waiting tasks, owned by the application, and the mailbox that other threads post to.
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/async/task.h"

namespace Engine {

enum class WaitPhase { Update, PostLate };

/// Carries calls from other threads to the main one. Safe to keep and use after the application has ended.
class Mailbox {
public:
    void Post(std::function<void()> call);
    std::vector<std::function<void()>> Take();

private:
    std::mutex Mutex_;
    std::vector<std::function<void()>> Calls_;
};

/// Resumes the tasks that wait on the frame loop, and knows every unfinished coroutine. Owned by the application;
/// game code uses the functions of waits.h.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler() { DestroyTasks(); }

    /// Null when no application runs on this thread.
    static Scheduler* Current();

    /// An empty condition passes at its first test.
    Task<> Wait(WaitPhase phase, std::function<bool()> condition, CancellationToken token);

    /// Lets the waits made so far be tested in this frame's update.
    void BeginFrame();
    void Run(WaitPhase phase);

    /// Destroys every unfinished coroutine without resuming it.
    void DestroyTasks();
    size_t UnfinishedTaskCount() const;

    /// What is posted here runs in the next update.
    const std::shared_ptr<Mailbox>& MainThread() const { return Mailbox_; }

    void Track(Detail::PromiseBase& promise);

private:
    struct PendingWait {
        /// True when the wait is over.
        bool Test() const;

        std::function<bool()> Condition;
        CancellationToken Token;
        TaskSource<> Source;
    };

    std::array<std::vector<PendingWait>, 2> Waits_;
    size_t DueUpdateWaits_ = 0;
    Detail::PromiseBase* Coroutines_ = nullptr;
    std::shared_ptr<Mailbox> Mailbox_ = std::make_shared<Mailbox>();
};

}  // namespace Engine
