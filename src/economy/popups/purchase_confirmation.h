// The confirmations that the pop-up stack shows: a title, a message and a confirm button, whose actions the caller
// adds.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Studio::Core {
class SystemButtonEventsHandler;
}

namespace Studio::Shop {

class PurchaseConfirmation : public Engine::Component {
public:
    static void Describe(Engine::Type<PurchaseConfirmation>& type);

    /// The body and the button text may be keys or finished texts; the title is a key.
    void SetStrings(std::string_view titleKey, std::string_view bodyKey, std::string_view buttonText);
    void SetCurrencyType(int currencyType);
    /// Takes every action off the buttons and the back key.
    void ClearEvents();
    void ForceUpdateContentLayout();

    int CurrencyType() const { return CurrencyType_; }

    Engine::Ref<Engine::Button> Confirm;
    Engine::Ref<Engine::Button> Cancel;
    Engine::Ref<Engine::Button> BGButton;
    Engine::Ref<Engine::Text> Cost;
    Engine::Ref<Engine::Image> CurrencyIconImage;
    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::Text> MsgText;
    Engine::Ref<Core::SystemButtonEventsHandler> SystemButtonHandler;

private:
    int CurrencyType_ = -1;
};

/// A confirmation that also shows the item that it is about.
class ConfirmationPopupEx : public PurchaseConfirmation {
public:
    static void Describe(Engine::Type<ConfirmationPopupEx>& type);

    void SetExtraDetails(std::shared_ptr<Engine::Sprite> itemIcon, const std::string& itemName);

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> IconInfo;
};

/// The market's confirmation: the item's picture, name, description and amount above the price.
class ShopPurchaseConfirmation : public PurchaseConfirmation {
public:
    static void Describe(Engine::Type<ShopPurchaseConfirmation>& type);

    /// An empty quantity hides its text.
    void SetShopItemDetails(std::shared_ptr<Engine::Sprite> itemIcon, const std::string& itemName,
                            const std::string& itemDesc, const std::string& itemQuantity);

    Engine::Ref<Engine::Image> ItemImage;
    Engine::Ref<Engine::Text> ItemNameText;
    Engine::Ref<Engine::Text> ItemDescText;
    Engine::Ref<Engine::Text> QuantityAmount;
};

}  // namespace Studio::Shop
