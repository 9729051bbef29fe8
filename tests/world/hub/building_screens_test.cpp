#include <gtest/gtest.h>

#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "buildings/upgrade_tiers.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "dialogue/hints/hint_placement.h"
#include "economy/shop/price_look.h"
#include "engine/application/application.h"
#include "engine/application/preferences.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "screens/buildings/barracks_content.h"
#include "screens/buildings/building_upgrade_confirm.h"
#include "screens/buildings/building_upgrade_panel.h"
#include "screens/buildings/crematorium_content.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "widgets/hero_list_state.h"
#include "world/hub/building_collect_notification.h"

namespace {

using namespace Korvex::BuildingScreens;
using Korvex::Buildings::BuildingUpgradeType;
using Studio::Core::CoreManager;

Korvex::Characters::CharacterCollection& Roster() {
    return *CoreManager::Get<Korvex::Characters::CharacterCollection>();
}

int Held(int type) {
    return CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->GetCurrency(type);
}

/// The new player's three heroes: the story's company, locked from the start, and none can be retired.
class Crematorium : public Testing::HubFixture {};

TEST_F(Crematorium, TheStoryCompanyStartsLockedAndItsCardsTakeNoChoiceUntilUnlocked) {
    const std::string card = "DismissRoot/DismissScreen/Body/Heroes/List/Large/Viewport/Content/Hero";
    Play("go to state Dismiss\nwait object " + card + "0");
    const auto heroes = Roster().CharacterList();
    ASSERT_EQ(heroes.size(), 3u);
    for (const auto& hero : heroes) EXPECT_TRUE(hero->InitData->IsLocked.Value()) << hero->Name;

    // The lock lies over the whole card: a finger on it chooses nobody, and is told why.
    auto& screen = Find<CrematoriumContent>("DismissRoot");
    for (const char* id : {"0", "1", "2"}) {
        Play("tap " + card + id + "\nwait 1");
        EXPECT_TRUE(screen.ToCremate().empty()) << "hero " << id;
    }
    Play("wait text \"To retire them, unlock them on their hero page first.\" within 1");

    // Unlocked, the first hero is chosen like any other.
    heroes[0]->InitData->IsLocked.SetValue(false);
    Play("go to state Barracks\ngo to state Dismiss\nwait object " + card + "0\nwait 1");
    auto& again = Find<CrematoriumContent>("DismissRoot");
    Play("tap " + card + "0");
    ASSERT_EQ(again.ToCremate().size(), 1u);
    EXPECT_EQ(again.ToCremate()[0], heroes[0]);
    EXPECT_FALSE(again.CremateButton->ActiveSelf());
    EXPECT_TRUE(again.CremateWarning->ActiveSelf());
    // Asked anyway, the retirement removes nobody.
    again.Cremate();
    Play("wait 1");
    EXPECT_EQ(Roster().CharacterCount(), 3);
    // A second tap takes a hero back.
    Play("tap " + card + "0");
    EXPECT_TRUE(again.ToCremate().empty());
    EXPECT_FALSE(again.CremateWarning->ActiveSelf());
}

// The confirmation says who leaves: a card for each chosen hero, in the order chosen, and how many more there are than
// cards; a smaller choice shown after it leaves no card of the one before.
TEST_F(Crematorium, TheConfirmationShowsWhoLeaves) {
    Play("go to state Dismiss");
    auto& popup = *Find<CrematoriumContent>("DismissRoot").ConfirmPopup;
    const auto roster = Roster().CharacterList();
    ASSERT_EQ(roster.size(), 3u);
    const std::vector<CrematoriumContent::Hero> many{roster[2], roster[0], roster[1], roster[2],
                                                     roster[0], roster[1], roster[2]};
    const auto shown = [&popup] {
        std::vector<Korvex::Characters::CharacterInstanceData*> heroes;
        for (const auto& card : popup.Leaving) {
            if (card->Owner().ActiveInHierarchy()) heroes.push_back(card->Character.get());
        }
        return heroes;
    };
    ASSERT_EQ(popup.Leaving.size(), 5u);
    popup.ShowLeaving(many);
    popup.Show({});
    Play("wait 0.5");
    EXPECT_EQ(shown(), (std::vector{many[0].get(), many[1].get(), many[2].get(), many[3].get(), many[4].get()}));
    EXPECT_TRUE(popup.MoreLeaving->Owner().ActiveInHierarchy());
    EXPECT_EQ(popup.MoreLeaving->PlainText(), "and 2 more");

    popup.ShowLeaving({roster[1]});
    EXPECT_EQ(shown(), (std::vector{roster[1].get()}));
    EXPECT_FALSE(popup.MoreLeaving->Owner().ActiveInHierarchy());
}

/// A player of the second act whose barracks holds a capacity level that the track no longer has.
class BarracksScreen : public Testing::HubFixture {
protected:
    BarracksScreen() {
        SavePatch = std::string("{") + SecondActDayTaken + R"(,
            "BuildingData": {"_Buildings": [{"State": {"Value": "Barracks"},
                "Upgrades": {"BarracksCapacity": {"UpgradeIndex": {"Value": 5}}}}]}})";
    }
};

