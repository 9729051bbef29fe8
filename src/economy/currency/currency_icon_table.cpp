/*
 * Turns a currency type, an amount and a content id into an icon, a name or a written amount. The
 * lookups run through `Find`, which narrows the table to one entry, then to the bands of the
 * content id, then to the band that covers the amount; the public methods hand out parts of its
 * answer. Names are fetched from the localisation service on each call, and nothing is kept
 * between calls.
 */
#include "economy/currency/currency_icon_table.h"

#include "core/core_manager.h"
#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Studio::Shop {

void CurrencyIconTable::CurrencyIconData::Describe(Engine::Type<CurrencyIconData>& type) {
    type.Field("Icon", &CurrencyIconData::Icon);
    type.Field("LocalizationKey", &CurrencyIconData::LocalizationKey);
    type.Field("UpperThreshold", &CurrencyIconData::UpperThreshold);
    type.Field("ContentID", &CurrencyIconData::ContentID);
}

void CurrencyIconTable::CurrencyIconEditorData::Describe(Engine::Type<CurrencyIconEditorData>& type) {
    type.Field("ObjectType", &CurrencyIconEditorData::ObjectType, Engine::Required);
    type.Field("IconList", &CurrencyIconEditorData::IconList);
}

void CurrencyIconTable::Describe(Engine::Type<CurrencyIconTable>& type) {
    type.Field("IconTable", &CurrencyIconTable::IconTable);
}

// Both limits of a band are inclusive and the lowest band is tried first, so a shared limit
// belongs to the lower one. With thresholds 100 and 1000, an amount of 100 takes the first band,
// 101 the second, and 5000, over both, the last.
CurrencyIconTable::Match CurrencyIconTable::Find(int currencyType, int currencyAmount, int contentID) const {
    const auto entry = std::ranges::find_if(
        IconTable, [&](const CurrencyIconEditorData& e) { return e.ObjectType.TypeID == currencyType; });
    if (entry == IconTable.end()) return {};

    std::vector<const CurrencyIconData*> candidates;
    for (const CurrencyIconData& band : entry->IconList)
        if (contentID == 0 || band.ContentID == contentID) candidates.push_back(&band);
    // The walk below uses each threshold as the next band's lower limit, so the bands must ascend
    // whatever order they were authored in.
    std::ranges::stable_sort(candidates, std::less{}, &CurrencyIconData::UpperThreshold);

    // An icon is enough for a match; a missing text only leaves the name unset.
    const auto named = [](const CurrencyIconData& band) {
        const auto* localisation = Core::CoreManager::Loc();
        std::string text;
        return localisation && localisation->Localise(band.LocalizationKey, text) ? std::optional(text) : std::nullopt;
    };
    const auto amount = static_cast<float>(currencyAmount);
    float lower = 0;
    for (const CurrencyIconData* band : candidates) {
        if (IsAmountInRange(amount, lower, band->UpperThreshold) && band->Icon) return {band->Icon, named(*band), band};
        // Moves up past a band without an icon too, so the next band does not widen to cover its
        // amounts.
        lower = band->UpperThreshold;
    }
    // This also lets a single band with threshold 0 serve larger amounts: 0 is found by the loop,
    // 250 here.
    if (!candidates.empty() && candidates.back()->Icon)
        return {candidates.back()->Icon, named(*candidates.back()), candidates.back()};
    return {};
}

std::shared_ptr<Engine::Sprite> CurrencyIconTable::GetCurrencyIcon(int currencyType, int currencyAmount,
                                                                   int contentID) const {
    return Find(currencyType, currencyAmount, contentID).Icon;
}

bool CurrencyIconTable::GetCurrencyIcon(int currencyType, int currencyAmount, std::shared_ptr<Engine::Sprite>& icon,
                                        int contentID) const {
    // The caller's `icon` is overwritten on a miss too, with null.
    icon = GetCurrencyIcon(currencyType, currencyAmount, contentID);
    return icon != nullptr;
}

std::shared_ptr<Engine::Sprite> CurrencyIconTable::GetCurrencyIcon(int currencyType, int currencyAmount,
                                                                   std::optional<std::string>& localizedString,
                                                                   int contentID) const {
    Match found = Find(currencyType, currencyAmount, contentID);
    localizedString = std::move(found.Name);
    return found.Icon;
}

bool CurrencyIconTable::GetCurrencyIcon(int currencyType, int currencyAmount, std::shared_ptr<Engine::Sprite>& icon,
                                        std::optional<std::string>& localizedString, int contentID) const {
    icon = GetCurrencyIcon(currencyType, currencyAmount, localizedString, contentID);
    // Both values are set even when this is false, so a caller can be left with an icon and no
    // name.
    return icon && localizedString && !localizedString->empty();
}

std::string CurrencyIconTable::GetTitle(int currencyType, int currencyAmount, int contentID) const {
    return Find(currencyType, currencyAmount, contentID).Name.value_or("");
}

std::string CurrencyIconTable::GetAmountInText(int currencyType, int currencyAmount, int contentID) const {
    const Match found = Find(currencyType, currencyAmount, contentID);
    // A name comes only with a band, so this test also guards the use of `found.Band` below.
    if (!found.Name || found.Name->empty()) return "";
    const std::string amount = Core::CoreUtilities::GetLocalisedNumber(currencyAmount);
    const auto* localisation = Core::CoreManager::Loc();
    std::string text;
    // A key `GOLD` is tried as `GOLD_AMOUNT`, whose text places the amount itself. Without that
    // text, 250 and the name "Gold" give "250 Gold".
    if (localisation && localisation->Localise(found.Band->LocalizationKey + "_AMOUNT", text))
        return Engine::Format(text, amount);
    return amount + " " + *found.Name;
}

}  // namespace Studio::Shop
