// The daily store: the same offers for everyone on a date, in a fixed order, each slot bought once a UTC day.
#include <nlohmann/json.hpp>

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "data/save/rolls/item_rollables.h"
#include "data/save/rolls/rollable_files.h"
#include "data/save/rolls/rollable_table.h"
#include "data/save/rolls/rollable_table_group.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/i_shop_ui.h"
#include "economy/shop/shop_content.h"
#include "engine/base/text.h"
#include "support/hub_fixture.h"
#include "support/save_fixture.h"

namespace Studio::Shop {
namespace {

using Core::CoreManager;
using Data::Database::CurrencyData;
using Json = nlohmann::ordered_json;

// These ids serve two fields: in CostType they say what an offer is paid with, in RewardType what
// it hands over. The gold sum in the purchase test relies on this when it compares a reward's kind
// with Soft.
constexpr int Soft = Core::SoftCurrencyGameObjectType::TypeID;
constexpr int Hard = Core::HardCurrencyGameObjectType::TypeID;
constexpr int Free = Core::FreeGameObjectType::TypeID;
constexpr int Ad = Core::AdGameObjectType::TypeID;

TEST(SubtractiveRandomTest, DrawsThePublishedSequenceAndRepeatsForASeed) {
    // The first draws of the published subtractive generator for seeds 0 and 42.
    SubtractiveRandom zero(0);
    // Each call advances the generator, so these two values hold only in this order.
    EXPECT_EQ(zero.InternalSample(), 1559595546);
    EXPECT_EQ(zero.InternalSample(), 1755192844);
    SubtractiveRandom fortyTwo(42);
    EXPECT_EQ(fortyTwo.InternalSample(), 1434747710);

    // The lowest int is written as a subtraction because 2147483648 does not fit an int. It has no
    // positive counterpart in 32 bits, which makes it the edge case for a seed.
    SubtractiveRandom a(-2147483647 - 1), b(-2147483647 - 1), c(2147483647);
    for (int i = 0; i < 200; ++i) {
        const int32_t drawn = a.InternalSample();
        EXPECT_EQ(drawn, b.InternalSample());
        EXPECT_EQ(drawn, c.InternalSample());  // the lowest seed counts as the highest
        EXPECT_GE(drawn, 0);
        // The upper bound is exclusive: 2147483647 itself is never expected, so a draw divided by
        // it stays below 1.
        EXPECT_LT(drawn, 2147483647);
    }
}

TEST(DailySeedTest, FollowsTheDateOnly) {
    constexpr double Day = Core::TimerManager::SecondsPerDay;
    EXPECT_EQ(ShopContent::DailySeed(0.0, 0), 0);
    // The last second of day 0 still gives seed 0, so the time of day is dropped before the seed
    // is formed.
    EXPECT_EQ(ShopContent::DailySeed(Day - 1.0, 0), 0);
    // Day 1 is 864,000,000,000 ticks: 0xC9 in the high half, 0x2A69C000 in the low.
    EXPECT_EQ(ShopContent::DailySeed(Day, 0), 0x2A69C000 ^ 0xC9);
    // This is one o'clock in the morning UTC, 20,000 days after the Unix epoch. An hour later is
    // still the same date, while a whole day either way is another one. The second argument shifts
    // the date by days, so -1 from here equals 0 from a day earlier.
    const double now = Core::TimerManager::UnixEpoch + 20'000 * Day + 3600.0;
    EXPECT_EQ(ShopContent::DailySeed(now, -1), ShopContent::DailySeed(now - Day, 0));
    EXPECT_EQ(ShopContent::DailySeed(now, 0), ShopContent::DailySeed(now + 3600.0, 0));
    EXPECT_NE(ShopContent::DailySeed(now, 0), ShopContent::DailySeed(now + Day, 0));
}

class DailyRollTest : public Testing::SaveFixture {
protected:
    /// Items given as json, each `[quantity, cost type, cost value, (alternative type, value)]` gold drops.
    std::shared_ptr<RollableTables::RollableTable> Table(const std::vector<std::vector<int>>& items) {
        Json rollables = Json::array();
        for (const auto& item : items) {
            Json metas = Json::array();
            // Prices are read in pairs after the quantity. {2, Free, 0, Hard, 5} yields two price
            // entries, Free 0 and then Hard 5, while {1} yields none, since the loop stops unless
            // a full pair is left.
            for (size_t i = 1; i + 1 < item.size(); i += 2)
                metas.push_back(
                    {{"$type", "DailyStoreItemRollableMetaData"}, {"CostType", item[i]}, {"CostValue", item[i + 1]}});
            // AlwaysDrop is set on each item so that chance does not decide which ones appear, and
            // a test can write out the whole expected list.
            rollables.push_back({{"$type", "SoftCurrencyRollableObject"},
                                 {"Quantity", item[0]},
                                 {"AlwaysDrop", true},
                                 {"MetaDatas", metas}});
        }
        auto table = RollableTables::ReadTable({{"TableName", "DailyItemsRoot"}, {"Rollables", rollables}});
        // The group is a member of the fixture, so it outlives the tables, which are locals of the
        // test bodies.
        table->OwningGroup = Group;
        return table;
    }

