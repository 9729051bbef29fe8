// The game's only calendar clock, and the timers that run on it. It follows the server's clock, so changing the
// device's does not move a daily reset. Times are seconds since 0001-01-01 00:00 UTC.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/async/task.h"

namespace Studio::Core {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// Names one timer; copies name the same one. It turns invalid when the timer ends or is cleared, and never reaches a
/// later timer that is given the same id.
class TimerHandle {
public:
    int HandleId() const { return Id_ ? *Id_ : -1; }
    bool IsValid() const { return HandleId() >= 0; }
    void Invalidate() const {
        if (Id_) *Id_ = -1;
    }

    bool operator==(const TimerHandle&) const = default;

private:
    friend class InternalManager;

    std::shared_ptr<int> Id_;
};

namespace TimerManager {

inline constexpr double SecondsPerDay = 86400.0;
inline constexpr double UnixEpoch = 62135596800.0;

/// Creates the clock and synchronises it for the first time.
Engine::Task<> InitialiseAsync();
bool IsInitialised();
Engine::Task<> ForceUpdateServerTime();

/// 0 until the first synchronisation.
double GetTime();

/// The device's time until the first synchronisation.
DateTime UtcNow();
double StartOfDay();
double StartOfNextDay();

DateTime ToDateTime(double time);
double ToSeconds(DateTime dateTime);

/// A testers' tool: moves the clock on by that many seconds, and keeps the move across launches of a development
/// build. Nothing happens without a clock.
void AddTimeCheat(int seconds);

double SessionTime();
int SessionTimeMinutes();

/// Calls `handler` after `duration` seconds, `numLoops` times; 0 loops repeat for ever. The timer ends with `owner`.
/// Unless it ignores the offset, it keeps its end on the clock when the clock is corrected.
/// The handle is invalid when there is no clock. Throws std::invalid_argument for a negative number.
TimerHandle AddTimer(double duration, int numLoops, const Engine::Object* owner, std::function<void()> handler,
                     bool ignoreServerTimeOffset = false);

/// Calls `handler` once, when the clock reaches `timeStamp`. A time in the past is an error.
TimerHandle AddTimerAtSpecifiedTime(double timeStamp, const Engine::Object* owner, std::function<void()> handler);

// With a handle that names no timer these do nothing, and give false or 0.
void ClearTimer(const TimerHandle& handle);
void SetTimerPaused(const TimerHandle& handle, bool pause);
void PauseTimer(const TimerHandle& handle);
void UnpauseTimer(const TimerHandle& handle);
bool IsTimerPaused(const TimerHandle& handle);
bool IsTimerActive(const TimerHandle& handle);
double GetTimeRemaining(const TimerHandle& handle);
double GetTimeElapsed(const TimerHandle& handle);

}  // namespace TimerManager
}  // namespace Studio::Core
