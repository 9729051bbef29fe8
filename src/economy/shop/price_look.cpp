/*
 * Shows whether a price can be paid by its text colour and by the plate of the button around it,
 * which ShowPrice finds by searching up from the text's owner.
 */
#include "economy/shop/price_look.h"

#include "core/core_manager.h"
#include "economy/shop/i_shop.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Studio::Shop {

void PriceLook::Describe(Engine::Type<PriceLook>& type) {
    type.Field("Plate", &PriceLook::Plate, Engine::Required);
    type.Field("Payable", &PriceLook::Payable, Engine::Required);
    type.Field("Short", &PriceLook::Short, Engine::Required);
}

void PriceLook::SetAffordable(bool affordable) const {
    if (Plate) Plate->Sprite = affordable ? Payable : Short;
}

void PriceLook::ShowPrice(Engine::Text& price, bool affordable) {
    const auto* shop = Core::CoreManager::Shop();
    // Without a shop there is no warning colour to ask for, so the text stays plain while the
    // plate still changes.
    price.Color = affordable || !shop ? Engine::Color(1) : shop->InsufficientCurrencyColor();
    if (const auto* look = price.Owner().GetComponentInParent<PriceLook>()) look->SetAffordable(affordable);
}

}  // namespace Studio::Shop
