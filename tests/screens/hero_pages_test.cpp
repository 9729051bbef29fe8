// The hero pages in the running game: the level-up purchase, the lore book, the inventory's summon panel and the
// new-hero reveal, each from a save made for it.
#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/player_data.h"
#include "dialogue/window_frames.h"
#include "economy/popups/pop_up_handler.h"
#include "engine/animation/animator.h"
#include "engine/base/rectangles.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/xp_config.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "screens/heroes/inspect_content.h"
#include "screens/heroes/inventory_popup.h"
#include "screens/heroes/level_bar.h"
#include "screens/heroes/lore_content.h"
#include "screens/heroes/new_hero_content.h"
#include "state/state_manager.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_controller.h"

namespace Korvex::HeroScreens {
namespace {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;
namespace State = Korvex::StateManagement::State;
namespace Kinds = Studio::Core;

Characters::CharacterCollection& Roster() {
    return *CoreManager::Get<Characters::CharacterCollection>();
}

int Held(int type, int hashID = 0) {
    return CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->GetCurrency(type, hashID);
}

std::string TextOf(const Engine::Ref<Engine::Text>& label) {
    return label ? label->GetText() : "";
}

constexpr const char* DayTaken =
    R"("DailyLoginData": {"_ID": {"Value": "Vigil"}, "_NextClaimIndex": {"Value": 1}, "_LastClaimedTime": {"Value": 1e12}})";

/// A save whose roster holds a common mercenary at level 3, with `more` among the fields of its record, and then the
/// records in `others`.
std::string MercenarySave(const std::string& more, const std::string& others = "") {
    return std::string(R"({"MapData": {"LoopIndex": {"Value": 1}}, )") + DayTaken + R"(,
        "CharacterData": {"_Characters": [{"ID": {"Value": 0}, "Class": {"Value": "Class_Mercenary"},
            "Ability": {"Value": "Ability_Cleave"}, "Perk": {"Value": "Perk_Bloodlust"}, "Quality": {"Value": 0},
            "Level": {"Value": 3}, )" +
           more + R"( "Name": {"Value": "NAME_CLASS_MERCENARY_1"}})" + (others.empty() ? "" : ", " + others) + "]}}";
}

/// A Mercenary at level 3 with 50 XP, and 100 experience items.
class LevelUp : public Testing::HubFixture {
protected:
    LevelUp() {
        SavePatch = std::string(R"({"MapData": {"LoopIndex": {"Value": 1}}, )") + DayTaken + R"(,
            "CurrencyData": {"_XP": {"Value": 100}},
            "CharacterData": {"_Characters": [{"ID": {"Value": 0}, "Class": {"Value": "Class_Mercenary"},
                "Ability": {"Value": "Ability_Cleave"}, "Perk": {"Value": "Perk_Bloodlust"}, "Quality": {"Value": 0},
                "Level": {"Value": 3}, "XP": {"Value": 50}, "Name": {"Value": "NAME_CLASS_MERCENARY_1"}}]}})";
    }

    InspectContent& Open() {
        Roster().PendingInspectCharacter = Roster().GetCharacterInstanceData(0);
        Play("go to state Inspect\nwait 0.5");
        return Find<InspectContent>("InspectRoot");
    }
};

// The page's ways to the forge and the guild follow the town: a building still closed there is not offered here.
TEST_F(LevelUp, TheWayToABuildingShowsOnlyWhileTheTownHasItOpen) {
    InspectContent& closed = Open();
    ASSERT_TRUE(closed.ForgeButton && closed.GuildButton);
    EXPECT_FALSE(closed.ForgeButton->ActiveSelf());
    EXPECT_FALSE(closed.GuildButton->ActiveSelf());
    CoreManager::Require<Buildings::BuildingCollection>().GetBuildingData("Forge")->Revealed.SetValue(true);
    Play("go to state Hub\nwait 0.5");
    InspectContent& open = Open();
    EXPECT_TRUE(open.ForgeButton->ActiveSelf());
    EXPECT_FALSE(open.GuildButton->ActiveSelf());
}

TEST_F(LevelUp, TheCostIsTheRestOfTheLevelInWholeItems) {
    InspectContent& screen = Open();
    auto quality = std::make_shared<Characters::CharacterQualityData>(*screen.QualityData);
    quality->XPRequiredByLevel.assign(10, 1000);
    screen.QualityData = quality;
    screen.XPConfig = std::make_shared<Combat::XPConfig>();
    struct Case {
        int XP;
        float PerItem;
        int Cost;
    };
    for (const Case& test : {Case{950, 100, 1}, Case{0, 300, 4}, Case{1000, 100, 0}, Case{999, 0.5f, 2}}) {
        screen.Character->InitData->XP.SetValue(test.XP);
        screen.XPConfig->XPPerXPObject = test.PerItem;
        EXPECT_EQ(screen.CurrentLevelUpCost(), test.Cost) << test.XP << " XP at " << test.PerItem << " each";
    }
}

// Under the level-up button, which buys at one tap, the page names the hero whom it raises and the level, says how
// much of the level one token pays, as the rule that prices it has it, and, before the player pays, what the tokens pay
// beyond the level: a bought level starts at 0 and keeps none of it.
TEST_F(LevelUp, TheNoteUnderLevelUpSaysWhomItRaisesWhatOneTokenPaysAndWhatIsLost) {
    InspectContent& screen = Open();
    ASSERT_TRUE(screen.LevelUpNote);
    ASSERT_EQ(screen.Character->Level, 3);
    const int needed = screen.QualityData->XPRequiredByLevel.at(3);
    screen.XPConfig = std::make_shared<Combat::XPConfig>(*screen.XPConfig);
    struct Case {
        int XP;
        float PerItem;
        const char* Language;
        const char* Note;
    };
    for (const Case& test :
         {Case{needed - 100, 10, "English", "Each token gives {} 10 XP for level 4"},
          Case{needed - 98, 10, "English", "Each token gives {} 10 XP for level 4; the excess (2 XP) is lost"},
          Case{needed - 98, 10, "Spanish", "Cada ficha da a {} 10 EXP para el nivel 4; el exceso (2 EXP) se pierde"},
          Case{needed - 5, 2.5f, "German", "Jede Marke gibt {} 2,5 EP für Stufe 4"},
          Case{needed - 4, 2.5f, "German", "Jede Marke gibt {} 2,5 EP für Stufe 4; der Überschuss (1 EP) verfällt"},
          Case{needed, 10, "English", "Each token gives {} 10 XP for level 4"}}) {
        SCOPED_TRACE(test.XP);
        screen.Character->InitData->XP.SetValue(test.XP);
        screen.XPConfig->XPPerXPObject = test.PerItem;
        Play(std::string("language ") + test.Language);
        screen.RefreshLevelUp();
        EXPECT_EQ(screen.LevelUpNote->GetText(), fmt::format(fmt::runtime(test.Note), screen.Character->Name));
    }
}

TEST_F(LevelUp, QuickTapsEachPayTheirOwnLevelAndStopAtTheCap) {
    InspectContent& screen = Open();
    // 95 XP short of 145 at 10 a piece: 10 items; then 170 and 200 from nothing: 17 and 20.
    ASSERT_EQ(screen.CurrentLevelUpCost(), 10);
    screen.LevelUp();
    screen.LevelUp();
    Play("wait 1");
    EXPECT_FALSE(screen.LevelUpRunning());
    EXPECT_EQ(Roster().GetCharacterInstanceData(0)->Level, 5);
    EXPECT_EQ(Held(Kinds::XPGameObjectType::TypeID), 73);
    EXPECT_EQ(Roster().GetCharacterInstanceData(0)->InitData->XP.Value(), 0);

    // One level below the cap, a burst of taps buys that one level, whatever the balance would pay for.
    Roster().GetCharacterInstanceData(0)->InitData->Level.SetValue(screen.LevelCap() - 1);
    Roster().GetCharacterInstanceData(0)->Level = screen.LevelCap() - 1;
    CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->XP_.SetValue(5000);
    const int cost = screen.CurrentLevelUpCost();
    for (int tap = 0; tap < 3; ++tap) screen.LevelUp();
    Play("wait 1");
    EXPECT_EQ(Roster().GetCharacterInstanceData(0)->Level, screen.LevelCap());
    EXPECT_EQ(Held(Kinds::XPGameObjectType::TypeID), 5000 - cost);
    EXPECT_FALSE(screen.LevelUpButton->Owner().ActiveSelf());
}

/// The same Mercenary at level 6, whose seventh level adds no dexterity.
class LevelUpToSeven : public LevelUp {
protected:
    LevelUpToSeven() {
        const std::string level = R"("Level": {"Value": 3})";
        SavePatch.replace(SavePatch.find(level), level.size(), R"("Level": {"Value": 6})");
    }
};

// A bought level is hailed on the page: the ribbon over the level's bar, and each gain rising over its stat, held long
// enough for a look that comes late, also when the page was left and opened again, which disables the groups that
// raise the gains.
TEST_F(LevelUpToSeven, ABoughtLevelIsHailedAndItsGainsRiseEvenOnAPageOpenedAgain) {
    Open();
    Play("go to state Hub\nwait 0.5");
    InspectContent& screen = Open();
    using Hero = Characters::CharacterInstanceData;
    const std::vector<std::pair<const char*, int Hero::*>> stats = {{"Rating", &Hero::Rating},
                                                                    {"Health", &Hero::Health},
                                                                    {"Strength", &Hero::Strength},
                                                                    {"Defence", &Hero::Defence},
                                                                    {"Dexterity", &Hero::Dexterity}};
    std::vector<int> before;
    for (const auto& [name, stat] : stats) before.push_back((*screen.Character).*stat);
    screen.LevelUp();
    const auto rises = [](const char* stat) {
        std::vector<std::string> shown;
        const auto* group =
            Engine::Scenes().FindObject(std::string("InspectRoot/InspectScreen/Body/Sheet/Rises/") + stat);
        for (const auto* text : group->GetComponentsInChildren<Engine::Text>())
            if (text->IsActiveAndEnabled() && text->Color.a > 0.5f) shown.push_back(text->GetText());
        return shown;
    };
    auto* celebration = Engine::Scenes().FindObject("InspectRoot/InspectScreen/Body/Sheet/Progress/Celebration");
    auto* ribbon = celebration ? celebration->FindChild("Ribbon") : nullptr;
    ASSERT_NE(ribbon, nullptr);
    Play("wait 0.5");
    EXPECT_EQ(screen.Character->Level, 7);
    EXPECT_TRUE(ribbon->ActiveInHierarchy());
    // Each stat that grew shows its gain; one that this level leaves as it was shows nothing, not a "+0".
    int unchanged = 0;
    for (size_t i = 0; i < stats.size(); ++i) {
        const int gain = (*screen.Character).*stats[i].second - before[i];
        unchanged += gain == 0;
        EXPECT_EQ(rises(stats[i].first), gain > 0 ? std::vector{fmt::format("+{}", gain)} : std::vector<std::string>())
            << stats[i].first;
    }
    EXPECT_GT(unchanged, 0) << "the mercenary's seventh level leaves some stat as it was";
    // A glance that comes seconds after the tap still catches the ribbon and the gains.
    Play("wait 2.3");
    EXPECT_TRUE(ribbon->ActiveInHierarchy());
    EXPECT_EQ(rises("Rating").size(), 1u);
    // The ribbon makes way for the bar again, and the gains are gone.
    Play("wait 2");
    EXPECT_FALSE(ribbon->ActiveInHierarchy());
    EXPECT_TRUE(rises("Rating").empty());
}

/// The same Mercenary beside a second one, of level 2, and the items for several levels.
class LevelUpAndNextHero : public LevelUpToSeven {
protected:
    LevelUpAndNextHero() {
        const std::string items = R"("_XP": {"Value": 100})";
        SavePatch.replace(SavePatch.find(items), items.size(), R"("_XP": {"Value": 2000})");
        SavePatch.replace(SavePatch.rfind("}]}}"), 4, R"(}, {"ID": {"Value": 1}, "Class": {"Value": "Class_Mercenary"},
                "Ability": {"Value": "Ability_Cleave"}, "Perk": {"Value": "Perk_Bloodlust"}, "Quality": {"Value": 0},
                "Level": {"Value": 2}, "XP": {"Value": 0}, "Name": {"Value": "NAME_CLASS_MERCENARY_2"}}]}})");
    }

    InspectContent& OpenHero(int id) {
        Roster().PendingInspectCharacter = Roster().GetCharacterInstanceData(id);
        Play("go to state Inspect\nframes 2");
        return Find<InspectContent>("InspectRoot");
    }

    /// Every gain or ribbon that the page shows now.
    static std::vector<std::string> Celebrated() {
        std::vector<std::string> shown;
        for (const char* path : {"InspectRoot/InspectScreen/Body/Sheet/Rises",
                                 "InspectRoot/InspectScreen/Body/Sheet/Progress/LevelBadge/Rise",
                                 "InspectRoot/InspectScreen/Body/Sheet/Progress/Celebration"}) {
            const auto* root = Engine::Scenes().FindObject(path);
            if (!root) continue;
            for (const auto* text : root->GetComponentsInChildren<Engine::Text>())
                if (text->IsActiveAndEnabled() && text->Color.a > 0.05f && !text->GetText().empty())
                    shown.push_back(text->GetText());
        }
        return shown;
    }
};

