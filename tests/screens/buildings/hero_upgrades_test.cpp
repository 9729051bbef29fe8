#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "buildings/upgrade_tiers.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "platform/json_file.h"
#include "screens/buildings/forge_upgrade_confirm.h"
#include "screens/buildings/guild_upgrade_confirm.h"
#include "support/hub_fixture.h"
#include "widgets/hero_list_state.h"

namespace {

using namespace Korvex::BuildingScreens;
using Korvex::Characters::CharacterSubObjectTypes;
using Studio::Core::CoreManager;

/// Lower case for the letters of ASCII, which is all that the kinds' names begin with.
std::string Lower(std::string text) {
    for (char& each : text)
        if (each >= 'A' && each <= 'Z') each = static_cast<char>(each - 'A' + 'a');
    return text;
}

std::shared_ptr<Korvex::Characters::CharacterInstanceData> Hero(int id) {
    return CoreManager::Get<Korvex::Characters::CharacterCollection>()->GetCharacterInstanceData(id);
}

/// The town's player of the third act: three mercenaries, the third and the fourth of them spare, a locked priestess.
class HeroUpgrades : public Testing::HubFixture {
protected:
    HeroUpgrades() { SavePatch = Platform::ReadJsonFile("tests/saves/town.json").dump(); }
};

TEST_F(HeroUpgrades, TheGuildKeepsTheNewestPicksAndNeverALockedHero) {
    // The page opens on the roster's pending hero, as the barracks sets it.
    CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = Hero(0);
    Play("go to state Inspect");
    auto& guild = Find<GuildUpgradeConfirm>("InspectRoot");
    guild.Setup(CharacterSubObjectTypes::Perk, nullptr, Hero(0));
    ASSERT_NE(guild.CurrentConfig, nullptr);
    // Two candidates, the lowest quality first, never the hero itself; one pick is asked.
    const auto& listed = guild.SacrificePopulator->FilteredItems;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]->InitData->ID.Value(), 3);
    EXPECT_EQ(listed[1]->InitData->ID.Value(), 6);
    EXPECT_FALSE(guild.UpgradeButton->IsInteractable());

    guild.CharacterClicked(Hero(3));
    guild.CharacterClicked(Hero(6));
    ASSERT_EQ(guild.ToSacrifice().size(), 1u);
    EXPECT_EQ(guild.ToSacrifice()[0], Hero(6));
    EXPECT_TRUE(guild.UpgradeButton->IsInteractable());

    Hero(3)->InitData->IsLocked.SetValue(true);
    guild.CharacterClicked(Hero(3));
    EXPECT_EQ(guild.ToSacrifice()[0], Hero(6));
    guild.CharacterClicked(Hero(6));
    EXPECT_TRUE(guild.ToSacrifice().empty());
}

// The window's banner names what the guild would train, not the guild, which the way to it names already.
TEST_F(HeroUpgrades, TheGuildsWindowIsTitledWithThePerkOrAbilityItTrains) {
    CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = Hero(0);
    Play("go to state Inspect");
    auto& guild = Find<GuildUpgradeConfirm>("InspectRoot");
    const auto& banner = *guild.Owner().FindChild("Window/Banner/Title")->GetComponent<Engine::Text>();
    for (const auto& [type, name] : {std::pair{CharacterSubObjectTypes::Perk, "Bloodlust"},
                                     std::pair{CharacterSubObjectTypes::Ability, "Cleave"}}) {
        guild.Setup(type, nullptr, Hero(0));
        EXPECT_EQ(banner.GetText(), name);
    }
}