TEST_F(BarracksScreen, ALevelPastTheTrackIsCompleteAndTheNextTrackOpens) {
    Play("go to state Barracks");
    auto& panel = Find<BuildingUpgradePanel>("BarracksRoot");
    const BuildingUpgrade& capacity = *panel.Upgrades[0];
    EXPECT_EQ(capacity.UpgradeType, BuildingUpgradeType::BarracksCapacity);
    EXPECT_TRUE(capacity.Complete());
    EXPECT_FALSE(capacity.Owner().ActiveSelf() && capacity.Notification->ActiveSelf());
    // It takes no tap, yet is not greyed as a control out of reach would be, nor are its pips: its levels show bought.
    EXPECT_FALSE(capacity.Button->IsInteractable());
    for (const Engine::Control* button : {capacity.Button.Get(), panel.UpgradePreviews[0]->Button.Get()}) {
        Engine::WidgetState drawn;
        button->Affect(drawn);
        EXPECT_EQ(drawn.Saturation, 1.0f);
        EXPECT_EQ(drawn.Tint, Engine::Color(1.0f));
    }
    // The small view says what each track is, in the words of its row.
    for (size_t track = 0; track < 2; ++track) {
        ASSERT_TRUE(panel.UpgradePreviews[track]->Name);
        EXPECT_FALSE(panel.Upgrades[track]->Name->GetText().empty());
        EXPECT_EQ(panel.UpgradePreviews[track]->Name->GetText(), panel.Upgrades[track]->Name->GetText());
    }
    EXPECT_FALSE(panel.ShowUpgrades(BuildingUpgradeType::BarracksCapacity));
    EXPECT_FALSE(panel.UpgradeLargePanel->ActiveSelf());

    panel.ShowUpgradesPanel();
    EXPECT_TRUE(panel.UpgradeLargePanel->ActiveSelf());
    EXPECT_EQ(panel.UpgradeConfirm->UpgradeType, BuildingUpgradeType::BarracksTraining);
}

TEST_F(BarracksScreen, TheCardSizeChosenIsKeptOnTheDeviceForTheNextVisit) {
    constexpr const char* heroes = "BarracksRoot/BarracksScreen/Body/Heroes/";
    const auto shown = [&](const std::string& path) {
        const Engine::SceneObject* object = Engine::Scenes().FindObject(heroes + path);
        return object && object->ActiveInHierarchy();
    };
    const auto largeChosen = [&] {
        return Engine::Scenes().FindObject(std::string(heroes) + "GridToggle")->GetComponent<Engine::Toggle>()->IsOn();
    };
    Play("go to state Barracks\nwait 0.5");
    // A first visit shows the large cards.
    EXPECT_FALSE(Engine::Prefs().HasKey(BarracksContent::GridPreference));
    EXPECT_TRUE(largeChosen());
    EXPECT_TRUE(shown("List/Large"));
    EXPECT_FALSE(shown("List/Small"));

    Play(std::string("tap ") + heroes + "GridToggle\nwait 0.2");
    EXPECT_EQ(Engine::Prefs().GetInt(BarracksContent::GridPreference), 1);
    Play("go to state Hub\ngo to state Barracks\nwait 0.5");
    EXPECT_FALSE(largeChosen());
    EXPECT_TRUE(shown("List/Small"));
    EXPECT_FALSE(shown("List/Large"));

    Play(std::string("tap ") + heroes + "GridToggle\nwait 0.2");
    EXPECT_EQ(Engine::Prefs().GetInt(BarracksContent::GridPreference), 0);
}

// The cards are sorted by power as it was when the player came in. A level bought on a hero's page raises it, but back
// from that page every card is where the player left it, and a filter tapped in the same visit keeps that order; the
// next visit from the town sorts them by power again.
TEST_F(BarracksScreen, BackFromAHerosPageTheCardsStandWhereThePlayerLeftThem) {
    Play("go to state Barracks\nwait 0.5");
    auto& screen = Find<BarracksContent>("BarracksRoot");
    auto& populator = Find<Korvex::Widgets::HeroThumbnailPopulator>("BarracksRoot");
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& hero : populator.FilteredItems) names.push_back(hero->Name);
        return names;
    };
    const std::vector<std::string> before = shown();
    ASSERT_EQ(before.size(), 3u);
    const auto last = populator.FilteredItems.back();
    screen.CharacterClicked(last);
    Play("wait state Inspect\nwait 0.5");
    last->Rating = populator.FilteredItems.front()->Rating + 100;
    Play("go to state Barracks\nwait 0.5");
    EXPECT_EQ(shown(), before);
    // Through the page to the forge and back, it is the same visit.
    screen.CharacterClicked(last);
    Play("wait state Inspect\nwait 0.5\ngo to state Forge\nwait 0.5\ngo to state Inspect\nwait 0.5");
    Play("go to state Barracks\nwait 0.5");
    EXPECT_EQ(shown(), before) << "back through the forge";
    screen.BeginFilter();
    screen.EndFilter();
    EXPECT_EQ(shown(), before) << "a filter within the visit";

    Play("go to state Hub\nwait 0.5\ngo to state Barracks\nwait 0.5");
    EXPECT_EQ(shown().front(), last->Name) << "a new visit";
    // A hero's page left for the town ends the visit as well.
    const auto weakest = populator.FilteredItems.back();
    screen.CharacterClicked(weakest);
    Play("wait state Inspect\nwait 0.5");
    weakest->Rating = populator.FilteredItems.front()->Rating + 100;
    Play("go to state Hub\nwait 0.5\ngo to state Barracks\nwait 0.5");
    EXPECT_EQ(shown().front(), weakest->Name) << "by way of the town";
}