// A level's gains belong to the hero who bought it: gone on to the next hero's page at once, before the gains are
// reckoned, or while they rise, the player sees none of them there, then or later.
TEST_F(LevelUpAndNextHero, ALevelsGainsNeverRiseOnTheNextHerosPage) {
    for (const char* leaveAfter : {"frames 1", "wait 1"}) {
        SCOPED_TRACE(leaveAfter);
        InspectContent& first = OpenHero(0);
        Play("wait 0.5");
        const int level = first.Character->Level;
        first.LevelUp();
        Play(leaveAfter);
        Play("go to state Hub\nframes 2");
        InspectContent& next = OpenHero(1);
        ASSERT_EQ(next.Character, Roster().GetCharacterInstanceData(1));
        for (int frame = 0; frame < 240; ++frame) {
            ASSERT_EQ(Celebrated(), std::vector<std::string>()) << "at frame " << frame << " on the next hero's page";
            Play("frames 1");
        }
        EXPECT_EQ(Roster().GetCharacterInstanceData(0)->Level, level + 1);
        EXPECT_EQ(Roster().GetCharacterInstanceData(1)->Level, 2);
        Play("go to state Hub\nframes 2");
    }
    // The buyer's own page still hails a level bought on it.
    InspectContent& first = OpenHero(0);
    Play("wait 0.5");
    first.LevelUp();
    Play("wait 0.6");
    EXPECT_FALSE(Celebrated().empty());
}

