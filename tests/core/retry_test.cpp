/*
 * Checks that a failing call is retried after growing pauses, and what becomes of the caller when
 * the retries run out or the connection is down. The fixture makes a call that fails a chosen
 * number of times and notes the scaled time of each attempt, so a test can read both the count and
 * the pauses.
 */
#include "core/retry.h"

#include "core/core_manager.h"
#include "platform/cloud/cloud_types.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Core;
using testing::DoubleNear;
using testing::Pointwise;

class Retry : public Testing::GameFixture {
protected:
    // An attempt is noted before its outcome is chosen, so Start(3) fails at sizes 1, 2 and 3 and
    // answers 42 at size 4.
    Engine::Task<int> Start(size_t failures) {
        const auto call = [this, failures] {
            Attempts.push_back(Engine::Time().ScaledTime());
            return Answer(Attempts.size() <= failures);
        };
        return AsyncExtensions::ExponentialFallOff(call, ErrorType::DatabaseError, "Load");
    }

    static Engine::Task<int> Answer(bool fail) {
        if (fail) throw Platform::CloudError(Platform::CloudErrorCode::Unavailable, "busy");
        co_return 42;
    }

    std::vector<double> Attempts;
};

TEST_F(Retry, PausesDoubleUntilAnAttemptSucceeds) {
    ExpectError("Load  Exception Attempt: ");
    ExpectError("Load Function Exception: Unavailable busy");
    EXPECT_EQ(Await(Start(3)), 42);
    // Pauses of 0.25, 0.5 and 1 second add up to these times.
    EXPECT_THAT(Attempts, Pointwise(DoubleNear(0.1), {0.0, 0.25, 0.75, 1.75}));
    EXPECT_FALSE(CoreManager::Instance()->CriticalError());
}

TEST_F(Retry, AfterTheLastAttemptTheCallerIsNeverResumed) {
    AllowError("Exception");
    ExpectError("Load  Awaiting Indefinitely");
    const Engine::Task<int> task = Start(99);
    Wait(5);
    EXPECT_EQ(Attempts.size(), 4u);
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), ErrorType::DatabaseError);

    // At this scale even a very long pause would run out, so a task that is still open is not
    // merely between two attempts.
    Engine::Time().Scale = 1e7f;
    Step(30);
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(Retry, NoAttemptIsMadeWhileOffline) {
    CoreManager::Instance()->InternetConnectivityWaitHandle.Reset();
    const Engine::Task<int> task = Start(0);
    Wait(10);
    EXPECT_TRUE(Attempts.empty());
    CoreManager::Instance()->InternetConnectivityWaitHandle.Set();
    EXPECT_EQ(Await(task), 42);
}

}  // namespace