    // Keeps the order of the offers and reduces each to quantity, cost type and cost value. The
    // tests give each item of a table its own quantity, which therefore tells which item an offer
    // came from.
    static std::vector<std::vector<int>> Offers(const std::vector<DailyStoreItemData>& offers) {
        std::vector<std::vector<int>> shown;
        for (const auto& offer : offers) shown.push_back({offer.Reward.Quantity, offer.CostType, offer.CostValue});
        return shown;
    }

    const std::shared_ptr<RollableTables::RollableTableGroup> Group =
        std::make_shared<RollableTables::RollableTableGroup>();
};

TEST_F(DailyRollTest, OffersAreSortedFreeAdSoftHardAndASecondFreeTakesItsOtherPrice) {
    // The items are listed in the reverse of the expected order, so an unsorted result would fail.
    const auto sorted = Table({{1, Hard, 10}, {2, Soft, 100}, {3, Ad, 0}, {4, Free, 0}});
    EXPECT_EQ(Offers(ShopContent::RollDailyStoreItems(*sorted, 7)),
              (std::vector<std::vector<int>>{{4, Free, 0}, {3, Ad, 0}, {2, Soft, 100}, {1, Hard, 10}}));

    // Item 1 keeps the free place and item 2 moves to its alternative, 5 Hard. Item 3 is also free
    // but has no other price, so it stays free. Sorting goes by the price finally chosen, which
    // puts item 2 last, and the two free items keep their order, 1 before 3.
    const auto twoFree = Table({{1, Free, 0}, {2, Free, 0, Hard, 5}, {3, Free, 0}, {4, Ad, 0}});
    EXPECT_EQ(Offers(ShopContent::RollDailyStoreItems(*twoFree, 7)),
              (std::vector<std::vector<int>>{{1, Free, 0}, {3, Free, 0}, {4, Ad, 0}, {2, Hard, 5}}));
}

TEST_F(DailyRollTest, AnItemWithoutAPriceIsLeftOut) {
    const auto table = Table({{1}, {2, Soft, 100}});
    EXPECT_EQ(Offers(ShopContent::RollDailyStoreItems(*table, 7)), (std::vector<std::vector<int>>{{2, Soft, 100}}));
}

/// A market screen that shows today's offers, as the shop sees it.
class ShownOffers : public IShopUI {
public:
    PurchaseConfirmation* PurchaseConfirmationPopUp() const override { return nullptr; }
    std::vector<ShopItemBase*> ShopItems() const override { return {}; }
    bool HasSeenContent(int) const override { return true; }
    // Hands out the member itself, so a test that edits Offers changes what the shop reads from
    // the screen at its next call.
    const std::vector<DailyStoreItemData>& DailyItemData() const override { return Offers; }
    void ShowPurchaseConfirmation(std::shared_ptr<Engine::Sprite>, const std::string&, const std::string&,
                                  const Engine::Text&, const std::string&, int) override {}
    void HidePurchaseConfirmation() override {}