// A run of level-ups shows what all of its tokens bought: each gain over a stat, and the level's own, counts from the
// level that the page opened on, as one figure in place of the last one; a page opened again counts afresh.
TEST_F(LevelUpAndNextHero, ARunOfLevelUpsShowsItsWholeGainAsOneFigure) {
    using Hero = Characters::CharacterInstanceData;
    const auto rises = [](const std::string& path) {
        std::vector<std::string> shown;
        for (const auto* text : Engine::Scenes()
                                    .FindObject("InspectRoot/InspectScreen/Body/Sheet/" + path)
                                    ->GetComponentsInChildren<Engine::Text>())
            if (text->IsActiveAndEnabled() && text->Color.a > 0.05f && !text->GetText().empty())
                shown.push_back(text->GetText());
        return shown;
    };
    InspectContent& screen = OpenHero(0);
    Play("wait 0.5");
    const Hero opened = *screen.Character;
    ASSERT_LE(opened.Level + 3, screen.LevelCap());
    for (int tap = 0; tap < 3; ++tap) {
        screen.LevelUp();
        Play("wait 0.6");
    }
    ASSERT_EQ(screen.Character->Level, opened.Level + 3);
    EXPECT_EQ(rises("Progress/LevelBadge/Rise"), std::vector<std::string>{"+3"});
    for (const auto& [name, stat] : {std::pair{"Rating", &Hero::Rating}, std::pair{"Health", &Hero::Health},
                                     std::pair{"Strength", &Hero::Strength}}) {
        const int gain = (*screen.Character).*stat - opened.*stat;
        ASSERT_GT(gain, 0) << name;
        EXPECT_EQ(rises(std::string("Rises/") + name), std::vector{fmt::format("+{}", gain)}) << name;
    }
    Play("go to state Hub\nframes 2");
    InspectContent& again = OpenHero(0);
    Play("wait 0.5");
    const int rating = again.Character->Rating;
    again.LevelUp();
    Play("wait 0.6");
    EXPECT_EQ(rises("Progress/LevelBadge/Rise"), std::vector<std::string>{"+1"});
    EXPECT_EQ(rises("Rises/Rating"), std::vector{fmt::format("+{}", again.Character->Rating - rating)});
}

TEST_F(LevelUp, AtTheCapOnlyTheAscendHintShows) {
    InspectContent& screen = Open();
    screen.Character->Level = screen.LevelCap();
    screen.RefreshLevelUp();
    EXPECT_FALSE(screen.LevelUpButton->Owner().ActiveSelf());
    EXPECT_TRUE(screen.AscendButtonText->ActiveSelf());
    EXPECT_FALSE(screen.LevelUpNotification->ActiveSelf());
    // Past the end of the experience table the bar reads empty instead of reading beyond it.
    screen.Character->Level = static_cast<int>(screen.QualityData->XPRequiredByLevel.size());
    screen.RefreshLevelInfo();
    EXPECT_EQ(screen.CurrentLevelUpCost(), 0);
}

/// The mercenary of `LevelUp`, and a legendary one: legendary is the top quality of every class.
class TopQuality : public LevelUp {
protected:
    TopQuality() {
        SavePatch = MercenarySave("", R"({"ID": {"Value": 1}, "Class": {"Value": "Class_Mercenary"},
            "Ability": {"Value": "Ability_Cleave"}, "Perk": {"Value": "Perk_Bloodlust"}, "Quality": {"Value": 4},
            "Level": {"Value": 3}, "Name": {"Value": "NAME_CLASS_MERCENARY_2"}})");
    }
};

// A hero at the top quality has no ascend button, and the page says why where the button would stand; at its level
// cap the hint under the bar offers no ascension. A hero below it keeps the button and its hint.
TEST_F(TopQuality, ThePageSaysWhyThereIsNoAscension) {
    const auto hint = [](const InspectContent& screen) {
        return screen.AscendButtonText->GetComponent<Studio::Presentation::TextLocaliser>()->LocID.value_or("");
    };
    InspectContent& common = Open();
    EXPECT_TRUE(common.AscendButton->ActiveSelf());
    EXPECT_FALSE(common.TopQuality->ActiveSelf());
    EXPECT_EQ(hint(common), "INSPECT_ASCEND_HINT");

    Roster().PendingInspectCharacter = Roster().GetCharacterInstanceData(1);
    Play("go to state Barracks\nwait 0.5\ngo to state Inspect\nwait 1");
    InspectContent& legendary = Find<InspectContent>("InspectRoot");
    ASSERT_EQ(legendary.Character->Quality, legendary.Character->ClassData->MaximumQuality);
    EXPECT_FALSE(legendary.AscendButton->ActiveSelf());
    ASSERT_TRUE(legendary.TopQuality->ActiveInHierarchy());
    EXPECT_EQ(hint(legendary), "INSPECT_TOP_QUALITY_HINT");
    Play("expect text \"Top quality\"");
    // Beside the level-up button, apart from it, on the screen.
    const Engine::Rect note = Engine::RectTransform::Of(*legendary.TopQuality).ScreenRect();
    const Engine::Rect button = Engine::RectTransform::Of(legendary.LevelUpButton->Owner()).ScreenRect();
    EXPECT_GE(note.Min.x, button.Max().x) << "the note lies over the level-up button";
    EXPECT_LE(note.Max().x, static_cast<float>(Engine::App().ScreenSize().x));
    legendary.Character->Level = legendary.LevelCap();
    legendary.RefreshLevelUp();
    EXPECT_TRUE(legendary.AscendButtonText->ActiveSelf());
    Play("wait 0.2\nexpect text \"there is no higher quality to ascend to\"");
}

// With no soulstones and a few hero ashes, the costs show short and a tap on the pop-up's button says why, in the
// banner with its refused sound, and how much of each is still needed, for long enough to read both amounts; the hero
// stays as it was.
TEST_F(LevelUp, AnAscensionThatCannotBePaidSaysWhatIsShortAndChangesNothing) {
    const InspectContent& screen = Open();
    const auto cost = screen.QualityData->GetAscensionCost(Korvex::Quality::TwoStar);
    ASSERT_GT(cost.HeroAshes, 1);
    CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->AddCurrency(
        Studio::Core::HeroAshesGameObjectType::TypeID, cost.HeroAshes - 1);
    Play(
        "tap InspectRoot/InspectScreen/Body/Sheet/Progress/LevelUpRow/Ascend\nwait 0.8\n"
        "tap InspectRoot/InspectScreen/AscendPopup/Window/Buttons/Confirm\nwait 0.3\n"
        "expect text \"Not enough to ascend\"\n" +
        fmt::format("expect text \"Still needed: hero ashes 1, soulstones {}.\"\n", cost.SoulStones) +
        "wait 2.5\nexpect text \"Not enough to ascend\"\nexpect object InspectRoot/InspectScreen/AscendPopup");
    EXPECT_EQ(static_cast<int>(Roster().GetCharacterInstanceData(0)->Quality), 0);
    // The banner stands clear of the pop-up's title and of the costs that it names.
    const Engine::Rect banner = ScreenRectAt("Banner/Group/Root");
    for (const char* part : {"Window/Banner", "Window/Buttons/Costs"}) {
        const Engine::Rect covered = ScreenRectAt(std::string("InspectRoot/InspectScreen/AscendPopup/") + part);
        EXPECT_FALSE(Engine::Overlap(banner, covered, 0.0f)) << "the banner lies over " << part;
    }

    // The page's way in and the pop-up's button stand on the plain plate while it cannot be paid, as a level-up that
    // cannot be paid does, and on the inviting one once it can.
    const auto plain = Engine::Assets().Get<Engine::Sprite>("Ui/Art/Button");
    const auto inviting = Engine::Assets().Get<Engine::Sprite>("Ui/Art/PrimaryButton");
    const auto plates = [&] {
        std::vector<std::string> names;
        for (const char* button : {"Body/Sheet/Progress/LevelUpRow/Ascend", "AscendPopup/Window/Buttons/Confirm"}) {
            auto* object = Engine::Scenes().FindObject(std::string("InspectRoot/InspectScreen/") + button);
            const auto* image = object ? object->GetComponent<Engine::Image>() : nullptr;
            const auto sprite = image ? image->Sprite : nullptr;
            names.emplace_back(sprite == plain ? "plain" : sprite == inviting ? "inviting" : "other");
        }
        return names;
    };
    EXPECT_EQ(plates(), (std::vector<std::string>{"plain", "plain"}));
    const auto currency = CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    currency->AddCurrency(Studio::Core::SoulStoneGameObjectType::TypeID, cost.SoulStones);
    currency->AddCurrency(Studio::Core::HeroAshesGameObjectType::TypeID, 1);
    Find<InspectContent>("InspectRoot").DoPopulate(false);
    Play("tap InspectRoot/InspectScreen/Body/Sheet/Progress/LevelUpRow/Ascend\nwait 0.8");
    EXPECT_EQ(plates(), (std::vector<std::string>{"inviting", "inviting"}));
}

