/*
 * Shows the upgrade tracks of the building whose state is current, as small previews and as large
 * rows with a confirmation beside them. Init resets the rows and calls Refresh, which hands each
 * preview and row its track from the configuration and the saved record. A preview's tap goes
 * through ShowUpgrades to the large view, while a row's tap sets up the confirmation directly.
 * After a purchase the confirmation calls Refresh with the bought track, so that its row plays the
 * change. Refresh also registers for changes of the costs' currencies, which OnDestroy has to
 * undo.
 */
#include "screens/buildings/building_upgrade_panel.h"

#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "buildings/upgrade_purchase.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/buildings/building_upgrade_confirm.h"
#include "screens/buildings/upgrade_costs.h"
#include "state/state_manager.h"
#include "world/hub/upgrade_blip.h"

namespace Korvex::BuildingScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;
namespace Db = Studio::Data::Database;

namespace {

// The longest wait for a blip's effect, counted in updates and not in time: about five seconds at
// 60 updates a second.
constexpr int MaxBlipFrames = 300;

std::string TrackKey(BuildingUpgradeType type) {
    return "BUILDING_UPGRADE_TYPE_" + Engine::ToUpper(Engine::EnumName(type));
}

/// A complete track takes no taps, but is not greyed as a control that is out of reach: its levels show in full.
void ShowAsOpen(Engine::Button* button, bool open) {
    if (!button) return;
    button->SetInteractable(open);
    button->ShowsState = open;
}

// The record keys its tracks by the enum's name, not its number. Null means that the building's
// record has no such track.
std::shared_ptr<Buildings::BuildingUpgradeData> EntryOf(const Buildings::BuildingInitData& record,
                                                        BuildingUpgradeType type) {
    return record.Upgrades.TryGetValue(Engine::EnumName(type));
}

}  // namespace

// The index counts the bought levels and is also the position of the next one, so a track of 5
// levels is open at 4 and complete at 5. A track without levels is complete at 0. The signed size
// keeps a negative index from comparing as a huge number.
bool IsTrackComplete(int upgradeIndex, const Buildings::UpgradeConfig& track) {
    return upgradeIndex >= std::ssize(track.Data);
}

std::vector<std::string> RecordTrackNames(const Buildings::BuildingInitData& record) {
    return record.Upgrades.Keys();
}

void BuildingUpgradeBase::Describe(Engine::Type<BuildingUpgradeBase>& type) {
    type.Field("Parent", &BuildingUpgradeBase::Parent, Engine::Required);
    type.Field("Notification", &BuildingUpgradeBase::Notification);
}

std::shared_ptr<Engine::Sprite> BuildingUpgradeBase::TrackIcon(BuildingUpgradeType type) const {
    return Parent && Parent->IconTable ? Parent->IconTable->Get(type) : nullptr;
}

// Shows the marker when the next level can be paid for in full. It needs BuildingData and
// UpgradeType, so Setup has to have run first.
void BuildingUpgradeBase::RefreshNotification() {
    // Hidden first, so that every early return below leaves it hidden.
    SetActive(Notification.Get(), false);
    const Buildings::BuildingConfig* config = Parent ? Parent->CurrentConfig() : nullptr;
    const auto entry = BuildingData ? EntryOf(*BuildingData, UpgradeType) : nullptr;
    const Buildings::UpgradeConfig* track = config ? config->GetUpgrade(UpgradeType) : nullptr;
    if (!config || !entry || !track || IsTrackComplete(entry->UpgradeIndex.Value(), *track)) return;
    // The completeness test lets a negative index through, and the cast below would turn it into a
    // position far outside the track.
    if (entry->UpgradeIndex.Value() < 0) return;

    const auto& level = track->Data[static_cast<size_t>(entry->UpgradeIndex.Value())];
    // Each cost is read under its own record, so that an essence or a contract is weighed as what it is, and costs
    // of one kind are weighed together, as the purchase weighs them.
    if (!Buildings::WeighUpgradeCosts(level.Costs, HeldCurrency).Affordable()) return;
    SetActive(Notification.Get(), true);
}

