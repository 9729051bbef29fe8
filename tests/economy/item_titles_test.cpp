/*
 * Checks how an item is named in two places: the title in its metadata, compared with the
 * localised currency label, and the phrase for an amount within a sentence, compared word for word
 * in three languages. Both tests run on the hub fixture, because the texts and the title service
 * come from the running game.
 */
#include "core/items/item_titles.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/rewards/reward_data.h"
#include "support/hub_fixture.h"

namespace Studio::Shop {
namespace {

using Data::Database::ItemData;
using Presentation::ILocalisationManager;
using Presentation::Language;

class ItemTitlesTest : public Testing::HubFixture {};

TEST_F(ItemTitlesTest, AnItemWithoutARecordIsNamedByTheShopsCurrencyTable) {
    // Gems appear with 50 and with 5000 to show that the quantity does not change the title.
    const std::pair<ItemData, const char*> cases[] = {
        {{.RewardType = Core::HardCurrencyGameObjectType::TypeID, .Quantity = 50}, "CURRENCY_GEMS"},
        {{.RewardType = Core::HardCurrencyGameObjectType::TypeID, .Quantity = 5000}, "CURRENCY_GEMS"},
        {{.RewardType = Core::IronGameObjectType::TypeID, .Quantity = 3}, "CURRENCY_IRON"},
    };
    for (const auto& [item, key] : cases) {
        // Without this check a missing text would pass, as an empty title equals an empty label.
        ASSERT_FALSE(Presentation::Localised(key).empty()) << key;
        EXPECT_EQ(item.GetMetaData().Title, Presentation::Localised(key)) << key;
    }
    // A kind that the table does not name has no title.
    const ItemData unnamed{.RewardType = Core::FreeGameObjectType::TypeID, .Quantity = 1};
    EXPECT_EQ(unnamed.GetMetaData().Title, "");
}

// A price inside a sentence ("Bunks to level 1, for 300 gold.") names gold as a sentence does in each language, not
// with the label's capital.
TEST_F(ItemTitlesTest, AnAmountInASentenceIsNamedAsTheLanguageWritesIt) {
    const auto* titles = Core::CoreManager::Get<Core::IItemTitles>();
    ASSERT_TRUE(titles);
    const int gold = Core::SoftCurrencyGameObjectType::TypeID, iron = Core::IronGameObjectType::TypeID;
    const struct {
        Language In;
        int Kind, Amount;
        const char* Said;
    } cases[] = {
        {Language::English, gold, 300, "300 gold"},
        {Language::German, gold, 300, "300 Gold"},
        {Language::Spanish, gold, 300, "300 de oro"},
        {Language::Spanish, iron, 20, "20 de hierro"},
    };
    ILocalisationManager* texts = Core::CoreManager::Loc();
    for (const auto& [language, kind, amount, said] : cases) {
        // The language is shared state, so it is set before each phrase is read.
        texts->SetLanguage(language);
        EXPECT_EQ(titles->GetAmountInText(kind, amount, 0), said);
    }
    // The loop ends in Spanish, so English is put back first. A kind without a name gives an empty
    // phrase, not a bare "1".
    texts->SetLanguage(Language::English);
    EXPECT_EQ(titles->GetAmountInText(Core::FreeGameObjectType::TypeID, 1, 0), "");
}

}  // namespace
}  // namespace Studio::Shop
