// The market screen as the shop service sees it, while the screen is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/daily_store.h"

namespace Engine {
class Sprite;
class Text;
}  // namespace Engine

namespace Studio::Shop {

class PurchaseConfirmation;
class ShopItemBase;

class IShopUI {
public:
    virtual ~IShopUI() = default;

    virtual PurchaseConfirmation* PurchaseConfirmationPopUp() const = 0;
    virtual std::vector<ShopItemBase*> ShopItems() const = 0;
    virtual bool HasSeenContent(int hashID) const = 0;
    /// The daily offers as the screen shows them, in slot order.
    virtual const std::vector<DailyStoreItemData>& DailyItemData() const = 0;
    virtual void ShowPurchaseConfirmation(std::shared_ptr<Engine::Sprite> icon, const std::string& itemName,
                                          const std::string& itemDesc, const Engine::Text& purchaseCost,
                                          const std::string& quantity, int costType) = 0;
    virtual void HidePurchaseConfirmation() = 0;
};

}  // namespace Studio::Shop