void BuildingUpgrade::Describe(Engine::Type<BuildingUpgrade>& type) {
    type.Extends<BuildingUpgradeBase>();
    type.Field("Button", &BuildingUpgrade::Button);
    type.Field("Name", &BuildingUpgrade::Name);
    type.Field("Level", &BuildingUpgrade::Level);
    type.Field("UpgradeIcon", &BuildingUpgrade::UpgradeIcon);
    type.Field("Selected", &BuildingUpgrade::Selected);
    type.Field("Blips", &BuildingUpgrade::Blips);
    type.Action("Click", &BuildingUpgrade::Click);
}

// Fills the row for one track. The flag upgraded is true only for the track just bought and makes
// the blips play the change; otherwise they are drawn at their final state.
void BuildingUpgrade::Setup(std::shared_ptr<Buildings::BuildingInitData> buildingData,
                            const Buildings::UpgradeConfig& upgradeConfig, bool upgraded) {
    BuildingData = std::move(buildingData);
    UpgradeType = upgradeConfig.Type;
    if (UpgradeIcon) UpgradeIcon->Sprite = TrackIcon(UpgradeType);
    SetActive(Selected.Get(), false);
    const auto entry = BuildingData ? EntryOf(*BuildingData, UpgradeType) : nullptr;
    // Without an entry the row is not switched on, so after Init it stays hidden.
    if (!entry) return;

    const int index = entry->UpgradeIndex.Value();
    if (Name) Name->SetText(Localised(TrackKey(UpgradeType)));
    if (Level) Level->SetText(Localised("UPGRADE_LEVEL", index));
    PopulateBlips(index, upgradeConfig, upgraded).Forget();
    // Held for ShowUpgrades, which passes over a complete row. It is only as fresh as the last
    // Setup, so the row must be refreshed after a purchase before another track is chosen.
    Complete_ = IsTrackComplete(index, upgradeConfig);
    ShowAsOpen(Button.Get(), !Complete_);
    RefreshNotification();
    Owner().SetActive(true);
}

// Switches every blip off. ShowBlips only ever switches blips on, so this has to run before the
// panel shows a building with fewer levels than the last one.
void BuildingUpgrade::HideBlips() {
    for (const auto& blip : Blips) {
        if (!blip) continue;
        blip->Clear();
        blip->Owner().SetActive(false);
    }
}

// Draws one state for each level: below level is unlocked, level itself is next, above it is
// locked. With level 2 of 5, blips 0 and 1 are unlocked, 2 is next, and 3 and 4 are locked. At
// level 5 of 5 none is next.
void BuildingUpgrade::ShowBlips(int level, int levels) {
    for (const auto& blip : Blips) {
        if (blip) blip->Clear();
    }
    // Stops at the shorter of the two, so levels beyond the row's blips are not drawn.
    for (int a = 0; a < levels && a < std::ssize(Blips); ++a) {
        const auto& blip = Blips[static_cast<size_t>(a)];
        if (!blip) continue;
        blip->Owner().SetActive(true);
        SetActive(blip->Unlocked.Get(), a < level);
        SetActive(blip->Next.Get(), a == level);
        SetActive(blip->Locked.Get(), a > level);
    }
}