TEST_F(HeroUpgrades, EachHeroPaysTheForgeInTheEssenceOfItsOwnAlignment) {
    const auto* factory = CoreManager::Get<Korvex::Characters::CharacterFactory>();
    Korvex::Buildings::ForgeUpgradeTier tier;
    tier.Costs = {{Studio::Core::SoftCurrencyGameObjectType::TypeID, 600},
                  {Studio::Core::EssenceGameObjectType::TypeID, 5}};
    for (const int id : {0, 1, 2}) {
        const auto costs = ForgeUpgradeConfirm::GetCosts(tier, *Hero(id));
        ASSERT_EQ(costs.size(), 2u);
        EXPECT_EQ(costs[0].ObjectId, 0);
        EXPECT_NE(costs[1].ObjectId, 0) << id;
        EXPECT_EQ(costs[1].ObjectId, factory->GetEssenceID(*Hero(id))) << id;
    }
    // The tier itself is shared by every hero, and keeps what was authored.
    EXPECT_EQ(tier.Costs[1].ObjectId, 0);
    EXPECT_NE(ForgeUpgradeConfirm::GetCosts(tier, *Hero(0))[1].ObjectId,
              ForgeUpgradeConfirm::GetCosts(tier, *Hero(1))[1].ObjectId);
}

}  // namespace

namespace {

/// The new player's town, whose forge has not been revealed.
class HeroUpgradesInANewTown : public Testing::HubFixture {};

TEST_F(HeroUpgradesInANewTown, ARevealIsAskedOnlyOfABuildingThatNeedsOne) {
    Korvex::Buildings::BuildingMaster master;
    master.BuildingConfigs.push_back({.State = "Forge", .LevelUnlocked = 0, .RequiresReveal = false});
    EXPECT_TRUE(BuildingServesHeroes(&master, "Forge"));
    EXPECT_EQ(BuildingClosedReason(&master, "Forge"), "");
    master.BuildingConfigs[0].RequiresReveal = true;
    EXPECT_FALSE(BuildingServesHeroes(&master, "Forge"));
    EXPECT_EQ(BuildingClosedReason(&master, "Forge"), "First open the Forge: tap it in the town.");
    master.BuildingConfigs[0].RequiresReveal = false;
    master.BuildingConfigs[0].LevelUnlocked = 1;
    EXPECT_FALSE(BuildingServesHeroes(&master, "Forge"));
    EXPECT_EQ(BuildingClosedReason(&master, "Forge"), "Forge: from act 2");
    EXPECT_FALSE(BuildingServesHeroes(&master, "Guild"));
}

TEST_F(HeroUpgradesInANewTown, AnItemOfAHeroSaysWhyItsBuildingCannotRaiseItYet) {
    // The page's item opens its building's panel, which can raise nothing in a guild and a forge that are not open:
    // it says why, rather than showing a panel without a way on.
    CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = Hero(0);
    Play("go to state Inspect");
    auto& guild = Find<GuildUpgradeConfirm>("InspectRoot");
    guild.Setup(CharacterSubObjectTypes::Ability, nullptr, Hero(0));
    ASSERT_FALSE(BuildingServesHeroes(guild.BuildingMaster.get(), "Guild"));
    ASSERT_NE(guild.Warning, nullptr);
    EXPECT_TRUE(guild.Warning->Owner().ActiveSelf());
    EXPECT_EQ(guild.Warning->GetText(), BuildingClosedReason(guild.BuildingMaster.get(), "Guild"));
    EXPECT_NE(guild.Warning->GetText(), "");

    auto& forge = Find<ForgeUpgradeConfirm>("InspectRoot");
    forge.Setup(CharacterSubObjectTypes::Weapon, nullptr, Hero(0));
    ASSERT_NE(forge.Warning, nullptr);
    EXPECT_TRUE(forge.Warning->Owner().ActiveSelf());
    EXPECT_EQ(forge.Warning->GetText(), BuildingClosedReason(forge.BuildingMaster.get(), "Forge"));
    EXPECT_NE(forge.Warning->GetText(), "");
}

// The window's caption says whether it is the ability or the perk; the line under it says the level only, in every
// language, rather than naming the kind a second time.
TEST_F(HeroUpgradesInANewTown, AnItemThatCannotBeRaisedNamesItsKindOnce) {
    CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = Hero(0);
    Play("go to state Inspect");
    auto& guild = Find<GuildUpgradeConfirm>("InspectRoot");
    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    using Studio::Presentation::Language;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const auto kind : {CharacterSubObjectTypes::Ability, CharacterSubObjectTypes::Perk}) {
            guild.Setup(kind, nullptr, Hero(0));
            const auto& marks =
                kind == CharacterSubObjectTypes::Ability ? guild.AbilityInspectObjects : guild.PerkInspectObjects;
            ASSERT_FALSE(marks.empty());
            ASSERT_TRUE(marks[0] && marks[0]->ActiveSelf());
            const std::string caption = Lower(Studio::Presentation::Localised(
                kind == CharacterSubObjectTypes::Ability ? "GUILD_ABILITY_TITLE" : "GUILD_PERK_TITLE"));
            ASSERT_FALSE(guild.Levels.empty());
            const std::string line = guild.Levels[0]->GetText();
            ASSERT_FALSE(caption.empty());
            EXPECT_EQ(Lower(line).find(caption), std::string::npos)
                << "\"" << line << "\" repeats \"" << caption << "\"";
            EXPECT_NE(line.find('1'), std::string::npos) << line;
        }
    }
    texts->SetLanguage(Language::English);
}

