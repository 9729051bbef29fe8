/*
 * Asks the player to confirm a purchase and hands the answer back to the coroutine that asked.
 * ConfirmAsync opens a question, shows the sheet and waits; Buy and Cancel both go through Answer,
 * which records the choice and puts input and the server wait back as they were. The waiting
 * coroutine then clears the question, and only after that can another purchase be asked about.
 */
#include "economy/shop/store_sheet.h"

#include "core/core_manager.h"
#include "core/localised_formats.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_bundle_data.h"
#include "data/content/records/record_kinds.h"
#include "economy/shop/i_shop.h"
#include "engine/async/waits.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"
#include "platform/services.h"
#include "presentation/ui/server_wait.h"

namespace Studio::Shop {

using Core::CoreManager;
using Data::Content::ContentBundleData;
using Data::Content::ContentPremiumData;

void StoreSheet::Describe(Engine::Type<StoreSheet>& type) {
    type.Field("Content", &StoreSheet::Content, Engine::Required);
    type.Field("ProductName", &StoreSheet::ProductName, Engine::Required);
    type.Field("Price", &StoreSheet::Price, Engine::Required);
    type.Action("Buy", &StoreSheet::Buy);
    type.Action("Cancel", &StoreSheet::Cancel);
}

void StoreSheet::OnWake() {
    if (Content) Content->SetActive(false);
    Platform::Store().SetPurchaseSheet(Engine::Ref<Platform::IPurchaseSheet>(this));
}

void StoreSheet::OnDestroy() {
    // Only an unanswered question still holds the input and the wait. After an answer both have
    // been given back, and restoring them again could overwrite a newer state.
    if (Question_ && !Question_->Answer) {
        Engine::Input().Enabled = Question_->InputWasEnabled;
        Presentation::ServerWait::SetAskedAbove(false);
    }
}

// A request made while a question is open gets false at once and leaves that question alone.
// Without Content there would be no buttons to end the wait, so that is refused too.
Engine::Task<bool> StoreSheet::ConfirmAsync(Platform::Product product) {
    // A device's store takes one purchase at a time.
    if (Question_ || !Content) co_return false;
    // The input state has to be saved before it is switched on below, or Answer would restore the
    // wrong value.
    Question_ = Question{.InputWasEnabled = Engine::Input().Enabled};
    if (ProductName) ProductName->SetText(NameOf(product));
    if (Price) Price->SetText(Core::CoreUtilities::GetLocalisedPrice(product.Price, product.Currency));
    // The sheet lies above the shop's wait for the store, which switches the interface's input off.
    Engine::Input().Enabled = true;
    Presentation::ServerWait::SetAskedAbove(true);
    Content->SetActive(true);
    // Question_ stays set between the press and this coroutine's resumption, so a new request in
    // that gap is still refused.
    co_await Engine::WaitUntil([this] { return Question_ && Question_->Answer.has_value(); });
    const bool bought = *Question_->Answer;
    Question_.reset();
    co_return bought;
}

void StoreSheet::Buy() {
    Answer(true);
}

void StoreSheet::Cancel() {
    Answer(false);
}

void StoreSheet::Answer(bool buy) {
    // The first answer stands; a second press before the coroutine resumes changes nothing.
    if (!Question_ || Question_->Answer) return;
    Question_->Answer = buy;
    if (Content) Content->SetActive(false);
    Presentation::ServerWait::SetAskedAbove(false);
    Engine::Input().Enabled = Question_->InputWasEnabled;
}

std::string StoreSheet::NameOf(const Platform::Product& product) {
    const IShop* shop = CoreManager::Shop();
    const auto find = [&]<class T>(std::type_identity<T>) -> std::optional<std::string> {
        if (!shop) return std::nullopt;
        for (const auto& ref : shop->GetAvailableItemsOfType<T>()) {
            const auto record = std::dynamic_pointer_cast<T>(ref.GetBaseContentDataObject());
            if (record && record->ProductID == product.Id) return record->InterfaceName;
        }
        return std::nullopt;
    };
    // Premium items are searched before bundles, so an id found in both takes the premium item's
    // name.
    if (auto name = find(std::type_identity<ContentPremiumData>{})) return *name;
    if (auto name = find(std::type_identity<ContentBundleData>{})) return *name;
    return product.Id;
}

}  // namespace Studio::Shop