// The ascension's costs stand in the order of the currency bar's counters above them, which show the same two.
TEST_F(LevelUp, TheAscensionsCostsStandInTheCurrencyBarsOrder) {
    Open();
    Play("tap InspectRoot/InspectScreen/Body/Sheet/Progress/LevelUpRow/Ascend\nwait 0.8");
    const auto left = [](const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        EXPECT_TRUE(object && object->ActiveInHierarchy()) << path << " does not show";
        return object ? Engine::RectTransform::Of(*object).ScreenRect().Min.x : 0.0f;
    };
    const std::string costs = "InspectRoot/InspectScreen/AscendPopup/Window/Buttons/Costs/";
    EXPECT_LT(left("CurrencyBar/Counters/Ashes"), left("CurrencyBar/Counters/Soulstones"));
    EXPECT_LT(left(costs + "HeroAshes"), left(costs + "SoulStones"));
}

// A page opened from the team's card, whose plus sent the player there: what earned the plus has its control on the
// page with a plus of its own, and with nothing to gain the page shows no plus at all.
TEST_F(LevelUp, APageOpenedFromTheTeamOffersWhatItsPlusStandsFor) {
    const auto currency = CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    const auto& factory = CoreManager::Require<Characters::CharacterFactory>();
    const auto cost = Open().QualityData->GetAscensionCost(Korvex::Quality::TwoStar);
    const auto setAmount = [&](int type, int amount) {
        currency->RemoveCurrency(type, currency->GetCurrency(type));
        currency->AddCurrency(type, amount);
    };
    const std::vector<std::string> badges{
        "Body/Sheet/Progress/LevelUpRow/LevelUp/Badge", "Body/Sheet/Progress/LevelUpRow/Ascend/Badge",
        "Body/Sheet/Items/Weapon/Slot/Upgrade",         "Body/Sheet/Items/Armour/Slot/Upgrade",
        "Body/Sheet/Items/Ability/Slot/Upgrade",        "Body/Sheet/Items/Perk/Slot/Upgrade"};
    struct Case {
        const char* Reason;
        int XPItems;
        bool Materials;
        std::vector<std::string> Shown;
    };
    for (const Case& test : {Case{"a level to buy", 100, false, {badges[0]}},
                             Case{"an ascension", 0, true, {badges[1]}}, Case{"nothing", 0, false, {}}}) {
        SCOPED_TRACE(test.Reason);
        setAmount(Studio::Core::XPGameObjectType::TypeID, test.XPItems);
        setAmount(Studio::Core::SoulStoneGameObjectType::TypeID, test.Materials ? cost.SoulStones : 0);
        setAmount(Studio::Core::HeroAshesGameObjectType::TypeID, test.Materials ? cost.HeroAshes : 0);
        Play("go to state Hub\nwait 0.5");
        Roster().PendingInspectCharacter = Roster().GetCharacterInstanceData(0);
        Roster().PendingInspectType = Characters::InspectType::Lite;
        Play("go to state Inspect\nwait 0.5");
        EXPECT_EQ(factory.NotifyHeroEnhance(*Roster().GetCharacterInstanceData(0)), !test.Shown.empty());
        std::vector<std::string> shown;
        for (const std::string& badge : badges) {
            const auto* object = Engine::Scenes().FindObject("InspectRoot/InspectScreen/" + badge);
            if (object && object->ActiveInHierarchy()) shown.push_back(badge);
        }
        EXPECT_EQ(shown, test.Shown);
        // The lock and the ways out to other buildings stay off a page opened from the team.
        const InspectContent& page = Find<InspectContent>("InspectRoot");
        ASSERT_TRUE(page.LockToggle && page.ForgeButton && page.GuildButton);
        EXPECT_FALSE(page.LockToggle->Owner().ActiveSelf());
        EXPECT_FALSE(page.ForgeButton->ActiveSelf());
        EXPECT_FALSE(page.GuildButton->ActiveSelf());
    }
}

/// The same mercenary, born gifted in strength.
class GiftedHero : public LevelUp {
protected:
    GiftedHero() { SavePatch = MercenarySave(R"("StrengthBoost": {"Value": 1},)"); }
};

// The green arrow of a gifted stat says what it means when its tile is tapped; a stat without the gift shows no arrow
// and its tile takes no tap for it.
TEST_F(GiftedHero, TheArrowOfAGiftedStatSaysWhatItMeans) {
    Open();
    const std::string stats = "InspectRoot/InspectScreen/Body/Sheet/Stats/";
    Play("expect no object " + stats + "Defence/Boost\nexpect no object " + stats + "Dexterity/Boost\ntap " + stats +
         "Strength/Boost\nwait 0.5\nexpect text \"Green arrow: a gifted stat. This hero has more of it than is usual "
         "for the class.\"");
}

// On the new hero's page the green number says, under the stats, what it is more than, in every language and whole
// between the stats and the items; a hero with no gift shows no such line.
TEST_F(GiftedHero, TheNewHerosPageSaysWhatAGiftedStatIsMoreThan) {
    auto& reveal = *StateManager::Instance()->GetContentComponent<State::NewHero, NewHeroContent>();
    const auto open = [&] {
        reveal.Heroes = {Roster().GetCharacterInstanceData(0)};
        reveal.PendingStateTransition = Studio::StateManagement::StateOf<State::Hub>();
        Play("go to state NewHero\nwait 2");
    };
    const auto boxOf = [](const char* path) {
        return Engine::RectTransform::Of(
                   *Engine::Scenes().FindObject(std::string("NewHeroRoot/NewHeroScreen/Card/") + path))
            .ScreenRect();
    };
    using Studio::Presentation::Language;
    for (const auto& [language, word] :
         {std::pair{Language::English, "class"}, {Language::German, "Klasse"}, {Language::Spanish, "clase"}}) {
        CoreManager::Loc()->SetLanguage(language);
        open();
        ASSERT_TRUE(reveal.GiftedNote);
        ASSERT_TRUE(reveal.GiftedNote->ActiveInHierarchy());
        // Its words are put in the language as the page is made, which is before the language is chosen here.
        reveal.GiftedNote->GetComponent<Studio::Presentation::TextLocaliser>()->InitFromCode();
        Step(2);
        const auto& note = *reveal.GiftedNote->GetComponent<Engine::Text>();
        SCOPED_TRACE(note.GetText());
        EXPECT_THAT(note.GetText(), testing::HasSubstr(word));
        EXPECT_FALSE(note.Layout().Overflows) << "the line is whole";
        const Engine::Rect line = note.Transform().ScreenRect();
        EXPECT_LE(line.Max().y, boxOf("Stats").Min.y) << "under the stats";
        EXPECT_GE(line.Min.y, boxOf("Items/Ability/Slot").Max().y) << "over the items";
        // The stats are those of now; the power of the top level stands apart from them, under them.
        EXPECT_LE(boxOf("Rating").Max().y, boxOf("Stats").Min.y) << "the power to come is under the stats";
        EXPECT_LE(line.Max().y, boxOf("Rating").Min.y) << "the line is under the power to come";
        EXPECT_FALSE(reveal.RatingLabel->Layout().Overflows) << "the power's words are whole";
        Play("go to state Hub\nwait 1");
    }

    Roster().GetCharacterInstanceData(0)->StrengthBoost = 0;
    open();
    EXPECT_FALSE(reveal.GiftedNote->ActiveInHierarchy());
}

