/*
 * Fills in the confirmation pop-ups: the texts, the currency icon and, in the two derived kinds,
 * the details of an item. PopUpHandler::RequestPopUp clears the old actions and sets the texts,
 * after which the caller adds its own actions and details. The widgets other than the back key's
 * handler are optional, so the setters skip those that a layout lacks.
 */
#include "economy/popups/purchase_confirmation.h"

#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/shop/i_shop.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Studio::Shop {

namespace {

/// The key's text, or `fallback` when it has none.
std::string LocalisedOr(std::string_view key, std::string_view fallback) {
    std::string text;
    const auto* localisation = Core::CoreManager::Loc();
    // A missing localisation service ends in the fallback too, just like a key without a text.
    return localisation && localisation->Localise(key, text) ? text : std::string(fallback);
}

}  // namespace

void PurchaseConfirmation::Describe(Engine::Type<PurchaseConfirmation>& type) {
    type.Field("Confirm", &PurchaseConfirmation::Confirm);
    type.Field("Cancel", &PurchaseConfirmation::Cancel);
    type.Field("BGButton", &PurchaseConfirmation::BGButton);
    type.Field("Cost", &PurchaseConfirmation::Cost);
    type.Field("CurrencyIconImage", &PurchaseConfirmation::CurrencyIconImage);
    type.Field("TitleText", &PurchaseConfirmation::TitleText);
    type.Field("MsgText", &PurchaseConfirmation::MsgText);
    type.Field("SystemButtonHandler", &PurchaseConfirmation::SystemButtonHandler, Engine::Required);
}

void PurchaseConfirmation::SetStrings(std::string_view titleKey, std::string_view bodyKey,
                                      std::string_view buttonText) {
    if (MsgText) MsgText->SetText(LocalisedOr(bodyKey, bodyKey));
    // An empty button text leaves the label as it is. Otherwise the string itself is the fallback,
    // which lets a caller pass a finished text such as a price.
    if (!buttonText.empty() && Cost) Cost->SetText(LocalisedOr(buttonText, buttonText));
    // Unlike the other two, a title without a translation is blanked, so a raw key never shows as
    // the heading.
    if (TitleText) TitleText->SetText(LocalisedOr(titleKey, ""));
}

void PurchaseConfirmation::SetCurrencyType(int currencyType) {
    // Stored before the test for an icon, so CurrencyType answers for layouts without one too.
    CurrencyType_ = currencyType;
    if (!CurrencyIconImage) return;
    const auto* shop = Core::CoreManager::Shop();
    // Without a shop or an icon table the sprite is set to null, so the picture of an earlier
    // currency does not stay.
    CurrencyIconImage->Sprite =
        shop && shop->IconTable() ? shop->IconTable()->GetCurrencyIcon(currencyType, 0, 0) : nullptr;
}

void PurchaseConfirmation::ClearEvents() {
    for (Engine::Button* button : {Confirm.Get(), Cancel.Get(), BGButton.Get()})
        if (button) button->Clicked.Clear();
    // The back key counts as one of the buttons: an action left on it would still run for the
    // previous caller.
    if (SystemButtonHandler) SystemButtonHandler->BackButtonPressed.Clear();
}

void PurchaseConfirmation::ForceUpdateContentLayout() {
    if (Confirm) Confirm->Transform().RebuildLayout();
}

void ConfirmationPopupEx::Describe(Engine::Type<ConfirmationPopupEx>& type) {
    // The base's fields come in through this call, so only the added ones are listed.
    type.Extends<PurchaseConfirmation>();
    type.Field("Icon", &ConfirmationPopupEx::Icon);
    type.Field("IconInfo", &ConfirmationPopupEx::IconInfo);
}

// The name is shown as given, with no lookup, so the caller must pass a finished text. A null icon
// replaces the earlier one.
void ConfirmationPopupEx::SetExtraDetails(std::shared_ptr<Engine::Sprite> itemIcon, const std::string& itemName) {
    if (Icon) Icon->Sprite = std::move(itemIcon);
    if (IconInfo) IconInfo->SetText(itemName);
}

void ShopPurchaseConfirmation::Describe(Engine::Type<ShopPurchaseConfirmation>& type) {
    type.Extends<PurchaseConfirmation>();
    type.Field("ItemImage", &ShopPurchaseConfirmation::ItemImage);
    type.Field("ItemNameText", &ShopPurchaseConfirmation::ItemNameText);
    type.Field("ItemDescText", &ShopPurchaseConfirmation::ItemDescText);
    type.Field("QuantityAmount", &ShopPurchaseConfirmation::QuantityAmount);
}

void ShopPurchaseConfirmation::SetShopItemDetails(std::shared_ptr<Engine::Sprite> itemIcon, const std::string& itemName,
                                                  const std::string& itemDesc, const std::string& itemQuantity) {
    if (ItemImage) {
        ItemImage->Owner().SetActive(true);
        ItemImage->Sprite = std::move(itemIcon);
    }
    // The name and the description may each be a key or a finished text.
    if (ItemNameText) ItemNameText->SetText(LocalisedOr(itemName, itemName));
    if (ItemDescText) ItemDescText->SetText(LocalisedOr(itemDesc, itemDesc));
    if (QuantityAmount) {
        QuantityAmount->SetText(itemQuantity);
        // Set on every call and not only when empty, so a reused pop-up shows the amount again for
        // the next item that has one.
        QuantityAmount->SetEnabled(!itemQuantity.empty());
    }
}

}  // namespace Studio::Shop
