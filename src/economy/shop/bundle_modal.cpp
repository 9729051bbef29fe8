/*
 * Shows the bundle offer in a modal and decides when it appears. On entering the town or the
 * campaign map the controller asks ShowingFor which showing is due, activates the modal and
 * records that showing in the save. Activation runs OnEnable, which listens for the shop's result
 * and sets up the card; a completed purchase or the close button deactivates the object again. The
 * flags in ActiveBundleData are shared by the controller, the card and the close button, so a
 * change to when one is set affects all three.
 */
#include "economy/shop/bundle_modal.h"

#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "core/localised_formats.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/content_bundle_data.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "economy/shop/i_shop.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/text_localiser.h"

namespace Studio::Shop {

using Core::CoreManager;
using Data::Database::ActiveBundleData;
using Data::Database::CurrencyData;

namespace {

std::shared_ptr<CurrencyData> Currency() {
    auto* database = CoreManager::DB();
    return database ? database->Get<CurrencyData>() : nullptr;
}

}  // namespace

void BundleModalItem::Describe(Engine::Type<BundleModalItem>& type) {
    type.Extends<BundleShopItem>();
}

// Starts from a disabled card and enables it only for a valid bundle, so an early return leaves
// nothing to tap. It may run again as time passes: the first call after the expiry switches the
// card to the last-chance text and stops the timer.
void BundleModalItem::Refresh() {
    if (ButtonComponent) ButtonComponent->SetInteractable(false);
    if (TimerObject) TimerObject->SetActive(false);
    if (!BundleHandle || !BundleHandle->IsValid()) return;
    if (ButtonComponent) ButtonComponent->SetInteractable(true);
    if (TimerObject) TimerObject->SetActive(true);
    if (TitleText) TitleText->SetText(Presentation::Localised("BUNDLE_SPECIAL_OFFER"));
    ActiveBundleData* active = ActiveBundle();
    // Without an active bundle the time left counts as 0, which takes the running branch and shows
    // a zero countdown.
    const double left = active ? active->Expiry.Value() - Core::TimerManager::GetTime() : 0;
    if (left >= 0) {
        if (TimerText) TimerText->SetText(Core::CoreUtilities::GetLocalisedTimeString(left, 2, true));
        return;
    }
    // Still for sale: this is the last chance.
    if (TitleText) TitleText->SetText(Presentation::Localised("BUNDLE_LASTCHANCE"));
    if (TimerText) TimerText->SetText(Core::CoreUtilities::GetLocalisedTimeString(0, 2, true));
    StopTimer();
    // The countdown ran out with the card already on show, so this counts as the last-chance
    // showing. The controller then does not open the modal a second time for it, and Close starts
    // asking for confirmation. The check keeps later refreshes from pushing the save again.
    if (active && !active->ShownLastChancePopup.Value()) {
        active->ShownLastChancePopup.SetValue(true);
        CoreManager::DB()->PushDataChanges();
    }
}

void BundleModal::Describe(Engine::Type<BundleModal>& type) {
    type.Field("ShopItem", &BundleModal::ShopItem, Engine::Required);
    type.Action("Close", &BundleModal::Close);
    type.Action("ConfirmClose", &BundleModal::ConfirmClose);
}

void BundleModal::OnEnable() {
    if (IShop* shop = CoreManager::Shop())
        shop->TransactionComplete().Subscribe(this, &BundleModal::HandleTransactionComplete);
    ShopItem->GetShopItemData();
    ShopItem->Setup();
}

void BundleModal::OnDisable() {
    // Without a core manager there is no shop left to unsubscribe from, so the rest is skipped as
    // well.
    if (!CoreManager::Instance()) return;
    if (IShop* shop = CoreManager::Shop())
        shop->TransactionComplete().Unsubscribe(this, &BundleModal::HandleTransactionComplete);
    ShopItem->Cleanup();
}

void BundleModal::HandleTransactionComplete(const TransactionEventArgs& args) {
    // Purchases made from a not-enough-currency popup are left out, so buying currency there does
    // not close this modal.
    if (!args.Success || !args.Results || args.NEC) return;
    std::vector<Data::Database::RewardData> gains;
    // Costs arrive as negative quantities and must not appear as rewards: from -300 of a currency
    // and +1 of an item, only the item is shown.
    for (const auto& result : *args.Results)
        if (result.Quantity > 0) gains.push_back(result);
    if (!gains.empty()) {
        Presentation::PlaySound(Presentation::SoundEvent::SfxPurchase);
        if (auto* popUps = CoreManager::Get<PopUpHandler>()) popUps->ShowRewards(gains);
    }
    ConfirmClose();
}

void BundleModal::Close() {
    const auto currency = Currency();
    // The saved flag tells the two showings apart. While it is unset the modal closes at once;
    // without a popup handler or a popup it also closes, so the player is not stuck in it.
    if (!currency || !currency->ActiveBundle.ShownLastChancePopup.Value()) return ConfirmClose();
    auto* popUps = CoreManager::Get<PopUpHandler>();
    PurchaseConfirmation* confirmation = popUps
                                             ? popUps->RequestPopUp(Core::ProjectSpecific::PopUpType::BundleLastChance,
                                                                    "BUNDLE_LASTCHANCE", "BUNDLE_AREYOUSURE", "")
                                             : nullptr;
    if (!confirmation) return ConfirmClose();
    if (confirmation->Confirm) {
        confirmation->Confirm->Clicked.Subscribe(this, [this] {
            // Confirming removes the question and then the modal, while cancel and the back button
            // remove only the question and leave the offer open.
            CloseConfirmation();
            ConfirmClose();
        });
    }
    if (confirmation->Cancel) confirmation->Cancel->Clicked.Subscribe(this, [this] { CloseConfirmation(); });
    if (confirmation->SystemButtonHandler)
        confirmation->SystemButtonHandler->BackButtonPressed.Subscribe(this, [this] { CloseConfirmation(); });
    Presentation::LocaliseAllTexts(confirmation->Owner());
}

void BundleModal::CloseConfirmation() {
    if (auto* popUps = CoreManager::Get<PopUpHandler>()) popUps->RemovePopUp();
}

void BundleModal::ConfirmClose() {
    Owner().SetActive(false);
}

void BundleModalController::Describe(Engine::Type<BundleModalController>& type) {
    type.Field("Modal", &BundleModalController::Modal, Engine::Required);
}

// With an expiry of 1000, a time of 900 gives 1 until the initial showing is recorded, then 0.
// From 1000 on it gives 2 until the last chance is recorded. A player who missed the first showing
// goes straight to 2.
int BundleModalController::ShowingFor(const ActiveBundleData& offer, double now) {
    // No offer was ever started: there is nothing to show, not an ended offer.
    if (offer.Expiry.Value() == 0 || offer.Purchased.Value()) return 0;
    const double left = offer.Expiry.Value() - now;
    if (left > 0 && !offer.ShowInitialPopup.Value()) return 1;
    if (left <= 0 && !offer.ShownLastChancePopup.Value()) return 2;
    return 0;
}

Engine::Task<> BundleModalController::TryShowBundleModal() {
    const auto* dialogue = CoreManager::Dialogue();
    if (!Korvex::FeatureController::IsFeatureUnlocked(Korvex::Feature::BundleModal) ||
        (dialogue && dialogue->IsRunning()))
        co_return;
    // The save and the clock are read after this wait, so the choice rests on their values at the
    // time of showing.
    co_await Engine::NextUpdate();
    const auto currency = Currency();
    if (!currency || !Modal) co_return;
    ActiveBundleData& offer = currency->ActiveBundle;
    const int showing = ShowingFor(offer, Core::TimerManager::GetTime());
    if (showing == 0) co_return;
    Modal->Owner().SetActive(true);
    (showing == 1 ? offer.ShowInitialPopup : offer.ShownLastChancePopup).SetValue(true);
    // Pushed at once, so that the next state change already finds this showing recorded.
    CoreManager::DB()->PushDataChanges();
}

}  // namespace Studio::Shop