// The page asks the bar for four counters. The screen is 1920 units wide at 16:9 and at 4:3 alike, so one layout
// serves both: the title, in each language, ends well short of the coin that stands out at the bar's left.
TEST_F(LevelUp, ThePageTitleStaysClearOfTheFourCounterBar) {
    Open();
    Step(2);
    auto* coin = Engine::Scenes().FindObject("CurrencyBar/Counters/Gold/Icon");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(Engine::Scenes().FindObject("CurrencyBar/Counters/Experience"));
    auto& title = *Engine::Scenes().FindObject("InspectRoot/InspectScreen/Header/Title")->GetComponent<Engine::Text>();
    for (const char* word : {"Hero", "Held", "H\u00e9roe"}) {
        title.SetText(word);
        Step();
        const float ends = Engine::RectTransform::Of(title.Owner()).ScreenRect().Min.x + title.Layout().Extent.x;
        EXPECT_LT(ends + 24, Engine::RectTransform::Of(*coin).ScreenRect().Min.x) << word;
    }
}

/// The same hero on a screen of 21:9, which is as high as one of 16:9 and wider.
class WideLevelUp : public LevelUp {
protected:
    WideLevelUp() { Options.Application.Size = {2520, 1080}; }
};

/// The tallest pop-ups of the page, opened as a player opens them, stand whole on the screen with their banners under
/// the currency bar, which stays lit above their backdrops: on a screen 1080 high none had room above its middle.
void ExpectPopUpsClearOfTheCurrencyBar(const std::function<void(const std::string&)>& play) {
    Engine::SceneObject* counters = Engine::Scenes().FindObject("CurrencyBar/Counters");
    ASSERT_NE(counters, nullptr);
    const float barFoot = Engine::RectTransform::Of(*counters).ScreenRect().Min.y;
    const std::pair<const char*, const char*> popUps[] = {
        {"GuildConfirm", "tap InspectRoot/InspectScreen/Body/Sheet/Items/Ability/Slot"},
        {"ForgeConfirm", "tap InspectRoot/InspectScreen/Body/Sheet/Items/Weapon/Slot"},
        {"AscendPopup", "tap InspectRoot/InspectScreen/Body/Sheet/Progress/LevelUpRow/Ascend"}};
    for (const auto& [name, opening] : popUps) {
        const std::string window = std::string("InspectRoot/InspectScreen/") + name + "/Window";
        play(std::string(opening) + "\nwait object " + window + " within 2\nwait 0.5");
        const Engine::Rect banner =
            Engine::RectTransform::Of(*Engine::Scenes().FindObject(window + "/Banner")).ScreenRect();
        const Engine::Rect close =
            Engine::RectTransform::Of(*Engine::Scenes().FindObject(window + "/CloseButton")).ScreenRect();
        const Engine::Rect frame = Engine::RectTransform::Of(*Engine::Scenes().FindObject(window)).ScreenRect();
        EXPECT_LT(banner.Max().y, barFoot) << name << "'s banner runs into the currency bar";
        EXPECT_LT(close.Max().y, barFoot) << name << "'s close button runs into the currency bar";
        EXPECT_GE(frame.Min.y, 0) << name << " runs off the foot of the screen";
        play("back\nwait no object " + window + " within 2");
    }
}

TEST_F(LevelUp, TheTallPopUpsStandUnderTheCurrencyBar) {
    Open();
    Step(2);
    ExpectPopUpsClearOfTheCurrencyBar([this](const std::string& script) { Play(script); });
}

TEST_F(WideLevelUp, TheTallPopUpsStandUnderTheCurrencyBar) {
    Open();
    Step(2);
    ExpectPopUpsClearOfTheCurrencyBar([this](const std::string& script) { Play(script); });
}

/// The same hero on a screen of 4:3, which is as wide as one of 16:9 and taller.
class TallLevelUp : public LevelUp {
protected:
    TallLevelUp() { Options.Application.Size = {1024, 768}; }
};

/// What the stage's camera shows of the hero on his page.
Engine::Rect FigureSeen(const InspectContent& page) {
    const auto* stage = dynamic_cast<Korvex::Widgets::FactionMiniScene*>(
        CoreManager::Require<Buildings::HubController>().GetMiniScene("Inspect"));
    if (!stage || !stage->Camera || !page.Model) throw std::runtime_error("no hero on the stage");
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : page.Model->GetComponentsInChildren<Engine::Renderer>()) {
        if (renderer->IsActiveAndEnabled() && !dynamic_cast<const Engine::ParticleSystem*>(renderer))
            bounds.Include(renderer->WorldBounds());
    }
    const std::optional<Engine::Rect> seen = Korvex::Combat::BoxOnScreen(bounds, *stage->Camera);
    if (!seen) throw std::runtime_error("the hero is out of the camera's sight");
    return *seen;
}

/// A tap on Level up with too few tokens says so, whole on the screen and clear of what it speaks of: the counters, the
/// hero's name and his sheet, with the figures, the level and its price and the slots; and of the hero himself and the
/// line under his signs that says what his alignment means; and it stands long enough to be read.
void ExpectTokensNoteClearOfWhatItSpeaksOf(InspectContent& page, const std::function<void(const std::string&)>& play) {
    CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->RemoveCurrency(Kinds::XPGameObjectType::TypeID, 95);
    page.DoPopulate(false);
    play(
        "tap InspectRoot/InspectScreen/Body/Sheet/Progress/LevelUpRow/LevelUp\n"
        "wait text \"Not enough training tokens\" within 2\nwait 0.5");
    Engine::SceneObject* root = Engine::Scenes().FindObject("Banner/Group/Root");
    ASSERT_TRUE(root && root->ActiveInHierarchy());
    const Engine::Rect note = Engine::RectTransform::Of(*root).ScreenRect();
    EXPECT_TRUE(Testing::Within(note, {{0, 0}, Engine::Vec2(Engine::App().ScreenSize())})) << Testing::Show(note);
    for (const char* part :
         {"CurrencyBar/Counters", "InspectRoot/InspectScreen/Header", "InspectRoot/InspectScreen/Body/Identity",
          "InspectRoot/InspectScreen/Body/Identity/AlignmentMeaning", "InspectRoot/InspectScreen/Body/Sheet"}) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(part);
        ASSERT_TRUE(object) << part;
        const Engine::Rect rect = Engine::RectTransform::Of(*object).ScreenRect();
        EXPECT_FALSE(Testing::Overlap(note, rect))
            << "the note " << Testing::Show(note) << " covers " << part << " at " << Testing::Show(rect);
    }
    const Engine::Rect figure = FigureSeen(page);
    EXPECT_FALSE(Testing::Overlap(note, figure))
        << "the note " << Testing::Show(note) << " covers the hero at " << Testing::Show(figure);
    // Two lines stand as long as the other refusals do, long enough to be read.
    play("wait 2");
    EXPECT_TRUE(root->ActiveInHierarchy()) << "the note was gone 2.5 s after the tap";
}

TEST_F(LevelUp, TheNoteThatTokensAreShortLeavesWhatItSpeaksOfInSight) {
    InspectContent& page = Open();
    Step(2);
    ExpectTokensNoteClearOfWhatItSpeaksOf(page, [this](const std::string& script) { Play(script); });
}

TEST_F(WideLevelUp, TheNoteThatTokensAreShortLeavesWhatItSpeaksOfInSight) {
    InspectContent& page = Open();
    Step(2);
    ExpectTokensNoteClearOfWhatItSpeaksOf(page, [this](const std::string& script) { Play(script); });
}

TEST_F(TallLevelUp, TheNoteThatTokensAreShortLeavesWhatItSpeaksOfInSight) {
    InspectContent& page = Open();
    Step(2);
    ExpectTokensNoteClearOfWhatItSpeaksOf(page, [this](const std::string& script) { Play(script); });
}

TEST_F(LevelUp, TheQualityLineNamesTheFactionAfterItsSeparatorOnlyWhenThereIsOne) {
    InspectContent& screen = Open();
    const std::string alone = TextOf(screen.QualityFactionInfo);
    EXPECT_NE(alone.find(Studio::Presentation::Localised("QUALITY_1")), std::string::npos) << alone;
    EXPECT_EQ(alone.find("\u00b7"), std::string::npos) << alone;

    screen.Character->FactionData = Engine::Assets().Get<Characters::FactionData>("Heroes/Factions/Ashen");
    screen.DoPopulate(false);
    const std::string joined = TextOf(screen.QualityFactionInfo);
    EXPECT_NE(joined.find("\u00b7 " + screen.Character->FactionData->LocalisedName()), std::string::npos) << joined;
}

