// Durations and large numbers in the player's language.
#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"

namespace Studio::Core {

/// An authored text key with the arguments of its format.
struct StringToArgsData {
    static void Describe(Engine::Type<StringToArgsData>& type);

    std::string Localised() const;

    std::string LocString;
    std::vector<std::string> StringArgs;
};

namespace CoreUtilities {

/// At most `maxComponents` of days, hours, minutes and seconds, largest first. Parts that are 0 are left out unless
/// forced, but the seconds always fill a place that is left.
std::string GetLocalisedTimeString(double seconds, int maxComponents, bool forceShowEmptyComponents = false);

/// In full up to four digits, and from there three significant ones: "12.3K".
std::string GetLocalisedNumberAbbreviation(int64_t number);

}  // namespace CoreUtilities
}  // namespace Studio::Core