// The line over the cards says that they stand by power: each card, in both sizes, shows the power that puts it where
// it stands, so that a level-1 recruit of a better quality before a common hero of level 3 reads as what the line says.
TEST_F(BarracksScreen, EachCardShowsThePowerThatItsPlaceStandsBy) {
    using Korvex::Widgets::HeroThumbnail;
    auto& roster = *CoreManager::Get<Korvex::Characters::CharacterCollection>();
    const std::vector<int> powers{41, 77, 58};
    for (size_t i = 0; i < roster.CharacterList().size() && i < powers.size(); ++i)
        roster.CharacterList()[i]->Rating = powers[i];
    Play("go to state Barracks\nwait 0.5");
    constexpr const char* lists = "BarracksRoot/BarracksScreen/Body/Heroes/List/";
    for (const char* size : {"Large", "Small"}) {
        SCOPED_TRACE(size);
        if (std::string(size) == "Small") Play("tap BarracksRoot/BarracksScreen/Body/Heroes/GridToggle");
        Play("wait 0.5");
        std::vector<std::pair<float, int>> shown;
        for (auto* card :
             Engine::Scenes().FindObject(std::string(lists) + size)->GetComponentsInChildren<HeroThumbnail>()) {
            if (!card->Character || !card->Owner().ActiveInHierarchy()) continue;
            Engine::SceneObject* value = card->Owner().FindChild("Populated/Power/Value");
            ASSERT_TRUE(value && value->ActiveInHierarchy());
            const std::string power = value->GetComponent<Engine::Text>()->GetText();
            EXPECT_EQ(power, std::to_string(card->Character->Rating));
            shown.emplace_back(-card->Owner().Position().x, std::stoi(power));
        }
        ASSERT_EQ(shown.size(), 3u);
        std::ranges::sort(shown, std::greater<>());
        EXPECT_EQ((std::vector{shown[0].second, shown[1].second, shown[2].second}), (std::vector{77, 58, 41}))
            << "from the left, strongest first";
    }
}

// The player met this: a level bought for the third hero put that hero first, and the player, back on the list, tapped
// the first card for the hero who had stood there and bought a level for the wrong one. Back from a page, the card of
// the hero whose page it was is marked for a while at the place where it was tapped, and a finger on any place opens
// the hero who stood there before.
TEST_F(BarracksScreen, BackFromAHerosPageATapOnAPlaceOpensTheHeroWhoStoodThere) {
    using Korvex::Widgets::HeroThumbnail;
    Play("go to state Barracks\nwait 0.5");
    auto& populator = Find<Korvex::Widgets::HeroThumbnailPopulator>("BarracksRoot");
    ASSERT_EQ(populator.FilteredItems.size(), 3u);
    const std::vector before(populator.FilteredItems.begin(), populator.FilteredItems.end());
    const auto cardOf = [&](const auto& hero) -> HeroThumbnail& {
        for (auto* card : Engine::Scenes().FindObject("BarracksRoot")->GetComponentsInChildren<HeroThumbnail>())
            if (card->Character == hero && card->Owner().ActiveInHierarchy()) return *card;
        throw std::runtime_error("no card for " + hero->Name);
    };
    const auto marked = [&](const HeroThumbnail& card) {
        return card.Owner().FindChild("Populated/Returned")->ActiveSelf();
    };
    const auto tapCardOf = [&](const auto& hero) {
        const Engine::Vec2 face = Engine::RectTransform::Of(cardOf(hero).Owner()).ScreenRect().Center();
        const Engine::Vec2 size(Engine::App().ScreenSize());
        Play(fmt::format("tap at {} {}\nwait state Inspect within 2\nwait 0.5", face.x / size.x, face.y / size.y));
        const auto opened = Roster().PendingInspectCharacter;
        return opened ? opened->Name : "nobody";
    };
    for (const auto& hero : before) EXPECT_FALSE(marked(cardOf(hero))) << "before any page was opened";
    ASSERT_EQ(tapCardOf(before[2]), before[2]->Name);
    before[2]->Rating = before[0]->Rating + 100;
    Play("go to state Barracks\nwait 0.5");
    for (size_t place = 0; place < before.size(); ++place) {
        EXPECT_EQ(cardOf(before[place]).Index, static_cast<int>(place)) << before[place]->Name;
        EXPECT_EQ(marked(cardOf(before[place])), place == 2) << before[place]->Name;
    }
    // The card's mark comes before the red + and the chest, in drawing order, and never covers them.
    {
        std::vector<const Engine::SceneObject*> order;
        const auto walk = [&order](const auto& self, const Engine::SceneObject& object) -> void {
            order.push_back(&object);
            for (const auto& child : object.Children()) self(self, *child);
        };
        const Engine::SceneObject& card = cardOf(before[2]).Owner();
        walk(walk, card);
        const auto at = [&](const char* path) {
            return std::ranges::find(order, card.FindChild(path)) - order.begin();
        };
        EXPECT_LT(at("Populated/Returned"), at("Enhance"));
        EXPECT_LT(at("Populated/Returned"), at("Collect"));
    }
    EXPECT_EQ(tapCardOf(before[0]), before[0]->Name) << "the first place, tapped at once";
    Play("go to state Barracks\nwait 3.5");
    for (const auto& hero : before) EXPECT_FALSE(marked(cardOf(hero))) << hero->Name << ", after a while";
    EXPECT_EQ(tapCardOf(before[1]), before[1]->Name) << "the second place";
}