/// A Mercenary seen at three stars and never in a faction.
class Lore : public Testing::HubFixture {
protected:
    Lore() {
        SavePatch = std::string(R"({"MapData": {"LoopIndex": {"Value": 1}}, )") + DayTaken + R"(,
            "CharacterData": {"_SeenCharacters": [{"ClassID": {"Value": "Class_Mercenary"}, "SeenBase": {"Value": true},
                "HighestQualitySeen": {"Value": 2}}]}})";
    }

    static LoreContent& Book() { return *StateManager::Instance()->GetContentComponent<State::Lore, LoreContent>(); }
    static std::shared_ptr<Characters::CharacterInstanceData> Mercenary() {
        return Roster().GetCharacterInstanceData(0);
    }
};

TEST_F(Lore, PagesOpenUpToTheQualitySeenAndPayOnce) {
    using enum LoreContent::LoreState;
    EXPECT_EQ(Book().PendingLoreRewards(Mercenary()), 3);
    const std::vector<LoreContent::LoreState> expected{Unclaimed, Unclaimed, Unclaimed, Locked, Locked, Locked, Locked};
    EXPECT_EQ(Book().LoreStates, expected);

    Roster().PendingInspectCharacter = Mercenary();
    Play("go to state Lore\nwait 0.5");
    LoreContent& book = Book();
    // The Vigil takes no mercenaries, so its page is hidden and the last page shown is the Ashen one.
    EXPECT_FALSE(book.LoreBlips[6]->Owner().ActiveSelf());
    EXPECT_TRUE(book.LoreBlips[5]->Owner().ActiveSelf());
    EXPECT_EQ(book.CurrentPageIndex, 0);
    EXPECT_FALSE(book.Previous->IsInteractable());

    const int gold = Held(Kinds::SoftCurrencyGameObjectType::TypeID);
    book.Claim();
    book.Claim();
    Play("wait 0.5");
    EXPECT_EQ(Held(Kinds::SoftCurrencyGameObjectType::TypeID), gold + 100);
    EXPECT_EQ(book.LoreStates[0], Claimed);
    EXPECT_FALSE(book.ClaimReward->ActiveSelf());
    EXPECT_TRUE(book.NextGlow->ActiveSelf());

    // A locked page claims nothing.
    for (int page = 0; page < 3; ++page) book.NextPage();
    EXPECT_EQ(book.LoreStates[static_cast<size_t>(book.CurrentPageIndex)], Locked);
    EXPECT_TRUE(book.Locked->ActiveSelf());
    book.Claim();
    EXPECT_EQ(book.PendingLoreRewards(Mercenary()), 2);
    book.NextPage();
    book.NextPage();
    EXPECT_EQ(book.CurrentPageIndex, 5);
    EXPECT_FALSE(book.Next->IsInteractable());
}

// Two heroes of one class read one book, but each sees himself on its cover: a mercenary with a look of his own is not
// shown as the class's first. A faction's page shows the class as that faction dresses it.
TEST_F(Lore, TheCoverShowsTheHeroTheBookIsOpenedFor) {
    const auto hero = Mercenary();
    hero->LookPictures = "look_mercenary3";
    const auto own = Await(hero->AsyncGetPortrait());
    auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    const auto ofClass =
        Await(factory->GetCharacterImage(Characters::CharacterSubObjectTypes::Portrait, hero->ClassData->ID, ""));
    ASSERT_TRUE(own && ofClass);
    ASSERT_NE(own, ofClass);

    Roster().PendingInspectCharacter = hero;
    Play("go to state Lore\nwait 0.5");
    LoreContent& book = Book();
    EXPECT_EQ(book.ClassImage->Sprite, own);
    // The Ashen page, and back to a quality page.
    for (int page = 0; page < 5; ++page) book.NextPage();
    Play("wait 0.5");
    const auto ashen = Await(factory->GetCharacterImage(Characters::CharacterSubObjectTypes::Portrait,
                                                        hero->ClassData->ID, "Faction_Ashen"));
    EXPECT_EQ(book.ClassImage->Sprite, ashen);
    book.PreviousPage();
    Play("wait 0.5");
    EXPECT_EQ(book.ClassImage->Sprite, own);
}

// The book is the class's, but its title names the class as the hero who opens it is called: a heroine's book is the
// "Mercenaria"'s in Spanish and the "Söldnerin"'s in German.
TEST_F(Lore, TheTitleNamesTheClassInTheFormOfTheHeroWhoOpensIt) {
    using Studio::Presentation::Language;
    const auto hero = Mercenary();
    hero->InitData->Name.SetValue("NAME_CLASS_MERCENARY_2");
    Roster().PendingInspectCharacter = hero;
    Play("go to state Lore\nwait 0.5");
    for (const auto& [language, title] :
         {std::pair{Language::Spanish, "Mercenaria"}, std::pair{Language::German, "Söldnerin"}}) {
        CoreManager::Loc()->SetLanguage(language);
        Book().Populate();
        EXPECT_EQ(TextOf(Book().ClassName), title);
    }
    CoreManager::Loc()->SetLanguage(Language::English);
}

/// The same book on a screen of 4:3, where its page is narrowest.
class NarrowLore : public Lore {
protected:
    NarrowLore() { Options.Application.Size = {1024, 768}; }
};

// A page holds a few lines: they stand in the middle of the page, where a single line reads as an epigraph rather than
// as a page left empty, and the longest page fits there in every language, readably.
TEST_F(NarrowLore, APageStandsInTheMiddleOfItsPanelAndTheLongestFitsInEveryLanguage) {
    Roster().PendingInspectCharacter = Mercenary();
    Play("go to state Lore\nwait 0.5");
    Engine::Text& body = *Book().Body;
    ASSERT_TRUE(body.IsActiveAndEnabled());
    const Engine::Rect page =
        Engine::RectTransform::Of(*Engine::Scenes().FindObject("LoreRoot/LoreScreen/Body/Book/Page")).ScreenRect();
    // The words' middle, from the lowest baseline to the highest, in the screen's pixels.
    const auto middleOfWords = [&] {
        const Engine::RectTransform& rect = Engine::RectTransform::Of(body.Owner());
        const float scale = rect.ScreenRect().Size.y / rect.Size().y;
        float low = 1e9f, high = -1e9f;
        for (const auto& character : body.Layout().Characters) {
            low = std::min(low, character.Pen.y);
            high = std::max(high, character.Pen.y);
        }
        return rect.ScreenRect().Min.y + (low + high) * 0.5f * scale;
    };
    EXPECT_NEAR(middleOfWords(), page.Center().y, page.Size.y * 0.1f);
    for (const auto language : {Studio::Presentation::Language::English, Studio::Presentation::Language::German,
                                Studio::Presentation::Language::Spanish}) {
        CoreManager::Loc()->SetLanguage(language);
        body.SetText(Studio::Presentation::Localised("LORE_CLASS_MERCENARY_5"));
        Step();
        EXPECT_FALSE(body.Layout().Overflows) << body.GetText();
        EXPECT_GE(body.Layout().FontSize, 30.0f) << body.GetText();
    }
}

/// The book on screens of 4:3, 16:9 and 21:9, whose covers range from tall to nearly square.
class LoreCover : public Lore, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    LoreCover() { Options.Application.Size = GetParam(); }
};

