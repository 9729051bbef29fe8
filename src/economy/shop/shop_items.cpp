#include "economy/shop/shop_items.h"

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/i_shop_ui.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/localisation/i_localisation_manager.h"

namespace Studio::Shop {

using Core::CoreManager;
using Data::Content::ContentDataObject;
using Data::Content::ContentPremiumData;
using Data::Database::CurrencyData;

namespace {

void SetActive(Engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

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
    ShopItemDataRef.reset();
    if (auto* content = CoreManager::ContentLayer()) ShopItemDataRef = content->GetDataRefBase(ContentID);
}

void ShopItemBase::Setup() {
    Owner().SetActive(false);
    const auto record = ShopItemDataRef ? ShopItemDataRef->GetBaseContentDataObject() : nullptr;
    if (!record || !record->Available()) return;
    Owner().SetActive(true);
    if (!PopulateSelf) return;

    if (ItemIconImage && !ItemIconImage->Sprite) {
        if (const auto* shop = CoreManager::Shop(); shop && shop->IconTable()) {
            const int kind =
                CoreManager::Require<Data::Content::IContentLayer>().GetGameObjectTypeFromContent(record.get());
            ItemIconImage->Sprite = shop->IconTable()->GetCurrencyIcon(kind, record->Quantity, 0);
        }
    }
    if (TitleText) TitleText->SetText(record->InterfaceName);
    if (QuantityText) QuantityText->SetText("x" + std::to_string(record->Quantity));
    SetButtonText(*record);
    const IShopUI* screen = CoreManager::Shop() ? CoreManager::Shop()->ShopUI() : nullptr;
    SetActive(New.Get(), record->New && screen && !screen->HasSeenContent(record->HashID));
    SetActive(BestValue.Get(), record->BestValue);
    ShowBadge(PctOff.Get(), PctOffText.Get(), record->PercentOff, "SHOP_ITEM_PCT_OFF");
    ShowBadge(PctMore.Get(), PctMoreText.Get(), record->PercentMore, "SHOP_ITEM_PCT_MORE");
    ShowBadge(XValue.Get(), XValueText.Get(), record->XValue, "SHOP_ITEM_X_VALUE");
    ButtonComponent->Clicked.Clear();
    ButtonComponent->Clicked.Subscribe(this, &ShopItemBase::PurchaseItem);
}

void ShopItemBase::ShowBadge(Engine::SceneObject* badge, Engine::Text* text, int value, std::string_view format) const {
    if (!badge) return;
    badge->SetActive(value > 0);
    if (text && value > 0) text->SetText(Presentation::Localised(format, value));
}

void ShopItemBase::SetButtonText(const ContentDataObject& record) {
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
        SetActive(CurrencyIconImage ? &CurrencyIconImage->Owner() : nullptr, false);
        return;
    }
    CostTextComponent->SetText(std::to_string(record.GetCostValue()));
    const auto currency = CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
    const auto* shop = CoreManager::Shop();
    if (currency && shop && !currency->HasSufficientCurrency(costType, record.GetCostValue()))
        CostTextComponent->Color = shop->InsufficientCurrencyColor();
    if (CurrencyIconImage) {
        CurrencyIconImage->Owner().SetActive(true);
        if (shop && shop->IconTable()) CurrencyIconImage->Sprite = shop->IconTable()->GetCurrencyIcon(costType, 0, 0);
    }
}

void ShopItemBase::OnEnable() {
    const auto currency = CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
    if (!currency || Registered) return;
    currency->RegisterCurrencyChangeHandler(Core::HardCurrencyGameObjectType::TypeID, *this);
    currency->RegisterCurrencyChangeHandler(Core::SoftCurrencyGameObjectType::TypeID, *this);
    Registered = true;
}

void ShopItemBase::OnDisable() {
    const auto currency = CoreManager::DB() ? CoreManager::DB()->Get<CurrencyData>() : nullptr;
    if (!currency || !Registered) return;
    currency->DeregisterCurrencyChangeHandler(Core::HardCurrencyGameObjectType::TypeID, *this);
    currency->DeregisterCurrencyChangeHandler(Core::SoftCurrencyGameObjectType::TypeID, *this);
    Registered = false;
}

void ShopItemBase::HandleVariableChangedEvent(Data::Database::INotifyDatabaseVariableChanged&,
                                              Data::Database::DatabaseVariableChangeEventArgs&) {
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
    for (const int hashID : PossibleHashIDs) {
        if (const auto record = content->GetDataObject<ContentPremiumData>(hashID); record && record->AvailableShop)
            ContentID = hashID;
    }
    ShopItemDataRef.reset();
    if (content->GetDataRef<ContentPremiumData>(ContentID))
        ShopItemDataRef = Data::Content::ContentDataRef<ContentPremiumData>(ContentID);
}

void PremiumShopItem::SetButtonText(const ContentDataObject& record) {
    if (const auto* premium = dynamic_cast<const ContentPremiumData*>(&record))
        CostTextComponent->SetText(premium->CostString);
    if (CurrencyIconImage) CurrencyIconImage->Owner().SetActive(false);
}

void PremiumShopItem::PurchaseItemInternal() {
    if (!ShopItemDataRef || !ShopItemDataRef->GetBaseContentDataObject()) return;
    CoreManager::Require<IShop>().PurchaseItem(&*ShopItemDataRef, NEC, Source);
}

}  // namespace Studio::Shop
