// Durations, numbers, dates and prices in the player's language. Every text that shows one of them is made here, so
// that all of them follow the chosen language; the patterns are texts of the table like any other.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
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

/// At most `maxComponents` of days, hours, minutes and seconds, largest first. Leading parts that are 0 are left out
/// unless forced; after the first shown part the next ones follow even at 0, and the seconds always fill a place left.
std::string GetLocalisedTimeString(double seconds, int maxComponents, bool forceShowEmptyComponents = false);

/// In full up to four digits, and from there three significant ones: "12.3K".
std::string GetLocalisedNumberAbbreviation(int64_t number);

/// Up to seven significant digits, with the language's decimal mark: "2.5", "2,5".
std::string GetLocalisedNumber(double number);

/// A whole percentage: "75%" in English, "75 %" with a space that never breaks in German and Spanish; "75%" before the
/// texts have loaded.
std::string GetLocalisedPercent(int percent);

/// A calendar day: "01/01/2026", "01.01.2026".
std::string GetLocalisedDate(std::chrono::year_month_day date);

/// The day of a moment given in milliseconds since 1970-01-01 00:00 UTC, taken in UTC.
std::string GetLocalisedDateOfUnixMilliseconds(double milliseconds);

/// The time of day on the player's clock, in their time zone, of a moment given in seconds since 1970-01-01 00:00 UTC,
/// to the nearest minute: "19:00".
std::string GetLocalisedTimeOfDay(double unixSeconds);

/// An amount of money in hundredths of the currency that `currency` names by its three-letter code: "$4.99",
/// "4,99 $". A currency without a text of its own shows its code.
std::string GetLocalisedPrice(int64_t hundredths, std::string_view currency);

}  // namespace CoreUtilities
}  // namespace Studio::Core