// The portrait, a bust, stands on the cover's foot and fills its frame whatever the frame's shape: on a tall cover it
// is not a small picture at the bottom under empty space, and no more is cut from its sides than keeps the face, in
// the middle of the picture, whole. A hat's brim spans four fifths of the picture, so on the tallest cover (4:3) the
// bust stops at two thirds of the height, and the origin's picture shows above it.
TEST_P(LoreCover, TheCoverFramesTheHerosFaceWhole) {
    Roster().PendingInspectCharacter = Mercenary();
    Play("go to state Lore\nwait 0.5");
    const Engine::Rect cover =
        Engine::RectTransform::Of(*Engine::Scenes().FindObject("LoreRoot/LoreScreen/Body/Book/Cover")).ScreenRect();
    const Engine::Rect bust = Engine::RectTransform::Of(Book().ClassImage->Owner()).ScreenRect();
    ASSERT_TRUE(Book().ClassImage->IsActiveAndEnabled());
    EXPECT_NEAR(bust.Min.y, cover.Min.y, 1.0f) << "it stands on the cover's foot";
    EXPECT_NEAR(bust.Center().x, cover.Center().x, 1.0f);
    EXPECT_GE(bust.Size.x, cover.Size.x - 1.0f) << "no side of the cover is left bare";
    EXPECT_GE(bust.Size.y, cover.Size.y * 0.65f) << "the bust is small under an empty cover";
    EXPECT_GE(cover.Size.x / bust.Size.x, 0.6f) << "too much is cut from the sides for the face";
    EXPECT_LE(bust.Max().y, cover.Max().y + bust.Size.y * 0.05f) << "the top of the head is cut";
}

INSTANTIATE_TEST_SUITE_P(Shapes, LoreCover,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(Lore, ASealedPageNamesTheHeroInOneSentenceOfTheLanguage) {
    CoreManager::Loc()->SetLanguage(Studio::Presentation::Language::German);
    Roster().PendingInspectCharacter = Mercenary();
    Play("go to state Lore\nwait 0.5");
    LoreContent& book = Book();
    for (int page = 0; page < 3; ++page) book.NextPage();
    const std::string sealed = book.LockedText->GetText();
    EXPECT_TRUE(sealed.starts_with("Diese Seite bleibt bis zur ersten Begegnung versiegelt:\n<color=#")) << sealed;
    EXPECT_TRUE(sealed.ends_with(">Söldner (Episch)</color>")) << sealed;
    book.NextPage();
    book.NextPage();
    EXPECT_EQ(book.LockedText->GetText(),
              "Diese Seite bleibt bis zur ersten Begegnung versiegelt:\nSöldner der Aschenen");
}

/// Shards of every kind, and a barracks with room for one more hero.
class Summon : public Testing::HubFixture {
protected:
    Summon() {
        SavePatch = std::string("{") + DayTaken + R"(,
            "CurrencyData": {"_SubData": {"s1066723517": {"_Count": {"Value": 150}}, "s990437218": {"_Count": {"Value": 25}},
                "s-1509755354": {"_Count": {"Value": 39}}, "s1769933999": {"_Count": {"Value": 10}}}},
            "CharacterData": {"CharacterCapacity": {"Value": 4}}})";
    }

    InventoryPopup& Open() {
        auto& popup = Find<InventoryPopup>("Overlay");
        popup.Owner().SetActive(true);
        Play("wait 0.5");
        return popup;
    }

    /// The view that shows that shard now.
    static Widgets::ItemThumbnail& ViewOf(InventoryPopup& popup, int hashID) {
        for (const auto& view : popup.Grid->ViewableListItems()) {
            auto* thumb = dynamic_cast<Widgets::ItemThumbnail*>(view.Get());
            if (thumb && thumb->Item && thumb->Item->ObjectId == hashID) return *thumb;
        }
        throw std::runtime_error("no view shows the shard " + std::to_string(hashID));
    }

    static constexpr int Mercenary = 1066723517;
    static constexpr int Paladin = 990437218;
    static constexpr int Sorcerer = -1509755354;
    static constexpr int Wild = 1769933999;
};

TEST_F(Summon, ShardsComeByClassThenBestFirstAndTheBatchIsCapped) {
    InventoryPopup& popup = Open();
    std::vector<int> order;
    for (const auto& item : popup.GetShardItems()) order.push_back(item.ObjectId);
    // The classless shard sorts first; each class's best quality would come before its lesser ones.
    EXPECT_EQ(order, (std::vector<int>{Wild, Mercenary, Paladin, Sorcerer}));

    // 150 shards at 10 each afford 15, and a batch stops at 10.
    popup.ItemClicked(ViewOf(popup, Mercenary));
    EXPECT_EQ(TextOf(popup.SummonCount), "1/10");
    for (int tap = 0; tap < 12; ++tap) popup.Increment();
    EXPECT_EQ(TextOf(popup.SummonCount), "10/10");
    EXPECT_EQ(TextOf(popup.SummonCost), "100");
    EXPECT_FALSE(popup.IncrementButton->IsInteractable());
    // Ten do not fit in the barracks: the capacity shows it, and pressing spends nothing.
    EXPECT_NE(popup.SummonBarracksCapacity->Color, Engine::Color(1));
    popup.SummonClicked();
    Play("wait 0.5");
    EXPECT_EQ(Held(Kinds::HeroShardGameObjectType::TypeID, Mercenary), 150);

    // 39 shards of a kind that costs 40 afford none.
    popup.ItemClicked(ViewOf(popup, Sorcerer));
    EXPECT_EQ(TextOf(popup.SummonCount), "1/1");
    EXPECT_FALSE(popup.SummonButton->IsInteractable());
}

TEST_F(Summon, TheWordsThatAskForAChoiceStandOnlyWhileNoItemIsChosen) {
    InventoryPopup& popup = Open();
    ASSERT_TRUE(popup.Hint);
    EXPECT_TRUE(popup.Hint->ActiveSelf());
    popup.ItemClicked(ViewOf(popup, Mercenary));
    EXPECT_TRUE(popup.ItemInfo->ActiveSelf());
    EXPECT_FALSE(popup.Hint->ActiveSelf());
    // Another tab lets the choice go, and the words come back.
    popup.TabClicked("Misc");
    EXPECT_FALSE(popup.ItemInfo->ActiveSelf());
    EXPECT_TRUE(popup.Hint->ActiveSelf());
}

TEST_F(Summon, ThePanelFollowsTheChosenShardWhenItsViewShowsAnother) {
    InventoryPopup& popup = Open();
    Widgets::ItemThumbnail& view = ViewOf(popup, Paladin);
    popup.ItemClicked(view);
    EXPECT_EQ(TextOf(popup.SummonCount), "1/1");
    // The grid binds the view to another item, as a scroll would.
    view.Populate(Studio::Data::Database::ItemData{Kinds::HeroShardGameObjectType::TypeID, Mercenary, 150});
    popup.Increment();
    EXPECT_EQ(TextOf(popup.SummonCount), "1/1");
    EXPECT_EQ(TextOf(popup.SummonCost), "20");
    EXPECT_EQ(TextOf(popup.SelectedItemQuantity), "25");

    popup.SummonClicked();
    Play("wait state NewHero within 20");
    EXPECT_EQ(Held(Kinds::HeroShardGameObjectType::TypeID, Paladin), 5);
    EXPECT_EQ(Held(Kinds::HeroShardGameObjectType::TypeID, Mercenary), 150);
    EXPECT_EQ(Roster().CharacterCount(), 4);
    const auto& reveal = Find<NewHeroContent>("NewHeroRoot");
    ASSERT_TRUE(reveal.Character);
    EXPECT_EQ(reveal.Character->ClassData->ID, "Class_Paladin");
    EXPECT_GT(reveal.Character->ProjectedMaxRating, reveal.Character->Rating);
}