/// The forge's pop-up for the first hero's weapon, as its window stands on the screen once shown.
Engine::Rect ForgeWindowForTheWeapon(const std::function<void(const char*)>& play) {
    CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = Hero(0);
    play("go to state Inspect");
    auto* forge = Engine::Scenes()
                      .FindObject("InspectRoot")
                      ->GetComponentInChildren<ForgeUpgradeConfirm>(Engine::Inactive::Include);
    if (!forge || !forge->Window) throw std::runtime_error("no forge pop-up with a window");
    forge->Setup(CharacterSubObjectTypes::Weapon, nullptr, Hero(0));
    play("wait 0.3");
    return Engine::RectTransform::Of(*forge->Window).ScreenRect();
}

/// Every word of the window lies inside it, and the window ends a little under the lowest of them.
void ExpectTheWindowEndsUnderItsWords(const char* path) {
    const Engine::SceneObject* shown = Engine::Scenes().FindObject(path);
    ASSERT_TRUE(shown);
    const Engine::Rect window = Engine::RectTransform::Of(*const_cast<Engine::SceneObject*>(shown)).ScreenRect();
    float lowest = window.Max().y;
    for (const Engine::Text* text : shown->GetComponentsInChildren<Engine::Text>()) {
        if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
        const Engine::Rect box = Engine::RectTransform::Of(text->Owner()).ScreenRect();
        EXPECT_GE(box.Min.y, window.Min.y) << text->GetText() << " runs out of the window";
        lowest = std::min(lowest, box.Min.y);
    }
    EXPECT_LT(lowest - window.Min.y, window.Size.y * 0.15f) << "the window is half empty under its words";
}

// A weapon that the forge cannot raise yet shows only itself and why: its window ends under those words, every one
// of them inside it, rather than keeping the room of a step, its costs and its buttons.
TEST_F(HeroUpgradesInANewTown, AWeaponTheForgeCannotRaiseHasAWindowAsTallAsItsWords) {
    ForgeWindowForTheWeapon([this](const char* step) { Play(step); });
    ExpectTheWindowEndsUnderItsWords("InspectRoot/InspectScreen/ForgeConfirm/Window");
}

// The guild's window also holds the list of heroes to give up, but a perk of one line in a guild that is not open
// shows in a window cut down to that line and the reason.
TEST_F(HeroUpgradesInANewTown, APerkTheGuildCannotRaiseHasAWindowAsTallAsItsWords) {
    CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = Hero(0);
    Play("go to state Inspect");
    auto& guild = Find<GuildUpgradeConfirm>("InspectRoot");
    for (const auto kind : {CharacterSubObjectTypes::Perk, CharacterSubObjectTypes::Ability}) {
        guild.Setup(kind, nullptr, Hero(0));
        Play("wait 0.3");
        ASSERT_TRUE(guild.Warning && guild.Warning->Owner().ActiveSelf());
        ExpectTheWindowEndsUnderItsWords("InspectRoot/InspectScreen/GuildConfirm/Window");
    }
}

}  // namespace

