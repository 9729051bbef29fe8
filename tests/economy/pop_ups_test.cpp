// The pop-up stack, in the real game resting in the hub.
#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/popups/mv_pop_up_handler.h"
#include "economy/popups/nec_popups.h"
#include "economy/popups/purchase_confirmation.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "state/state_manager.h"
#include "support/hub_fixture.h"
#include "widgets/item_thumbnail.h"

namespace Studio::Shop {
namespace {

using Core::CoreManager;
using Core::ProjectSpecific::PopUpType;
using Data::Database::RewardData;

constexpr int Soft = Core::SoftCurrencyGameObjectType::TypeID;
constexpr int Hard = Core::HardCurrencyGameObjectType::TypeID;
constexpr int Iron = Core::IronGameObjectType::TypeID;

// A test that goes through TopPopUp first asserts or knows that the stack holds something, because
// the helper does not check for an empty one.
class PopUpsTest : public Testing::HubFixture {
protected:
    static PopUpHandler& PopUps() { return CoreManager::Require<PopUpHandler>(); }
    // An empty stack gives nullopt, so comparing with nullopt is how the tests check that nothing
    // is left open.
    static std::optional<PopUpType> TopKind() {
        const auto* top = PopUps().Top();
        return top ? std::optional(top->PopUpType) : std::nullopt;
    }
    static Engine::SceneObject& TopPopUp() { return *PopUps().Top()->Instance; }
    // Shown means that an object named PopUpCanvas can be found in the scene, so this says nothing
    // about which pop-up is on it.
    static bool CanvasShown() { return Engine::Scenes().FindObject("PopUpCanvas") != nullptr; }
    static std::string Message(PurchaseConfirmation& popup) { return popup.MsgText->GetText(); }

