/*
 * Takes a hero's perk or ability from its inspect view to a paid level. Setup picks the tier by
 * the item's current level and leaves it in CurrentConfig; the pick list, the button state and the
 * purchase read that pointer and do nothing while it is null. Taps change ToSacrifice_, and the
 * purchase starts only while its size equals the tier's number. UpgradeInternal checks picks and
 * soft currency, then DoUpgradeAsync removes the given heroes, raises the item, applies the
 * payment and tells the parent. OnDisable drops tier and picks, so Setup must run again before
 * another purchase.
 */
#include "screens/buildings/guild_upgrade_confirm.h"

#include "buildings/building_ids.h"
#include "buildings/upgrade_tiers.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "economy/popups/pop_up_handler.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "online/analytics/mv_analytics_system.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "screens/buildings/barracks_content.h"
#include "screens/buildings/forge_upgrade_confirm.h"
#include "screens/buildings/upgrade_costs.h"
#include "widgets/hero_list_state.h"
#include "world/hub/buildings/crematorium_rewards.h"

namespace Korvex::BuildingScreens {

using Characters::CharacterSubObjectTypes;
using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
namespace Db = Studio::Data::Database;
namespace Items = Studio::Core;

namespace {

constexpr const char* Guild = Buildings::BuildingId::Guild;

// Gives 0 when there is no database or no currency record, so any price above 0 then counts as
// short.
int HeldSoftCurrency() {
    auto* database = CoreManager::DB();
    const auto currencies = database ? database->Get<Db::CurrencyData>() : nullptr;
    return currencies ? currencies->GetCurrency(Items::SoftCurrencyGameObjectType::TypeID) : 0;
}

// A hero without InitData counts as not locked.
bool IsLocked(const Characters::CharacterInstanceData& hero) {
    return hero.InitData && hero.InitData->IsLocked.Value();
}

}  // namespace

// The Required fields include the three configuration objects and both halves of the pick list;
// most labels and buttons are optional, which is why the methods test them before use. Of the
// purchase steps only Upgrade is an action; UpgradeInternal and DoUpgradeAsyncVoid are reached
// from code.
void GuildUpgradeConfirm::Describe(Engine::Type<GuildUpgradeConfirm>& type) {
    type.Field("Parent", &GuildUpgradeConfirm::Parent);
    type.Field("GuildConfig", &GuildUpgradeConfirm::GuildConfig, Engine::Required);
    type.Field("Config", &GuildUpgradeConfirm::Config, Engine::Required);
    type.Field("BuildingMaster", &GuildUpgradeConfirm::BuildingMaster, Engine::Required);
    type.Field("InspectObject", &GuildUpgradeConfirm::InspectObject, Engine::Required);
    type.Field("UpgradeObject", &GuildUpgradeConfirm::UpgradeObject, Engine::Required);
    type.Field("Titles", &GuildUpgradeConfirm::Titles);
    type.Field("Levels", &GuildUpgradeConfirm::Levels);
    type.Field("Descriptions", &GuildUpgradeConfirm::Descriptions);
    type.Field("PerkInspectObjects", &GuildUpgradeConfirm::PerkInspectObjects);
    type.Field("AbilityInspectObjects", &GuildUpgradeConfirm::AbilityInspectObjects);
    type.Field("PerkInspectIcons", &GuildUpgradeConfirm::PerkInspectIcons);
    type.Field("AbilityInspectIcons", &GuildUpgradeConfirm::AbilityInspectIcons);
    type.Field("Warning", &GuildUpgradeConfirm::Warning);
    type.Field("GoToUpgradeButton", &GuildUpgradeConfirm::GoToUpgradeButton);
    type.Field("GoToGuildButton", &GuildUpgradeConfirm::GoToGuildButton);
    type.Field("UpgradeButton", &GuildUpgradeConfirm::UpgradeButton);
    type.Field("CurrencyText", &GuildUpgradeConfirm::CurrencyText);
    type.Field("SacrificeText", &GuildUpgradeConfirm::SacrificeText);
    type.Field("SacrificePopulator", &GuildUpgradeConfirm::SacrificePopulator, Engine::Required);
    type.Field("GridSacrifice", &GuildUpgradeConfirm::GridSacrifice, Engine::Required);
    type.Field("EmptyList", &GuildUpgradeConfirm::EmptyList);
    type.Field("CheatToggleButton", &GuildUpgradeConfirm::CheatToggleButton);
    type.Field("Window", &GuildUpgradeConfirm::Window);
    type.Field("FittedContent", &GuildUpgradeConfirm::FittedContent);
    type.Action("Upgrade", &GuildUpgradeConfirm::Upgrade);
    type.Action("ShowUpgradeView", &GuildUpgradeConfirm::ShowUpgradeView);
    type.Action("Close", &GuildUpgradeConfirm::Close);
}

// Retries a fit that FitWindow had to put off. It waits for the inspect view to be the chosen one,
// because the upgrade view keeps the full height, and FitWindow itself clears FitPending_ once the
// content is active in the hierarchy.
void GuildUpgradeConfirm::OnLateUpdate() {
    if (FitPending_ && InspectObject && InspectObject->ActiveSelf()) FitWindow(true);
}

// This can also run while DoUpgradeAsync is suspended, so that method reads the tier's price and
// copies the picks before its first wait.
void GuildUpgradeConfirm::OnDisable() {
    ToSacrifice_.clear();
    CurrentConfig = nullptr;
}

// Builds the text for the hero's present level, with the changes of the next one marked on
// request. An ability supplies one finished text, while a perk supplies lines: "A" and "B" become
// "A\nB". A missing hero or missing perk data gives an empty text.
std::string GuildUpgradeConfirm::ItemDescription(bool includeChanges) const {
    if (!SelectedHero) return {};
    const bool ability = UpgradeType == CharacterSubObjectTypes::Ability;
    if (ability) return SelectedHero->GetAbilityDescription(SelectedHero->AbilityLevel, includeChanges);
    std::string text;
    if (SelectedHero->PerkData) {
        // Joined, with no break after the last line, which would count as one more line when the window is fitted.
        for (const std::string& line :
             SelectedHero->PerkData->GetPerkDescriptions(SelectedHero->PerkLevel, includeChanges))
            text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

void GuildUpgradeConfirm::Setup(CharacterSubObjectTypes type, std::shared_ptr<Engine::Sprite> icon, Hero character) {
    // The view is put back to inspect before any early return, since the pop-up may have been left
    // in its upgrade view. Picks made for the previous item are dropped here too.
    SetActive(InspectObject.Get(), true);
    SetActive(UpgradeObject.Get(), false);
    SetActive(CheatToggleButton.Get(), false);
    SelectedHero = std::move(character);
    ToSacrifice_.clear();
    UpgradeType = type;
    if (!SelectedHero || !GuildConfig) return;
    const bool ability = type == CharacterSubObjectTypes::Ability;
    // The cast gives both branches one pointer type; without it the conditional would mix pointers
    // to the ability's and the perk's own classes.
    const Characters::CoreCharacterData* item =
        ability ? static_cast<const Characters::CoreCharacterData*>(SelectedHero->AbilityData.get())
                : SelectedHero->PerkData.get();
    if (!item) return;
    const int level = ability ? SelectedHero->AbilityLevel : SelectedHero->PerkLevel;
    const auto& tiers = ability ? GuildConfig->AbilityUpgrades : GuildConfig->PerkUpgrades;

    for (const auto& object : PerkInspectObjects) SetActive(object.Get(), !ability);
    for (const auto& object : AbilityInspectObjects) SetActive(object.Get(), ability);
    for (const auto& image : ability ? AbilityInspectIcons : PerkInspectIcons) {
        if (image) image->Sprite = icon;
    }
    auto* loc = CoreManager::Loc();
    const std::string name = loc ? loc->LocaliseWithoutColourOrSize(item->LocID).value_or("") : std::string();
    for (const auto& title : Titles) {
        if (title) title->SetText(Studio::Presentation::TitleCased(name));
    }

    // Levels count from 0, and tiers[level] holds the step away from that level. With 5 tiers,
    // levels 0 to 4 can be raised, and level 5 is the last, shown to the player as 6.
    const bool canRaise = level >= 0 && level < std::ssize(tiers) && BuildingServesHeroes(BuildingMaster.get(), Guild);
    if (!canRaise) {
        // The caption over it already names the kind, so the line gives the level alone.
        const std::string line = Localised("UPGRADE_LEVEL", level + 1);
        for (const auto& text : Levels) {
            if (text) text->SetText(line);
        }
        const std::string description = ItemDescription(false);
        for (const auto& text : Descriptions) {
            if (text) text->SetText(description);
        }
        SetActive(GoToUpgradeButton ? &GoToUpgradeButton->Owner() : nullptr, false);
        SetActive(GoToGuildButton.Get(), false);
        // An item that could go further, in a guild that is not open yet, says when it opens.
        const std::string closed =
            level >= 0 && level < std::ssize(tiers) ? BuildingClosedReason(BuildingMaster.get(), Guild) : "";
        // The reason is empty at the last level, so a finished item shows no warning even while
        // the guild is closed.
        if (Warning) Warning->SetText(closed);
        SetActive(Warning ? &Warning->Owner() : nullptr, !closed.empty());
        Owner().SetActive(true);
        FitWindow(true);
        return;
    }

    // Points into the vector owned by GuildConfig rather than holding a copy, so it is valid only
    // while that vector stays as it is.
    CurrentConfig = &tiers[static_cast<size_t>(level)];
    for (const auto& text : Levels) {
        if (text) text->SetText(UpgradeStepText(level));
    }
    const std::string description = ItemDescription(true);
    for (const auto& text : Descriptions) {
        if (text) text->SetText(description);
    }
    // Must come after CurrentConfig is set and ToSacrifice_ is cleared, as it shows the tier's
    // price and a count of 0 picks.
    RefreshButtonEnabled();
    // Reaching the required index is enough: with 3 required, a track at 2 is gated and one at 3
    // is not. A track without a record counts as 0. The gate swaps the two buttons, so the player
    // is led either to the guild or to the upgrade view.
    const bool gated = BuildingTrackLevel(Guild, CurrentConfig->RequiredUpgrade) < CurrentConfig->RequiredUpgradeIndex;
    SetActive(Warning ? &Warning->Owner() : nullptr, gated);
    SetActive(GoToGuildButton.Get(), gated);
    SetActive(GoToUpgradeButton ? &GoToUpgradeButton->Owner() : nullptr, !gated);
    if (Warning)
        Warning->SetText(UpgradeGateWarning(CurrentConfig->RequiredUpgrade, CurrentConfig->RequiredUpgradeIndex));
    CalculateDuplicateGrid();
    Owner().SetActive(true);
    FitWindow(true);
}

// Only a window on show measures its words, since a label takes part in the layout while it is enabled; one set up
// under a screen that has not shown yet is fitted when it shows.
void GuildUpgradeConfirm::FitWindow(bool toContent) {
    // Both objects are needed to fit; without either, the window keeps its authored size.
    if (!Window || !FittedContent) return;
    FitPending_ = toContent && !FittedContent->ActiveInHierarchy();
    auto& window = Engine::RectTransform::Of(*Window);
    auto& content = Engine::RectTransform::Of(*FittedContent);
    // Measured once, before this method has changed the window. Reading the height again later
    // would take an already shortened window for the authored one, and the window could not grow
    // back.
    if (!FullHeight_) {
        FullHeight_ = window.Size().y;
        WindowMargins_ = window.Size().y - content.Size().y;
    }
    const auto* column = FittedContent->GetComponent<Engine::LayoutGroup>();
    // With an authored window of 900 and content of 700, the margins are 200. A column that wants
    // 450 gives a window of 650; one that wants 800 would give 1000 and is held at 900. Without a
    // layout group, the content's current height is used.
    const float wanted = column ? column->PreferredLength(1).value_or(0.0f) : content.Size().y;
    // Never taller than authored: a description that long still has the whole window.
    window.SetSize(1, toContent ? std::min(*FullHeight_, *WindowMargins_ + wanted) : *FullHeight_);
}

// Does nothing for an item that cannot be raised, as no tier was chosen for it. FitWindow(false)
// also cancels a pending fit, so a later update does not shrink the window under this view.
void GuildUpgradeConfirm::ShowUpgradeView() {
    if (!CurrentConfig) return;
    SetActive(InspectObject.Get(), false);
    SetActive(UpgradeObject.Get(), true);
    FitWindow(false);
    if (GridSacrifice) GridSacrifice->ResetConveyor();
}

// Lists the heroes that may be given up, lowest quality first; the stable sort keeps the roster's
// order among equals.
void GuildUpgradeConfirm::CalculateDuplicateGrid() {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!roster || !CurrentConfig || !SelectedHero) return;
    std::vector<Hero> candidates = roster->CharacterList();
    std::ranges::stable_sort(candidates, {}, [](const Hero& hero) { return hero->Quality; });
    const auto classOf = [](const Hero& hero) { return hero->ClassData ? hero->ClassData->ID : std::string(); };
    const std::string wanted = classOf(SelectedHero);
    // MinimumQuality is a floor, so better heroes are listed too. Comparing InitData as well as
    // the pointer also leaves out another instance that stands for the hero being raised. Locked
    // heroes stay in the list, because CharacterClicked is what refuses them.
    std::erase_if(candidates, [&](const Hero& hero) {
        return hero->Quality < CurrentConfig->DuplicateCost.MinimumQuality || hero == SelectedHero ||
               hero->InitData == SelectedHero->InitData || classOf(hero) != wanted;
    });
    SacrificePopulator->SetMasterItems(candidates);
    SacrificePopulator->FilteredItems = candidates;
    SetActive(EmptyList.Get(), candidates.empty());
    SetGridCells(GridSacrifice.Get(), static_cast<int>(candidates.size()));
}

// The button follows the number of picks alone. A lack of soft currency leaves it enabled, so that
// the tap can lead to the currency pop-up. The label's key ends in the quality's enumerator name
// in capitals, so renaming an enumerator changes the key that is looked up.
void GuildUpgradeConfirm::RefreshButtonEnabled() {
    if (!CurrentConfig) return;
    const auto& cost = CurrentConfig->DuplicateCost;
    if (CurrencyText) CurrencyText->SetText(std::to_string(CurrentConfig->SCCost));
    if (UpgradeButton) UpgradeButton->SetInteractable(std::ssize(ToSacrifice_) == cost.NumberRequired);
    if (SacrificeText)
        SacrificeText->SetText(
            Localised("GUILD_SELECTSACRIFICE_SELECTED_" + Engine::ToUpper(Engine::EnumName(cost.MinimumQuality)),
                      ToSacrifice_.size(), cost.NumberRequired));
}

// Compares addresses, so only the very instance that was picked counts as selected.
bool GuildUpgradeConfirm::IsHeroSelected(const Characters::CharacterInstanceData& character) const {
    return std::ranges::any_of(ToSacrifice_, [&](const Hero& hero) { return hero.get() == &character; });
}

void GuildUpgradeConfirm::CharacterClicked(Hero character) {
    // A locked hero is kept: it is shown with its marker, and its tap picks nothing.
    if (!character || !CurrentConfig || Purchasing_ || IsLocked(*character)) return;
    if (const auto picked = std::ranges::find(ToSacrifice_, character); picked != ToSacrifice_.end()) {
        ToSacrifice_.erase(picked);
    } else if (const int required = CurrentConfig->DuplicateCost.NumberRequired; required > 0) {
        // At the limit the oldest pick makes room: with 2 required and A and B picked, a tap on C
        // leaves B and C. A tier that asks for 0 heroes takes no picks.
        if (std::ssize(ToSacrifice_) >= required) ToSacrifice_.erase(ToSacrifice_.begin());
        ToSacrifice_.push_back(std::move(character));
    }
    if (GridSacrifice) {
        // Every visible thumbnail is refreshed, not only the tapped one, since the tap may also
        // have pushed out an older pick.
        for (const auto& view : GridSacrifice->ViewableListItems()) {
            if (view) view->Refresh();
        }
    }
    RefreshButtonEnabled();
}

void GuildUpgradeConfirm::Upgrade() {
    UpgradeInternal();
}

// Runs again after a successful conversion, so it checks the tier, the picks and the balance
// afresh instead of relying on the first tap.
void GuildUpgradeConfirm::UpgradeInternal() {
    if (!CurrentConfig || Purchasing_) return;
    if (std::ssize(ToSacrifice_) != CurrentConfig->DuplicateCost.NumberRequired) return;
    Buildings::UpgradeAffordability weighed;
    // A price of 500 with 380 held gives a deficit of 120; with 600 held the difference is
    // negative and becomes 0. AskForMissingCurrency returns true when something is short, which
    // ends this attempt.
    weighed.SoftDeficit = std::max(0, CurrentConfig->SCCost - HeldSoftCurrency());
    if (!AskForMissingCurrency(weighed, this, &GuildUpgradeConfirm::UpgradeInternal)) DoUpgradeAsyncVoid();
}

std::vector<Db::RewardData> GuildUpgradeConfirm::CalculateRewards() const {
    return Config ? Config->CalculateRewards(ToSacrifice_) : std::vector<Db::RewardData>{};
}

void GuildUpgradeConfirm::DoUpgradeAsyncVoid() {
    DoUpgradeAsync().Forget();
}

Engine::Task<> GuildUpgradeConfirm::DoUpgradeAsync() {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!CurrentConfig || !SelectedHero || !roster || Purchasing_) co_return;
    {
        // The block limits how long the overlay and the flag last: they end on normal completion
        // and also when an awaited step throws.
        const PaymentUnderWay underWay(Purchasing_);
        // The price is a negative reward, so it goes to the receiver in one list with the retire
        // rewards. Those are worked out here, while ToSacrifice_ still holds the heroes.
        std::vector<Db::RewardData> payment{Db::RewardData(Items::SoftCurrencyGameObjectType::TypeID,
                                                           -CurrentConfig->SCCost, Db::RewardSourceType::Guild)};
        for (Db::RewardData& reward : CalculateRewards()) payment.push_back(std::move(reward));

        // The loop walks a copy because it waits between heroes, and OnDisable may clear
        // ToSacrifice_ during a wait, which would break the iteration.
        const std::vector<Hero> given = ToSacrifice_;
        for (const Hero& hero : given) {
            if (!hero || !hero->InitData) continue;
            if (auto* analytics = CoreManager::Get<Studio::Analytics::MvAnalyticsSystem>()) {
                analytics->TrackCharacterSpent(hero->ClassData ? hero->ClassData->ID : std::string(),
                                               Engine::EnumName(hero->Quality), Guild, Engine::EnumName(UpgradeType));
            }
            co_await roster->AsyncRemoveCharacterFromCollection(hero->InitData->ID.Value(), false);
        }
        ToSacrifice_.clear();
        co_await roster->AsyncUpgradeCharacter(SelectedHero, UpgradeType);
        if (auto* receiver = CoreManager::Rewards()) co_await receiver->ApplyRewards(std::move(payment), true);
    }
    // By now the overlay is gone and Purchasing_ is false again, so the parent can react to the
    // raise, or set the pop-up up anew, without being held back.
    const CharacterSubObjectTypes raised = UpgradeType;
    Owner().SetActive(false);
    if (Parent) Parent->OnUpgraded(raised);
}

void GuildUpgradeConfirm::Close() {
    Owner().SetActive(false);
}

}  // namespace Korvex::BuildingScreens
