// CharacterPerkData: the texts of its tiers.
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "heroes/data/character_static_data.h"
#include "heroes/data/tier_texts.h"

namespace Korvex::Characters {

std::vector<std::string> CharacterPerkData::GetPerkDescriptions(int level, bool includeChanges) const {
    // A level outside the tiers reads like a missing tier.
    if (level < 0 || level >= std::ssize(Tiers)) return {""};
    const CharacterPerkTierData& tier = Tiers[static_cast<size_t>(level)];

    std::vector<std::string> texts;
    if (tier.PlacementDescription && !tier.PlacementDescription->LocString.empty())
        texts.push_back(TierTexts::TextOf(*tier.PlacementDescription));

    if (!includeChanges) {
        for (const auto& entry : tier.PerkEffectDescriptions) {
            if (entry) texts.push_back(TierTexts::TextOf(*entry));
        }
        return texts;
    }
    if (level + 1 >= std::ssize(Tiers)) {
        Engine::Log::Error("Error: Getting perk comparison for the last tier");
        return texts;
    }
    for (std::string& line : TierTexts::CompareEffects(tier.PerkEffectDescriptions,
                                                       Tiers[static_cast<size_t>(level) + 1].PerkEffectDescriptions))
        texts.push_back(std::move(line));
    return texts;
}

std::vector<std::string> CharacterPerkData::TierFigures() const {
    std::vector<std::string> figures;
    for (const CharacterPerkTierData& tier : Tiers) {
        const auto first =
            std::ranges::find_if(tier.PerkEffectDescriptions, [](const auto& entry) { return entry.has_value(); });
        const bool numbered = first != tier.PerkEffectDescriptions.end() && !(*first)->StringArgs.empty();
        figures.push_back(numbered ? (*first)->StringArgs.front() : std::string());
    }
    return figures;
}

std::string CharacterPerkData::CombatInspectLine() const {
    const auto* loc = Studio::Core::CoreManager::Loc();
    const std::optional<std::string> text = loc ? loc->LocaliseWithoutColourOrSize(CombatInspectText) : std::nullopt;
    return text ? Engine::FormatWith(*text, TierFigures()) : std::string();
}

}  // namespace Korvex::Characters
