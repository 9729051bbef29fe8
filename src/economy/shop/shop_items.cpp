/*
 * Draws the cards that sell shop content and passes a purchase on to the shop. The content lookup
 * in GetShopItemData has to come before Setup, which shows or hides the card, fills it and hooks
 * up its button; a daily slot does its lookup inside Setup instead. A tap goes through
 * PurchaseItem to the card's own PurchaseItemInternal, which either hands the item straight to
 * IShop or opens the screen's confirmation pop-up and waits for its buttons. That pop-up is shared
 * between cards, so its listeners are attached for one purchase and taken off when it is confirmed
 * or cancelled. While a card is enabled, a change in the soft or hard currency balance redraws its
 * cost.
 */
#include "economy/shop/shop_items.h"

#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "core/items/game_object_type.h"
#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/content_bundle_data.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/i_shop_ui.h"
#include "economy/shop/price_look.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/item_thumbnail.h"

namespace Studio::Shop {

using Core::CoreManager;
using Data::Content::ContentBundleData;
using Data::Content::ContentDataObject;
using Data::Content::ContentPremiumData;
using Data::Database::CurrencyData;
using Data::Database::RewardData;

namespace {

// Like the two helpers below, asks the core manager afresh on each call and gives null while the
// service is absent. Callers must test the result.
const CurrencyIconTable* ShopIcons() {
    const IShop* shop = CoreManager::Shop();
    return shop ? shop->IconTable() : nullptr;
}

std::shared_ptr<CurrencyData> Currency() {
    return CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
}

IShopUI* Screen() {
    IShop* shop = CoreManager::Shop();
    return shop ? shop->ShopUI() : nullptr;
}

}  // namespace

// Required marks the two references that the code uses without a null test: Setup subscribes to
// the button, and the cost methods write to the cost text. The other references may be empty, and
// the code checks them before use.
void ShopItemBase::Describe(Engine::Type<ShopItemBase>& type) {
    type.Field("ContentID", &ShopItemBase::ContentID);
    type.Field("PopulateSelf", &ShopItemBase::PopulateSelf);
    type.Field("TitleText", &ShopItemBase::TitleText);
    type.Field("QuantityText", &ShopItemBase::QuantityText);
    type.Field("ItemIconImage", &ShopItemBase::ItemIconImage);
    type.Field("CurrencyIconImage", &ShopItemBase::CurrencyIconImage);
    type.Field("CostTextComponent", &ShopItemBase::CostTextComponent, Engine::Required);
    type.Field("CostObject", &ShopItemBase::CostObject);
    type.Field("FreeObject", &ShopItemBase::FreeObject);
    type.Field("ButtonComponent", &ShopItemBase::ButtonComponent, Engine::Required);
    type.Field("New", &ShopItemBase::New);
    type.Field("BestValue", &ShopItemBase::BestValue);
    type.Field("PctOff", &ShopItemBase::PctOff);
    type.Field("PctMore", &ShopItemBase::PctMore);
    type.Field("XValue", &ShopItemBase::XValue);
    type.Field("PctOffText", &ShopItemBase::PctOffText);
    type.Field("PctMoreText", &ShopItemBase::PctMoreText);
    type.Field("XValueText", &ShopItemBase::XValueText);
    type.Action("PurchaseItem", &ShopItemBase::PurchaseItem);
}

void ShopItemBase::GetShopItemData() {
    // Dropped before the lookup, so that without a content layer the card ends with no record
    // rather than with the one it had before.
    ShopItemDataRef.reset();
    if (auto* content = CoreManager::ContentLayer()) ShopItemDataRef = content->GetDataRefBase(ContentID);
}

void ShopItemBase::Setup() {
    // Hidden first, so both early outs, no record and a record that is not available, leave the
    // card hidden. With PopulateSelf off the card is still shown, but its texts, badges and button
    // listener are left to whoever placed it.
    Owner().SetActive(false);
    const auto record = ShopItemDataRef ? ShopItemDataRef->GetBaseContentDataObject() : nullptr;
    if (!record || !record->Available()) return;
    Owner().SetActive(true);
    if (!PopulateSelf) return;

    // A sprite already set on the image wins; the table only fills an empty one, and may give null
    // for kinds it does not serve.
    if (ItemIconImage && !ItemIconImage->Sprite) ItemIconImage->Sprite = TryGetIconFromCurrencyTable(*record);
    if (TitleText) TitleText->SetText(record->InterfaceName);
    if (QuantityText) QuantityText->SetText("x" + std::to_string(record->Quantity));
    // Virtual, so a premium or bundle card writes its own price text here in place of a currency
    // amount.
    SetButtonText(*record);
    const IShopUI* screen = CoreManager::Shop() ? CoreManager::Shop()->ShopUI() : nullptr;
    // Lit only for a record marked new that the screen has not yet recorded as seen. Without a
    // screen there is no way to tell, and the badge stays off.
    SetActive(New.Get(), record->New && screen && !screen->HasSeenContent(record->HashID));
    SetActive(BestValue.Get(), record->BestValue);
    ShowBadge(PctOff.Get(), PctOffText.Get(), record->PercentOff, "SHOP_ITEM_PCT_OFF");
    ShowBadge(PctMore.Get(), PctMoreText.Get(), record->PercentMore, "SHOP_ITEM_PCT_MORE");
    ShowBadge(XValue.Get(), XValueText.Get(), record->XValue, "SHOP_ITEM_X_VALUE");
    // Setup can run again on the same card. Without the clear, each run would add a listener and
    // one tap would start several purchases. It also removes listeners that others put on this
    // button.
    ButtonComponent->Clicked.Clear();
    ButtonComponent->Clicked.Subscribe(this, &ShopItemBase::PurchaseItem);
}

// Zero or less means no badge. With a value of 30 the badge is switched on and its text is the
// localised format filled with 30; with 0 it is switched off and the old text stays unseen.
void ShopItemBase::ShowBadge(Engine::SceneObject* badge, Engine::Text* text, int value, std::string_view format) const {
    if (!badge) return;
    badge->SetActive(value > 0);
    if (text && value > 0) text->SetText(Presentation::Localised(format, value));
}

void ShopItemBase::SetButtonText(const ContentDataObject& record) {
    // Starts from the paid look, because an earlier call may have left the free label showing or
    // the cost coloured for a balance that was too low. The branches below change only what
    // differs.
    SetActive(CostObject.Get(), true);
    SetActive(FreeObject.Get(), false);
    CostTextComponent->Color = Engine::Color(1);
    const int costType = record.GetCostType();
    if (costType == Core::FreeGameObjectType::TypeID) {
        SetActive(CostObject.Get(), false);
        SetActive(FreeObject.Get(), true);
        return;
    }
    if (costType == Core::AdGameObjectType::TypeID) {
        CostTextComponent->SetText(Presentation::Localised("SHOP_ITEM_WATCH_AD_TITLE"));
        // An advertisement has no currency to picture, so the icon is hidden; the paid path below
        // switches it back on.
        SetActive(CurrencyIconImage ? &CurrencyIconImage->Owner() : nullptr, false);
        return;
    }
    ShowAffordability(costType, record.GetCostValue());
    if (CurrencyIconImage) {
        CurrencyIconImage->Owner().SetActive(true);
        if (const auto* icons = ShopIcons()) CurrencyIconImage->Sprite = icons->GetCurrencyIcon(costType, 0, 0);
    }
}

void ShopItemBase::ShowAffordability(int costType, int costValue) {
    CostTextComponent->SetText(std::to_string(costValue));
    const auto currency = Currency();
    // Without a save there is no balance to compare, and the price is shown as affordable. With a
    // cost of 50, the answer of HasSufficientCurrency for that currency decides the look.
    PriceLook::ShowPrice(*CostTextComponent, !currency || currency->HasSufficientCurrency(costType, costValue));
}

std::shared_ptr<Engine::Sprite> ShopItemBase::TryGetIconFromCurrencyTable(int kind, int quantity, int hashID) {
    const auto* icons = ShopIcons();
    if (!icons) return nullptr;
    const std::string tag = Core::GameObjectTypeManager::GetTypeNameFromTypeID(kind);
    // Only these three kinds are looked up, matched by type name. Any other kind gets null even if
    // the table could answer, so callers must accept a missing icon.
    if (tag != "AdGameObjectType" && tag != "SoftCurrencyGameObjectType" && tag != "HardCurrencyGameObjectType")
        return nullptr;
    return icons->GetCurrencyIcon(kind, quantity, hashID);
}

std::shared_ptr<Engine::Sprite> ShopItemBase::TryGetIconFromCurrencyTable(const ContentDataObject& record) {
    const auto* content = CoreManager::ContentLayer();
    if (!content) return nullptr;
    // Passes the record's quantity and hash along with its kind, so the table can choose by amount
    // or by record, unlike the cost icon, which is asked for with zeros.
    return TryGetIconFromCurrencyTable(content->GetGameObjectTypeFromContent(&record), record.Quantity, record.HashID);
}

void ShopItemBase::PurchaseItemInternal() {
    const auto record = ShopItemDataRef ? ShopItemDataRef->GetBaseContentDataObject() : nullptr;
    IShopUI* screen = Screen();
    if (!record || !screen) return;
    const auto* content = CoreManager::ContentLayer();
    // Built only to read the description from its metadata. Without a content layer the kind falls
    // back to 0.
    const Data::Database::ItemData item{content ? content->GetGameObjectTypeFromContent(record.get()) : 0,
                                        record->HashID, record->Quantity};
    screen->ShowPurchaseConfirmation(ItemIconImage ? ItemIconImage->Sprite : nullptr, record->InterfaceName,
                                     item.GetMetaData().Description, *CostTextComponent,
                                     QuantityText ? QuantityText->GetText() : std::string(), record->GetCostType());
    // The pop-up is filled before the listeners go on. OnPurchaseConfirmed is virtual, so a
    // derived card can change what confirming does without replacing this method.
    AddPurchaseConfirmationListeners(&ShopItemBase::OnPurchaseConfirmed);
}

void ShopItemBase::AddPurchaseConfirmationListeners(void (ShopItemBase::*onConfirm)()) {
    IShopUI* screen = Screen();
    PurchaseConfirmation* confirmation = screen ? screen->PurchaseConfirmationPopUp() : nullptr;
    if (!confirmation) return;
    // Takes off what an earlier purchase left on the pop-up, so that Confirm runs one handler only
    // and opening it twice from the same card does not double the cancel listeners.
    RemovePurchaseConfirmationListeners();
    if (confirmation->Confirm) confirmation->Confirm->Clicked.Subscribe(this, onConfirm);
    // Cancel, a tap on the background and the system back button all count as the same refusal.
    for (Engine::Button* button : {confirmation->Cancel.Get(), confirmation->BGButton.Get()})
        if (button) button->Clicked.Subscribe(this, &ShopItemBase::OnPurchaseCancelled);
    if (confirmation->SystemButtonHandler)
        confirmation->SystemButtonHandler->BackButtonPressed.Subscribe(this, &ShopItemBase::OnPurchaseCancelled);
}

void ShopItemBase::RemovePurchaseConfirmationListeners() {
    IShopUI* screen = Screen();
    PurchaseConfirmation* confirmation = screen ? screen->PurchaseConfirmationPopUp() : nullptr;
    if (!confirmation) return;
    // Confirm is cleared whole, since the handler given as onConfirm differs between cards and is
    // not kept for a later unsubscribe. The cancel listeners are removed for this card alone.
    if (confirmation->Confirm) confirmation->Confirm->Clicked.Clear();
    for (Engine::Button* button : {confirmation->Cancel.Get(), confirmation->BGButton.Get()})
        if (button) button->Clicked.Unsubscribe(this, &ShopItemBase::OnPurchaseCancelled);
    if (confirmation->SystemButtonHandler)
        confirmation->SystemButtonHandler->BackButtonPressed.Unsubscribe(this, &ShopItemBase::OnPurchaseCancelled);
}

void ShopItemBase::OnPurchaseConfirmed() {
    if (!ShopItemDataRef) return;
    if (IShopUI* screen = Screen()) screen->HidePurchaseConfirmation();
    // The shop may answer within the call, so the listeners go first.
    RemovePurchaseConfirmationListeners();
    // The shop receives a pointer into this card's own optional, not a copy. GetShopItemData
    // resets that optional, so the pointer is good only while the card keeps its record.
    CoreManager::Require<IShop>().PurchaseItem(&*ShopItemDataRef, false, Data::Database::RewardSourceType::Shop);
}

void ShopItemBase::OnPurchaseCancelled() {
    RemovePurchaseConfirmationListeners();
    if (IShopUI* screen = Screen()) screen->HidePurchaseConfirmation();
}

void ShopItemBase::OnEnable() {
    const auto currency = CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
    // Registered keeps the handlers from being added twice when the card is enabled again. If the
    // save is not there yet, nothing is registered and the next OnEnable tries again.
    if (!currency || Registered) return;
    currency->RegisterCurrencyChangeHandler(Core::HardCurrencyGameObjectType::TypeID, *this);
    currency->RegisterCurrencyChangeHandler(Core::SoftCurrencyGameObjectType::TypeID, *this);
    Registered = true;
}

void ShopItemBase::OnDisable() {
    const auto currency = CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
    if (!currency || !Registered) return;
    // Mirrors OnEnable: the same two currencies, with the same receiver. A kind added to one
    // method must be added to the other.
    currency->DeregisterCurrencyChangeHandler(Core::HardCurrencyGameObjectType::TypeID, *this);
    currency->DeregisterCurrencyChangeHandler(Core::SoftCurrencyGameObjectType::TypeID, *this);
    Registered = false;
}

void ShopItemBase::HandleVariableChangedEvent(Data::Database::INotifyDatabaseVariableChanged&,
                                              Data::Database::DatabaseVariableChangeEventArgs&) {
    // Redraws only the cost. The title, badges and visibility wait for the next Setup.
    if (const auto record = ShopItemDataRef ? ShopItemDataRef->GetBaseContentDataObject() : nullptr)
        SetButtonText(*record);
}

void PremiumShopItem::Describe(Engine::Type<PremiumShopItem>& type) {
    type.Extends<ShopItemBase>();
    type.Field("PossibleHashIDs", &PremiumShopItem::PossibleHashIDs);
    type.Field("NEC", &PremiumShopItem::NEC);
    type.Field("Source", &PremiumShopItem::Source);
}

void PremiumShopItem::GetShopItemData() {
    auto* content = CoreManager::ContentLayer();
    if (!content) return;
    // The list is walked to its end, so the last record on sale in the shop wins: if the second
    // and third of three are on sale, the third is taken. If none is, ContentID keeps its earlier
    // value.
    for (const int hashID : PossibleHashIDs) {
        if (const auto record = content->GetDataObject<ContentPremiumData>(hashID); record && record->AvailableShop)
            ContentID = hashID;
    }
    ShopItemDataRef.reset();
    PremiumItemRef = content->GetDataRef<ContentPremiumData>(ContentID);
    // The typed reference is also stored as the base one, because the inherited Setup and the
    // purchase read ShopItemDataRef.
    if (PremiumItemRef) ShopItemDataRef = *PremiumItemRef;
}

void PremiumShopItem::SetButtonText(const ContentDataObject& record) {
    // The price is ready-made text from the record, so no balance is compared and the currency
    // icon below has nothing to show.
    if (const auto* premium = dynamic_cast<const ContentPremiumData*>(&record))
        CostTextComponent->SetText(premium->CostString);
    if (CurrencyIconImage) CurrencyIconImage->Owner().SetActive(false);
}

void PremiumShopItem::PurchaseItemInternal() {
    if (!ShopItemDataRef || !ShopItemDataRef->GetBaseContentDataObject()) return;
    // Goes to the shop without the confirmation pop-up. NEC travels along as the flag for which
    // the other cards pass false.
    CoreManager::Require<IShop>().PurchaseItem(&*ShopItemDataRef, NEC, Source);
}

void DailyShopItem::Describe(Engine::Type<DailyShopItem>& type) {
    type.Extends<ShopItemBase>();
    type.Field("DailyIndex", &DailyShopItem::DailyIndex);
    type.Field("Purchased", &DailyShopItem::Purchased);
    type.Field("PurchasedItemIcon", &DailyShopItem::PurchasedItemIcon);
    type.Field("DailyIcons", &DailyShopItem::DailyIcons);
    type.Field("FreeNotification", &DailyShopItem::FreeNotification);
}

void DailyShopItem::Setup() {
    const IShopUI* screen = Screen();
    // Stands in when there is no screen. Being empty, it puts every index out of range, so the
    // slot hides through the same branch as one beyond the day's list: with three offers, index 3
    // is hidden.
    const std::vector<DailyStoreItemData> none;
    const std::vector<DailyStoreItemData>& offers = screen ? screen->DailyItemData() : none;
    if (DailyIndex < 0 || DailyIndex >= static_cast<int>(offers.size())) {
        Item.reset();
        Owner().SetActive(false);
        return;
    }
    SetActive(ItemIconImage, true);
    SetActive(PurchasedItemIcon, true);
    Owner().SetActive(true);
    // Kept as a copy, so the later cost redraws and the purchase do not depend on the screen's
    // list staying as it is.
    Item = offers[DailyIndex];
    const RewardData& reward = Item->Reward;

    ShopItemDataRef.reset();
    const auto* content = CoreManager::ContentLayer();
    // Only a reward with an object id has a content record. One with id 0, such as a plain amount
    // of currency, takes its title from the shop's icon table below, or an empty title without
    // that table.
    if (content && reward.ObjectId != 0) ShopItemDataRef = content->GetDataRefBase(reward.ObjectId);
    const auto record = ShopItemDataRef ? ShopItemDataRef->GetBaseContentDataObject() : nullptr;
    const auto* icons = ShopIcons();
    if (TitleText) {
        TitleText->SetText(record  ? record->InterfaceName
                           : icons ? icons->GetTitle(reward.RewardType, reward.Quantity, 0)
                                   : std::string());
    }
    // The slot's own table is asked first and the shop's table fills the gap. The same picture
    // goes to the normal and the purchased image, so the slot keeps its look once it is bought.
    std::shared_ptr<Engine::Sprite> icon =
        DailyIcons ? DailyIcons->GetCurrencyIcon(reward.RewardType, reward.Quantity, reward.ObjectId) : nullptr;
    if (!icon && icons) icon = icons->GetCurrencyIcon(reward.RewardType, reward.Quantity, reward.ObjectId);
    if (ItemIconImage) ItemIconImage->Sprite = icon;
    if (PurchasedItemIcon) PurchasedItemIcon->Sprite = icon;
    if (QuantityText) QuantityText->SetText("x" + std::to_string(reward.Quantity));
    if (CurrencyIconImage && icons) CurrencyIconImage->Sprite = icons->GetCurrencyIcon(Item->CostType, 0, 0);
    SetActive(CostObject.Get(), true);
    SetActive(FreeObject.Get(), false);
    const auto currency = Currency();
    const bool canBuy = currency && currency->CanPurchaseDailyItem(DailyIndex);
    // Must come before SetOfferCost, which reads this object's active state to decide whether to
    // show a price at all. Without a save canBuy is false and the slot shows as purchased.
    SetActive(Purchased.Get(), !canBuy);
    SetOfferCost();

    if (ButtonComponent) {
        ButtonComponent->SetInteractable(canBuy);
        ButtonComponent->Clicked.Clear();
        ButtonComponent->Clicked.Subscribe(this, &ShopItemBase::PurchaseItem);
    }
    SetActive(FreeNotification.Get(), canBuy && Item->CostType == Core::FreeGameObjectType::TypeID);
}

void DailyShopItem::SetButtonText(const ContentDataObject&) {
    SetOfferCost();
}

void DailyShopItem::HandleVariableChangedEvent(Data::Database::INotifyDatabaseVariableChanged&,
                                               Data::Database::DatabaseVariableChangeEventArgs&) {
    // A change of balance touches only the cost. Whether the slot can be bought is decided in
    // Setup, which has to run again for a purchase to show.
    SetOfferCost();
}

void DailyShopItem::SetOfferCost() {
    if (!Item) return;
    // A slot sold out today says so on its button, with no price left under the words.
    if (Purchased && Purchased->ActiveSelf()) {
        SetActive(CostObject.Get(), false);
        SetActive(FreeObject.Get(), false);
        return;
    }
    // Clears the colour left by an earlier price; the paid branch below sets it again through
    // ShowAffordability.
    CostTextComponent->Color = Engine::Color(1);
    if (Item->CostType == Core::FreeGameObjectType::TypeID) {
        SetActive(CostObject.Get(), false);
        SetActive(FreeObject.Get(), true);
        return;
    }
    if (Item->CostType == Core::AdGameObjectType::TypeID)
        CostTextComponent->SetText(Presentation::Localised("LOC_WATCH_AD_TITLE_SHORT"));
    else
        ShowAffordability(Item->CostType, Item->CostValue);
    SetActive(CurrencyIconImage, true);
}

void DailyShopItem::PurchaseItemInternal() {
    if (!Item) return;
    // Free and advertised offers are taken at a tap; no advertisement is shown.
    if (Item->CostType == Core::FreeGameObjectType::TypeID || Item->CostType == Core::AdGameObjectType::TypeID)
        return OnDailyPurchaseConfirmed();
    IShopUI* screen = Screen();
    if (!screen) return;
    const std::string description = Item->Reward.GetMetaData().Description;
    screen->ShowPurchaseConfirmation(ItemIconImage ? ItemIconImage->Sprite : nullptr,
                                     TitleText ? TitleText->GetText() : std::string(), description, *CostTextComponent,
                                     QuantityText ? QuantityText->GetText() : std::string(), Item->CostType);
    // The cast is needed because the listener parameter takes a base-class method pointer. It is
    // valid since the object it is called on is a DailyShopItem, and the call stays virtual.
    AddPurchaseConfirmationListeners(static_cast<void (ShopItemBase::*)()>(&DailyShopItem::OnDailyPurchaseConfirmed));
}

void DailyShopItem::OnDailyPurchaseConfirmed() {
    if (!Item) return;
    // Copied before the calls below, so the offer handed to the shop stays whole even if Setup
    // replaces or clears Item meanwhile.
    const DailyStoreItemData offer = *Item;
    const bool asked =
        Item->CostType != Core::FreeGameObjectType::TypeID && Item->CostType != Core::AdGameObjectType::TypeID;
    // Only a paid offer opened the pop-up. Free and advertised ones come here straight from the
    // tap, with nothing to hide.
    if (IShopUI* screen = Screen(); screen && asked) screen->HidePurchaseConfirmation();
    RemovePurchaseConfirmationListeners();
    CoreManager::Require<IShop>().PurchaseDaily(DailyIndex, offer);
}

void BundleInfo::Describe(Engine::Type<BundleInfo>& type) {
    type.Field("Title", &BundleInfo::Title);
    type.Field("Body", &BundleInfo::Body);
    type.Field("Items", &BundleInfo::Items);
    type.Field("MoreItems", &BundleInfo::MoreItems);
    type.Field("MoreItemsAmount", &BundleInfo::MoreItemsAmount);
}

void BundleInfo::Show(const ContentBundleData& data) {
    if (Title) Title->SetText(data.InterfaceName);
    if (Body) Body->SetText(data.InterfaceDescription);
    // Every thumbnail is cleared first, so a bundle with fewer rewards than the last one leaves no
    // old items behind.
    for (const auto& item : Items)
        if (item) item->Clear();
    std::vector<RewardData> rewards = data.GetRewards();
    // Orders by kind, then object, then metadata, and keeps the given order for full ties. Kind
    // and object pairs (2,5), (1,9), (1,3) come out as (1,3), (1,9), (2,5).
    std::ranges::stable_sort(rewards, [](const RewardData& a, const RewardData& b) {
        if (a.RewardType != b.RewardType) return a.RewardType < b.RewardType;
        if (a.ObjectId != b.ObjectId) return a.ObjectId < b.ObjectId;
        return a.RewardMetaData < b.RewardMetaData;
    });
    size_t shown = 0;
    for (; shown < rewards.size() && shown < Items.size(); ++shown)
        if (Items[shown]) Items[shown]->Populate(rewards[shown]);
    // Cannot wrap below zero, as the loop stops at the number of rewards. Seven rewards and five
    // thumbnails leave 2 and light the marker; three rewards leave 0 and hide it.
    const size_t more = rewards.size() - shown;
    if (MoreItemsAmount) MoreItemsAmount->SetText(std::to_string(more) + "+");
    SetActive(MoreItems.Get(), more > 0);
    Owner().SetActive(true);
}

void BundleInfo::Hide() {
    Owner().SetActive(false);
}

void BundleItemPreview::Describe(Engine::Type<BundleItemPreview>& type) {
    type.Field("Icon", &BundleItemPreview::Icon);
    type.Field("Quantity", &BundleItemPreview::Quantity);
    type.Action("Tapped", &BundleItemPreview::Tapped);
}

void BundleItemPreview::SetReward(RewardData reward) {
    Reward = std::move(reward);
}

std::optional<std::string> BundleItemPreview::Tapped() const {
    if (!Reward) return std::nullopt;
    std::string tag = Core::GameObjectTypeManager::GetTypeNameFromTypeID(Reward->RewardType);
    // Cuts the type name down to the part used in the text key: "SoftCurrencyGameObjectType"
    // becomes "SoftCurrency", and the key "TOOLTIP_REWARD_SOFTCURRENCY". A name without the suffix
    // is used whole.
    if (const size_t suffix = tag.rfind("GameObjectType"); suffix != std::string::npos) tag.erase(suffix);
    return Presentation::Localised("TOOLTIP_REWARD_" + Engine::ToUpper(tag));
}

void BundleShopItem::Describe(Engine::Type<BundleShopItem>& type) {
    type.Extends<ShopItemBase>();
    type.Field("TimerObject", &BundleShopItem::TimerObject);
    type.Field("TimerText", &BundleShopItem::TimerText);
    type.Field("DescriptionText", &BundleShopItem::DescriptionText);
    type.Field("Expired", &BundleShopItem::Expired);
    type.Field("Purchased", &BundleShopItem::Purchased);
    type.Field("Info", &BundleShopItem::Info);
    type.Field("Source", &BundleShopItem::Source);
}

std::shared_ptr<ContentBundleData> BundleShopItem::Bundle() const {
    return BundleItemRef ? BundleItemRef->Get() : nullptr;
}

Data::Database::ActiveBundleData* BundleShopItem::ActiveBundle() const {
    return Currency ? &Currency->ActiveBundle : nullptr;
}

void BundleShopItem::GetShopItemData() {
    ShopItemDataRef.reset();
    BundleItemRef.reset();
    // The qualified name is needed: inside this class, plain Currency means the member and hides
    // the helper function.
    Currency = ::Studio::Shop::Currency();
    const auto* content = CoreManager::ContentLayer();
    if (!Currency || !content) return;
    const int loop = Currency->ActiveBundle.LoopIndex.Value();
    // Takes the first bundle whose loop index equals the one in the save. If none matches, both
    // references stay empty and the base Setup hides the card.
    for (const auto& [hashID, ref] : content->GetTableContents<ContentBundleData>()) {
        const auto record = ref.Get();
        if (!record || record->LoopIndex != loop) continue;
        BundleItemRef = ref;
        ShopItemDataRef = ref;
        return;
    }
}

void BundleShopItem::Setup() {
    // Switched off before the base Setup, so an early return below cannot leave a label from an
    // earlier offer showing.
    SetActive(Expired.Get(), false);
    SetActive(Purchased.Get(), false);
    SetActive(TimerObject.Get(), false);
    ShopItemBase::Setup();
    const auto bundle = Bundle();
    if (!Owner().ActiveSelf() || !bundle) return;
    LoadBackgroundAsync().Forget();
    if (!Korvex::FeatureController::IsFeatureUnlocked(bundle->FeatureRequired)) return Owner().SetActive(false);
    // Stops the timer of an earlier Setup, so two never run at once. The new one must exist before
    // the direct Refresh call, which gives up without a valid handle; that call fills the card now
    // instead of a second later.
    StopTimer();
    BundleHandle = Core::TimerManager::AddTimer(1.0, 0, this, [this] { Refresh(); });
    Refresh();
    if (Info) Info->Show(*bundle);
    if (DescriptionText) DescriptionText->SetText(bundle->InterfaceDescription);
    SetActive(QuantityText, false);
}

Engine::Task<> BundleShopItem::LoadBackgroundAsync() {
    const auto bundle = Bundle();
    if (!ItemIconImage || !bundle || bundle->SpriteRefGuid.empty()) co_return;
    // The image is hidden until its picture has loaded, so the card does not show an old or empty
    // one meanwhile.
    ItemIconImage->Owner().SetActive(false);
    if (SpriteHeld) bundle->ReleaseBGSprite();
    // Set before the wait, so a Cleanup that comes while the picture is still loading already
    // releases it.
    SpriteHeld = true;
    auto sprite = co_await bundle->LoadBGsprite();
    // Checked again because the image may have gone during the wait.
    if (!ItemIconImage) co_return;
    ItemIconImage->Sprite = std::move(sprite);
    ItemIconImage->Owner().SetActive(true);
}

void BundleShopItem::Refresh() {
    // Starts with the button off and all state labels hidden; only the last path, an offer still
    // running, turns the button on. The other paths stop the timer, as their state is final until
    // the next Setup.
    if (ButtonComponent) ButtonComponent->SetInteractable(false);
    SetActive(Expired.Get(), false);
    SetActive(Purchased.Get(), false);
    SetActive(TimerObject.Get(), false);
    if (!BundleHandle || !BundleHandle->IsValid()) return;
    const auto bundle = Bundle();
    const auto* active = ActiveBundle();
    if (!bundle || !active || !bundle->Available()) {
        StopTimer();
        return Owner().SetActive(false);
    }
    // Tested before the time left, so a bundle that was bought reads as purchased even after its
    // offer has run out.
    if (active->Purchased.Value()) {
        SetActive(Purchased.Get(), true);
        return StopTimer();
    }
    // With an expiry of 1000, a time of 940 leaves 60 and the offer runs. At 1000 exactly 0 is
    // left and it can still be bought; at 1001 the result is -1 and it shows as expired.
    const double left = active->Expiry.Value() - Core::TimerManager::GetTime();
    if (left < 0) {
        SetActive(Expired.Get(), true);
        return StopTimer();
    }
    if (ButtonComponent) ButtonComponent->SetInteractable(true);
    SetActive(TimerObject.Get(), true);
    // An empty minute is written out, as on the offer's own pop-up: "7 h 0 min" where a skipped minute would read
    // "7 h 22 s", and the seconds as if they were the minutes.
    if (TimerText) TimerText->SetText(Core::CoreUtilities::GetLocalisedTimeString(left, 2, true));
}

void BundleShopItem::StopTimer() {
    if (BundleHandle) Core::TimerManager::ClearTimer(*BundleHandle);
    // An empty handle is also the sign, read by Refresh, that no countdown is running. Calling
    // this twice does no harm.
    BundleHandle.reset();
}

void BundleShopItem::SetButtonText(const ContentDataObject& record) {
    if (const auto* bundle = dynamic_cast<const ContentBundleData*>(&record))
        CostTextComponent->SetText(bundle->CostString);
    SetActive(CurrencyIconImage, false);
}

void BundleShopItem::PurchaseItemInternal() {
    if (!ShopItemDataRef || !Bundle()) return;
    CoreManager::Require<IShop>().PurchaseItem(&*ShopItemDataRef, false, Source);
}

void BundleShopItem::Cleanup() {
    if (CoreManager::Instance() && SpriteHeld) {
        // The release goes through the bundle record, so BundleItemRef must still be set here. It
        // is skipped once the core manager is gone.
        if (const auto bundle = Bundle()) bundle->ReleaseBGSprite();
    }
    SpriteHeld = false;
    StopTimer();
    // Lets go of the save data; from here ActiveBundle gives null until GetShopItemData runs
    // again.
    Currency.reset();
}

}  // namespace Studio::Shop
