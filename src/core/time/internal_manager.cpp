/*
 * Keeps the game's clock and runs its timers. The clock is the device's time plus an offset learnt
 * from the server; OnUpdate advances it by the real time passed and asks the server again after
 * 300 seconds. Until InitialiseAsync has finished, OnUpdate returns at once and no timer runs.
 * Time stamps are compared with the clock, while other timers count down their own remaining time,
 * so a jump of the clock has to be taken off those separately.
 */
#include "core/time/internal_manager.h"

#include "core/core_manager.h"
#include "core/retry.h"
#include "core/services/i_accounts_manager.h"
#include "engine/application/application.h"
#include "engine/application/preferences.h"

namespace Studio::Core {
namespace {

constexpr double SynchronisationInterval = 300.0;
constexpr double ToleratedDrift = 4.0;

}  // namespace

double InternalManager::DeviceTime() {
    return TimerManager::UnixEpoch + Engine::App().Host().UnixTime();
}

Engine::Task<> InternalManager::InitialiseAsync() {
    co_await SynchroniseAsync();
    IsInitialised = true;
}

Engine::Task<> InternalManager::SynchroniseAsync() {
    // Set back before the first wait, or OnUpdate would start another synchronisation on each
    // frame until the answer came.
    TimeSinceLastServerUpdate = 0.0;
    co_await CoreManager::Instance()->InternetConnectivityWaitHandle.WaitAsync();
    if (CoreManager::AccountsManager()) co_await QueryServerTime();

    if (IsInitialised) {
        CorrectDrift();
    } else {
        // Timers that were added before this have not begun to run, so they have no drift to make up.
#if MORVANE_DEVELOPMENT
        TimeCheat = Engine::Prefs().GetInt(TimeCheatKey);
#endif
        CurrentTime = DeviceTime() + ServerTimeOffset + TimeCheat;
        // The first frame is measured from here, so time spent on starting up is not taken off the
        // timers.
        LastSystemTime = Engine::Time().RealTime();
    }
}

Engine::Task<> InternalManager::QueryServerTime() {
    co_await CoreManager::AccountsManager()->AccountsInitialisedWaitHandle().WaitAsync();
    const Platform::CloudFunction requestTime = CoreManager::AccountsManager()->GetTimeFunction().value();
    const Platform::CloudValue answer = co_await AsyncExtensions::ExponentialFallOff(
        [requestTime] { return requestTime.CallAsync(); }, ErrorType::CloudFunctionCall, "QueryServerTime",
        AsyncExtensions::RemoteAttempts, "QueryServerTime");

    const int64_t* milliseconds = std::get_if<int64_t>(&answer);
    if (!milliseconds) throw std::runtime_error("The server's time is not a whole number");
    // With the server at 1000 seconds and the device at 990 the offset is 10, which DeviceTime()
    // plus the offset turns back into 1000.
    ServerTimeOffset = TimerManager::UnixEpoch + static_cast<double>(*milliseconds) / 1000.0 - DeviceTime();
}

void InternalManager::CorrectDrift() {
    // Positive when the clock is behind: a drift of 10 moves it on by 10 and cuts a countdown from
    // 30 to 20, while -10 makes it 40.
    const double drift = DeviceTime() + ServerTimeOffset + TimeCheat - CurrentTime;
    if (std::abs(drift) <= ToleratedDrift) return;
    CurrentTime += drift;
    for (auto& [id, timer] : Timers) {
        if (!timer.IsTimeStamp() && !timer.IgnoreServerTimeOffset) timer.TimeRemaining -= drift;
    }
}

void InternalManager::AddTimeCheat(int seconds) {
    TimeCheat += seconds;
    Engine::Prefs().SetInt(TimeCheatKey, TimeCheat);
    // The clock moves together with TimeCheat; otherwise CorrectDrift would see the cheat as drift
    // and take it off the countdowns a second time.
    CurrentTime += seconds;
    for (auto& [id, timer] : Timers) {
        if (!timer.IsTimeStamp() && !timer.IgnoreServerTimeOffset) timer.TimeRemaining -= seconds;
    }
}

TimerHandle InternalManager::Add(Timer timer) {
    // Takes the lowest free number, so the id of a removed timer can be given out again; Find
    // therefore compares the handle too.
    int id = 0;
    while (Timers.contains(id)) ++id;
    timer.Handle.Id_ = std::make_shared<int>(id);
    return Timers.emplace(id, std::move(timer)).first->second.Handle;
}

Timer* InternalManager::Find(const TimerHandle& handle) {
    const auto found = Timers.find(handle.HandleId());
    return found != Timers.end() && found->second.Handle == handle ? &found->second : nullptr;
}

void InternalManager::Remove(const TimerHandle& handle) {
    handle.Invalidate();
    std::erase_if(Timers, [&](const auto& entry) { return entry.second.Handle == handle; });
}

void InternalManager::OnUpdate() {
    if (!IsInitialised) return;
    const double now = Engine::Time().RealTime();
    const double frameTime = now - std::exchange(LastSystemTime, now);
    CurrentTime += frameTime;
    TimeSinceLastServerUpdate += frameTime;
    if (TimeSinceLastServerUpdate > SynchronisationInterval) SynchroniseAsync().Forget();
    RunTimers(frameTime);
    SessionTime += Engine::Time().FixedDeltaTime;
}

// The first pass counts down and notes what is due; handlers run in the second, so that none
// changes Timers during the walk over it.
void InternalManager::RunTimers(double frameTime) {
    for (auto& [id, timer] : Timers) {
        if (timer.Paused) continue;
        if (!timer.IsTimeStamp()) timer.TimeRemaining -= frameTime;
        if (timer.IsTimeStamp() ? timer.TimeStamp > CurrentTime : timer.TimeRemaining > 0.0) continue;

        TimersToFire.push_back(timer.Handle);
        // A count of 0 steps over its own end, and so repeats for ever.
        if (timer.LoopsRemaining >= 0) --timer.LoopsRemaining;
        // A count of 1 has dropped to 0 here, so the timer goes after this firing; one that nobody
        // listens to goes as well.
        if (timer.LoopsRemaining == 0 || !timer.TimerEvent.HasSubscribers()) {
            TimersToRemove.push_back(timer.Handle);
        } else {
            // Starts again from the full Duration, however far the frame ran past the end.
            timer.TimeRemaining = timer.Duration;
        }
    }

    // Handlers add and clear timers, so each is looked up afresh.
    for (const TimerHandle& handle : TimersToFire) {
        // Each handler has its own try, so one that throws a std::exception does not keep the
        // others from running or the lists from being cleared.
        try {
            if (const Timer* timer = Find(handle)) timer->TimerEvent.Raise();
        } catch (const std::exception& failure) {
            StudioDebug::LogError("A timer's handler failed: {}", failure.what());
        }
    }
    // Removal waits until the handlers have run, since Find would no longer give a removed timer
    // and its last firing would be lost.
    for (const TimerHandle& handle : TimersToRemove) Remove(handle);
    TimersToFire.clear();
    TimersToRemove.clear();
}

}  // namespace Studio::Core
