// The daily-login calendar's rules: when a claim is possible, and how the months follow each other.
#include <gtest/gtest.h>

#include "economy/daily_login/daily_login_content.h"
#include "economy/daily_login/daily_login_data.h"
#include "economy/daily_login/daily_login_system.h"

namespace Korvex::Economy {
namespace {

// Times are in seconds, and a whole multiple of this is a midnight in UTC.
constexpr double Day = 86400.0;

// The rewards are left blank, as only their number matters to the rules tested here.
std::shared_ptr<DailyLoginMonth> Month(std::string id, int rewards) {
    auto month = std::make_shared<DailyLoginMonth>();
    month->ID = std::move(id);
    month->Rewards.resize(static_cast<size_t>(rewards));
    return month;
}

// The next claim is an index from 0. In a month of 7 rewards, 0 to 6 are the rewards, 7 is the
// hero day and 8 means that the month is over.
void Progress(DailyLoginData& data, std::string id, int next, double lastClaim) {
    data.ID_.SetValue(std::move(id));
    data.NextClaimIndex_.SetValue(next);
    data.LastClaimedTime_.SetValue(lastClaim);
}

// What counts is the calendar day, not 24 hours since the last claim: a claim one second before
// midnight leaves the next one open at midnight, while a claim at midnight itself closes that
// whole day.
TEST(DailyLogin, OneClaimPerUtcDayUpToTheHeroDay) {
    const auto month = Month("Vigil", 7);
    const double today = 100 * Day;
    struct Case {
        const char* Name;
        int Next;
        double LastClaim;
        bool Month;
        bool Claimable;
    };
    for (const Case& test : {
             Case{"never claimed", 0, 0, true, true},
             Case{"a second before midnight", 3, today - 1, true, true},
             Case{"at midnight", 3, today, true, false},
             Case{"later the same day", 3, today + 3600, true, false},
             Case{"days missed", 4, today - 5 * Day, true, true},
             Case{"the hero day", 7, today - 1, true, true},
             Case{"the month is over", 8, today - 1, true, false},
             Case{"no month", 0, 0, false, false},
         }) {
        SCOPED_TRACE(test.Name);
        DailyLoginData data;
        Progress(data, "Vigil", test.Next, test.LastClaim);
        EXPECT_EQ(DailyLoginSystem::CanClaim(data, test.Month ? month.get() : nullptr, today), test.Claimable);
    }
    // Progress that names no month allows no claim, even when a month is handed in.
    DailyLoginData none;
    EXPECT_FALSE(DailyLoginSystem::CanClaim(none, month.get(), today));
}

TEST(DailyLogin, AFinishedMonthIsRecordedAndTheNextUnfinishedOneStarts) {
    DailyLoginMaster master;
    master.Months = {Month("Vigil", 7), Month("Embers", 5)};

    DailyLoginData data;
    EXPECT_TRUE(DailyLoginSystem::RotateMonths(data, master));
    EXPECT_EQ(data.ID_.Value(), "Vigil");

    // A month runs until the claim past its hero day.
    Progress(data, "Vigil", 7, 10);
    // Index 7 of 7 rewards still has the hero day to give, so the month must not be replaced yet.
    EXPECT_FALSE(DailyLoginSystem::RotateMonths(data, master));
    Progress(data, "Vigil", 8, 10);
    EXPECT_TRUE(DailyLoginSystem::RotateMonths(data, master));
    EXPECT_EQ(data.ID_.Value(), "Embers");
    EXPECT_EQ(data.NextClaimIndex_.Value(), 0);
    // The time of the last claim is carried over while the index starts again, so finishing a
    // month does not open a second claim on the same day.
    EXPECT_EQ(data.LastClaimedTime_.Value(), 10);
    EXPECT_TRUE(data.CompletedMonths.ContainsValue("Vigil"));

    // Embers has 5 rewards: its hero day is index 5, and 6 ends it.
    Progress(data, "Embers", 6, 10);
    EXPECT_TRUE(DailyLoginSystem::RotateMonths(data, master));
    EXPECT_EQ(data.ID_.Value(), "");
    EXPECT_EQ(data.CompletedMonths.Count(), 2);
    // Every month played: the calendar stays closed.
    EXPECT_TRUE(DailyLoginSystem::RotateMonths(data, master));
    // The call returned true though the id was empty before and after it, so true does not mean
    // that a month has started.
    EXPECT_EQ(data.ID_.Value(), "");
}

TEST(DailyLogin, AMonthThatIsNoLongerAuthoredIsDroppedWithoutCountingAsFinished) {
    DailyLoginMaster master;
    master.Months = {Month("Vigil", 7), Month("Embers", 5)};
    DailyLoginData data;
    // Vigil is already finished, so the search for a replacement has to pass over it and reach
    // Embers.
    data.CompletedMonths.AddAndWrap("Vigil");
    Progress(data, "Frost", 3, 10);
    EXPECT_TRUE(DailyLoginSystem::RotateMonths(data, master));
    EXPECT_EQ(data.ID_.Value(), "Embers");
    EXPECT_EQ(data.NextClaimIndex_.Value(), 0);
    EXPECT_FALSE(data.CompletedMonths.ContainsValue("Frost"));
}

// GetState takes the day, the next day to claim and whether a claim is possible now. Day 3 with 3
// next is to collect only if it is; otherwise it waits as upcoming, like day 5.
TEST(DailyLogin, DaysBeforeTheNextClaimAreCollectedAndItIsToCollectOnlyWhileClaimable) {
    using S = DailyLoginDay::State;
    EXPECT_EQ(DailyLoginContent::GetState(1, 3, true), S::Collected);
    EXPECT_EQ(DailyLoginContent::GetState(3, 3, true), S::ToCollect);
    EXPECT_EQ(DailyLoginContent::GetState(3, 3, false), S::Upcoming);
    EXPECT_EQ(DailyLoginContent::GetState(5, 3, true), S::Upcoming);
}

}  // namespace
}  // namespace Korvex::Economy
