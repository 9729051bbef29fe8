/*
 * Counts animation events by state hash and completes waiting tasks when either running count is
 * used up. Callers queue through WaitAsync and events arrive through Set, which asks Count whether
 * this one is a release. The two signals share that counting and differ in whether a release
 * completes the oldest waiter or the whole queue.
 */
#include "combat/visuals/animation/attack_event_signals.h"

#include "combat/simulation/commands/animation_states.h"

namespace Korvex::Combat {

namespace Detail {

AsyncAttackEventCounter::AsyncAttackEventCounter(int atkEventCount, int crtEventCount)
    : AttackEventCount(atkEventCount),
      CriticalEventCount(crtEventCount),
      RunningAtkEventCount(atkEventCount),
      RunningtCrtEventCount(crtEventCount),
      AtkHash(StateHashOf(AnimationStates::attack)),
      CrtHash(StateHashOf(AnimationStates::criticalAttack)) {}

Engine::Task<> AsyncAttackEventCounter::WaitAsync(const Engine::CancellationToken& token) {
    if (PruneFinished_) {
        while (!m_waits.empty() && m_waits.front().IsCompleted()) m_waits.pop_front();
    }
    // The source is tied to the token before it is queued, so a cancelled wait stays in m_waits
    // until pruned or released.
    Engine::TaskSource<> waiter;
    waiter.CompleteOn(token);
    m_waits.push_back(waiter);
    return waiter.GetTask();
}

void AsyncAttackEventCounter::Reset() {
    RunningAtkEventCount = AttackEventCount;
    RunningtCrtEventCount = CriticalEventCount;
}

bool AsyncAttackEventCounter::Count(int stateHash) {
    if (stateHash == AtkHash) --RunningAtkEventCount;
    if (stateHash == CrtHash) --RunningtCrtEventCount;
    // With counts of 3 and 1, two attack events leave 1 and 1 and return false; a third attack
    // event, or one critical event, reaches 0, restores both and returns true.
    if (RunningAtkEventCount >= 1 && RunningtCrtEventCount >= 1) return false;
    Reset();
    return true;
}

}  // namespace Detail

AsyncAttackAutoRequestEventQueue::AsyncAttackAutoRequestEventQueue(int atkEventCount, int crtEventCount)
    : AsyncAttackEventCounter(atkEventCount, crtEventCount) {
    PruneFinished_ = true;
}

void AsyncAttackAutoRequestEventQueue::Set(int stateHash) {
    // Count runs first, so events count even while nobody waits; a release that finds an empty
    // queue is not saved up.
    if (!Count(stateHash) || m_waits.empty()) return;
    // A cancelled waiter still in the queue takes this release, as with the other queued signals.
    const Engine::TaskSource<> oldest = m_waits.front();
    m_waits.pop_front();
    oldest.SetResult();
}

void AsyncAttackAutoRequestEventAll::Set(int stateHash) {
    if (!Count(stateHash)) return;
    // Emptying the member first keeps the loop on its own list, so a wait added during the release
    // joins the next one.
    const std::deque<Engine::TaskSource<>> waiting = std::exchange(m_waits, {});
    for (const Engine::TaskSource<>& waiter : waiting) waiter.SetResult();
}

}  // namespace Korvex::Combat
