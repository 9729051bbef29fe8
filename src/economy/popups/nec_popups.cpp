/*
 * Lets a player who is short of currency turn hard currency into the missing soft currency or buy
 * a pack, and then tells the waiting caller how it ended. Both pop-ups end through FinishWith,
 * which picks one of the stack handler's two events, resets the pop-up and raises the picked event
 * last. A pack bought for a soft shortfall goes on into the same ConvertAsync that the conversion
 * pop-up runs. A change of state closes the pop-up without raising either event.
 */
#include "economy/popups/nec_popups.h"

#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items.h"
#include "engine/reflect/type.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui/server_wait.h"

namespace Studio::Shop {

using Core::CoreManager;
using Core::CoreUtilities::SoftToHard;

// The handler's overload without an argument closes whatever is on top, so this pop-up must be the
// top one when the reset runs.
void NECPopupBase::ResetAll() {
    ClearValues();
    if (auto* handler = CoreManager::Get<PopUpHandler>()) {
        handler->OnCurrencyConversionSuccessEvent.Clear();
        handler->OnCancelEvent.Clear();
        handler->RemovePopUp();
    }
}

void NECPopupBase::FinishWith(bool success) {
    auto* handler = CoreManager::Get<PopUpHandler>();
    if (!handler) return ResetAll();
    // This has to be a copy, because ResetAll empties both events and a reference would have
    // nothing left to raise.
    const Engine::Event<> continuation = success ? handler->OnCurrencyConversionSuccessEvent : handler->OnCancelEvent;
    ResetAll();
    continuation.Raise();
}

// The back key is off for the whole wait, so that a press cannot cancel a conversion already under
// way. Nothing here turns it on again: the next Show does.
Engine::Task<> NECPopupBase::ConvertAsync(int missingSC) {
    if (SystemButtonHandler) SystemButtonHandler->SetEnabled(false);
    Presentation::ServerWait::Show();
    const bool converted = co_await CoreManager::Require<IShop>().ConvertCurrency(missingSC);
    Presentation::ServerWait::Hide();
    FinishWith(converted);
}

void NECPopupBase::CloseForStateChange() {
    auto* handler = CoreManager::Get<PopUpHandler>();
    const auto* data = handler ? handler->FindInstance(Owner()) : nullptr;
    // State changes are reported whether or not this pop-up is showing, so one that is not on the
    // stack must leave the events alone: they may belong to another pop-up's caller.
    if (!data || !handler->IsOnStack(*data)) return;
    ClearValues();
    handler->OnCurrencyConversionSuccessEvent.Clear();
    handler->OnCancelEvent.Clear();
    // Names its own entry, since another pop-up may stand above it and the plain overload would
    // close that one.
    handler->RemovePopUp(*data);
}

void NECPopupConvert::Describe(Engine::Type<NECPopupConvert>& type) {
    // Required here and on the two texts below, because Show uses all three without a null test.
    type.Field("SystemButtonHandler", &NECPopupConvert::SystemButtonHandler, Engine::Required);
    type.Field("ConfirmButton", &NECPopupConvert::ConfirmButton);
    type.Field("CancelButton", &NECPopupConvert::CancelButton);
    type.Field("BGButtonButton", &NECPopupConvert::BGButtonButton);
    type.Field("BodyText", &NECPopupConvert::BodyText, Engine::Required);
    type.Field("CostText", &NECPopupConvert::CostText, Engine::Required);
    type.Action("OnConfirmClicked", &NECPopupConvert::OnConfirmClicked);
    type.Action("OnCancel", &NECPopupConvert::OnCancel);
}

void NECPopupConvert::Show(int missingSC) {
    MissingSC = missingSC;
    SystemButtonHandler->SetEnabled(true);
    // This figure is only for the texts: confirming hands MissingSC, the soft amount, to the shop.
    RequiredToConvert = SoftToHard(missingSC);
    BodyText->SetText(Presentation::Localised("SHOP_NEC_PURCHASE_SOFT", MissingSC, RequiredToConvert));
    CostText->SetText(std::to_string(RequiredToConvert));
    Owner().SetActive(true);
}

void NECPopupConvert::ForceUpdateContentLayout() {
    if (ConfirmButton) {
        if (auto* rect = ConfirmButton->GetComponent<Engine::RectTransform>()) rect->RebuildLayout();
    }
}

void NECPopupPurchasePremium::Describe(Engine::Type<NECPopupPurchasePremium>& type) {
    type.Field("SystemButtonHandler", &NECPopupPurchasePremium::SystemButtonHandler, Engine::Required);
    type.Field("NoPacksObject", &NECPopupPurchasePremium::NoPacksObject, Engine::Required);
    type.Field("BodyText", &NECPopupPurchasePremium::BodyText, Engine::Required);
    type.Field("PremiumItems", &NECPopupPurchasePremium::PremiumItems);
    type.Action("OnCancel", &NECPopupPurchasePremium::OnCancel);
}

NECPopupPurchasePremium::NECPopupPurchasePremium() : TypeRequired(Core::InvalidGameObjectType::TypeID) {}

void NECPopupPurchasePremium::Show(int typeRequired, int typeDeficit) {
    TypeRequired = typeRequired;
    TypeDeficit = typeDeficit;
    Subscribe(true);
    SystemButtonHandler->SetEnabled(true);
    const bool soft = typeRequired == Core::SoftCurrencyGameObjectType::TypeID;
    const int held = CoreManager::DB()->Get<Data::Database::CurrencyData>()->HC();
    // A soft shortfall only needs the hard currency that the conversion still lacks. If the
    // deficit converts to 50 and 20 are held, 30 are to buy. A hard deficit of 50 stays 50.
    RequiredToBuy = soft ? SoftToHard(typeDeficit) - held : typeDeficit;
    BodyText->SetText(Presentation::Localised("SHOP_NEC_PURCHASE_PREMIUM", RequiredToBuy));
    // The instance is reused and fewer packs may fit this time, so no slot may stay on from
    // before.
    for (const auto& slot : PremiumItems)
        if (slot) slot->SetActive(false);
    Owner().SetActive(true);

    struct Pack {
        int HashID;
        int Quantity;
    };
    std::vector<Pack> packs;
    for (const auto& ref : CoreManager::Require<IShop>().GetAvailableItemsOfType<Data::Content::ContentPremiumData>()) {
        const auto record = ref.GetBaseContentDataObject();
        // One pack has to cover the shortfall alone: with 30 to buy, a pack of 20 is left out,
        // while 30 and 80 stay.
        if (record && record->Available() && record->AvailableShop && record->Quantity >= RequiredToBuy)
            packs.push_back({record->HashID, record->Quantity});
    }
    // Smallest first, so when there are more packs than slots the largest ones drop out. Packs of
    // equal quantity keep the shop's order.
    std::ranges::stable_sort(packs, std::less{}, &Pack::Quantity);
    NoPacksObject->SetActive(packs.empty());

    for (size_t index = 0; index < packs.size() && index < PremiumItems.size(); ++index) {
        if (!PremiumItems[index]) continue;
        PremiumItems[index]->SetActive(true);
        if (auto* view = PremiumItems[index]->GetComponentInChildren<PremiumShopItem>(Engine::Inactive::Include)) {
            view->ContentID = packs[index].HashID;
            view->GetShopItemData();
            view->Setup();
        }
    }
}

void NECPopupPurchasePremium::ClearValues() {
    RequiredToBuy = 0;
    TypeRequired = Core::InvalidGameObjectType::TypeID;
    TypeDeficit = 0;
    for (const auto& slot : PremiumItems)
        if (slot) slot->SetActive(false);
    Subscribe(false);
}

void NECPopupPurchasePremium::Subscribe(bool subscribe) {
    auto* shop = CoreManager::Shop();
    // The flag makes repeated calls harmless. Without a shop it stays unchanged, so a later call
    // can still do the work.
    if (!shop || subscribe == Subscribed) return;
    if (subscribe)
        shop->TransactionComplete().Subscribe(this, &NECPopupPurchasePremium::HandleTransactionComplete);
    else
        shop->TransactionComplete().Unsubscribe(this, &NECPopupPurchasePremium::HandleTransactionComplete);
    Subscribed = subscribe;
}

void NECPopupPurchasePremium::HandleTransactionComplete(const TransactionEventArgs& args) {
    // A pack that failed or was cancelled leaves the pop-up listening: the player may still buy another.
    if (!args.Success) return;
    // Stops listening before the conversion is awaited, so a second purchase cannot start a second
    // one.
    Subscribe(false);
    // The purchase brought hard currency, but the caller waits for soft. TypeDeficit is the soft
    // amount, RequiredToBuy the hard one.
    if (TypeRequired == Core::SoftCurrencyGameObjectType::TypeID) return ConvertAsync(TypeDeficit).Forget();
    if (TypeRequired == Core::HardCurrencyGameObjectType::TypeID) FinishWith(true);
}

}  // namespace Studio::Shop
