/*
 * Shows the next weapon or armour level of one hero with its price, and carries out the purchase.
 * `Setup` must come first: it stores the hero, the item type and the tier that the later steps
 * price and buy from. `Upgrade` turns away short materials, `UpgradeInternal` weighs all costs
 * anew and asks for missing currency, and `DoUpgradeAsync` raises the item, pays, closes the
 * window and tells `Parent`. The free functions ahead of the class answer whether a building is
 * open, why it is closed, and how far one of its tracks has come.
 */
#include "screens/buildings/forge_upgrade_confirm.h"
#include "screens/buildings/upgrade_costs.h"

#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "buildings/upgrade_purchase.h"
#include "buildings/upgrade_tiers.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/localised_formats.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/shop/i_shop.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::BuildingScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
namespace Db = Studio::Data::Database;
using Characters::CharacterSubObjectTypes;

namespace {

constexpr const char* Forge = Buildings::BuildingId::Forge;

// Copies just the item part of each cost, the form in which costs are weighed and put into slots;
// what a reward adds to an item is dropped.
std::vector<Db::ItemData> AsItems(const std::vector<Db::RewardData>& costs) {
    return {costs.begin(), costs.end()};
}

// Each line ends in a newline, the last one included; no lines give an empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

// An unknown building counts as closed. A missing record is passed on as null, and without map
// data the loop index is taken as 0.
bool BuildingServesHeroes(const Buildings::BuildingMaster* master, const std::string& state) {
    const Buildings::BuildingConfig* config = master ? master->GetBuildingInfo(state) : nullptr;
    const auto* buildings = CoreManager::Get<Buildings::BuildingCollection>();
    const auto record = buildings ? buildings->GetBuildingData(state) : nullptr;
    auto* database = CoreManager::DB();
    const auto map = database ? database->Get<Map::MapData>() : nullptr;
    // The reveal is asked only of a building that must be revealed; the others are open once unlocked.
    return config && config->IsOpen(record.get(), map ? map->LoopIndex.Value() : 0);
}

// Empty when the building is open, and also when it has no configuration, so an empty result alone
// does not prove that it is open. The unlock level is named first; the request to reveal it
// follows just when that level has been reached.
std::string BuildingClosedReason(const Buildings::BuildingMaster* master, const std::string& state) {
    if (BuildingServesHeroes(master, state)) return {};
    const Buildings::BuildingConfig* config = master ? master->GetBuildingInfo(state) : nullptr;
    if (!config) return {};
    const std::string name = Localised("STATE_" + Engine::ToUpper(state));
    auto* database = CoreManager::DB();
    const auto map = database ? database->Get<Map::MapData>() : nullptr;
    // The unlock level is stored from zero and shown from one: a `LevelUnlocked` of 4 reads as 5.
    if (!config->IsUnlocked(map ? map->LoopIndex.Value() : 0))
        return Localised("BUILDING_UNLOCKEDAT", name, config->LevelUnlocked + 1);
    return Localised("BUILDING_REVEAL_FIRST", name);
}

// Levels count from zero in the data and from one on screen, so a stored level of 2 reads as a
// step from 3 to 4, with the 4 in green.
std::string UpgradeStepText(int level) {
    return Localised("UPGRADE_FROMTO", Localised("UPGRADE_LEVEL", level + 1),
                     "<color=#00FF00>" + Localised("UPGRADE_LEVEL", level + 2) + "</color>");
}

std::string UpgradeGateWarning(Buildings::BuildingUpgradeType requiredUpgrade, int requiredIndex) {
    const std::string track = "BUILDING_UPGRADE_TYPE_" + Engine::ToUpper(Engine::EnumName(requiredUpgrade));
    return Localised("UPGRADE_WARNING", Localised(track), requiredIndex);
}

// A missing collection, record or track entry counts as level 0, so a tier that requires index 0
// is not gated by it.
int BuildingTrackLevel(const std::string& state, Buildings::BuildingUpgradeType track) {
    const auto* buildings = CoreManager::Get<Buildings::BuildingCollection>();
    const auto record = buildings ? buildings->GetBuildingData(state) : nullptr;
    const auto entry = record ? record->Upgrades.TryGetValue(Engine::EnumName(track)) : nullptr;
    return entry ? entry->UpgradeIndex.Value() : 0;
}

void ForgeUpgradeConfirm::Describe(Engine::Type<ForgeUpgradeConfirm>& type) {
    type.Field("Parent", &ForgeUpgradeConfirm::Parent);
    type.Field("Config", &ForgeUpgradeConfirm::Config, Engine::Required);
    type.Field("BuildingMaster", &ForgeUpgradeConfirm::BuildingMaster, Engine::Required);
    type.Field("Icon", &ForgeUpgradeConfirm::Icon);
    type.Field("FrameIcon", &ForgeUpgradeConfirm::FrameIcon);
    type.Field("EquipmentFrames", &ForgeUpgradeConfirm::EquipmentFrames);
    type.Field("Title", &ForgeUpgradeConfirm::Title);
    type.Field("Level", &ForgeUpgradeConfirm::Level);
    type.Field("Description", &ForgeUpgradeConfirm::Description);
    type.Field("Warning", &ForgeUpgradeConfirm::Warning);
    type.Field("Legend", &ForgeUpgradeConfirm::Legend);
    type.Field("UpgradeButton", &ForgeUpgradeConfirm::UpgradeButton);
    type.Field("GoToForgeButton", &ForgeUpgradeConfirm::GoToForgeButton);
    type.Field("Costs", &ForgeUpgradeConfirm::Costs);
    type.Field("CurrencyIcons", &ForgeUpgradeConfirm::CurrencyIcons);
    type.Field("CurrencyTexts", &ForgeUpgradeConfirm::CurrencyTexts);
    type.Field("Window", &ForgeUpgradeConfirm::Window);
    type.Field("ItemOnlyHeight", &ForgeUpgradeConfirm::ItemOnlyHeight);
    type.Field("RefusalDisplayTime", &ForgeUpgradeConfirm::RefusalDisplayTime);
    type.Action("Upgrade", &ForgeUpgradeConfirm::Upgrade);
    type.Action("Close", &ForgeUpgradeConfirm::Close);
}

// The hero is needed because the tier's costs depend on the essence that belongs to that hero;
// without a factory the essence ID falls back to 0.
std::vector<Db::RewardData> ForgeUpgradeConfirm::GetCosts(const Buildings::ForgeUpgradeTier& config,
                                                          const Characters::CharacterInstanceData& hero) {
    const auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    return config.CostsInEssence(factory ? factory->GetEssenceID(hero) : 0);
}

// Ends in one of three states: an item that cannot be raised now, shown without costs or buttons;
// a step gated by a forge track, with a button to the forge; or a step on offer with the upgrade
// button. Without a hero or configuration it returns before touching the window.
void ForgeUpgradeConfirm::Setup(CharacterSubObjectTypes type, std::shared_ptr<Engine::Sprite> icon, Hero character) {
    if (!character || !Config) return;
    SelectedHero = std::move(character);
    UpgradeType = type;
    const bool weapon = type == CharacterSubObjectTypes::Weapon;
    const int level = weapon ? SelectedHero->WeaponLevel : SelectedHero->ArmourLevel;
    const auto& tiers = weapon ? Config->WeaponUpgrades : Config->ArmourUpgrades;
    const auto* classData = SelectedHero->ClassData.get();
    const Characters::CharacterPerkData* item =
        classData ? (weapon ? classData->WeaponData.get() : classData->ArmourData.get()) : nullptr;

    if (Title) Title->SetText(item ? item->LocalisedName() : std::string());
    if (Icon) Icon->Sprite = std::move(icon);
    // A level without a frame of its own leaves the frame picture as it was.
    if (FrameIcon && level >= 0 && level < std::ssize(EquipmentFrames))
        FrameIcon->Sprite = EquipmentFrames[static_cast<size_t>(level)];

    // The tier at index `level` is the step to the next level. With four tiers, levels 0 to 3 can
    // be raised and level 4 is the end. The range check also guards the indexing further down.
    const bool canRaise = level >= 0 && level < std::ssize(tiers) && BuildingServesHeroes(BuildingMaster.get(), Forge);
    SetActive(Legend.Get(), false);
    if (!canRaise) {
        if (Level) Level->SetText(Localised(weapon ? "FORGE_WEAPON_LEVEL" : "FORGE_ARMOUR_LEVEL", level + 1));
        if (Description) Description->SetText(item ? Lines(item->GetPerkDescriptions(level, false)) : std::string());
        // An item that could go further, in a forge that is not open yet, says when it opens.
        const std::string closed =
            level >= 0 && level < std::ssize(tiers) ? BuildingClosedReason(BuildingMaster.get(), Forge) : "";
        // An item at its last level gets an empty reason here, which hides the warning.
        if (Warning) Warning->SetText(closed);
        SetActive(Warning ? &Warning->Owner() : nullptr, !closed.empty());
        SetActive(UpgradeButton.Get(), false);
        SetActive(GoToForgeButton.Get(), false);
        SetActive(Costs.Get(), false);
        FitWindow(true);
        Owner().SetActive(true);
        return;
    }

    // Points into the tier list held by `Config` and does not own the tier, so that list must stay
    // in place while the window is in use.
    CurrentConfig = &tiers[static_cast<size_t>(level)];
    if (Level) Level->SetText(UpgradeStepText(level));
    if (Description) Description->SetText(item ? Lines(item->GetPerkDescriptions(level, true)) : std::string());

    const std::vector<Db::RewardData> costs = GetCosts(*CurrentConfig, *SelectedHero);
    FillCostSlots(AsItems(costs), CurrencyIcons, CurrencyTexts);
    // Every cost counts, also those beyond the slots, and costs of one kind together.
    CanAffordMaterials = Buildings::WeighUpgradeCosts(AsItems(costs), HeldCurrency).CanAffordMaterials;
    SetActive(Costs.Get(), !costs.empty());

    // With a required index of 2, a forge track at 1 gates the step and a track at 2 lets it
    // through. The costs stay visible either way.
    const bool gated = BuildingTrackLevel(Forge, CurrentConfig->RequiredUpgrade) < CurrentConfig->RequiredUpgradeIndex;
    SetActive(Warning ? &Warning->Owner() : nullptr, gated);
    // The gate's warning takes the legend's place.
    SetActive(Legend.Get(), !gated);
    SetActive(GoToForgeButton.Get(), gated);
    SetActive(UpgradeButton.Get(), !gated);
    if (Warning)
        Warning->SetText(UpgradeGateWarning(CurrentConfig->RequiredUpgrade, CurrentConfig->RequiredUpgradeIndex));
    FitWindow(false);
    Owner().SetActive(true);
}

// The full height is read once, before the first resize; read again later, it could be the reduced
// height, and the window would not grow back. Axis 1 is the height. Without a window or a positive
// `ItemOnlyHeight` nothing is resized.
void ForgeUpgradeConfirm::FitWindow(bool itemOnly) {
    if (!Window || ItemOnlyHeight <= 0) return;
    auto& rect = Engine::RectTransform::Of(*Window);
    if (!FullHeight_) FullHeight_ = rect.Size().y;
    rect.SetSize(1, itemOnly ? ItemOnlyHeight : *FullHeight_);
}

// Decides by the materials result that `Setup` stored. The costs are weighed again just to tell
// the refusal what is missing now.
void ForgeUpgradeConfirm::Upgrade() {
    if (!CanAffordMaterials) {
        const auto weighed =
            CurrentConfig && SelectedHero
                ? Buildings::WeighUpgradeCosts(AsItems(GetCosts(*CurrentConfig, *SelectedHero)), HeldCurrency)
                : Buildings::UpgradeAffordability{};
        RefuseShortMaterials("NOTENOUGH_UPGRADE_TITLE", "NOTENOUGH_UPGRADE_MESSAGE", weighed, RefusalDisplayTime);
        return;
    }
    UpgradeInternal();
}

// Also the retry after a successful currency conversion, so it trusts nothing weighed earlier.
// With 200 soft and 5 hard currency short, the first pass asks for the 200; the retry finds the
// soft currency covered and asks for the 5; the next one buys.
void ForgeUpgradeConfirm::UpgradeInternal() {
    if (!CurrentConfig || !SelectedHero || Purchasing_) return;
    const auto weighed = Buildings::WeighUpgradeCosts(AsItems(GetCosts(*CurrentConfig, *SelectedHero)), HeldCurrency);
    // A material spent elsewhere since the set-up is still never paid short.
    if (!weighed.CanAffordMaterials) {
        // The flag must be false before the call: `Upgrade` then takes its refusal branch instead
        // of coming straight back here.
        CanAffordMaterials = false;
        Upgrade();
        return;
    }
    // True means that a currency is short, and this attempt ends here; the purchase starts just on
    // false.
    if (!AskForMissingCurrency(weighed, this, &ForgeUpgradeConfirm::UpgradeInternal)) DoUpgradeAsyncVoid();
}

void ForgeUpgradeConfirm::DoUpgradeAsyncVoid() {
    DoUpgradeAsync().Forget();
}

Engine::Task<> ForgeUpgradeConfirm::DoUpgradeAsync() {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    // Checked again because this is where the purchase begins; `Purchasing_` keeps a second one
    // from starting while the first is suspended.
    if (!CurrentConfig || !SelectedHero || !roster || Purchasing_) co_return;
    {
        // The guard lives for this block alone, across both awaits, and ends before the window
        // closes and the parent is told.
        const PaymentUnderWay underWay(Purchasing_);
        std::vector<Db::RewardData> payment;
        // The payment is complete before the first await, so it is priced for the hero as it
        // stands before the upgrade.
        for (const Db::RewardData& cost : GetCosts(*CurrentConfig, *SelectedHero)) {
            Db::RewardData paid(cost, Db::RewardSourceType::Forge);
            // Costs are paid as rewards of negative quantity: a cost of 40 is applied as -40, with
            // the forge as its source.
            paid.Quantity = -cost.Quantity;
            payment.push_back(paid);
        }
        co_await roster->AsyncUpgradeCharacter(SelectedHero, UpgradeType);
        if (auto* receiver = CoreManager::Rewards()) co_await receiver->ApplyRewards(std::move(payment), true);
    }
    Owner().SetActive(false);
    // The parent hears of the upgrade last, after the raise and the payment have been awaited, so
    // what it reads then already includes the new level.
    if (Parent) Parent->OnUpgraded(UpgradeType);
}

void ForgeUpgradeConfirm::Close() {
    Owner().SetActive(false);
}

}  // namespace Korvex::BuildingScreens