// With nothing changed between two visits, the cards come in one order: by power, and heroes of equal power by the
// order in which they joined; a relaunch reads the same order back.
TEST_F(BarracksScreen, TwoVisitsWithNothingChangedShowOneOrder) {
    const auto visit = [&] {
        Play("go to state Hub\ngo to state Barracks\nwait 0.5");
        std::vector<int> ids;
        for (const auto& hero : Find<Korvex::Widgets::HeroThumbnailPopulator>("BarracksRoot").FilteredItems)
            ids.push_back(hero->InitData->ID.Value());
        return ids;
    };
    const std::vector<int> first = visit();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(visit(), first);
    Play("relaunch\nwait state Hub within 30\nwait no object LoadingScreen within 30");
    EXPECT_EQ(visit(), first) << "after a relaunch";

    auto& roster = *CoreManager::Get<Korvex::Characters::CharacterCollection>();
    for (const auto& hero : roster.CharacterList()) hero->Rating = 50;
    EXPECT_EQ(visit(), (std::vector{0, 1, 2})) << "equal powers stand in the order the heroes joined";
    EXPECT_EQ(visit(), (std::vector{0, 1, 2}));
}

TEST_F(BarracksScreen, TheDailyRewardIsPaidOnceHoweverOftenItIsClaimed) {
    Play("go to state Barracks\nwait 0.5");
    auto& marker = Find<Korvex::Buildings::BuildingCollectNotification>("BarracksRoot");
    ASSERT_TRUE(marker.CollectObject->ActiveSelf());
    const int before = Held(Studio::Core::XPGameObjectType::TypeID);
    marker.Claim();
    marker.Claim();
    Play("wait 1");
    EXPECT_EQ(Held(Studio::Core::XPGameObjectType::TypeID), before + 100);
    // Said as every reward is, once: the pop-up that it shows closes, and no second one waits under it.
    Play(
        "wait object PopUpCanvas/Rewards within 3\nexpect text \"You received\"\ntap Rewards/Window/Buttons/Continue\n"
        "wait no object PopUpCanvas/Rewards within 3");
    EXPECT_FALSE(marker.CollectObject->ActiveSelf());
    const auto record = CoreManager::Get<Korvex::Buildings::BuildingCollection>()->GetBuildingData("Barracks");
    using Korvex::Buildings::BuildingCollectNotification;
    EXPECT_FALSE(BuildingCollectNotification::CanCollect(*record));

    // A claim a second before today's midnight leaves today's reward waiting; one at midnight takes it.
    const double midnight = Studio::Core::TimerManager::StartOfDay();
    record->LastDailyClaimTime.SetValue(midnight - 1);
    EXPECT_TRUE(BuildingCollectNotification::CanCollect(*record));
    record->LastDailyClaimTime.SetValue(midnight);
    EXPECT_FALSE(BuildingCollectNotification::CanCollect(*record));
    // Before the first act is won there are no daily rewards at all.
    record->LastDailyClaimTime.SetValue(0);
    CoreManager::DB()->Get<Korvex::Map::MapData>()->LoopIndex.SetValue(0);
    EXPECT_FALSE(BuildingCollectNotification::CanCollect(*record));
}

/// A caravan whose first recruiters' level is bought, and a player with neither the gold nor the iron for the second.
class CaravanUpgrades : public Testing::HubFixture {
protected:
    CaravanUpgrades() {
        SavePatch = R"({
            "CurrencyData": {"_SoftCurrency": {"Value": 70}, "_Iron": {"Value": 15}},
            "BuildingData": {"_Buildings": [{"State": {"Value": "Caravan"}, "Revealed": {"Value": true},
                "Upgrades": {"CaravanRecruitment": {"UpgradeIndex": {"Value": 1}}}}]}})";
    }
};