TEST_F(Summon, ABatchGoesToTheRewardsPopUpAndStaysInTown) {
    Roster().SetCharacterCapacity(6);
    InventoryPopup& popup = Open();
    popup.ItemClicked(ViewOf(popup, Mercenary));
    popup.Increment();
    EXPECT_EQ(TextOf(popup.SummonCount), "2/10");
    popup.SummonClicked();
    Play("wait 5");
    EXPECT_EQ(Held(Kinds::HeroShardGameObjectType::TypeID, Mercenary), 130);
    EXPECT_EQ(Roster().CharacterCount(), 5);
    EXPECT_TRUE(StateManager::IsState<State::Hub>());
    const auto* popUps = CoreManager::Get<Studio::Shop::PopUpHandler>();
    ASSERT_NE(popUps->Top(), nullptr);
    EXPECT_EQ(popUps->Top()->PopUpType, Studio::Core::ProjectSpecific::PopUpType::HeroResults);
    // The batch size starts again at one, for what is left.
    EXPECT_EQ(TextOf(popup.SummonCount), "1/10");
}

TEST_F(Summon, AFailedRollGivesTheTownItsInputBackAndSpendsNothing) {
    InventoryPopup& popup = Open();
    popup.ItemClicked(ViewOf(popup, Mercenary));
    auto shard = std::make_shared<Content::ContentHeroShardData>();
    shard->ID = "Shard_Nobody";
    shard->HashID = Mercenary;
    shard->ClassID = "Class_Nobody";
    ExpectError("Could not load table: Class_Nobody");
    ExpectError("Invalid table classtable generated for shard: Shard_Nobody");
    ExpectError("No hero could be summoned from the shard Shard_Nobody");
    popup.DoSummonAsyncVoid(shard, 10).Forget();
    Play("wait 1");
    ASSERT_NE(Studio::Core::EventSystemSingleton::Instance(), nullptr);
    EXPECT_TRUE(Studio::Core::EventSystemSingleton::Instance()->IsEnabled());
    EXPECT_FALSE(popup.SummonAnimator->Owner().ActiveSelf());
    EXPECT_EQ(Held(Kinds::HeroShardGameObjectType::TypeID, Mercenary), 150);
    EXPECT_EQ(Roster().CharacterCount(), 3);
}

class Reveal : public Testing::HubFixture {
protected:
    Reveal() { SavePatch = std::string("{") + DayTaken + "}"; }
};

TEST_F(Reveal, ContinueWaitsForThePageAndThenGoesWhereTheGrantAsked) {
    auto& reveal = *StateManager::Instance()->GetContentComponent<State::NewHero, NewHeroContent>();
    reveal.Heroes = {Roster().GetCharacterInstanceData(0)};
    reveal.PendingStateTransition = Studio::StateManagement::StateOf<State::Barracks>();
    CoreManager::Loc()->SetLanguage(Studio::Presentation::Language::Spanish);
    Play("go to state NewHero");
    // No faction: the block is hidden and the class line names none, in the order of the language.
    EXPECT_FALSE(reveal.FactionObject->ActiveSelf());
    const std::string line = reveal.Class->GetText();
    EXPECT_TRUE(line.ends_with(">" + reveal.Character->ClassData->LocalisedName() + " (Común)</color>")) << line;
    reveal.CanContinue = false;
    reveal.Continue();
    Play("wait 0.2");
    EXPECT_TRUE(StateManager::IsState<State::NewHero>());

    reveal.SetCanContinue();
    reveal.Continue();
    Play("wait state Barracks");
    EXPECT_FALSE(reveal.PendingStateTransition);
    EXPECT_FALSE(reveal.Model);
}

// The way on comes with the page: a player who has read the card finds Continue there, rather than a corner that
// stays empty for a while after it, and Continue takes the tap from the moment it shows.
TEST_F(Reveal, ContinueShowsWithThePage) {
    auto& reveal = *StateManager::Instance()->GetContentComponent<State::NewHero, NewHeroContent>();
    reveal.Heroes = {Roster().GetCharacterInstanceData(0)};
    Play("go to state NewHero");
    // Nothing of the page is shown before it has loaded.
    const auto alpha = [](const char* path) {
        const auto* object = Engine::Scenes().FindObject(std::string("NewHeroRoot/NewHeroScreen/") + path);
        const auto* group = object ? object->GetComponent<Engine::CanvasGroup>() : nullptr;
        return group ? group->Alpha : 0.0f;
    };
    StepUntil("the page to be in", [&] {
        EXPECT_GE(alpha("ContinueButton"), alpha("Card") - 0.05f) << "Continue lags behind the page";
        return alpha("Card") >= 0.99f;
    });
    EXPECT_GE(alpha("ContinueButton"), 0.99f);
    EXPECT_TRUE(reveal.CanContinue);
}

class PlayerLevel : public Testing::HubFixture {
protected:
    PlayerLevel() { SavePatch = std::string(R"({"PlayerData": {"_Level": {"Value": 0}}, )") + DayTaken + "}"; }
};

TEST_F(PlayerLevel, TheTownsBadgeShowsAtLeastOneAndFollowsTheSave) {
    auto& bar = Find<LevelBar>("Overlay");
    ASSERT_TRUE(bar.Initialised);
    EXPECT_EQ(TextOf(bar.Level), "1");
    CoreManager::DB()->Get<Studio::Data::Database::PlayerData>()->SetLevel(3);
    EXPECT_EQ(TextOf(bar.Level), "3");
}

// The face in the corner is a hero's, and a hero's card shows its level under its face: the player's level says whose
// it is, and stands beside the face, not under it, within the face's height, above the buildings' headings.
TEST_F(PlayerLevel, TheTownsBadgeSaysItIsThePlayersOwnAndStandsBesideTheFace) {
    const auto* caption = Engine::Scenes().FindObject("Overlay/Avatar/PlayerLevel/Caption");
    ASSERT_TRUE(caption && caption->ActiveInHierarchy());
    EXPECT_EQ(caption->GetComponent<Engine::Text>()->GetText(), Studio::Presentation::Localised("PLAYER_LEVEL"));
    const Engine::Rect face = Engine::RectTransform::Of(*Engine::Scenes().FindObject("Overlay/Avatar")).ScreenRect();
    const Engine::Rect plate =
        Engine::RectTransform::Of(*Engine::Scenes().FindObject("Overlay/Avatar/PlayerLevel")).ScreenRect();
    EXPECT_GT(plate.Min.x, face.Max().x);
    EXPECT_GE(plate.Min.y, face.Min.y);
    EXPECT_LE(plate.Max().y, face.Max().y);
}

/// The inventory at a screen's shape, with a batch of shards chosen so that the whole of its summoning shows.
class InventoryShapes : public Summon, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    InventoryShapes() { Options.Application.Size = GetParam(); }
};

// The window stands whole on the screen, its frame and banner too, and the summoning's parts lie clear of each other.
TEST_P(InventoryShapes, TheWindowStandsWholeAndTheSummoningsPartsApart) {
    InventoryPopup& popup = Open();
    popup.ItemClicked(ViewOf(popup, Mercenary));
    popup.Increment();
    Play("wait 0.5");
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    const Engine::Rect frame = Testing::FrameOf("Overlay/InventoryPopup/Window").first;
    EXPECT_TRUE(Testing::Within(frame, screen)) << "the frame " << Testing::Show(frame) << " leaves the screen";
    const std::vector<std::string> parts{"Glow", "Capacity", "Stepper", "Button"};
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string path = "Overlay/InventoryPopup/Window/Body/Info/Summon/" + parts[i];
        const auto* object = Engine::Scenes().FindObject(path);
        ASSERT_TRUE(object && object->ActiveInHierarchy()) << parts[i];
        const Engine::Rect rect = Testing::ScreenRectOf(*object);
        EXPECT_TRUE(Testing::Within(rect, Testing::ScreenRectOf(*popup.ItemInfo))) << parts[i] << " leaves its panel";
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const Engine::Rect other = Testing::ScreenRectOf(
                *Engine::Scenes().FindObject("Overlay/InventoryPopup/Window/Body/Info/Summon/" + parts[j]));
            EXPECT_FALSE(Testing::Overlap(rect, other)) << parts[i] << " covers " << parts[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, InventoryShapes,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace Korvex::HeroScreens