namespace {

// Where the forge can raise the weapon, the window keeps its room for the step, the costs and the button.
TEST_F(HeroUpgrades, AWeaponTheForgeCanRaiseKeepsItsButtonInsideTheWindow) {
    const Engine::Rect window = ForgeWindowForTheWeapon([this](const char* step) { Play(step); });
    const auto& forge = Find<ForgeUpgradeConfirm>("InspectRoot");
    const Engine::SceneObject* button = forge.UpgradeButton && forge.UpgradeButton->ActiveSelf()
                                            ? forge.UpgradeButton.Get()
                                            : forge.GoToForgeButton.Get();
    ASSERT_TRUE(button && button->ActiveSelf());
    const Engine::Rect shown = Engine::RectTransform::Of(*const_cast<Engine::SceneObject*>(button)).ScreenRect();
    EXPECT_GE(shown.Min.y, window.Min.y);
    EXPECT_GT(window.Size.y, forge.ItemOnlyHeight * 0.5f);
}

// The guild's inspect view ends under its button; the view that lists the heroes to give up has the whole window
// again, with its button inside it, and the next item opened is fitted once more.
TEST_F(HeroUpgrades, TheGuildsWindowGrowsForTheHeroesToGiveUpAndShrinksBack) {
    CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = Hero(0);
    Play("go to state Inspect");
    auto& guild = Find<GuildUpgradeConfirm>("InspectRoot");
    const auto windowRect = [&] { return Engine::RectTransform::Of(*guild.Window).ScreenRect(); };
    guild.Setup(CharacterSubObjectTypes::Perk, nullptr, Hero(0));
    Play("wait 0.3");
    ASSERT_TRUE(guild.GoToUpgradeButton && guild.GoToUpgradeButton->Owner().ActiveInHierarchy());
    const Engine::Rect fitted = windowRect();
    const Engine::Rect toUpgrade = Engine::RectTransform::Of(guild.GoToUpgradeButton->Owner()).ScreenRect();
    EXPECT_GE(toUpgrade.Min.y, fitted.Min.y);
    EXPECT_LT(toUpgrade.Min.y - fitted.Min.y, fitted.Size.y * 0.15f) << "room is left under the button";

    guild.ShowUpgradeView();
    Play("wait 0.3");
    const Engine::Rect full = windowRect();
    EXPECT_GT(full.Size.y, fitted.Size.y * 1.3f);
    const Engine::Rect buy = Engine::RectTransform::Of(guild.UpgradeButton->Owner()).ScreenRect();
    EXPECT_GE(buy.Min.y, full.Min.y);
    EXPECT_LE(buy.Max().y, full.Max().y);

    guild.Setup(CharacterSubObjectTypes::Perk, nullptr, Hero(0));
    Play("wait 0.3");
    EXPECT_FLOAT_EQ(windowRect().Size.y, fitted.Size.y);
}

TEST_F(HeroUpgrades, AHeroWithALorePageWaitingShowsTheCollectBadge) {
    const auto* factory = CoreManager::Get<Korvex::Characters::CharacterFactory>();
    EXPECT_TRUE(factory->NotifyHeroCollect(Hero(0)));
    EXPECT_FALSE(factory->NotifyHeroCollect(nullptr));
}

TEST_F(HeroUpgradesInANewTown, TheCollectBadgeWaitsForTheLoreToOpen) {
    const auto* factory = CoreManager::Get<Korvex::Characters::CharacterFactory>();
    EXPECT_FALSE(factory->NotifyHeroCollect(Hero(0)));
}

}  // namespace
