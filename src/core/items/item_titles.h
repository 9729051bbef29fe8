// The names and icons of item kinds that have no content record of their own, such as the currencies. The economy's
// currency table answers, registered under `IItemTitles`; the layers below it ask here, so that they need to know
// nothing of the shop.
#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Studio::Core {

class IItemTitles {
public:
    virtual ~IItemTitles() = default;

    /// Empty when the kind has no name at that amount.
    virtual std::string GetTitle(int currencyType, int currencyAmount, int contentID) const = 0;
    /// The amount as a sentence says it ("300 gold", "300 de oro"), where the title is a label's ("Gold", "Oro"). Empty
    /// when the kind has no name at that amount.
    virtual std::string GetAmountInText(int currencyType, int currencyAmount, int contentID) const = 0;
    /// Null when the kind has no icon at that amount.
    virtual std::shared_ptr<Engine::Sprite> GetIcon(int currencyType, int currencyAmount, int contentID) const = 0;
};

}  // namespace Studio::Core
