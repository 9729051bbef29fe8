/*
 * Drives the timers with the fixture's clock: before and after the first synchronisation, over one
 * long frame, and when the host's clock moves away from the game's. Timers made through Add share
 * an owner and a counter, so a test reads Fired to learn how many callbacks ran. Tests that need a
 * running clock await InitialiseAsync first.
 */
#include "core/time/timer_manager.h"

#include "core/time/internal_manager.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Core;
using namespace Studio::Core::TimerManager;

class Timers : public Testing::GameFixture {
protected:
    TimerHandle Add(double duration, int loops, bool ignoreOffset = false) {
        return AddTimer(duration, loops, &Owner, [this] { ++Fired; }, ignoreOffset);
    }

    Engine::Object Owner;
    int Fired = 0;
};

TEST_F(Timers, TheFirstSynchronisationSetsTheClockAndLeavesWaitingTimersAlone) {
    // Without the manager a proper request gives an invalid handle, while a negative duration
    // throws even then.
    EXPECT_FALSE(Add(1, 1).IsValid());
    EXPECT_THROW(Add(-1, 1), std::invalid_argument);

    InternalManager::ForceInitSingleton();
    const TimerHandle early = Add(5, 1);
    Wait(20);
    EXPECT_EQ(GetTime(), 0.0);

    Await(InitialiseAsync());
    Wait(1);
    EXPECT_NEAR(GetTime(), UnixEpoch + Host->Now, 0.01);
    // The 20 seconds before the synchronisation do not count, the one after it does: 5 - 1 = 4.
    EXPECT_NEAR(GetTimeRemaining(early), 4.0, 0.1);
    EXPECT_NEAR(GetTime() - StartOfDay(), 10 * 3600 + 21, 0.1);
}

TEST_F(Timers, LoopsCountFiringsAndALongFrameFiresOnce) {
    Await(InitialiseAsync());
    const TimerHandle thrice = Add(1, 3);
    Wait(10);
    EXPECT_EQ(Fired, 3);
    EXPECT_FALSE(thrice.IsValid());

    const TimerHandle forEver = Add(1, 0);
    // A single frame of ten intervals adds one firing, from 3 to 4. Zero loops means that the
    // timer goes on until it is stopped.
    App().Step(10);
    EXPECT_EQ(Fired, 4);
    PauseTimer(forEver);
    Wait(5);
    EXPECT_EQ(Fired, 4);
    UnpauseTimer(forEver);
    Wait(2.5);
    EXPECT_EQ(Fired, 6);
}

TEST_F(Timers, AClearedTimerDoesNotFireAndItsHandleDoesNotReachItsSuccessor) {
    Await(InitialiseAsync());
    TimerHandle victim;
    TimerHandle successor;
    AddTimer(1, 1, &Owner, [&] {
        // Both timers are due at the same time, so this clears the victim just before its own
        // turn.
        ClearTimer(victim);
        successor = Add(5, 1);
    });
    victim = Add(1, 1);
    Wait(2);
    ClearTimer(victim);
    EXPECT_EQ(Fired, 0);
    EXPECT_EQ(successor.HandleId(), 1);
}

TEST_F(Timers, OnlyADriftOverFourSecondsIsCorrected) {
    Await(InitialiseAsync());
    const TimerHandle onTheClock = Add(60, 1);
    const TimerHandle inRealTime = Add(60, 1, true);
    AddTimerAtSpecifiedTime(GetTime() + 4, &Owner, [this] { ++Fired; });

    Host->Now += 3;
    Await(ForceUpdateServerTime());
    EXPECT_NEAR(GetTimeRemaining(onTheClock), 60, 0.1);

    // The drift is now 3 + 2 = 5 seconds, so the clock jumps: 60 falls to 55, the timer in real
    // time keeps its 60, and the event set 4 seconds ahead fires.
    Host->Now += 2;
    Await(ForceUpdateServerTime());
    Step();
    EXPECT_NEAR(GetTimeRemaining(onTheClock), 55, 0.1);
    EXPECT_NEAR(GetTimeRemaining(inRealTime), 60, 0.1);
    EXPECT_EQ(Fired, 1);

    ExpectError("cannot set an event in the past");
    EXPECT_FALSE(AddTimerAtSpecifiedTime(GetTime() - 1, &Owner, [] {}).IsValid());
}

}  // namespace
