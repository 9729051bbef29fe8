// Every currency's icon and name, by amount (a small and a large pile) and by content record (one icon per kind of
// contract). An authored asset; the shop hands it out, and everything that draws a currency asks it.
#pragma once

#include "core/items/content_hash_id.h"
#include "core/items/game_object_type.h"
#include "core/items/item_titles.h"
#include "engine/assets/asset.h"

namespace Engine {
class Sprite;
}

namespace Studio::Shop {

class CurrencyIconTable : public Engine::Asset, public Core::IItemTitles {
public:
    struct CurrencyIconData {
        static void Describe(Engine::Type<CurrencyIconData>& type);

        /// A band without one is passed over.
        std::shared_ptr<Engine::Sprite> Icon;
        std::string LocalizationKey;
        /// The largest amount that the band covers; the band before it ends where this one begins.
        float UpperThreshold = 0;
        /// 0 for a plain currency.
        Studio::Core::ContentHashID ContentID;
    };

    struct CurrencyIconEditorData {
        static void Describe(Engine::Type<CurrencyIconEditorData>& type);

        /// The currency's item type id.
        Core::GameObjectTypeName ObjectType;
        std::vector<CurrencyIconData> IconList;
    };

    static void Describe(Engine::Type<CurrencyIconTable>& type);

    /// Content id 0 considers every band. Null when no band applies.
    std::shared_ptr<Engine::Sprite> GetCurrencyIcon(int currencyType, int currencyAmount, int contentID = 0) const;
    bool GetCurrencyIcon(int currencyType, int currencyAmount, std::shared_ptr<Engine::Sprite>& icon,
                         int contentID = 0) const;
    std::shared_ptr<Engine::Sprite> GetCurrencyIcon(int currencyType, int currencyAmount,
                                                    std::optional<std::string>& localizedString,
                                                    int contentID = 0) const;
    /// True when there is an icon and a name that is not empty.
    bool GetCurrencyIcon(int currencyType, int currencyAmount, std::shared_ptr<Engine::Sprite>& icon,
                         std::optional<std::string>& localizedString, int contentID = 0) const;
    /// Empty when no band applies.
    std::string GetTitle(int currencyType, int currencyAmount, int contentID = 0) const override;
    /// The band's text under its key with "_AMOUNT" added, or, without one, the amount before the title.
    std::string GetAmountInText(int currencyType, int currencyAmount, int contentID = 0) const override;
    std::shared_ptr<Engine::Sprite> GetIcon(int currencyType, int currencyAmount, int contentID) const override {
        return GetCurrencyIcon(currencyType, currencyAmount, contentID);
    }

    static bool IsAmountInRange(float amount, float min, float max) { return min <= amount && amount <= max; }

    std::vector<CurrencyIconEditorData> IconTable;

private:
    struct Match {
        std::shared_ptr<Engine::Sprite> Icon;
        /// None when the band's key has no text.
        std::optional<std::string> Name;
        const CurrencyIconData* Band = nullptr;
    };

    Match Find(int currencyType, int currencyAmount, int contentID) const;
};

}  // namespace Studio::Shop
