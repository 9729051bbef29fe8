// The effect texts of a perk or ability tier, and the preview of the next tier with what changes marked in green.
#pragma once

#include "core/localised_formats.h"

namespace Korvex::Characters::TierTexts {

using Entries = std::vector<std::optional<Studio::Core::StringToArgsData>>;

/// The localised text, formatted only when it has arguments.
std::string TextOf(const Studio::Core::StringToArgsData& entry);

/// "{0}" wrapped in the green of a change.
std::string Green(std::string_view text);

/// One line per entry of the next tier that can be shown: a new effect all in green, a changed number as the old
/// value followed by the difference in green.
std::vector<std::string> CompareEffects(const Entries& current, const Entries& next);

}  // namespace Korvex::Characters::TierTexts
