// The steps whose own steps run only for what the player has: in the bag, or in a letter whose gift waits unclaimed.
#include "core/core_manager.h"
#include "core/core_utilities.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "support/dialogue_step_fixture.h"
#include "support/hub_fixture.h"

namespace {

using Studio::Core::CoreManager;
using Studio::Data::Database::CurrencyData;
using Studio::Data::Database::InboxData;
using Studio::Data::Database::PlayerRewardData;

// Both the letter's reward type and the currency's type in the bag use this id; the kind below
// tells one contract from another.
constexpr int Contract = Studio::Core::GachaContractGameObjectType::TypeID;
// Hashed from the same name that the steps under test give as their `Item`, so the two must be
// changed together.
constexpr int Basic = Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic");
constexpr int Premium = Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractPremium");

class IfHeld : public Testing::DialogueStepFixture<Testing::HubFixture> {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        ReachHub();
    }

    // The record is dereferenced unchecked, so the save must already hold an inbox when this is
    // called.
    static InboxData& Letters() { return *CoreManager::DB()->Get<InboxData>(); }

    /// A letter that holds `quantity` contracts of `kind`, waiting to be claimed.
    static void Send(int quantity, int kind) {
        auto letter = std::make_shared<Studio::Data::Database::MessageData>();
        auto gift = std::make_shared<PlayerRewardData>();
        gift->RewardType.SetValue(Contract);
        gift->ObjectId.SetValue(kind);
        gift->Quantity.SetValue(quantity);
        letter->Rewards.Add(gift);
        // Letters are emptied between cases but not removed, so the count in the key keeps a new
        // letter apart from those before it.
        Letters().Messages.Add("test" + std::to_string(Letters().TotalMessages()), letter);
    }
};

TEST_F(IfHeld, TheStepsRunForWhatTheBagOrTheLettersHoldAsAsked) {
    // Whatever the default save's welcome letter holds is taken out first: each case sends its own letters.
    for (const auto& letter : Letters().Messages.Values()) letter->Rewards.Clear();
    struct Case {
        const char* Name;
        int InBag;
        // Each pair is a quantity and a kind, in the order `Send` takes them, and becomes a letter
        // of its own.
        std::vector<std::pair<int, int>> Letters;
        int Asked;
        // Held looks at the bag alone and InLetters at the letters alone, summed over them: two
        // letters of one contract each meet an asking of two, while a contract in a letter leaves
        // Held false.
        bool Held;
        bool InLetters;
    };
    for (const auto& [name, inBag, letters, asked, held, inLetters] : std::initializer_list<Case>{
             {"nothing anywhere", 0, {}, 1, false, false},
             {"one in the bag", 1, {}, 1, true, false},
             {"one waiting in a letter", 0, {{1, Basic}}, 1, false, true},
             {"one of each", 1, {{1, Basic}}, 1, true, true},
             {"another kind of contract in the letter", 0, {{1, Premium}}, 1, false, false},
             {"two asked, one in a letter and one in another", 0, {{1, Basic}, {1, Basic}}, 2, false, true},
             {"two asked, one in the bag", 1, {}, 2, false, false},
         }) {
        SCOPED_TRACE(name);
        auto& currency = *CoreManager::DB()->Get<CurrencyData>();
        // Adds the difference, so the bag ends at `inBag` whatever the last case left: going from
        // one contract to none adds 0 - 1 = -1.
        currency.AddCurrency(Contract, inBag - currency.GetCurrency(Contract, Basic), Basic);
        for (const auto& [quantity, kind] : letters) Send(quantity, kind);

        const std::string item = "{GachaContract: " + std::to_string(asked) + ", Item: GachaContractBasic}";
        EXPECT_EQ(StepRuns("IfHeldAction: {Item: " + item + "}"), held);
        // The opposite asking must give the opposite answer, so a step that ran its steps
        // regardless of what is held would fail here.
        EXPECT_EQ(StepRuns("IfHeldAction: {Item: " + item + ", Held: false}"), !held);
        EXPECT_EQ(StepRuns("IfInLettersAction: {Item: " + item + "}"), inLetters);
        EXPECT_EQ(StepRuns("IfInLettersAction: {Item: " + item + ", InLetters: false}"), !inLetters);

        // Without this the Basic contract sent for "one of each" would still be waiting in the
        // next case, where only a Premium one should be found.
        for (const auto& letter : Letters().Messages.Values()) letter->Rewards.Clear();
    }
}

}  // namespace
