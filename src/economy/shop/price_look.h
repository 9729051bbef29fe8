// How a price shows whether the player can pay it. A price button carries one, and whoever writes the button's price
// tells it; the button owns it.
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Studio::Shop {

/// A price button's two plates: the one that invites a tap while the price can be paid, and a plain one while it
/// cannot, so that a price out of reach never sits on the colour of a purchase that goes through.
class PriceLook : public Engine::Component {
public:
    static void Describe(Engine::Type<PriceLook>& type);

    void SetAffordable(bool affordable) const;

    /// Colours `price` as the shop colours a cost that cannot be paid, or plainly, and sets the plate of the price
    /// button that it lies on, if any.
    static void ShowPrice(Engine::Text& price, bool affordable);

    Engine::Ref<Engine::Image> Plate;
    std::shared_ptr<Engine::Sprite> Payable;
    std::shared_ptr<Engine::Sprite> Short;
};

}  // namespace Studio::Shop
