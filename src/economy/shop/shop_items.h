// The views that sell one content record each. The market and the not-enough-currency pop-up place them; each fills
// itself from its record and keeps its cost's colour in step with the player's balance.
#pragma once

#include "core/items/content_hash_id.h"
#include "core/time/timer_manager.h"
#include "data/content/i_content_layer.h"
#include "data/save/model/database_node.h"
#include "data/save/rewards/reward_data.h"
#include "economy/shop/daily_store.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Studio::Data::Content {
class ContentBundleData;
struct ContentPremiumData;
}  // namespace Studio::Data::Content

namespace Studio::Data::Database {
class ActiveBundleData;
class CurrencyData;
}  // namespace Studio::Data::Database

namespace Korvex::Widgets {
class ItemThumbnail;
}

namespace Studio::Shop {
class CurrencyIconTable;
}

namespace Studio::Shop {

class ShopItemBase : public Engine::Component, public Data::Database::INotifyDatabaseVariableChangedReceiver {
public:
    static void Describe(Engine::Type<ShopItemBase>& type);

    virtual void GetShopItemData();
    /// Hidden without a record, or outside the record's window.
    virtual void Setup();
    void PurchaseItem() { PurchaseItemInternal(); }
    virtual void Cleanup() {}

    void HandleVariableChangedEvent(Data::Database::INotifyDatabaseVariableChanged&,
                                    Data::Database::DatabaseVariableChangeEventArgs&) override;

    /// The shop's icon for that kind, amount and record, for the kinds that the shop's icon table draws.
    static std::shared_ptr<Engine::Sprite> TryGetIconFromCurrencyTable(int kind, int quantity, int hashID);
    static std::shared_ptr<Engine::Sprite> TryGetIconFromCurrencyTable(const Data::Content::ContentDataObject& record);

    Studio::Core::ContentHashID ContentID;
    std::optional<Data::Content::ContentDataRefBase> ShopItemDataRef;

protected:
    /// Asks first, unless the item is paid through the store.
    virtual void PurchaseItemInternal();
    virtual void OnPurchaseConfirmed();
    virtual void SetButtonText(const Data::Content::ContentDataObject& record);

    /// The screen's confirmation runs `onConfirm`; cancelling it closes it.
    void AddPurchaseConfirmationListeners(void (ShopItemBase::*onConfirm)());
    void RemovePurchaseConfirmationListeners();
    void OnPurchaseCancelled();
    /// Colours the cost by whether the player holds it.
    void ShowAffordability(int costType, int costValue);

    bool PopulateSelf = true;
    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::Text> QuantityText;
    Engine::Ref<Engine::Image> ItemIconImage;
    Engine::Ref<Engine::Image> CurrencyIconImage;
    Engine::Ref<Engine::Text> CostTextComponent;
    Engine::Ref<Engine::SceneObject> CostObject;
    Engine::Ref<Engine::SceneObject> FreeObject;
    Engine::Ref<Engine::Button> ButtonComponent;
    Engine::Ref<Engine::SceneObject> New;
    Engine::Ref<Engine::SceneObject> BestValue;
    Engine::Ref<Engine::SceneObject> PctOff;
    Engine::Ref<Engine::SceneObject> PctMore;
    Engine::Ref<Engine::SceneObject> XValue;
    Engine::Ref<Engine::Text> PctOffText;
    Engine::Ref<Engine::Text> PctMoreText;
    Engine::Ref<Engine::Text> XValueText;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBadge(Engine::SceneObject* badge, Engine::Text* text, int value, std::string_view format) const;
    bool Registered = false;
};

/// A pack of hard currency, sold by the store. Its price is the store's own text.
class PremiumShopItem : public ShopItemBase {
public:
    static void Describe(Engine::Type<PremiumShopItem>& type);

    void GetShopItemData() override;

