// CharacterPerkData: the texts of its tiers.
#include <algorithm>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "heroes/data/character_static_data.h"
#include "heroes/data/tier_texts.h"

namespace Korvex::Characters {

// Puts the placement text, if the tier has one, ahead of the effects. The effects follow as they
// stand, or, with includeChanges, as a comparison against the next tier. Level is a zero-based
// index: with three tiers, 0 to 2 are valid, and 3 gives a list that holds one empty string, not
// an empty list.
std::vector<std::string> CharacterPerkData::GetPerkDescriptions(int level, bool includeChanges) const {
    // A level outside the tiers reads like a missing tier.
    if (level < 0 || level >= std::ssize(Tiers)) return {""};
    const CharacterPerkTierData& tier = Tiers[static_cast<size_t>(level)];

    std::vector<std::string> texts;
    if (tier.PlacementDescription && !tier.PlacementDescription->LocString.empty())
        texts.push_back(TierTexts::TextOf(*tier.PlacementDescription));

    if (!includeChanges) {
        // Entries are optional, so a gap in the authored list adds no line.
        for (const auto& entry : tier.PerkEffectDescriptions) {
            if (entry) texts.push_back(TierTexts::TextOf(*entry));
        }
        return texts;
    }
    // The last tier has nothing after it to compare with: with three tiers, level 2 gives 3 >= 3.
    // The caller then gets the placement text alone, or an empty list.
    if (level + 1 >= std::ssize(Tiers)) {
        Engine::Log::Error("Error: Getting perk comparison for the last tier");
        return texts;
    }
    // The loop keeps the returned vector alive until it ends, so its strings can be moved out.
    for (std::string& line : TierTexts::CompareEffects(tier.PerkEffectDescriptions,
                                                       Tiers[static_cast<size_t>(level) + 1].PerkEffectDescriptions))
        texts.push_back(std::move(line));
    return texts;
}

// Gives exactly one figure per tier, so that an index into the result is also a tier index. A tier
// without a filled effect, or whose first filled effect has no arguments, contributes an empty
// string instead of being skipped.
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

// Fills the inspect text with the tier's figure and, where the figures allow, frames it as the
// highest tier or pairs it with the next tier's line. With figures 10, 15 and 20, tier 1 shows the
// lines for 15 and 20, and tier 2 only the line for 20.
std::string CharacterPerkData::CombatInspectLine(int tier) const {
    const auto* loc = Studio::Core::CoreManager::Loc();
    const std::optional<std::string> text = loc ? loc->LocaliseWithoutColourOrSize(CombatInspectText) : std::nullopt;
    if (!text) return std::string();
    const std::vector<std::string> figures = TierFigures();
    // Must come before the clamp, whose upper bound would be -1 with no figures, below its lower
    // bound of 0.
    if (figures.empty()) return Engine::FormatWith(*text, figures);
    // With three figures, tier 5 reads index 2 and tier -1 reads index 0.
    const size_t at = static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(figures.size()) - 1));
    const auto line = [&](size_t index) { return Engine::FormatWith(*text, std::vector{figures[index]}); };
    // A text that takes no figure says the same at every tier; only the tiers' figures can tell them apart.
    if (figures.size() < 2 || figures[at].empty()) return line(at);
    const std::optional<std::string> framed = at + 1 < figures.size()
                                                  ? loc->LocaliseWithoutColourOrSize("INSPECT_TIER_NEXT")
                                                  : loc->LocaliseWithoutColourOrSize("INSPECT_TIER_HIGHEST");
    // Without a localised frame the plain line still shows.
    if (!framed) return line(at);
    return at + 1 < figures.size() ? Engine::FormatWith(*framed, std::vector{line(at), line(at + 1)})
                                   : Engine::FormatWith(*framed, std::vector{line(at)});
}

}  // namespace Korvex::Characters