    std::vector<DailyStoreItemData> Offers;
};

class DailyStoreTest : public Testing::HubFixture {
protected:
    // The base set-up comes first because the shop and the day's offers need the running game. The
    // offers are a snapshot: advancing the clock later does not refresh them, which the midnight
    // tests depend on.
    void SetUp() override {
        HubFixture::SetUp();
        Shop().RegisterShopUI(Screen);
        Shop().TransactionComplete().Subscribe(&Listener,
                                               [this](const TransactionEventArgs& args) { Outcomes.push_back(args); });
        Screen.Offers = ShopContent::GetDailyStoreItems(0);
    }
    void TearDown() override {
        // The screen is a member of this fixture and is destroyed after TearDown, so the shop lets
        // go of it here, while the game is still up.
        Shop().DeregisterShopUI();
        HubFixture::TearDown();
    }

    static IShop& Shop() { return CoreManager::Require<IShop>(); }
    static CurrencyData& Currency() { return *CoreManager::DB()->Get<CurrencyData>(); }

    /// The first offer of the day that costs that currency.
    int SlotCosting(int costType) const {
        // Gives -1 when no offer has that cost type, so callers assert on the result before they
        // use it as an index.
        for (size_t i = 0; i < Screen.Offers.size(); ++i)
            if (Screen.Offers[i].CostType == costType) return static_cast<int>(i);
        return -1;
    }