// A level that cannot be paid for looks so, on the plain plate as a short price does, and a tap on it says what is
// missing, in the banner with its refused sound, and buys nothing. Once the costs are there, the plate is the payable
// one.
TEST_F(CaravanUpgrades, AnUpgradeThatCannotBePaidLooksSoAndATapSaysWhy) {
    constexpr const char* panel = "CaravanRoot/CaravanScreen/Body/UpgradePanel/";
    Play(std::string("go to state Caravan\nwait 1\ntap ") + panel + "Small/Open\nwait 1");
    auto& confirm = Find<BuildingUpgradeConfirm>("CaravanRoot");
    ASSERT_EQ(confirm.UpgradeType, BuildingUpgradeType::CaravanRecruitment);
    const auto& look = *confirm.UpgradeButton->Owner().GetComponent<Studio::Shop::PriceLook>();
    const Engine::Image& plate = *confirm.UpgradeButton->Owner().GetComponent<Engine::Image>();
    EXPECT_EQ(plate.Sprite, look.Short);

    // It names the iron that is short and how much, and stands long enough to be read.
    Play(std::string("tap ") + panel +
         "Large/Confirm/Buy\nwait 0.3\nexpect text \"Not enough materials\"\nexpect text \"Still missing: 35 iron.\"\n"
         "wait 2.5\nexpect text \"Still missing: 35 iron.\"\nwait 1.5\nexpect no text \"Still missing: 35 iron.\"");
    const auto record = CoreManager::Get<Korvex::Buildings::BuildingCollection>()->GetBuildingData("Caravan");
    EXPECT_EQ(record->Upgrades.TryGetValue("CaravanRecruitment")->UpgradeIndex.Value(), 1);
    EXPECT_EQ(Held(Studio::Core::IronGameObjectType::TypeID), 15);

    auto currencies = CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    currencies->AddCurrency(Studio::Core::SoftCurrencyGameObjectType::TypeID, 2000);
    currencies->AddCurrency(Studio::Core::IronGameObjectType::TypeID, 50);
    confirm.Setup(BuildingUpgradeType::CaravanRecruitment);
    EXPECT_EQ(plate.Sprite, look.Payable);
}

/// A forge of the second act with its daily iron waiting, and a player whose iron falls short of the first smiths'
/// level by exactly that iron.
class ForgeDots : public Testing::HubFixture {
protected:
    ForgeDots() {
        SavePatch = std::string("{") + SecondActDayTaken + R"(,
            "CurrencyData": {"_SoftCurrency": {"Value": 3100}, "_Iron": {"Value": 20}},
            "BuildingData": {"_Buildings": [{"State": {"Value": "Forge"}, "Revealed": {"Value": true}}]}})";
    }
};

// The red ! of every list follows the key beneath it while the screen stays open: the iron of the daily reward, claimed
// on the forge's own screen, makes both smiths' levels affordable, in the small view and in the large one alike.
TEST_F(ForgeDots, AnUpgradeThatTheDailyRewardPaysForIsMarkedAtOnce) {
    Play("go to state Forge under Hub\nwait 1");
    auto& panel = Find<BuildingUpgradePanel>("ForgeRoot");
    const auto marked = [&] {
        std::vector<bool> dots;
        for (const auto& preview : panel.UpgradePreviews) dots.push_back(preview->Notification->ActiveSelf());
        for (const auto& row : panel.Upgrades) dots.push_back(row->Notification->ActiveSelf());
        return dots;
    };
    // Weapon and armour ask 500 gold and 30 iron, the furnace 600 gold.
    EXPECT_EQ(marked(), (std::vector{false, false, true, false, false, true}));

    auto& reward = Find<Korvex::Buildings::BuildingCollectNotification>("ForgeRoot");
    ASSERT_TRUE(reward.CollectObject->ActiveSelf());
    reward.Claim();
    Play("wait 1");
    ASSERT_EQ(Held(Studio::Core::IronGameObjectType::TypeID), 30);
    EXPECT_EQ(marked(), (std::vector{true, true, true, true, true, true}));

    // Spent elsewhere, the iron takes the marks with it.
    CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->RemoveCurrency(
        Studio::Core::IronGameObjectType::TypeID, 1);
    EXPECT_EQ(marked(), (std::vector{false, false, true, false, false, true}));
}

}  // namespace

namespace {

/// The forge's and the guild's screens, whose guide fills the room beside the upgrade panel.
class ForgeAndGuildScreens : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    ForgeAndGuildScreens() { Options.Application.Size = GetParam(); }

    /// The note of when the building opens; empty while it is hidden.
    static std::string Note(const std::string& screen) {
        Engine::SceneObject* note = Engine::Scenes().FindObject(screen + "/Body/Guide/Content/Note/Text");
        return note ? note->GetComponent<Engine::Text>()->GetText() : "";
    }
};

