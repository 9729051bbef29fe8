#include "economy/popups/mv_pop_up_handler.h"

#include "core/back_button/system_button_events.h"
#include "core/events/events.h"
#include "data/save/i_reward_receiver.h"
#include "engine/reflect/type.h"
#include "screens/heroes/item_thumbnail.h"

namespace Korvex::Economy {

using Studio::Core::CoreManager;
using Studio::Data::Database::RewardData;

void GenericRewardsPopup::Describe(Engine::Type<GenericRewardsPopup>& type) {
    type.Field("SystemButtonHandler", &GenericRewardsPopup::SystemButtonHandler, Engine::Required);
    type.Action("OnCancel", &GenericRewardsPopup::OnCancel);
}

void GenericRewardsPopup::Show(const std::vector<RewardData>& rewards) {
    Items.clear();
    for (auto* thumbnail : Owner().GetComponentsInChildren<HeroScreens::ItemThumbnail>(Engine::Inactive::Include))
        Items.emplace_back(thumbnail);
    for (const auto& item : Items) item->Clear();
    for (size_t index = 0; index < rewards.size() && index < Items.size(); ++index)
        Items[index]->Populate(rewards[index]);
}

void GenericRewardsPopup::OnCancel() {
    if (auto* handler = CoreManager::Get<Studio::Shop::PopUpHandler>()) handler->RemovePopUp();
    Studio::Core::Events::LogEvent(Studio::Core::EventType::ResultsClosed, 1);
}

void MvPopUpHandler::Describe(Engine::Type<MvPopUpHandler>& type) {
    type.Extends<Studio::Shop::PopUpHandler>();
}

Engine::Task<> MvPopUpHandler::InitialiseAsync() {
    co_await PopUpHandler::InitialiseAsync();
    CoreManager::RegisterCoreGameplaySystem<MvPopUpHandler>(this);
}

void MvPopUpHandler::ShowRewards(const std::vector<RewardData>& rewards) {
    Engine::SceneObject* instance = ShowKind(Studio::Core::ProjectSpecific::PopUpType::Results);
    auto* popup = instance ? instance->GetComponent<GenericRewardsPopup>() : nullptr;
    if (!popup) return;
    popup->Show(CoreManager::Require<Studio::Data::Database::IRewardReceiver>().MergeRewards(rewards));
    if (auto* key = popup->SystemButtonHandler.Get()) {
        key->BackButtonPressed.Clear();
        key->BackButtonPressed.Subscribe(popup, &GenericRewardsPopup::OnCancel);
    }
}

}  // namespace Korvex::Economy