    // The identity under which the tests subscribe to the handler's events.
    Engine::Object Listener;
};

TEST_F(PopUpsTest, ConfirmationsStackAndCloseInTurn) {
    // The pointer is read again after this pop-up has been closed, so the test also relies on a
    // closed instance being hidden rather than destroyed at once.
    PurchaseConfirmation* first = PopUps().RequestPopUp(PopUpType::BasicConfirmation, "", "first", "");
    EXPECT_EQ(Message(*first), "first");
    PurchaseConfirmation* second =
        PopUps().RequestPopUp(PopUpType::ConfirmationPopupEx, "CURRENCY_GOLD", "EXIT_B", "EXIT_BUTTON", Soft);
    // Only the top of the stack is active: a new request hides the pop-up beneath it, and removing
    // the top brings that one back.
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(second->TitleText->GetText(), "Gold");
    EXPECT_NE(Message(*second), "EXIT_B");  // a key is shown as its text
    EXPECT_EQ(second->CurrencyType(), Soft);
    EXPECT_TRUE(second->CurrencyIconImage->Owner().ActiveSelf());
    // An unknown kind must return null before it disturbs the stack. If the request hid the
    // current top first, the next check would find the second pop-up inactive.
    EXPECT_EQ(PopUps().RequestPopUp(static_cast<PopUpType>(-1), "", "", ""), nullptr);  // no such kind
    EXPECT_TRUE(second->Owner().ActiveSelf());

    PopUps().RemovePopUp();
    EXPECT_TRUE(first->Owner().ActiveSelf());
    PopUps().RemovePopUp();
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_FALSE(CanvasShown());
    PopUps().RemovePopUp();  // harmless on an empty stack

    // Five requests of one kind in a row, so that closing all has several levels to unwind and not
    // just the top.
    for (int index = 0; index < 5; ++index) PopUps().RequestPopUp(PopUpType::BasicConfirmation, "", "again", "");
    PopUps().CloseAllPopUps();
    EXPECT_EQ(TopKind(), std::nullopt);
    EXPECT_FALSE(CanvasShown());
}

TEST_F(PopUpsTest, TheRewardsListMergesRewardsAndShowsWhatFits) {
    // The two gold entries are kept apart by iron, so merging has to look beyond neighbours: 10 +
    // 5 = 15, shown at the place of the first.
    std::vector<RewardData> rewards{{Soft, 10}, {Iron, 2}, {Soft, 5}};
    // Gems of 1 to 6 add up to 21. Unmerged, the list would have ten entries, more than the
    // thumbnails there are.
    for (int kind = 0; kind < 6; ++kind) rewards.push_back({Hard, kind + 1, {}, {}});
    rewards.push_back({Core::MithrilGameObjectType::TypeID, 3});
    CoreManager::Require<Korvex::Economy::MvPopUpHandler>().ShowRewards(rewards);
    ASSERT_EQ(TopKind(), PopUpType::Results);
    // Each thumbnail becomes "1:" for gold or "0:" for anything else, then its quantity. The other
    // kinds are therefore told apart only by quantity and position.
    std::vector<std::string> shown;
    for (auto* thumbnail : TopPopUp().GetComponentsInChildren<Korvex::Widgets::ItemThumbnail>())
        shown.push_back(std::to_string(thumbnail->Item->RewardType == Soft) + ":" +
                        std::to_string(thumbnail->Item->Quantity));
    // Gold once with 15, iron, the gems summed into one, mithril: four of six thumbnails.
    EXPECT_THAT(shown, testing::ElementsAre("1:15", "0:2", "0:21", "0:3"));

    // Shown again over itself: the same instance, and two closes to leave it.
    CoreManager::Require<Korvex::Economy::MvPopUpHandler>().ShowRewards({{Iron, 1}});
    TopPopUp().GetComponent<Core::SystemButtonEventsHandler>()->Press();
    EXPECT_EQ(TopKind(), PopUpType::Results);
    TopPopUp().GetComponent<Core::SystemButtonEventsHandler>()->Press();
    EXPECT_EQ(TopKind(), std::nullopt);
}

// The first two showings are closed without a cancel. Were the back key hooked up again at each
// showing and never released, the one press at the end would count up to three cancels.
TEST_F(PopUpsTest, TheBackKeyOfAPopUpShownThreeTimesCancelsOnce) {
    int cancels = 0;
    for (int shown = 0; shown < 3; ++shown) {
        PopUps().ShowNEC(Soft, 100);
        ASSERT_EQ(TopKind(), PopUpType::NECConvert);
        if (shown < 2) PopUps().RemovePopUp();
    }
    // Subscribed only once the third showing is open, so the earlier removals cannot add to the
    // count.
    PopUps().OnCancelEvent.Subscribe(&Listener, [&] { ++cancels; });
    TopPopUp().GetComponent<Core::SystemButtonEventsHandler>()->Press();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(TopKind(), std::nullopt);
}

TEST_F(PopUpsTest, AContinuationMayOpenTheNextShortfallWhichStaysOpen) {
    // A price in gold and gems: the gold is converted first, and the continuation then finds the gems short.
    int successes = 0;
    // The handler subscribes again and opens the next pop-up while the event is still being
    // raised. The event must neither call the new subscriber in the same round, which would make
    // the count 2, nor drop it when the round ends; and closing the finished conversion must not
    // take the new pop-up with it.
    PopUps().OnCurrencyConversionSuccessEvent.Subscribe(&Listener, [&] {
        ++successes;
        PopUps().OnCurrencyConversionSuccessEvent.Subscribe(&Listener, [&] { ++successes; });
        PopUps().ShowNEC(Hard, 30);
    });
    PopUps().ShowNEC(Soft, 100);  // 10 of the 50 gems
    ASSERT_EQ(TopKind(), PopUpType::NECConvert);
    TopPopUp().FindDescendant("Convert")->GetComponent<Engine::Button>()->Click();
    Wait(1);
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(TopKind(), PopUpType::NECPurchase);
    EXPECT_TRUE(PopUps().OnCurrencyConversionSuccessEvent.HasSubscribers());
    // The amount passed for gems is already what is missing, so the 40 left after the conversion
    // are not taken off it again.
    EXPECT_EQ(TopPopUp().GetComponent<NECPopupPurchasePremium>()->RequiredToBuy, 30);
}

TEST_F(PopUpsTest, AChangeOfStateClosesOnlyTheShortfallPopUp) {
    PopUps().ShowNEC(Soft, 100);
    // Placed above the shortfall pop-up, so that removing whatever is on top would close the wrong
    // one.
    PurchaseConfirmation* confirmation = PopUps().RequestPopUp(PopUpType::BasicConfirmation, "", "above", "");
    // Find reaches a pop-up that is covered by another, which Top cannot.
    auto& convert = *PopUps().Find(PopUpType::NECConvert)->Instance->GetComponent<NECPopupConvert>();
    // The state callback is called directly with empty arguments; the game itself stays in its
    // state.
    convert.OnExitState({}, {});
    EXPECT_EQ(TopKind(), PopUpType::BasicConfirmation);
    EXPECT_TRUE(confirmation->Owner().ActiveSelf());
    PopUps().RemovePopUp();
    EXPECT_EQ(TopKind(), std::nullopt);  // the shortfall had gone from beneath it

    // Once it is off the stack, later changes of state leave other pop-ups alone.
    PopUps().RequestPopUp(PopUpType::BasicConfirmation, "", "unrelated", "");
    // The component is still used after its pop-up has left the stack. A whole enter and exit must
    // now do nothing, though another pop-up is on top.
    convert.OnEnterState({}, {});
    convert.OnExitState({}, {});
    EXPECT_EQ(TopKind(), PopUpType::BasicConfirmation);
}

TEST_F(PopUpsTest, ShortGoldOpensTheConversionOnlyWhenTheGemsCoverIt) {
    struct Case {
        int Type;
        int Deficit;
        int Gems;
        PopUpType Expected;
        int Number;  // the conversion's gems, or the gems still to buy
    };
    // Ten gold cost one gem, rounded down. A deficit of 95 needs 9 gems: with 9 held it converts,
    // with 8 one gem is still to buy. A deficit of 9 needs 0 gems, so it converts even with none
    // held. Short gems go straight to the purchase, for the whole 30, whatever the balance.
    for (const Case& test :
         {Case{Soft, 95, 9, PopUpType::NECConvert, 9}, Case{Soft, 95, 8, PopUpType::NECPurchase, 1},
          Case{Soft, 9, 0, PopUpType::NECConvert, 0}, Case{Hard, 30, 50, PopUpType::NECPurchase, 30}}) {
        // Set before the pop-up is asked for, since the balance decides which of the two kinds
        // opens.
        CoreManager::DB()->Get<Data::Database::CurrencyData>()->HardCurrency_.SetValue(test.Gems);
        PopUps().ShowNEC(test.Type, test.Deficit);
        ASSERT_EQ(TopKind(), test.Expected) << test.Deficit << " with " << test.Gems;
        if (test.Expected == PopUpType::NECConvert) {
            auto& convert = *TopPopUp().GetComponent<NECPopupConvert>();
            EXPECT_EQ(convert.RequiredToConvert, test.Number);
            // The text must quote the same gold and gems as the fields, so that the player reads
            // the price that was worked out.
            EXPECT_EQ(convert.BodyText->GetText(),
                      Presentation::Localised("SHOP_NEC_PURCHASE_SOFT", test.Deficit, test.Number));
            // Cancelling must empty the stack, or the next case would open over this one.
            convert.OnCancel();
        } else {
            auto& premium = *TopPopUp().GetComponent<NECPopupPurchasePremium>();
            EXPECT_EQ(premium.RequiredToBuy, test.Number);
            premium.OnCancel();
        }
        EXPECT_EQ(TopKind(), std::nullopt);
    }
}

TEST_F(PopUpsTest, ThePremiumPopUpOffersOnlyPacksThatCoverTheShortfallSmallestFirst) {
    // Looks up the top pop-up at each call, so it can be used again after the first has been
    // replaced. Names are gathered in slot order, which is what lets the test check smallest
    // first; slots that are switched off are left out.
    const auto packs = [] {
        std::vector<std::string> names;
        for (const char* slot : {"Pack1", "Pack2", "Pack3"}) {
            Engine::SceneObject* pack = TopPopUp().FindDescendant(slot);
            if (pack->ActiveSelf()) names.push_back(pack->FindChild("Name")->GetComponent<Engine::Text>()->GetText());
        }
        return names;
    };
    PopUps().ShowNEC(Hard, 100);
    EXPECT_THAT(packs(), testing::ElementsAre("Chest of gems", "Hoard of gems"));
    EXPECT_FALSE(TopPopUp().FindDescendant("NoPacks")->ActiveSelf());
    PopUps().RemovePopUp();
    // More than any pack holds, so every slot is off and the notice stands in their place.
    PopUps().ShowNEC(Hard, 5000);
    EXPECT_TRUE(packs().empty());
    EXPECT_TRUE(TopPopUp().FindDescendant("NoPacks")->ActiveSelf());
}

TEST_F(PopUpsTest, TheBarracksFullWarningOffersMoreRoomUntilTheLastLevelThenRetiring) {
    auto& popUps = CoreManager::Require<Korvex::Economy::MvPopUpHandler>();
    const auto barracks = CoreManager::Require<Korvex::Buildings::BuildingCollection>().GetBuildingData("Barracks");
    ASSERT_NE(barracks, nullptr);
    const auto capacity = barracks->Upgrades.TryGetValue("BarracksCapacity");
    ASSERT_NE(capacity, nullptr);
    // Fetched anew at each use, because the loop closes and reopens the warning. It needs the
    // warning to be on top.
    const auto warning = [&] { return TopPopUp().GetComponent<Korvex::Economy::BarracksFullPopup>(); };

    struct Case {
        // Upgrades already taken: at 2 of the 3 one is left to offer, at 3 none is, and the texts
        // turn to retiring.
        int level;
        bool canUpgrade;
        const char* body;
        const char* action;
    };
    // The track has three levels.
    for (const Case& step : {Case{0, true, "WARNING_BARRACKSFULL_BODY", "WARNING_BARRACKSFULL_ACTION"},
                             Case{2, true, "WARNING_BARRACKSFULL_BODY", "WARNING_BARRACKSFULL_ACTION"},
                             Case{3, false, "WARNING_BARRACKSFULL_BODYRETIRE", "WARNING_BARRACKSFULL_ACTIONRETIRE"}}) {
        SCOPED_TRACE(step.level);
        // The level goes in before the warning is shown, as its texts are checked straight after
        // opening.
        capacity->UpgradeIndex.SetValue(step.level);
        popUps.ShowBarracksFull();
        ASSERT_EQ(TopKind(), PopUpType::BarracksFull);
        EXPECT_EQ(warning()->CanUpgradeBarracks, step.canUpgrade);
        EXPECT_EQ(warning()->BodyText->GetText(), Presentation::Localised(step.body));
        EXPECT_EQ(warning()->ButtonText->GetText(), Presentation::Localised(step.action));
        TopPopUp().GetComponent<Core::SystemButtonEventsHandler>()->Press();
        EXPECT_EQ(TopKind(), std::nullopt);
    }

    // Its action leads where the room is made, and closes it.
    popUps.ShowBarracksFull();
    // The loop left the track at level 3, so this is the retiring action, and the state waited for
    // below is the one for dismissing heroes.
    warning()->Action();
    EXPECT_EQ(TopKind(), std::nullopt);
    Play("wait state Dismiss within 5");
}

}  // namespace
}  // namespace Studio::Shop