// Before the building serves the heroes, its screen says why: the act that opens it, or the tap in the town that sets
// it up; then the note goes. What the screen says fits its rows, which keep within the guide, clear of the panel.
TEST_P(ForgeAndGuildScreens, SayWhenTheBuildingOpensAndKeepTheirWordsInTheirRows) {
    struct Case {
        const char* Save;
        const char* State;
        const char* Screen;
        const char* Note;
        /// Where the save opens: the second act's calendar comes first.
        const char* Opens;
    };
    for (const Case& test :
         {Case{"known_town", "Forge", "ForgeScreen", "Forge: from act 2", "Hub"},
          Case{"known_town", "Guild", "GuildScreen", "Guild Hall: from act 3", "Hub"},
          Case{"second_act", "Forge", "ForgeScreen", "First open the Forge: tap it in the town.", "DailyLogin"}}) {
        SCOPED_TRACE(std::string(test.Save) + " " + test.State);
        Play(
            fmt::format("start from {}\nwait state {} within 60\nwait no object LoadingScreen within 30\n"
                        "go to state {} under Hub\nwait 2",
                        test.Save, test.Opens, test.State));
        const std::string screen = test.Screen;
        EXPECT_EQ(Note(screen), test.Note);

        const Engine::Rect guide = ScreenRectAt(screen + "/Body/Guide");
        EXPECT_FALSE(Testing::Overlap(guide, ScreenRectAt(screen + "/Body/UpgradePanel/Small")));
        for (const char* row : {"First", "Second", "Third"}) {
            const std::string path = screen + "/Body/Guide/Content/" + row;
            EXPECT_TRUE(Testing::Within(ScreenRectAt(path), guide)) << row << " leaves the guide";
            for (const char* label : {"/Words/Title", "/Words/Text"}) {
                const auto& text = *Engine::Scenes().FindObject(path + label)->GetComponent<Engine::Text>();
                EXPECT_FALSE(text.Layout().Overflows) << row << label << " runs out of its row";
                for (const Engine::Rect& glyphs :
                     Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(path + label), nullptr))
                    EXPECT_TRUE(Testing::Within(glyphs, ScreenRectAt(path))) << row << label << " leaves its row";
            }
        }
    }
    // Set up in the town, the forge serves the heroes and its screen says nothing of opening.
    CoreManager::Get<Korvex::Buildings::BuildingCollection>()->GetBuildingData("Forge")->Revealed.SetValue(true);
    Play("go to state Hub\nwait 1\ngo to state Forge under Hub\nwait 2");
    EXPECT_EQ(Note("ForgeScreen"), "");
}

