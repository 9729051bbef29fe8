// Signals that count the hit events of an attack and release their waiters at the attack's last hit: the third of
// three attack hits, or the critical attack's last, whichever comes first. Both counts then start over.
#pragma once

#include <deque>

#include "engine/async/task.h"

namespace Korvex::Combat {

namespace Detail {

class AsyncAttackEventCounter {
public:
    AsyncAttackEventCounter(int atkEventCount, int crtEventCount);

    Engine::Task<> WaitAsync(const Engine::CancellationToken& token = {});
    /// Restores both counts.
    void Reset();

    std::deque<Engine::TaskSource<>> m_waits;
    int AttackEventCount;
    int CriticalEventCount;
    int RunningAtkEventCount;
    int RunningtCrtEventCount;
    int AtkHash;
    int CrtHash;

protected:
    /// Counts one event of the state; true when that is a release.
    bool Count(int stateHash);
    bool PruneFinished_ = false;
};

}  // namespace Detail

/// Each release lets the oldest waiter go.
class AsyncAttackAutoRequestEventQueue : public Detail::AsyncAttackEventCounter {
public:
    AsyncAttackAutoRequestEventQueue(int atkEventCount, int crtEventCount);
    void Set(int stateHash);
};

/// Each release lets every waiter go.
class AsyncAttackAutoRequestEventAll : public Detail::AsyncAttackEventCounter {
public:
    using AsyncAttackEventCounter::AsyncAttackEventCounter;
    void Set(int stateHash);
};

}  // namespace Korvex::Combat
