/*
 * Fills and opens three kinds of pop-up on the shop's stack: gained rewards, gained heroes and the
 * full-barracks warning. Each of the handler's show methods gets an instance from ShowKind, looks
 * up the pop-up component on it, fills it, then points the back button at that pop-up's own
 * closing method. Without an instance or the component, the call returns before filling anything.
 * The pop-ups close themselves by looking up the registered PopUpHandler and calling RemovePopUp,
 * so they hold no reference to the handler.
 */
#include "economy/popups/mv_pop_up_handler.h"

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "core/back_button/system_button_events.h"
#include "core/events/events.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "data/save/i_reward_receiver.h"
#include "economy/popups/purchase_confirmation.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/text_localiser.h"
#include "state/state_manager.h"
#include "widgets/item_thumbnail.h"

namespace Korvex::Economy {

using Studio::Core::CoreManager;
using Studio::Data::Database::RewardData;

void GenericRewardsPopup::Describe(Engine::Type<GenericRewardsPopup>& type) {
    type.Field("SystemButtonHandler", &GenericRewardsPopup::SystemButtonHandler, Engine::Required);
    type.Action("OnCancel", &GenericRewardsPopup::OnCancel);
}

void GenericRewardsPopup::Show(const std::vector<RewardData>& rewards) {
    Items.clear();
    // Inactive children are collected too, so a thumbnail that is switched off still keeps its
    // place in the order.
    for (auto* thumbnail : Owner().GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include))
        Items.emplace_back(thumbnail);
    // All thumbnails are cleared first because the next loop touches only as many as there are
    // rewards. With 2 rewards and 5 thumbnails, the last 3 would otherwise keep what an earlier
    // showing put there.
    for (const auto& item : Items) item->Clear();
    for (size_t index = 0; index < rewards.size() && index < Items.size(); ++index)
        Items[index]->Populate(rewards[index]);
}

void GenericRewardsPopup::OnCancel() {
    if (auto* handler = CoreManager::Get<Studio::Shop::PopUpHandler>()) handler->RemovePopUp();
    // Logged even when no handler is registered.
    Studio::Core::Events::LogEvent(Studio::Core::EventType::ResultsClosed, 1);
}

void MvPopUpHandler::Describe(Engine::Type<MvPopUpHandler>& type) {
    type.Extends<Studio::Shop::PopUpHandler>();
}

Engine::Task<> MvPopUpHandler::InitialiseAsync() {
    co_await PopUpHandler::InitialiseAsync();
    // Registered only after the base has finished initialising, so a lookup by this class cannot
    // return a half-prepared handler.
    CoreManager::RegisterCoreGameplaySystem<MvPopUpHandler>(this);
}

void MvPopUpHandler::ShowRewards(const std::vector<RewardData>& rewards) {
    Engine::SceneObject* instance = ShowKind(Studio::Core::ProjectSpecific::PopUpType::Results);
    auto* popup = instance ? instance->GetComponent<GenericRewardsPopup>() : nullptr;
    if (!popup) return;
    // Merging happens before rewards are paired with thumbnails, so two entries for the same
    // object use up one thumbnail, not two.
    popup->Show(CoreManager::Require<Studio::Data::Database::IRewardReceiver>().MergeRewards(rewards));
    if (auto* key = popup->SystemButtonHandler.Get()) {
        // Clearing first keeps a single subscription. If the instance is shown again, a leftover
        // one would run OnCancel twice for one press and call RemovePopUp twice.
        key->BackButtonPressed.Clear();
        key->BackButtonPressed.Subscribe(popup, &GenericRewardsPopup::OnCancel);
    }
}

void HeroRewardsPopup::Describe(Engine::Type<HeroRewardsPopup>& type) {
    type.Field("SystemButtonHandler", &HeroRewardsPopup::SystemButtonHandler, Engine::Required);
    type.Action("Continue", &HeroRewardsPopup::Continue);
}

void HeroRewardsPopup::Show(std::vector<std::shared_ptr<Characters::CharacterInstanceData>> characters) {
    Characters = std::move(characters);
    Heroes.clear();
    for (auto* thumbnail : Owner().GetComponentsInChildren<Widgets::HeroThumbnail>(Engine::Inactive::Include))
        Heroes.emplace_back(thumbnail);
    // Every slot is emptied before any is filled, so slots past the end of the list drop the hero
    // of an earlier showing. The flag is set ahead of Refresh so that this first refresh already
    // sees it.
    for (const auto& slot : Heroes) {
        slot->SetInactiveIfCharacterNull = true;
        slot->Character = nullptr;
        slot->Refresh();
    }
    for (size_t index = 0; index < Heroes.size() && index < Characters.size(); ++index) {
        Heroes[index]->Character = Characters[index];
        Heroes[index]->Refresh();
    }
    Studio::Presentation::LocaliseAllTexts(Owner());
    Owner().SetActive(true);
    Studio::Presentation::PlaySound(Studio::Presentation::SoundEvent::SfxGachaResults);
}

void HeroRewardsPopup::Continue() {
    if (auto* handler = CoreManager::Get<Studio::Shop::PopUpHandler>()) handler->RemovePopUp();
}

