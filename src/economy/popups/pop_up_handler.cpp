/*
 * Turns requests for a kind of pop-up into a shown instance and decides which one is visible.
 * RequestPopUp and ShowNEC both go through ShowKind, which hides the top, makes the instance if
 * needed and pushes it; they then fill in the component found on that instance. Removal goes the
 * other way and uncovers the entry beneath. The stack holds positions in PopUpList, so that list
 * must not be reordered or shortened while anything is on the stack.
 */
#include "economy/popups/pop_up_handler.h"

#include "core/back_button/system_button_events.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/popups/nec_popups.h"
#include "economy/popups/purchase_confirmation.h"
#include "engine/assets/template.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/ui/image.h"
#include "presentation/audio/i_audio_manager.h"

namespace Studio::Shop {

using Core::CoreManager;
using Core::ProjectSpecific::PopUpType;

namespace {

/// One press runs `method` once, however often the instance has been shown.
template <class Popup, class Method>
void BindBackKey(Popup& popup, Method method) {
    if (Core::SystemButtonEventsHandler* key = popup.SystemButtonHandler.Get()) {
        key->BackButtonPressed.Clear();
        key->BackButtonPressed.Subscribe(&popup, method);
    }
}

}  // namespace

void PopUpHandler::PopUpData::Describe(Engine::Type<PopUpData>& type) {
    type.Field("PopUpType", &PopUpData::PopUpType, Engine::Required);
    type.Field("PopUp", &PopUpData::PopUp, Engine::Required);
}

void PopUpHandler::Describe(Engine::Type<PopUpHandler>& type) {
    type.Field("PopUpList", &PopUpHandler::PopUpList);
    type.Field("BaseCanvas", &PopUpHandler::BaseCanvas, Engine::Required);
    type.Field("BaseTransform", &PopUpHandler::BaseTransform, Engine::Required);
}

// OnWake does not wait for this, so the handler can be looked up only some updates later if the
// core manager is not there yet.
Engine::Task<> PopUpHandler::InitialiseAsync() {
    while (!CoreManager::Instance()) co_await Engine::NextUpdate();
    CoreManager::RegisterCoreGameplaySystem<PopUpHandler>(this);
}

PopUpHandler::PopUpData* PopUpHandler::Find(PopUpType type) {
    const auto found = std::ranges::find(PopUpList, type, &PopUpData::PopUpType);
    return found == PopUpList.end() ? nullptr : &*found;
}

// With isActive false the instance is made and kept hidden, and the stack, the canvas, the event
// and the sound are left alone.
Engine::SceneObject* PopUpHandler::ShowPopUp(PopUpData& data, bool isActive) {
    if (!data.Initialised()) {
        if (!data.PopUp) return nullptr;
        data.Instance = &Engine::Instantiate(*data.PopUp, BaseTransform.Get());
    }
    if (!data.Instance) return nullptr;
    if (isActive) {
        // The position comes from the address, so data must be the element inside PopUpList: a
        // copy would give a meaningless index.
        ActivePopUps.push_back(static_cast<size_t>(&data - PopUpList.data()));
        BaseCanvas->SetActive(true);
        // Listeners hear this before the instance itself is switched on, but after it is on the
        // stack, so Top already returns it.
        OnShowPopupEvent.Raise();
    }
    data.Instance->SetActive(isActive);
    if (auto* audio = CoreManager::AudioManager(); audio && isActive)
        audio->PlayOneShot(Presentation::SoundEvent::SfxPopupInfo);
    return data.Instance.Get();
}

// The entry stays on the stack, which is what lets RemovePopUp bring it back later.
void PopUpHandler::HidePopUp() {
    if (const PopUpData* top = Top(); top && top->Instance) top->Instance->SetActive(false);
}

void PopUpHandler::RemovePopUp() {
    if (ActivePopUps.empty()) return;
    RemovePopUp(PopUpList[ActivePopUps.back()]);
}

void PopUpHandler::RemovePopUp(const PopUpData& data) {
    const size_t index = static_cast<size_t>(&data - PopUpList.data());
    // Searching from the back finds the topmost entry when one kind stands more than once.
    const auto entry = std::ranges::find(ActivePopUps.rbegin(), ActivePopUps.rend(), index);
    if (entry == ActivePopUps.rend()) return;
    const bool wasTop = entry == ActivePopUps.rbegin();
    // The base of a reverse iterator lies one element further on, hence the step first. With the
    // stack 3, 4, 3 and index 3, the last 3 goes and 3, 4 remain.
    ActivePopUps.erase(std::next(entry).base());
    if (!wasTop) return;
    // An instance that still stands lower in the stack stays hidden until it is on top again.
    if (data.Instance) data.Instance->SetActive(false);
    // This must come after the hiding above: with the stack 3, 3 both entries share one instance,
    // which is switched off and then on again.
    if (const PopUpData* top = Top()) {
        if (top->Instance) top->Instance->SetActive(true);
    } else {
        BaseCanvas->SetActive(false);
    }
}

void PopUpHandler::CloseAllPopUps() {
    // Does not go through RemovePopUp, which would show each pop-up beneath for a moment on the
    // way down.
    while (!ActivePopUps.empty()) {
        if (const auto& instance = PopUpList[ActivePopUps.back()].Instance) instance->SetActive(false);
        ActivePopUps.pop_back();
    }
    BaseCanvas->SetActive(false);
}

bool PopUpHandler::IsOnStack(const PopUpData& data) const {
    return std::ranges::count(ActivePopUps, static_cast<size_t>(&data - PopUpList.data())) > 0;
}

const PopUpHandler::PopUpData* PopUpHandler::Top() const {
    return ActivePopUps.empty() ? nullptr : &PopUpList[ActivePopUps.back()];
}

const PopUpHandler::PopUpData* PopUpHandler::FindInstance(const Engine::SceneObject& instance) const {
    for (const PopUpData& data : PopUpList)
        if (data.Instance == &instance) return &data;
    return nullptr;
}

Engine::SceneObject* PopUpHandler::ShowKind(PopUpType type) {
    PopUpData* data = Find(type);
    if (!data) return nullptr;
    HidePopUp();
    return ShowPopUp(*data, true);
}

PurchaseConfirmation* PopUpHandler::RequestPopUp(PopUpType type, std::string_view title, std::string_view body,
                                                 std::string_view buttonText, int costType) {
    Engine::SceneObject* instance = ShowKind(type);
    auto* confirmation = instance ? instance->GetComponent<PurchaseConfirmation>() : nullptr;
    if (!confirmation) return nullptr;
    // The instance may still carry the actions of the last caller. They come off here, before this
    // caller gets the pointer and adds its own.
    confirmation->ClearEvents();
    confirmation->SetStrings(title, body, buttonText);
    if (confirmation->CurrencyIconImage) {
        const bool currency = costType == Core::SoftCurrencyGameObjectType::TypeID ||
                              costType == Core::HardCurrencyGameObjectType::TypeID ||
                              costType == Core::MapRefreshTicketGameObjectType::TypeID;
        confirmation->CurrencyIconImage->Owner().SetActive(currency);
    }
    if (costType != -1) confirmation->SetCurrencyType(costType);
    return confirmation;
}

void PopUpHandler::ShowNEC(int typeRequired, int typeDeficit) {
    const auto currency = CoreManager::DB()->Get<Data::Database::CurrencyData>();
    // The conversion is offered only for soft currency that the held hard currency covers in full.
    // If the deficit converts to 50, holding 50 gives the conversion and 49 gives the packs. A
    // hard shortfall goes to the packs.
    const bool convert = typeRequired == Core::SoftCurrencyGameObjectType::TypeID &&
                         currency->HC() >= Core::CoreUtilities::SoftToHard(typeDeficit);
    Engine::SceneObject* instance = ShowKind(convert ? PopUpType::NECConvert : PopUpType::NECPurchase);
    if (!instance) return;

    if (auto* popup = instance->GetComponent<NECPopupConvert>(); popup && convert) {
        popup->Show(typeDeficit);
        BindBackKey(*popup, &NECPopupConvert::OnCancel);
    } else if (auto* premium = instance->GetComponent<NECPopupPurchasePremium>(); premium && !convert) {
        premium->Show(typeRequired, typeDeficit);
        BindBackKey(*premium, &NECPopupPurchasePremium::OnCancel);
    }
}

}  // namespace Studio::Shop