// The key under the upgrades, of the marks on each and of the red !, is read whole, in every language, above the
// button into the upgrades and within the panel.
TEST_P(ForgeAndGuildScreens, TheKeyToTheUpgradesIsReadWholeAboveItsButton) {
    Play("start from town\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    auto* texts = CoreManager::Loc();
    for (const char* state : {"Forge", "Guild"}) {
        Play(fmt::format("go to state {} under Hub\nwait 2", state));
        const std::string panel = std::string(state) + "Screen/Body/UpgradePanel/Small";
        for (const auto language : {Studio::Presentation::Language::English, Studio::Presentation::Language::German,
                                    Studio::Presentation::Language::Spanish}) {
            SCOPED_TRACE(fmt::format("{} in language {}", state, static_cast<int>(language)));
            texts->SetLanguage(language);
            Step(2);
            ASSERT_EQ(Engine::Scenes()
                          .FindObject(panel + "/Previews")
                          ->GetComponentsInChildren<BuildingUpgradePreview>()
                          .size(),
                      3u)
                << "three upgrades are shown";
            const Engine::SceneObject& key = *Engine::Scenes().FindObject(panel + "/Previews/Key");
            EXPECT_FALSE(key.GetComponent<Engine::Text>()->Layout().Overflows) << "the key fits its box";
            for (const Engine::Rect& glyphs : Studio::Dialogue::TargetLabels(key, nullptr)) {
                EXPECT_FALSE(Testing::Overlap(glyphs, ScreenRectAt(panel + "/Open")))
                    << Testing::Show(glyphs) << " lies under the button "
                    << Testing::Show(ScreenRectAt(panel + "/Open"));
                EXPECT_TRUE(Testing::Within(glyphs, ScreenRectAt(panel)))
                    << Testing::Show(glyphs) << " leaves the panel";
            }
        }
        texts->SetLanguage(Studio::Presentation::Language::English);
        Play("go to state Hub\nwait 1");
    }
}

/// The barracks' top row, at the same sizes.
class BarracksTopRow : public ForgeAndGuildScreens {};

// The red button to the pyre says under it, in every language, that it only opens the choice: the line is read whole,
// on the screen, and clear of the button, the card toggle, the filters and the line over the cards.
TEST_P(BarracksTopRow, ThePyresButtonSaysThatItOnlyOpensTheChoice) {
    Play(
        "start from known_town\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
        "go to state Barracks under Hub\nwait 2");
    auto* texts = CoreManager::Loc();
    const std::string heroes = "BarracksScreen/Body/Heroes/";
    for (const auto language : {Studio::Presentation::Language::English, Studio::Presentation::Language::German,
                                Studio::Presentation::Language::Spanish}) {
        SCOPED_TRACE(static_cast<int>(language));
        texts->SetLanguage(language);
        Step(2);
        // The button's own words say that it goes to look: the pyre's name alone read as a blow that burns at once.
        const Engine::Text& label =
            *Engine::Scenes().FindObject(heroes + "Retire")->GetComponentInChildren<Engine::Text>();
        EXPECT_NE(label.PlainText(), texts->LocaliseWithoutColourOrSize("STATE_DISMISS").value_or(""))
            << "the button is named for the pyre alone";
        EXPECT_FALSE(label.Layout().Overflows) << "the button's label fits it";
        const Engine::SceneObject& note = *Engine::Scenes().FindObject(heroes + "RetireNote");
        ASSERT_TRUE(note.ActiveInHierarchy());
        EXPECT_FALSE(note.GetComponent<Engine::Text>()->Layout().Overflows) << "the line fits its box";
        for (const Engine::Rect& glyphs : Studio::Dialogue::TargetLabels(note, nullptr)) {
            EXPECT_TRUE(Testing::Within(glyphs, {{0, 0}, Engine::Vec2(GetParam())})) << Testing::Show(glyphs);
            for (const char* other : {"Retire", "GridToggle", "Filters/Alignments", "Filters/Roles", "Legend"}) {
                const Engine::Rect rect = ScreenRectAt(heroes + other);
                EXPECT_FALSE(Testing::Overlap(glyphs, rect))
                    << Testing::Show(glyphs) << " lies over " << other << " at " << Testing::Show(rect);
            }
        }
    }
    texts->SetLanguage(Studio::Presentation::Language::English);
}

// The count of heroes and the line under it that says how the cards stand keep clear of the card-size toggle beside
// them, in every language: the words, drawn at the size they were fitted to, touch neither its track nor its label.
TEST_P(BarracksTopRow, TheCountAndTheOrderLineKeepClearOfTheCardToggle) {
    const std::string heroes = "BarracksScreen/Body/Heroes/";
    // Boxes that come within a pixel of each other touch.
    const auto touch = [](const Engine::Rect& one, const Engine::Rect& other) {
        return Testing::Overlap({one.Min - Engine::Vec2(1), one.Size + Engine::Vec2(2)}, other);
    };
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(
            fmt::format("language {}\nstart from known_town\nwait state Hub within 60\n"
                        "wait no object LoadingScreen within 30\ngo to state Barracks under Hub\nwait 2",
                        language));
        // The knob stands out of the track, above and below it.
        std::vector<Engine::Rect> toggle{ScreenRectAt(heroes + "GridToggle/Track"),
                                         ScreenRectAt(heroes + "GridToggle/Track/Lit/Knob")};
        for (const Engine::Rect& glyphs :
             Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(heroes + "GridToggle/Label"), nullptr))
            toggle.push_back(glyphs);
        ASSERT_GT(toggle.size(), 2u) << "the toggle has no label";
        for (const char* line : {"Count", "Order"}) {
            const Engine::SceneObject& words = *Engine::Scenes().FindObject(heroes + line);
            EXPECT_FALSE(words.GetComponent<Engine::Text>()->Layout().Overflows) << line << " fits its box";
            const auto glyphs = Studio::Dialogue::TargetLabels(words, nullptr);
            ASSERT_FALSE(glyphs.empty()) << line << " shows nothing";
            for (const Engine::Rect& word : glyphs) {
                for (const Engine::Rect& part : toggle)
                    EXPECT_FALSE(touch(word, part))
                        << line << " " << Testing::Show(word) << " touches the toggle at " << Testing::Show(part);
            }
        }
    }
}

class PyreCards : public ForgeAndGuildScreens {};

// The padlock of a locked hero stands where it covers neither the face nor the name, the class or the numbers.
TEST_P(PyreCards, TheLockOfALockedHeroCoversNoFaceNameOrNumber) {
    const std::string list = "DismissRoot/DismissScreen/Body/Heroes/List/Large/Viewport/Content/Hero";
    Play("go to state Dismiss\nwait object " + list + "0\nwait 1");
    for (const char* id : {"0", "1", "2"}) {
        SCOPED_TRACE(id);
        const std::string card = list + id;
        const Engine::Rect lock = ScreenRectAt(card + "/Locked/Icon");
        // The face, as the portrait's framing keeps it in sight.
        const Engine::Rect portrait = ScreenRectAt(card + "/Populated/Portrait");
        const Engine::Rect face{portrait.Min + portrait.Size * Engine::Vec2(0.28f, 0.36f),
                                portrait.Size * Engine::Vec2(0.58f, 0.56f)};
        EXPECT_FALSE(Testing::Overlap(lock, face)) << Testing::Show(lock) << " over the face " << Testing::Show(face);
        for (const char* part : {"Name", "Class", "XPText", "LevelBadge", "Alignment"}) {
            const Engine::Rect rect = ScreenRectAt(card + "/Populated/" + part);
            EXPECT_FALSE(Testing::Overlap(lock, rect))
                << Testing::Show(lock) << " over " << part << " " << Testing::Show(rect);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PyreCards,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)));