void HeroRewardsPopup::CharacterClicked(std::shared_ptr<Characters::CharacterInstanceData> character) {
    // Matches by pointer, not by class, so two heroes of the same class lead to their own
    // thumbnails. The null check matters: empty slots hold null, and a null character would
    // otherwise match one of them.
    const auto slot = std::ranges::find_if(
        Heroes, [&](const auto& thumbnail) { return thumbnail && character && thumbnail->Character == character; });
    auto* tooltips = CoreManager::ToolTip();
    // A null character has found no slot, so the first test returns before ClassData is read
    // through it. Keep this order.
    if (slot == Heroes.end() || !tooltips || !character->ClassData) return;
    // A class ID of "knight" gives the key TOOLTIP_HERO_KNIGHT.
    const std::string key = "TOOLTIP_HERO_" + Engine::ToUpper(character->ClassData->ID);
    tooltips->Show(Studio::Presentation::Localised(key), (*slot)->Owner().GetComponent<Engine::RectTransform>(),
                   Engine::Color(1), false, false);
}

void MvPopUpHandler::ShowHeroRewards(std::vector<std::shared_ptr<Characters::CharacterInstanceData>> heroes) {
    Engine::SceneObject* instance = ShowKind(Studio::Core::ProjectSpecific::PopUpType::HeroResults);
    auto* popup = instance ? instance->GetComponent<HeroRewardsPopup>() : nullptr;
    if (!popup) return;
    // Unlike rewards, heroes are not merged: two of the same class take two thumbnails.
    popup->Show(std::move(heroes));
    if (auto* key = popup->SystemButtonHandler.Get()) {
        key->BackButtonPressed.Clear();
        key->BackButtonPressed.Subscribe(popup, &HeroRewardsPopup::Continue);
    }
}

void BarracksFullPopup::Describe(Engine::Type<BarracksFullPopup>& type) {
    type.Field("BuildingMaster", &BarracksFullPopup::BuildingMaster, Engine::Required);
    type.Field("SystemButtonHandler", &BarracksFullPopup::SystemButtonHandler, Engine::Required);
    type.Field("BodyText", &BarracksFullPopup::BodyText, Engine::Required);
    type.Field("ButtonText", &BarracksFullPopup::ButtonText, Engine::Required);
    type.Action("OnCancel", &BarracksFullPopup::OnCancel);
    type.Action("Action", &BarracksFullPopup::Action);
}

void BarracksFullPopup::Show() {
    // Stays false if the config, the upgrade track, the building record or its capacity entry is
    // missing, so those cases lead to retiring heroes.
    CanUpgradeBarracks = false;
    constexpr const char* barracks = Buildings::BuildingId::Barracks;
    const Buildings::BuildingConfig* config = BuildingMaster ? BuildingMaster->GetBuildingInfo(barracks) : nullptr;
    if (config) {
        const Buildings::UpgradeConfig* track = config->GetUpgrade(Buildings::BuildingUpgradeType::BarracksCapacity);
        const auto* buildings = CoreManager::Get<Buildings::BuildingCollection>();
        const auto record = buildings ? buildings->GetBuildingData(barracks) : nullptr;
        // The record's upgrades are keyed by the enumerator's name as text, so renaming
        // BarracksCapacity would make this lookup miss entries stored under the old name.
        const auto capacity =
            record ? record->Upgrades.TryGetValue(Engine::EnumName(Buildings::BuildingUpgradeType::BarracksCapacity))
                   : nullptr;
        // With 5 levels in the track, an index of 4 still leaves one to buy, while 5 means the
        // track is finished.
        if (track && capacity) CanUpgradeBarracks = capacity->UpgradeIndex.Value() < std::ssize(track->Data);
    }
    // The other texts first, so that their localisers cannot overwrite the two chosen here.
    Studio::Presentation::LocaliseAllTexts(Owner());
    using Studio::Presentation::Localised;
    // Both texts and Action() depend on the same flag, so change them together or the button's
    // label and its destination will disagree.
    if (BodyText)
        BodyText->SetText(
            Localised(CanUpgradeBarracks ? "WARNING_BARRACKSFULL_BODY" : "WARNING_BARRACKSFULL_BODYRETIRE"));
    if (ButtonText)
        ButtonText->SetText(
            Localised(CanUpgradeBarracks ? "WARNING_BARRACKSFULL_ACTION" : "WARNING_BARRACKSFULL_ACTIONRETIRE"));
    Owner().SetActive(true);
}

void BarracksFullPopup::OnCancel() {
    if (auto* handler = CoreManager::Get<Studio::Shop::PopUpHandler>()) handler->RemovePopUp();
}

// Uses the choice made by the last Show() and does not check the barracks again.
void BarracksFullPopup::Action() {
    if (CanUpgradeBarracks)
        Studio::StateManagement::StateManager::ChangeState<State::Barracks>();
    else
        Studio::StateManagement::StateManager::ChangeState<State::Dismiss>();
    OnCancel();
}

void MvPopUpHandler::ShowBarracksFull() {
    Engine::SceneObject* instance = ShowKind(Studio::Core::ProjectSpecific::PopUpType::BarracksFull);
    auto* popup = instance ? instance->GetComponent<BarracksFullPopup>() : nullptr;
    if (!popup) return;
    popup->Show();
    if (auto* key = popup->SystemButtonHandler.Get()) {
        key->BackButtonPressed.Clear();
        // Back only closes the warning; the state changes through Action() alone.
        key->BackButtonPressed.Subscribe(popup, &BarracksFullPopup::OnCancel);
    }
}

}  // namespace Korvex::Economy