// Takes the track by value because the coroutine can outlive the call that started it, and a
// reference might then point at nothing.
Engine::Task<> BuildingUpgrade::PopulateBlips(int level, Buildings::UpgradeConfig upgradeConfig, bool upgraded) {
    const int levels = static_cast<int>(upgradeConfig.Data.size());
    if (upgraded) {
        Animating_ = true;
        // Starts from the state before the purchase. When the third level was bought, level is 3:
        // this draws 2 as reached, the effect plays on blip 2, and the final call below draws 3.
        ShowBlips(level - 1, levels);
        const int bought = level - 1;
        // Null when the bought level has no blip, for example the sixth level in a row of five;
        // the change is then shown without an effect.
        UpgradeBlip* blip =
            bought >= 0 && bought < std::ssize(Blips) ? Blips[static_cast<size_t>(bought)].Get() : nullptr;
        Engine::Ref<UpgradeBlipVFX> effect = blip ? blip->BlipVFX : Engine::Ref<UpgradeBlipVFX>{};
        if (effect) {
            effect->Owner().SetActive(true);
            // Cleared for each run, since a flag left true by an earlier purchase would end the
            // wait at once.
            effect->Finished = false;
            if (effect->Animator) effect->Animator->SetTrigger("ActivateUpgrade");
            // The animation calls back at the moment the marker changes; an effect that never does is given up on,
            // so that the panel cannot hang on it.
            for (int frame = 0; effect && !effect->Finished && frame < MaxBlipFrames; ++frame)
                co_await Engine::NextUpdate();
        }
    }
    // Reached on every path, so the blips end at the true level even if the effect is missing or
    // was given up on.
    ShowBlips(level, levels);
    Animating_ = false;
}

// Marks this row as the only selected one and points the confirmation at its track. The large view
// is already open here, so ShowUpgrades is not needed.
void BuildingUpgrade::Click() {
    if (!Parent) return;
    for (const auto& row : Parent->Upgrades) {
        if (row) SetActive(row->Selected.Get(), row.Get() == this);
    }
    if (Parent->UpgradeConfirm) Parent->UpgradeConfirm->Setup(UpgradeType);
}

void BuildingUpgradePreviewBlip::Describe(Engine::Type<BuildingUpgradePreviewBlip>& type) {
    type.Field("Upgraded", &BuildingUpgradePreviewBlip::Upgraded);
}

void BuildingUpgradePreview::Describe(Engine::Type<BuildingUpgradePreview>& type) {
    type.Extends<BuildingUpgradeBase>();
    type.Field("Button", &BuildingUpgradePreview::Button);
    type.Field("Name", &BuildingUpgradePreview::Name);
    type.Field("UpgradeIcon", &BuildingUpgradePreview::UpgradeIcon);
    type.Field("Blips", &BuildingUpgradePreview::Blips);
    type.Action("Click", &BuildingUpgradePreview::Click);
}

// Fills the small view's button for one track. Unlike the large row, it plays no change and takes
// no taps once the track is complete, but stays visible.
void BuildingUpgradePreview::Setup(std::shared_ptr<Buildings::BuildingInitData> buildingData,
                                   const Buildings::UpgradeConfig& upgradeConfig) {
    BuildingData = std::move(buildingData);
    UpgradeType = upgradeConfig.Type;
    if (UpgradeIcon) UpgradeIcon->Sprite = TrackIcon(UpgradeType);
    if (Name) Name->SetText(Localised(TrackKey(UpgradeType)));
    // The tutorial's input gate permits objects by these names.
    const std::string name = "Preview" + Engine::EnumName(UpgradeType);
    Owner().SetName(name);
    if (UpgradeIcon) UpgradeIcon->Owner().SetName(name + "Icon");
    const auto entry = BuildingData ? EntryOf(*BuildingData, UpgradeType) : nullptr;
    if (!entry) return;

    // All pips are switched off first, as the preview may have shown a track with more levels
    // before.
    for (const auto& pip : Blips) {
        if (!pip) continue;
        SetActive(pip->Upgraded.Get(), false);
        pip->Owner().SetActive(false);
    }
    const int index = entry->UpgradeIndex.Value();
    for (int e = 0; e < std::ssize(upgradeConfig.Data) && e < std::ssize(Blips); ++e) {
        const auto& pip = Blips[static_cast<size_t>(e)];
        if (!pip) continue;
        pip->Owner().SetActive(true);
        // With 2 levels bought of 4, pips 0 and 1 are marked and 2 and 3 are shown empty.
        SetActive(pip->Upgraded.Get(), e < index);
    }
    ShowAsOpen(Button.Get(), !IsTrackComplete(index, upgradeConfig));
    RefreshNotification();
    Owner().SetActive(true);
}

void BuildingUpgradePreview::Click() {
    if (Parent) Parent->ShowUpgrades(UpgradeType);
}