    /// Set on a view inside a not-enough-currency pop-up; the market ignores its transactions.
    bool NEC = false;
    std::optional<Data::Content::ContentDataRef<Data::Content::ContentPremiumData>> PremiumItemRef;
    Data::Database::RewardSourceType Source = Data::Database::RewardSourceType::Shop;

protected:
    void PurchaseItemInternal() override;
    void SetButtonText(const Data::Content::ContentDataObject& record) override;

private:
    std::vector<Studio::Core::ContentHashID> PossibleHashIDs;
};

/// One slot of the daily store. Its offer comes from the market, which rolls the day's list.
class DailyShopItem : public ShopItemBase {
public:
    static void Describe(Engine::Type<DailyShopItem>& type);

    void GetShopItemData() override {}
    void Setup() override;
    void HandleVariableChangedEvent(Data::Database::INotifyDatabaseVariableChanged&,
                                    Data::Database::DatabaseVariableChangeEventArgs&) override;

    int DailyIndex = 0;
    /// The offer shown; none while the slot is hidden.
    std::optional<DailyStoreItemData> Item;

protected:
    void PurchaseItemInternal() override;
    void SetButtonText(const Data::Content::ContentDataObject& record) override;
    virtual void OnDailyPurchaseConfirmed();

private:
    void SetOfferCost();

    Engine::Ref<Engine::SceneObject> Purchased;
    Engine::Ref<Engine::Image> PurchasedItemIcon;
    std::shared_ptr<CurrencyIconTable> DailyIcons;
    Engine::Ref<Engine::SceneObject> FreeNotification;
};

/// The bundle's panel: its name, its text and its items, with a count of those that do not fit.
class BundleInfo : public Engine::Component {
public:
    static void Describe(Engine::Type<BundleInfo>& type);

    void Show(const Data::Content::ContentBundleData& data);
    void Hide();

private:
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Body;
    std::vector<Engine::Ref<Korvex::Widgets::ItemThumbnail>> Items;
    Engine::Ref<Engine::SceneObject> MoreItems;
    Engine::Ref<Engine::Text> MoreItemsAmount;
};

/// One item of a bundle, as a small picture and an amount.
class BundleItemPreview : public Engine::Component {
public:
    static void Describe(Engine::Type<BundleItemPreview>& type);

    void SetReward(Data::Database::RewardData reward);
    /// The text of the item's kind; none without a reward.
    std::optional<std::string> Tapped() const;

private:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Quantity;
    std::optional<Data::Database::RewardData> Reward;
};

/// The card of the current bundle offer: its picture, its items, and the time it has left. Sold through the store.
class BundleShopItem : public ShopItemBase {
public:
    static void Describe(Engine::Type<BundleShopItem>& type);

    void GetShopItemData() override;
    void Setup() override;
    void Cleanup() override;
    /// The countdown and the offer's state; once a second while the offer runs.
    virtual void Refresh();

    Data::Database::RewardSourceType Source = Data::Database::RewardSourceType::Shop;

protected:
    void PurchaseItemInternal() override;
    void SetButtonText(const Data::Content::ContentDataObject& record) override;
    /// The offered record; null when there is none.
    std::shared_ptr<Data::Content::ContentBundleData> Bundle() const;
    /// The save's offer; null while the save is not there.
    Data::Database::ActiveBundleData* ActiveBundle() const;
    void StopTimer();

    Engine::Ref<Engine::SceneObject> TimerObject;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Text> DescriptionText;
    Engine::Ref<Engine::SceneObject> Expired;
    Engine::Ref<Engine::SceneObject> Purchased;
    Engine::Ref<BundleInfo> Info;
    std::optional<Core::TimerHandle> BundleHandle;

private:
    Engine::Task<> LoadBackgroundAsync();

    std::optional<Data::Content::ContentDataRef<Data::Content::ContentBundleData>> BundleItemRef;
    std::shared_ptr<Data::Database::CurrencyData> Currency;
    bool SpriteHeld = false;
};

}  // namespace Studio::Shop
