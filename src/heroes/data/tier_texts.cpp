/*
 * Builds the display lines for a tier's effects and for the step from one tier to the next.
 * CompareEffects pairs the entries of the two tiers, hands the arguments of each matching pair to
 * CompareArgument, and formats the results through TextOf. Entries without a match are wrapped
 * whole by Green. The functions keep no state between calls and leave both tiers unchanged.
 */
#include "heroes/data/tier_texts.h"

#include "core/services/i_localisation_manager.h"
#include "engine/base/text.h"

namespace Korvex::Characters::TierTexts {
namespace {

// Lets a figure such as "15%" be parsed as 15; the caller keeps the original text for display.
std::string StripPercent(std::string text) {
    std::erase(text, '%');
    return text;
}

/// The old value, with the difference shown after it when the two are numbers that differ.
std::string CompareArgument(const std::string& oldText, const std::string& newText) {
    const std::optional<int> oldValue = Engine::ParseInt(StripPercent(oldText));
    const std::optional<int> newValue = Engine::ParseInt(StripPercent(newText));
    // Text that is not a whole number has no difference to show, so the new wording stands alone.
    if (!oldValue || !newValue) return newText;
    if (*oldValue == *newValue) return oldText;

    const int difference = *newValue - *oldValue;
    std::string changed = oldText;
    const std::string number = std::to_string(*oldValue);
    // Swapping only the digits keeps the unit around them. From "10%" to "15%" the difference is
    // 5, so the result reads 10% and then (+5%) in green. From "20%" to "15%" the minus sign comes
    // from the number itself, giving (-5%).
    if (const size_t at = changed.find(number); at != std::string::npos)
        changed.replace(at, number.size(), std::to_string(difference));
    return oldText + " <color=#00FF00>(" + (difference > 0 ? "+" : "") + changed + ")</color>";
}

}  // namespace

std::string TextOf(const Studio::Core::StringToArgsData& entry) {
    if (entry.StringArgs.empty()) return Studio::Presentation::Localised(entry.LocString);
    return entry.Localised();
}

std::string Green(std::string_view text) {
    return Engine::Format("<color=#00FF00>{0}</color>", text);
}

std::vector<std::string> CompareEffects(const Entries& current, const Entries& next) {
    std::vector<std::string> lines;
    // Moves on only when a pair matches, so an effect inserted in the next tier does not use up a
    // current one. With A, B now and A, N, B next, A meets A, N is shown as new while the cursor
    // stays on B, and B then meets B.
    size_t cursor = 0;
    for (const auto& entry : next) {
        if (!entry) continue;
        const Studio::Core::StringToArgsData* old =
            cursor < current.size() && current[cursor] ? &*current[cursor] : nullptr;
        if (!old || old->LocString != entry->LocString) {
            lines.push_back(Green(TextOf(*entry)));
        } else if (old->StringArgs.size() == entry->StringArgs.size()) {
            // Keeps the same text and replaces only its arguments, so each difference appears
            // inside the sentence, right beside its old value.
            Studio::Core::StringToArgsData compared{entry->LocString, {}};
            for (size_t index = 0; index < entry->StringArgs.size(); ++index)
                compared.StringArgs.push_back(CompareArgument(old->StringArgs[index], entry->StringArgs[index]));
            lines.push_back(TextOf(compared));
            ++cursor;
        }
    }
    return lines;
}

}  // namespace Korvex::Characters::TierTexts