void BuildingUpgradePanel::Describe(Engine::Type<BuildingUpgradePanel>& type) {
    type.Field("Config", &BuildingUpgradePanel::Config, Engine::Required);
    type.Field("IconTable", &BuildingUpgradePanel::IconTable, Engine::Required);
    type.Field("UpgradedValueTexts", &BuildingUpgradePanel::UpgradedValueTexts);
    type.Field("UpgradeConfirm", &BuildingUpgradePanel::UpgradeConfirm, Engine::Required);
    type.Field("UpgradeLargePanel", &BuildingUpgradePanel::UpgradeLargePanel, Engine::Required);
    type.Field("UpgradeSmallPanel", &BuildingUpgradePanel::UpgradeSmallPanel, Engine::Required);
    type.Field("UpgradePreviews", &BuildingUpgradePanel::UpgradePreviews);
    type.Field("Upgrades", &BuildingUpgradePanel::Upgrades);
    type.Field("BuildingIcons", &BuildingUpgradePanel::BuildingIcons);
    type.Action("ShowUpgradesPanel", &BuildingUpgradePanel::ShowUpgradesPanel);
    type.Action("ShowSmallPanel", &BuildingUpgradePanel::ShowSmallPanel);
}

// The current state's name is the building's key, so the result follows the open screen and is
// null in a state that is no building. CurrentConfig uses the same key, which keeps the two in
// step.
std::shared_ptr<Buildings::BuildingInitData> BuildingUpgradePanel::CurrentRecord() const {
    const auto* buildings = CoreManager::Get<Buildings::BuildingCollection>();
    return buildings ? buildings->GetBuildingData(StateManager::CurrentState().Name()) : nullptr;
}

const Buildings::BuildingConfig* BuildingUpgradePanel::CurrentConfig() const {
    return Config ? Config->GetBuildingInfo(StateManager::CurrentState().Name()) : nullptr;
}

// Returns the panel to its starting view. Rows are hidden before the refresh because Refresh fills
// only as many as the building has tracks and leaves the rest untouched.
void BuildingUpgradePanel::Init() {
    ShowSmallPanel();
    for (const auto& preview : UpgradePreviews) {
        if (preview) preview->Owner().SetActive(false);
    }
    for (const auto& row : Upgrades) {
        if (!row) continue;
        row->Owner().SetActive(false);
        row->HideBlips();
    }
    // Invalid stands for no purchase, so that no row plays the change.
    Refresh(BuildingUpgradeType::Invalid);
}

void BuildingUpgradePanel::ShowSmallPanel() {
    SetActive(UpgradeSmallPanel.Get(), true);
    SetActive(UpgradeLargePanel.Get(), false);
}

// Redraws everything from the record. The argument names the track just bought, whose row then
// animates.
void BuildingUpgradePanel::Refresh(BuildingUpgradeType upgradeType) {
    const auto record = CurrentRecord();
    const Buildings::BuildingConfig* config = CurrentConfig();
    if (!record || !config) {
        Owner().SetActive(false);
        return;
    }
    HearCosts(*config);
    const auto& tracks = config->Upgrades;
    // Tracks and previews are paired by position, and so are the rows below; tracks beyond the
    // last slot are not shown.
    for (size_t j = 0; j < tracks.size() && j < UpgradePreviews.size(); ++j) {
        if (UpgradePreviews[j]) UpgradePreviews[j]->Setup(record, tracks[j]);
    }
    for (size_t i = 0; i < tracks.size() && i < Upgrades.size(); ++i) {
        if (Upgrades[i]) Upgrades[i]->Setup(record, tracks[i], upgradeType == tracks[i].Type);
    }

    const int percentage = config->CompletionPercentage(*record);
    for (const auto& text : UpgradedValueTexts) {
        if (text) text->SetText(std::to_string(percentage));
    }
    std::shared_ptr<Engine::Sprite> picture = config->BaseUpgradeImage;
    // Takes the last stage reached and stops at the first one that is not, so the stages must be
    // listed in rising order. With stages at 25, 50 and 100 and a percentage of 60, the one at 50
    // wins.
    for (const Buildings::UnlockAssetOverrides& stage : config->UpgradedBuildingAssets) {
        if (stage.UnlockPercentage > percentage) break;
        // A stage without a picture keeps the one from the stage before it.
        if (stage.BuildingSprite) picture = stage.BuildingSprite;
    }
    for (const auto& icon : BuildingIcons) {
        if (icon) icon->Sprite = picture;
    }
}

