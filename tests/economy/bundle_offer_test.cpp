// Which bundle the shop offers, and when an offer starts again.
#include <gtest/gtest.h>

#include "data/content/records/content_bundle_data.h"
#include "data/save/records/currency_data.h"
#include "economy/shop/bundle_modal.h"
#include "economy/shop/shop.h"

namespace Korvex::Economy {
namespace {

using Studio::Data::Content::ContentBundleData;
using Studio::Data::Database::ActiveBundleData;
using Table = std::vector<std::shared_ptr<ContentBundleData>>;

// The expiry given here is a length of time that gets added to the moment the offer starts, not a
// moment itself: 200 started at 1000 ends at 1200.
std::shared_ptr<ContentBundleData> Bundle(int loop, int expiry, bool available = true) {
    auto record = std::make_shared<ContentBundleData>();
    record->LoopIndex = loop;
    record->Expiry = expiry;
    record->AvailableShop = available;
    return record;
}

// Puts an offer in place as if it had started earlier. Here the expiry is a moment, compared with
// the current time, unlike the duration in a bundle's record. Both popup flags are set, so a test
// can tell a restart, which clears them, from an offer that was left alone.
void Start(ActiveBundleData& active, int loop, double expiry, bool purchased) {
    active.LoopIndex.SetValue(loop);
    active.Expiry.SetValue(expiry);
    active.Purchased.SetValue(purchased);
    active.ShowInitialPopup.SetValue(true);
    active.ShownLastChancePopup.SetValue(true);
}

// The offered record is the one with the greatest loop not above the player's. Loop 3 against
// records for 0, 2 and 5 picks 2, which ends at 1000 + 200 = 1200; loop 9 is past them all and
// stays with 5.
TEST(BundleOffer, TheHighestLoopReachedStartsWithFreshFlagsAndItsOwnDuration) {
    const Table table{Bundle(0, 100), Bundle(2, 200), Bundle(5, 500)};
    struct Case {
        int PlayerLoop;
        int OfferedLoop;
        double Expiry;
    };
    for (const Case& test : {Case{0, 0, 1100}, Case{3, 2, 1200}, Case{5, 5, 1500}, Case{9, 5, 1500}}) {
        SCOPED_TRACE(test.PlayerLoop);
        ActiveBundleData active;
        EXPECT_TRUE(Shop::ChooseBundleOffer(table, test.PlayerLoop, active, 1000));
        EXPECT_EQ(active.LoopIndex.Value(), test.OfferedLoop);
        EXPECT_EQ(active.Expiry.Value(), test.Expiry);
        EXPECT_FALSE(active.Purchased.Value() || active.ShowInitialPopup.Value() ||
                     active.ShownLastChancePopup.Value());
    }
}

// A player at loop 4 still falls to the record of loop 2, which is the saved one, so the call
// returns false and writes nothing. With the time at 1000, an expiry of 5000 is still running and
// one of 10 has passed; neither that nor a purchase makes the same bundle start over.
TEST(BundleOffer, ARunningOfferOfTheSameLoopGoesOnLiveExpiredOrBought) {
    const Table table{Bundle(0, 100), Bundle(2, 200), Bundle(5, 500)};
    for (const bool purchased : {false, true}) {
        for (const double expiry : {5000.0, 10.0}) {
            ActiveBundleData active;
            Start(active, 2, expiry, purchased);
            EXPECT_FALSE(Shop::ChooseBundleOffer(table, 4, active, 1000));
            EXPECT_EQ(active.Expiry.Value(), expiry);
            EXPECT_EQ(active.Purchased.Value(), purchased);
            EXPECT_TRUE(active.ShownLastChancePopup.Value());
        }
    }
    // Reaching the next bundle's loop starts its offer from that moment.
    ActiveBundleData active;
    // The old offer is both over and bought. The new one must clear the purchase too, or the next
    // bundle would count as bought from its first moment; it ends at 3000 + 500 = 3500.
    Start(active, 2, 10, true);
    EXPECT_TRUE(Shop::ChooseBundleOffer(table, 5, active, 3000));
    EXPECT_EQ(active.LoopIndex.Value(), 5);
    EXPECT_EQ(active.Expiry.Value(), 3500);
    EXPECT_FALSE(active.Purchased.Value() || active.ShowInitialPopup.Value() || active.ShownLastChancePopup.Value());
}

TEST(BundleOffer, OnlyTheFirstRecordOfTheLoopCountsAndANewPlayerGetsTheFirstOffer) {
    // A never-started record reads as loop 0, so only its expiry of 0 tells that it must start.
    ActiveBundleData fresh;
    EXPECT_TRUE(Shop::ChooseBundleOffer({Bundle(0, 60)}, 0, fresh, 1000));
    EXPECT_EQ(fresh.Expiry.Value(), 1060);

    ActiveBundleData active;
    Start(active, 0, 50, false);
    // The first record of loop 2 is not available, and the second one of that loop is not tried in
    // its place. The saved offer of loop 0 stays, though its expiry of 50 is long past.
    EXPECT_FALSE(Shop::ChooseBundleOffer({Bundle(0, 60), Bundle(2, 70, false), Bundle(2, 80)}, 3, active, 1000));
    EXPECT_EQ(active.LoopIndex.Value(), 0);
    // With the first record available, its duration of 70 counts and the 80 after it is ignored.
    EXPECT_TRUE(Shop::ChooseBundleOffer({Bundle(0, 60), Bundle(2, 70), Bundle(2, 80)}, 3, active, 1000));
    EXPECT_EQ(active.Expiry.Value(), 1070);

    // Nothing at or below the player's loop: the running offer stays.
    ActiveBundleData kept;
    Start(kept, 3, 50, false);
    EXPECT_FALSE(Shop::ChooseBundleOffer({Bundle(4, 60)}, 3, kept, 1000));
    EXPECT_EQ(kept.LoopIndex.Value(), 3);
}

}  // namespace
}  // namespace Korvex::Economy

namespace Studio::Shop {
namespace {

using Data::Database::ActiveBundleData;

// ShowingFor answers 0 for no popup, 1 for the opening one and 2 for the last chance. The time is
// 1000 in each case, and an expiry equal to it already counts as ended.
TEST(BundleModal, OpensOnceWhileTheOfferRunsAndOnceAfterItsEndUnlessBoughtOrNeverStarted) {
    struct Case {
        const char* Name;
        double Expiry;
        bool Purchased;
        bool Initial;
        bool LastChance;
        int Showing;
    };
    for (const Case& test : {
             // After the name come the expiry, whether it was bought, whether the opening popup
             // and then the last-chance popup were already shown, and the expected answer.
             Case{"a running offer", 2000, false, false, false, 1},
             Case{"a running offer already shown", 2000, false, true, false, 0},
             Case{"an ended offer", 500, false, true, false, 2},
             Case{"an offer ending this very moment", 1000, false, true, false, 2},
             Case{"an ended offer already shown twice", 500, false, true, true, 0},
             Case{"a bought offer", 500, true, true, false, 0},
             // Never started: its expiry of 0 lies in the past, but there was no offer to miss.
             Case{"no offer ever started", 0, false, false, false, 0},
         }) {
        SCOPED_TRACE(test.Name);
        ActiveBundleData offer;
        offer.Expiry.SetValue(test.Expiry);
        offer.Purchased.SetValue(test.Purchased);
        offer.ShowInitialPopup.SetValue(test.Initial);
        offer.ShownLastChancePopup.SetValue(test.LastChance);
        EXPECT_EQ(BundleModalController::ShowingFor(offer, 1000), test.Showing);
    }
}

}  // namespace
}  // namespace Studio::Shop
