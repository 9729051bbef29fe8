/*
 * Hands calls to the clock component, `InternalManager`, which owns the time and the timers; no
 * state is kept here. Calls that need the clock ask `Clock()` first and fall back to 0, false, an
 * invalid handle or an empty task while there is none. `InitialiseAsync` skips that test, so it
 * has to run before timers can be added. Timers are built here, complete with their handler, and
 * then moved into the clock, after which a handle is the way back to them.
 */
#include "core/time/timer_manager.h"

#include "core/studio_debug.h"
#include "core/time/internal_manager.h"

namespace Studio::Core::TimerManager {
namespace {

// Tests `IsNull` before `Instance()`, so asking for the time or a timer never reaches for a clock
// that is not there.
InternalManager* Clock() {
    return InternalManager::IsNull() ? nullptr : InternalManager::Instance();
}

Timer* Find(const TimerHandle& handle) {
    return Clock() ? Clock()->Find(handle) : nullptr;
}

}  // namespace

Engine::Task<> InitialiseAsync() {
    return InternalManager::Instance()->InitialiseAsync();
}

bool IsInitialised() {
    return Clock() && Clock()->IsInitialised;
}

Engine::Task<> ForceUpdateServerTime() {
    return Clock() ? Clock()->SynchroniseAsync() : Engine::Task<>();
}

double GetTime() {
    return Clock() ? Clock()->CurrentTime : 0.0;
}

void AddTimeCheat(int seconds) {
    if (Clock()) Clock()->AddTimeCheat(seconds);
}

// `IsInitialised` is false without a clock too, so both cases use the device's time. Converting
// the 0 that `GetTime` gives would yield a date in the year 1.
DateTime UtcNow() {
    return ToDateTime(IsInitialised() ? GetTime() : InternalManager::DeviceTime());
}

double StartOfDay() {
    return ToSeconds(std::chrono::floor<std::chrono::days>(UtcNow()));
}

double StartOfNextDay() {
    return StartOfDay() + SecondsPerDay;
}

// Rounds, because a double of this size holds steps of about 7.6 microseconds: one millisecond
// past `UnixEpoch` is stored as about 0.99945 ms, which truncation would turn into 0.
DateTime ToDateTime(double time) {
    return DateTime(std::chrono::milliseconds(Engine::ToInt64(Engine::Round((time - UnixEpoch) * 1000.0))));
}

double ToSeconds(DateTime dateTime) {
    return UnixEpoch + std::chrono::duration<double>(dateTime.time_since_epoch()).count();
}

double SessionTime() {
    return Clock() ? Clock()->SessionTime : 0.0;
}

int SessionTimeMinutes() {
    return Engine::ToInt(SessionTime() / 60.0);
}

TimerHandle AddTimer(double duration, int numLoops, const Engine::Object* owner, std::function<void()> handler,
                     bool ignoreServerTimeOffset) {
    // Checked before the clock is, so bad arguments throw even when no timer could be added.
    if (duration < 0.0 || numLoops < 0) throw std::invalid_argument("Invalid argument passed to TimerManager.AddTimer");
    if (!Clock()) return {};

    Timer timer;
    timer.LoopsRemaining = numLoops;
    timer.Duration = timer.TimeRemaining = duration;
    timer.IgnoreServerTimeOffset = ignoreServerTimeOffset;
    timer.TimerEvent.Subscribe(owner, std::move(handler));
    return Clock()->Add(std::move(timer));
}

TimerHandle AddTimerAtSpecifiedTime(double timeStamp, const Engine::Object* owner, std::function<void()> handler) {
    if (!Clock()) return {};
    if (timeStamp < GetTime()) {
        StudioDebug::LogError(
            "Invalid argument passed to TimerManager.AddTimerAtSpecifiedTime - cannot set an event in the past.");
        return {};
    }

    Timer timer;
    // A `TimeStamp` above 0 is what makes `IsTimeStamp` true; `Duration` and `TimeRemaining` stay
    // 0 and go unread by the getters below.
    timer.TimeStamp = timeStamp;
    timer.TimeStarted = GetTime();
    timer.TimerEvent.Subscribe(owner, std::move(handler));
    return Clock()->Add(std::move(timer));
}

void ClearTimer(const TimerHandle& handle) {
    if (Find(handle)) Clock()->Remove(handle);
}

void SetTimerPaused(const TimerHandle& handle, bool pause) {
    Timer* timer = Find(handle);
    if (!timer) return;
    // Refuses unpausing as well as pausing, and leaves the timer as it was.
    if (timer->IsTimeStamp()) return StudioDebug::LogError("Cannot pause a specified-time timer");
    timer->Paused = pause;
}

void PauseTimer(const TimerHandle& handle) {
    SetTimerPaused(handle, true);
}

void UnpauseTimer(const TimerHandle& handle) {
    SetTimerPaused(handle, false);
}

bool IsTimerPaused(const TimerHandle& handle) {
    const Timer* timer = Find(handle);
    return timer && timer->Paused;
}

// Not the opposite of `IsTimerPaused`: for a handle that names no timer both are false.
bool IsTimerActive(const TimerHandle& handle) {
    const Timer* timer = Find(handle);
    return timer && !timer->Paused;
}

double GetTimeRemaining(const TimerHandle& handle) {
    const Timer* timer = Find(handle);
    if (!timer) return 0.0;
    return timer->IsTimeStamp() ? timer->TimeStamp - GetTime() : timer->TimeRemaining;
}

double GetTimeElapsed(const TimerHandle& handle) {
    const Timer* timer = Find(handle);
    if (!timer) return 0.0;
    return timer->IsTimeStamp() ? GetTime() - timer->TimeStarted : timer->Duration - timer->TimeRemaining;
}

}  // namespace Studio::Core::TimerManager
