#pragma once

#include <map>
#include <vector>

#include "core/scene_singleton.h"
#include "core/time/timer_manager.h"

namespace Studio::Core {

struct Timer {
    bool IsTimeStamp() const { return TimeStamp > 0.0; }

    TimerHandle Handle;
    Engine::Event<> TimerEvent;
    int LoopsRemaining = 1;
    bool Paused = false;
    double Duration = 0.0;
    double TimeRemaining = 0.0;
    double TimeStarted = 0.0;
    double TimeStamp = 0.0;
    bool IgnoreServerTimeOffset = false;
};

/// The clock component behind `TimerManager`, which is how everything else reaches it. Start-up creates it.
class InternalManager : public SceneSingleton<InternalManager> {
public:
    static double DeviceTime();

    Engine::Task<> InitialiseAsync();
    Engine::Task<> SynchroniseAsync();

    /// Moves the clock on for testing; the move is kept in the device preference "TimeCheat" and read again at start
    /// in a development build. Timers run as if that much time had passed.
    void AddTimeCheat(int seconds);
    static constexpr const char* TimeCheatKey = "TimeCheat";

    TimerHandle Add(Timer timer);
    Timer* Find(const TimerHandle& handle);
    void Remove(const TimerHandle& handle);

    double CurrentTime = 0.0;
    double SessionTime = 0.0;
    bool IsInitialised = false;

private:
    void OnUpdate() override;
    Engine::Task<> QueryServerTime();
    void CorrectDrift();
    void RunTimers(double frameTime);

    double LastSystemTime = 0.0;
    double TimeSinceLastServerUpdate = 0.0;
    /// The server's time minus the device's.
    double ServerTimeOffset = 0.0;
    int TimeCheat = 0;
    std::map<int, Timer> Timers;
    /// Filled by one pass over `Timers` and emptied by the end of it: handlers run after the walk, so they may add
    /// and clear timers freely.
    std::vector<TimerHandle> TimersToFire;
    std::vector<TimerHandle> TimersToRemove;
};

}  // namespace Studio::Core