INSTANTIATE_TEST_SUITE_P(Screens, BarracksTopRow,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720),
                                         Engine::Vec2i(2520, 1080)));

INSTANTIATE_TEST_SUITE_P(Screens, ForgeAndGuildScreens,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)));

/// The caravan's screen, whose panel has one upgrade where the others have three.
class CaravanPanel : public ForgeAndGuildScreens {};

// What the caravan brings fills the room that two more upgrades would take: read whole in every language, below the
// key and above the button into the upgrades.
TEST_P(CaravanPanel, SaysWhatTheCaravanBringsBetweenTheKeyAndTheButton) {
    Play(
        "start from caravan_open\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
        "go to state Caravan under Hub\nwait 2");
    const std::string panel = "CaravanScreen/Body/UpgradePanel/Small";
    auto* texts = CoreManager::Loc();
    for (const auto language : {Studio::Presentation::Language::English, Studio::Presentation::Language::German,
                                Studio::Presentation::Language::Spanish}) {
        SCOPED_TRACE(fmt::format("language {}", static_cast<int>(language)));
        texts->SetLanguage(language);
        Step(2);
        const Engine::Rect gives = ScreenRectAt(panel + "/Previews/Gives");
        EXPECT_TRUE(Testing::Within(gives, ScreenRectAt(panel))) << "it leaves the panel";
        EXPECT_FALSE(Testing::Overlap(gives, ScreenRectAt(panel + "/Open"))) << "it lies under the button";
        for (const Engine::Rect& glyphs :
             Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(panel + "/Previews/Key"), nullptr))
            EXPECT_FALSE(Testing::Overlap(glyphs, gives)) << "it covers the key";
        for (const char* row : {"Title", "Daily/Text", "Legends/Text"}) {
            const std::string path = panel + "/Previews/Gives/" + row;
            const Engine::SceneObject& label = *Engine::Scenes().FindObject(path);
            EXPECT_FALSE(label.GetComponent<Engine::Text>()->Layout().Overflows) << row << " runs out of its box";
            for (const Engine::Rect& glyphs : Studio::Dialogue::TargetLabels(label, nullptr))
                EXPECT_TRUE(Testing::Within(glyphs, gives)) << row << " leaves the block";
        }
    }
    texts->SetLanguage(Studio::Presentation::Language::English);
}

INSTANTIATE_TEST_SUITE_P(Screens, CaravanPanel,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)));

}  // namespace

namespace {

class BuildingGuides : public Testing::HubFixture {};

/// The whole numbers written in a text, in their order.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    for (size_t at = 0; at < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        numbers.push_back(std::stoi(text.substr(at, end - at)));
        at = end;
    }
    return numbers;
}

// The forge's and the guild's guides write out what their tiers cost, in every language: the numbers are the tiers'
// own, in order, and the second craft of each costs the same as the first, as its words say.
TEST_F(BuildingGuides, ThePricesTheyWriteAreTheTiersOwn) {
    ReachHub();
    const auto forge = Engine::Assets().Get<Korvex::Buildings::ForgeConfig>("Buildings/ForgeTiers");
    const auto guild = Engine::Assets().Get<Korvex::Buildings::GuildConfig>("Buildings/GuildTiers");
    ASSERT_TRUE(forge && guild);
    std::vector<int> forgeCosts, armourCosts, guildCosts, perkCosts;
    for (const auto& tier : forge->WeaponUpgrades)
        for (const auto& cost : tier.Costs) forgeCosts.push_back(cost.Quantity);
    for (const auto& tier : forge->ArmourUpgrades)
        for (const auto& cost : tier.Costs) armourCosts.push_back(cost.Quantity);
    for (const auto& tier : guild->AbilityUpgrades) guildCosts.push_back(tier.SCCost);
    for (const auto& tier : guild->PerkUpgrades) perkCosts.push_back(tier.SCCost);
    EXPECT_EQ(armourCosts, forgeCosts) << "the armour's words say it costs what the weapon costs";
    EXPECT_EQ(perkCosts, guildCosts) << "the perk's words say it costs what the ability costs";

    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    for (const auto language : {Studio::Presentation::Language::English, Studio::Presentation::Language::German,
                                Studio::Presentation::Language::Spanish}) {
        SCOPED_TRACE(Engine::EnumName(language));
        texts->SetLanguage(language);
        EXPECT_EQ(Numbers(texts->LocaliseWithoutColourOrSize("FORGE_GUIDE_WEAPON").value_or("")), forgeCosts);
        EXPECT_EQ(Numbers(texts->LocaliseWithoutColourOrSize("GUILD_GUIDE_ABILITY").value_or("")), guildCosts);
    }
    texts->SetLanguage(Studio::Presentation::Language::English);
}

}  // namespace