    ShownOffers Screen;
    Engine::Object Listener;
    std::vector<TransactionEventArgs> Outcomes;
};

TEST_F(DailyStoreTest, TheShownPriceIsChargedOnceAndTheSlotReopensAtMidnight) {
    ASSERT_EQ(Screen.Offers.size(), 4u);
    const int slot = SlotCosting(Soft);
    ASSERT_GE(slot, 0);
    const DailyStoreItemData offer = Screen.Offers[slot];
    const int gold = Currency().SC();

    Shop().PurchaseDaily(slot, offer);
    // Comes before any wait, so the first purchase has had no time to finish. The third call comes
    // after it has. Neither adds an outcome, hence the single entry expected below.
    Shop().PurchaseDaily(slot, offer);  // a double tap
    Wait(1);
    Shop().PurchaseDaily(slot, offer);  // bought today
    Wait(1);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_TRUE(Outcomes[0].Success);
    EXPECT_EQ(Outcomes[0].Results->at(0).TrackingSourceData, "Daily" + std::to_string(slot));
    // A reward that is itself gold flows back into the same balance: from 500 gold, an offer of 20
    // gold for 100 leaves 420, and any other reward leaves 400.
    EXPECT_EQ(Currency().SC(), gold - offer.CostValue + (offer.Reward.RewardType == Soft ? offer.Reward.Quantity : 0));
    EXPECT_FALSE(Currency().CanPurchaseDailyItem(slot));

    Play("advance 1 days");
    EXPECT_TRUE(Currency().CanPurchaseDailyItem(slot));
    EXPECT_EQ(ShopContent::GetDailyStoreItems(-1).size(), 4u);
    // With the clock a day on, offset -1 is the date the screen was filled on, and rolling it
    // again must give the same offers slot by slot.
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(ShopContent::GetDailyStoreItems(-1)[i].SameOffer(Screen.Offers[i]));
}

// Iron and mithril are the forge's: the market sells them only once the forge serves the player, an act after the
// first, and the other shelves fill the day's four places until then.
TEST_F(DailyStoreTest, TheForgesGoodsAreSoldOnlyOnceTheForgeIsOpen) {
    // Counts iron and mithril offers from today through the next days - 1 days, and checks along
    // the way that each day still fills its four places.
    const auto forgeGoodsOver = [](int days) {
        int forgeGoods = 0;
        for (int day = 0; day < days; ++day) {
            const auto offers = ShopContent::GetDailyStoreItems(day);
            EXPECT_EQ(offers.size(), 4u) << "day " << day;
            for (const auto& offer : offers) {
                const int kind = offer.Reward.RewardType;
                forgeGoods += kind == Core::IronGameObjectType::TypeID || kind == Core::MithrilGameObjectType::TypeID;
            }
        }
        return forgeGoods;
    };
    auto& buildings = CoreManager::Require<Korvex::Buildings::BuildingCollection>();
    auto& map = *CoreManager::DB()->Get<Korvex::Map::MapData>();
    const int opensAt = buildings.BuildingMaster->GetBuildingInfo("Forge")->LevelUnlocked;
    // Guards the step below, which sets the loop index to one less and would otherwise make it
    // negative.
    ASSERT_GT(opensAt, 0);
    // The two conditions are tested apart: first the forge is revealed but its act not reached,
    // then the act is reached but the forge hidden. Either one alone must keep its goods out.
    map.LoopIndex.SetValue(opensAt - 1);
    buildings.GetBuildingData("Forge")->Revealed.SetValue(true);
    EXPECT_EQ(forgeGoodsOver(30), 0);
    // Its act reached, the forge still waits to be revealed in the town.
    map.LoopIndex.SetValue(opensAt);
    buildings.GetBuildingData("Forge")->Revealed.SetValue(false);
    EXPECT_EQ(forgeGoodsOver(30), 0);
    buildings.GetBuildingData("Forge")->Revealed.SetValue(true);
    // Thirty days make 120 offers, so more than 5 shows a regular supply and not one lucky roll.
    EXPECT_GT(forgeGoodsOver(30), 5);
}

TEST_F(DailyStoreTest, AStaleOrAlteredOfferIsRefused) {
    const int slot = SlotCosting(Soft);
    ASSERT_GE(slot, 0);
    DailyStoreItemData cheaper = Screen.Offers[slot];
    // Only this copy changes. The screen keeps the real price, so the offer passed in no longer
    // matches the one shown.
    cheaper.CostValue = 0;
    Shop().PurchaseDaily(slot, cheaper);
    // A genuine offer is passed with an index one past the end, then with -1, so the slot number
    // alone is at fault.
    Shop().PurchaseDaily(static_cast<int>(Screen.Offers.size()), Screen.Offers[slot]);
    Shop().PurchaseDaily(-1, Screen.Offers[slot]);
    Wait(1);
    EXPECT_TRUE(Outcomes.empty());
    EXPECT_TRUE(Currency().CanPurchaseDailyItem(slot));
}

TEST_F(DailyStoreTest, AnOfferSeenBeforeMidnightIsStillSoldAfterItAndAForgedOneIsNot) {
    Play("advance 1 days");  // the screen still shows yesterday's offers
    const auto today = ShopContent::GetDailyStoreItems(0);
    int slot = -1;
    for (size_t i = 0; i < today.size() && slot < 0; ++i) {
        const DailyStoreItemData& seen = Screen.Offers[i];
        // Picks a slot whose offer changed overnight, since an unchanged one would also match
        // today's list and prove nothing. It must be affordable too, or the purchase could fail
        // for lack of funds.
        if (!today[i].SameOffer(seen) && Currency().HasSufficientCurrency(seen.CostType, seen.CostValue))
            slot = static_cast<int>(i);
    }
    ASSERT_GE(slot, 0) << "the fixture's two days share every affordable offer";
    Shop().PurchaseDaily(slot, Screen.Offers[slot]);
    Wait(1);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_TRUE(Outcomes[0].Success);
    EXPECT_EQ(Outcomes[0].Results->at(1), Screen.Offers[slot].Reward);
    EXPECT_FALSE(Currency().CanPurchaseDailyItem(slot));  // blocked until the next midnight

    // Uses a different slot because the first is now spent for the day, which would refuse the
    // purchase for another reason.
    const int other = slot == 0 ? 1 : 0;
    // The screen's entry and the argument are altered together, so they agree with each other. The
    // refusal has to come from the rolled offers, and it raises a critical error and leaves the
    // slot unspent.
    Screen.Offers[other].Reward.Quantity += 1;
    Shop().PurchaseDaily(other, Screen.Offers[other]);
    Wait(1);
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), Core::ErrorType::TimeSpoof);
    EXPECT_EQ(Outcomes.size(), 1u);
    EXPECT_TRUE(Currency().CanPurchaseDailyItem(other));
}

}  // namespace
}  // namespace Studio::Shop
