/*
 * Exercises tasks, delays, cancellation, signals and events by the order in which waiting code
 * resumes. Most tests start small tasks that add a number to a shared list once their wait is
 * over, then step the game or set a signal and compare the list. A number that is absent shows a
 * task that is still waiting, was cancelled or was destroyed.
 */
#include "engine/async/scheduler.h"
#include "engine/async/signals.h"
#include "support/game_fixture.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Tasks : public Testing::GameFixture {
protected:
    // Takes the wait by value, so the coroutine keeps it alive while suspended. If the wait throws
    // or is cancelled, the note is not written.
    Task<> NoteAfter(Task<> wait, int note) {
        co_await wait;
        Notes.push_back(note);
    }

    void Note(Task<> wait, int note) { NoteAfter(std::move(wait), note).Forget(); }

    std::vector<int> Notes;
};

Task<int> FailAfter(Task<> wait) {
    co_await wait;
    throw std::runtime_error("out of arrows");
}

TEST_F(Tasks, RunEagerlyAndWaitOnlyForWhatIsUnfinished) {
    Note({}, 1);
    Note(WaitUntil([] { return true; }), 2);
    Note(NextUpdate(), 3);
    Note(DelayFrames(2), 4);
    // An empty task counts as finished and runs straight on. A condition that already holds is
    // still looked at only in the next step.
    EXPECT_THAT(Notes, ElementsAre(1));
    Step();
    EXPECT_THAT(Notes, ElementsAre(1, 2, 3));
    Step();
    EXPECT_THAT(Notes, ElementsAre(1, 2, 3, 4));
}

TEST_F(Tasks, ScaledDelaysStopAtScaleZeroWhileFramesAndRealTimeGoOn) {
    Time().Scale = 0;
    Note(Delay(0.5), 1);
    Note(DelayRealTime(0.5), 2);
    Wait(2);
    EXPECT_THAT(Notes, ElementsAre(2));
    Time().Scale = 2;
    // At scale 2, a quarter of a second covers the 0.5 scaled seconds that the first delay has yet
    // to run.
    Wait(0.25);
    EXPECT_THAT(Notes, ElementsAre(2, 1));
}

TEST_F(Tasks, AFailureReachesTheAwaiterOrElseTheLog) {
    // The awaiter receives the exception, so nothing is logged; the forgotten task below has no
    // awaiter and its failure goes to the log.
    EXPECT_THROW(Await(WhenAll(NextUpdate(), FailAfter(NextUpdate()))), std::runtime_error);
    EXPECT_THAT(Logged(), IsEmpty());
    ExpectError("out of arrows");
    FailAfter(NextUpdate()).Forget();
    Step();
}

TEST_F(Tasks, ACancelledDelayEndsItsTaskQuietly) {
    CancellationSource source;
    const CancellationSource linked = CancellationSource::Linked(source.Token());
    Note(Delay(1, linked.Token()), 1);
    // Turns the cancellation into a result, where the task above simply ends without its note.
    const Task<bool> cancelled = WasCancelled(Delay(1, source.Token()));
    source.Cancel();
    Wait(2);
    EXPECT_THAT(Notes, IsEmpty());
    EXPECT_TRUE(cancelled.Result());
}

TEST_F(Tasks, QuittingDestroysWaitingTasksWithoutResumingThem) {
    AsyncManualResetEvent signal;
    const auto held = std::make_shared<int>();
    // The pointer is passed as a parameter, so its copy lives in the coroutine's frame. The use
    // count falls back to 1 only when that frame is destroyed.
    [](std::shared_ptr<int>) -> Task<> { co_await WaitForever(); }(held).Forget();
    Note(signal.WaitAsync(), 1);
    Note(NextUpdate(), 2);
    Quit();
    signal.Set();
    EXPECT_THAT(Notes, IsEmpty());
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Tasks, ManualSignalReleasesInOrderAndStaysSet) {
    AsyncManualResetEvent signal;
    CancellationSource source;
    Note(signal.WaitAsync(), 1);
    Note(signal.WaitAsync(source.Token()), 2);
    Note(signal.WaitAsync(), 3);
    source.Cancel();
    signal.Set();
    Note(signal.WaitAsync(), 4);
    signal.Reset();
    Note(signal.WaitAsync(), 5);
    // Cancelling this wait releases its task at once, so 2 comes first. Set then lets 1 and 3 go
    // in order, 4 finds the signal still set, and 5 waits after the reset.
    EXPECT_THAT(Notes, ElementsAre(2, 1, 3, 4));
}

TEST_F(Tasks, AutoSignalsForgetASetThatFindsNobody) {
    AsyncAutoResetEventAll all;
    AsyncAutoResetEventQueue queue;
    CancellationSource source;
    all.Set();
    queue.Set();
    Note(queue.WaitAsync(source.Token()), 1);
    Note(queue.WaitAsync(), 2);
    Note(queue.WaitAsync(), 3);
    Note(all.WaitAsync(), 4);
    Note(all.WaitAsync(), 5);
    source.Cancel();
    queue.Set();
    all.Set();
    // The early sets are lost. Cancelling frees 1, one set of the queue frees only 2, and one set
    // of the other signal frees both 4 and 5.
    EXPECT_THAT(Notes, ElementsAre(1, 2, 4, 5));
    EXPECT_EQ(queue.WaitCount(), 1);
}

TEST_F(Tasks, CountDownSignalReleasesAtZero) {
    AsyncManualResetEventAllCount signal;
    signal.Increment();
    Note(signal.WaitAsync(), 1);
    // One Increment calls for two Sets, so the count starts at one.
    signal.Set();
    EXPECT_THAT(Notes, IsEmpty());
    signal.Set();
    EXPECT_THAT(Notes, ElementsAre(1));
}

TEST_F(Tasks, ASetOnAnotherThreadResumesOnTheMainOne) {
    AsyncManualResetEvent signal;
    Note(signal.WaitAsync(), 1);
    std::thread([&signal] { signal.Set(); }).join();
    // The other thread has finished by now, yet the task resumes only in the main thread's next
    // step.
    EXPECT_THAT(Notes, IsEmpty());
    Step();
    EXPECT_THAT(Notes, ElementsAre(1));
}

TEST(Events, CallASnapshotAndSkipDestroyedOwners) {
    struct Listener : Object {
        void Hear(int value) { Sum += value; }
        int Sum = 0;
    };
    Event<int> event;
    Listener twice;
    auto doomed = std::make_unique<Listener>();
    event.Subscribe(&twice, [&](int) {
        event.Unsubscribe(&twice, &Listener::Hear);
        doomed = nullptr;
    });
    event.Subscribe(&twice, &Listener::Hear);
    event.Subscribe(&twice, &Listener::Hear);
    event.Subscribe(doomed.get(), [](int) { FAIL(); });
    event.Raise(1);
    event.Raise(10);
    event.Raise(100);
    // The first raise still calls both subscriptions, as its snapshot was taken before one was
    // removed: 1 + 1. The second calls the one left and removes it, adding 10, and the third finds
    // none.
    EXPECT_EQ(twice.Sum, 12);
}

}  // namespace
