// The views that sell one content record each. The market and the not-enough-currency pop-up place them; each fills
// itself from its record and keeps its cost's colour in step with the player's balance.
#pragma once

#include "data/content/i_content_layer.h"
#include "data/save/model/database_node.h"
#include "data/save/rewards/reward_data.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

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

    int ContentID = 0;
    std::optional<Data::Content::ContentDataRefBase> ShopItemDataRef;

protected:
    virtual void PurchaseItemInternal() {}
    virtual void SetButtonText(const Data::Content::ContentDataObject& record);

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

private:
    void OnEnable() override;
    void OnDisable() override;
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
    Data::Database::RewardSourceType Source = Data::Database::RewardSourceType::Shop;

protected:
    void PurchaseItemInternal() override;
    void SetButtonText(const Data::Content::ContentDataObject& record) override;

private:
    std::vector<int> PossibleHashIDs;
};

}  // namespace Studio::Shop
