/*
 * Checks how a currency icon table turns a kind of currency, an amount and a record's id into an
 * icon. The fixture writes a small table as text, loads it through the asset store and keeps it in
 * a shared pointer, and a helper turns the sprite found into a short word that the tests compare.
 * One test swaps in a table of its own, which the helper then reads. The last test leaves the
 * fixture's table aside and goes through the game's own.
 */
#include "core/core_utilities.h"
#include "core/items/game_object_type.h"
#include "economy/currency/currency_icon_table.h"
#include "engine/assets/asset_store.h"
#include "engine/render/resources/texture.h"
#include "support/game_fixture.h"

namespace Studio::Shop {
namespace {

class CurrencyIconsTest : public Testing::GameFixture {
protected:
    // The text must be defined before the store is asked for it, since Get looks the table up by
    // the address that the text gives it.
    void SetUp() override {
        GameFixture::SetUp();
        // Bands out of order, one of them without an icon, and a counted kind with a band per record.
        Define(R"(
            Test/Icons: !CurrencyIconTable
              IconTable:
                - ObjectType: SoftCurrency
                  IconList:
                    - {Icon: Icons/gem, LocalizationKey: BIG, UpperThreshold: 10000}
                    - {Icon: Icons/gold, LocalizationKey: SMALL, UpperThreshold: 100}
                    - {Icon: Icons/star, LocalizationKey: MIDDLE, UpperThreshold: 1000}
                - ObjectType: Iron
                  IconList:
                    - {LocalizationKey: NONE, UpperThreshold: 10}
                    - {Icon: Icons/gold, LocalizationKey: NONE, UpperThreshold: 20}
                - ObjectType: GachaContract
                  IconList:
                    - {Icon: Icons/gold, ContentID: 7, UpperThreshold: 10}
                    - {Icon: Icons/gem, ContentID: 9, UpperThreshold: 5}
        )");
        Table = Engine::Assets().Get<CurrencyIconTable>("Test/Icons");
    }

    // Sprites are compared by identity, which works because the store hands out the same object
    // for the same address. "other" means an icon that is none of the three, "none" a null one. A
    // contentID of 0 names no record, so the bands of all records are considered.
    std::string IconOf(int type, int amount, int contentID = 0) const {
        const auto icon = Table->GetCurrencyIcon(type, amount, contentID);
        if (icon == Engine::Assets().Get<Engine::Sprite>("Icons/gold")) return "gold";
        if (icon == Engine::Assets().Get<Engine::Sprite>("Icons/star")) return "star";
        if (icon == Engine::Assets().Get<Engine::Sprite>("Icons/gem")) return "gem";
        return icon ? "other" : "none";
    }

    std::shared_ptr<CurrencyIconTable> Table;
};

// A threshold belongs to its own band: 100 is still gold and 101 is star. Past the highest
// threshold the highest band goes on, so 20000 is a gem though the band ends at 10000. The bands
// are authored with the gem first, so taking the first that fits in written order would give a gem
// for 0.
TEST_F(CurrencyIconsTest, AnAmountFallsInTheLowestBandThatReachesIt) {
    constexpr int Soft = Core::SoftCurrencyGameObjectType::TypeID;
    for (const auto& [amount, icon] : std::vector<std::pair<int, std::string>>{
             {0, "gold"}, {100, "gold"}, {101, "star"}, {1000, "star"}, {5000, "gem"}, {20000, "gem"}}) {
        EXPECT_EQ(IconOf(Soft, amount), icon) << amount;
    }
}

TEST_F(CurrencyIconsTest, BandsWithoutAnIconAreSkippedAndRecordsHaveTheirOwnBands) {
    constexpr int Iron = Core::IronGameObjectType::TypeID;
    constexpr int Contract = Core::GachaContractGameObjectType::TypeID;
    // The band up to 10 reaches 5 but has no icon, so the next one answers. 50 is beyond both and
    // keeps the last band's icon.
    EXPECT_EQ(IconOf(Iron, 5), "gold");
    EXPECT_EQ(IconOf(Iron, 50), "gold");
    EXPECT_EQ(IconOf(Contract, 7, 7), "gold");
    // Record 9 has one band, up to 5. An amount of 7 stays with it and does not pass to record 7's
    // band, which would reach it.
    EXPECT_EQ(IconOf(Contract, 7, 9), "gem");
    EXPECT_EQ(IconOf(Contract, 3, 0), "gem");  // every band: the one up to 5 comes first
    // A kind without an entry in the table gives a null icon and an empty title instead of
    // failing.
    EXPECT_EQ(IconOf(Core::MithrilGameObjectType::TypeID, 1), "none");
    EXPECT_EQ(Table->GetTitle(Core::MithrilGameObjectType::TypeID, 1), "");
}

// An id may be written as a name, which is hashed on reading, or as the signed number itself. Both
// bands end at 10, so only the id can tell them apart.
TEST_F(CurrencyIconsTest, ARecordIsNamedByItsIdOrByItsHash) {
    Define(R"(
        Test/Named: !CurrencyIconTable
          IconTable:
            - ObjectType: GachaContract
              IconList:
                - {Icon: Icons/gold, ContentID: GachaContractBasic, UpperThreshold: 10}
                - {Icon: Icons/gem, ContentID: -1774704100, UpperThreshold: 10}
    )");
    Table = Engine::Assets().Get<CurrencyIconTable>("Test/Named");
    constexpr int Contract = Core::GachaContractGameObjectType::TypeID;
    EXPECT_EQ(IconOf(Contract, 1, Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic")), "gold");
    EXPECT_EQ(IconOf(Contract, 1, Core::CoreUtilities::To32BitFnv1aHash("GachaContractPremium")), "gem");
}

// A currency looks the same in the currency bar, which asks for its icon with no amount, as in any reward or price.
TEST_F(CurrencyIconsTest, TheGamesCurrenciesHaveOneLookAtEveryAmount) {
    const auto game = Engine::Assets().Get<CurrencyIconTable>("Economy/CurrencyIcons");
    ASSERT_TRUE(game);
    // An empty table would let the loops below pass without checking anything.
    ASSERT_FALSE(game->IconTable.empty());
    for (const auto& entry : game->IconTable) {
        for (const auto& band : entry.IconList) {
            const int id = band.ContentID;
            // The look at amount 0 is the reference. It must not be null, or a currency with no
            // icon at all would match itself at every amount. Each band's own id is asked for, as
            // different records of one kind may look different.
            const auto shown = game->GetCurrencyIcon(entry.ObjectType, 0, id);
            ASSERT_TRUE(shown) << entry.ObjectType.TypeID;
            for (const int amount : {1, 99, 100, 1000, 50000, 2000000})
                EXPECT_EQ(game->GetCurrencyIcon(entry.ObjectType, amount, id), shown)
                    << "currency " << entry.ObjectType.TypeID << " record " << id << " amount " << amount;
        }
    }
}

}  // namespace
}  // namespace Studio::Shop