// Redoes only the markers, without the texts or blips. Rows that are switched off are left out, as
// they may belong to no track of this building.
void BuildingUpgradePanel::RefreshNotifications() {
    for (const auto& preview : UpgradePreviews) {
        if (preview && preview->Owner().ActiveSelf()) preview->RefreshNotification();
    }
    for (const auto& row : Upgrades) {
        if (row && row->Owner().ActiveSelf()) row->RefreshNotification();
    }
}

// Registers for the costs of every level of every track, not just the next ones, so later levels
// need no new registration. Without currency data nothing is noted, and the next Refresh tries
// again.
void BuildingUpgradePanel::HearCosts(const Buildings::BuildingConfig& config) {
    auto* database = CoreManager::DB();
    const auto currencies = database ? database->Get<Db::CurrencyData>() : nullptr;
    if (!currencies) return;
    for (const Buildings::UpgradeConfig& track : config.Upgrades) {
        for (const Buildings::UpgradeData& level : track.Data) {
            for (const Db::ItemData& cost : level.Costs) {
                const std::pair kind{cost.RewardType, cost.ObjectId};
                // Refresh runs after each purchase, so a kind already heard is skipped. Three
                // levels that all cost the same currency give one registration.
                if (std::ranges::find(Heard_, kind) != Heard_.end()) continue;
                currencies->RegisterCurrencyChangeHandler(cost.RewardType, *this, cost.ObjectId);
                Heard_.push_back(kind);
            }
        }
    }
}

// Heard_ lists exactly what was registered, so each handler is taken off under the type and object
// it was added with. While the game shuts down the manager may be gone, and there is then nothing
// to take them off from.
void BuildingUpgradePanel::OnDestroy() {
    auto* database = CoreManager::Instance() ? CoreManager::DB() : nullptr;
    const auto currencies = database ? database->Get<Db::CurrencyData>() : nullptr;
    if (currencies) {
        for (const auto& [type, objectId] : Heard_) currencies->DeregisterCurrencyChangeHandler(type, *this, objectId);
    }
    Heard_.clear();
}

// Opens the large view on a track and reports whether it did. Callers use false to try the next
// track.
bool BuildingUpgradePanel::ShowUpgrades(BuildingUpgradeType type) {
    const auto row =
        std::ranges::find_if(Upgrades, [type](const auto& item) { return item && item->UpgradeType == type; });
    if (row != Upgrades.end() && (*row)->Complete()) {
        // Switching the confirmation off also runs its OnDisable, which restores the currency bar;
        // Setup for another track switches it on again.
        if (UpgradeConfirm) UpgradeConfirm->Owner().SetActive(false);
        return false;
    }
    SetActive(UpgradeSmallPanel.Get(), false);
    SetActive(UpgradeLargePanel.Get(), true);
    for (const auto& item : Upgrades) {
        if (item) SetActive(item->Selected.Get(), item->UpgradeType == type);
    }
    if (UpgradeConfirm) UpgradeConfirm->Setup(type);
    Studio::Core::EventsBase::LogEvent(Studio::Core::EventType::BuildingUpgradePanelOpened, 1);
    return true;
}

// Opens the first track, in the record's order, that is not complete. If all of them are, the
// small view stays.
void BuildingUpgradePanel::ShowUpgradesPanel() {
    const auto record = CurrentRecord();
    if (!record) return;
    for (const std::string& name : RecordTrackNames(*record)) {
        const auto type = Engine::ParseEnum<BuildingUpgradeType>(name).value_or(BuildingUpgradeType::Invalid);
        if (ShowUpgrades(type)) return;
    }
}

}  // namespace Korvex::BuildingScreens
