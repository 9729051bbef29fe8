/*
 * Builds display text by working out the parts of a number, duration, date or price here and
 * taking the wording from `Presentation::Localised`. Nothing is kept between calls. An empty
 * decimal mark, percent pattern or currency text has a fallback; the other texts are used as they
 * come.
 */
#include "core/localised_formats.h"

#include <cmath>

#include <fmt/format.h>

#include "core/items/quality.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"

namespace Studio::Core {
namespace {

/// A point before the texts have loaded.
std::string DecimalMark() {
    const std::string mark = Presentation::Localised("FORMAT_DECIMAL_MARK");
    return mark.empty() ? "." : mark;
}

}  // namespace

void StringToArgsData::Describe(Engine::Type<StringToArgsData>& type) {
    type.Field("LocString", &StringToArgsData::LocString, Engine::NameIn("Text"));
    type.Field("StringArgs", &StringToArgsData::StringArgs);
}

std::string StringToArgsData::Localised() const {
    return Engine::FormatWith(Presentation::Localised(LocString), StringArgs);
}

std::string CoreUtilities::GetLocalisedPercent(int percent) {
    const std::string pattern = Presentation::Localised("FORMAT_PERCENT");
    return Engine::Format(pattern.empty() ? std::string("{0}%") : pattern, percent);
}

std::string CoreUtilities::GetLocalisedTimeString(double seconds, int maxComponents, bool forceShowEmptyComponents) {
    const int64_t span = Engine::ToInt64(seconds);
    std::vector<std::string> parts;
    // Once a larger unit is shown the next one follows even at zero: "5h 1s" for 5h 0m 1s reads as an hour
    // countdown that lost its minutes, where "5h 0m" is what the player expects.
    const auto add = [&](const char* key, int64_t amount, bool evenIfEmpty) {
        if ((amount > 0 || evenIfEmpty || !parts.empty()) && std::ssize(parts) < maxComponents) {
            parts.push_back(Presentation::Localised(key, amount));
        }
    };
    // Forcing covers only the units that fit into `maxComponents`: with 2, 45 seconds give 0
    // minutes and 45 seconds, and days and hours stay out.
    add("TIME_DAY", span / 86400, forceShowEmptyComponents && maxComponents > 3);
    add("TIME_HOUR", span / 3600 % 24, forceShowEmptyComponents && maxComponents > 2);
    add("TIME_MINUTE", span / 60 % 60, forceShowEmptyComponents && maxComponents > 1);
    add("TIME_SECOND", span % 60, true);
    return Engine::Join(parts, " ");
}

std::string CoreUtilities::GetLocalisedNumberAbbreviation(int64_t number) {
    constexpr const char* keys[] = {"NUM_ABBREV_THOUSAND", "NUM_ABBREV_MILLION", "NUM_ABBREV_BILLION",
                                    "NUM_ABBREV_TRILLION"};
    // The minus sign is not a digit. `leading` holds the first three digits as a whole number:
    // 12345 gives 5 digits and 123.
    int digits = static_cast<int>(std::to_string(number).size()) - (number < 0 ? 1 : 0);
    double leading = Engine::Round(static_cast<double>(number) / std::pow(10.0, digits - 3));
    // Rounding can carry into a new digit: 999999 gives 1000, which becomes 100 with 7 digits, and
    // so 1 million rather than 1000 thousand.
    if (std::abs(leading) >= 1000.0) {
        leading /= 10.0;
        ++digits;
    }
    if (digits <= 4) return std::to_string(number);

    // Puts the decimal point back: 123 with 5 digits is in group 1 and gives 123 * 100 / 1000 =
    // 12.3. The cap keeps larger numbers in trillions, so 10^15 shows 1000 of them.
    const int group = std::min((digits - 1) / 3, static_cast<int>(std::size(keys)));
    const double shown = leading * std::pow(10.0, digits - 3 * group) / 1000.0;
    return Presentation::Localised(keys[group - 1], GetLocalisedNumber(shown));
}

std::string CoreUtilities::GetLocalisedNumber(double number) {
    // The `g` format drops trailing zeros and turns to an exponent from 10,000,000 on.
    return Engine::ReplaceAll(fmt::format("{:.7g}", number), ".", DecimalMark());
}

std::string CoreUtilities::GetLocalisedDate(std::chrono::year_month_day date) {
    const std::string month =
        Presentation::Localised(fmt::format("MONTH_SHORT_{}", static_cast<unsigned>(date.month())));
    return Presentation::Localised("FORMAT_DATE", static_cast<unsigned>(date.day()), month,
                                   static_cast<int>(date.year()));
}

std::string CoreUtilities::GetLocalisedDateOfUnixMilliseconds(double milliseconds) {
    // Flooring to days keeps moments before 1970 on their own day: -1 ms falls on 31 December
    // 1969.
    const auto moment = std::chrono::sys_time<std::chrono::milliseconds>(
        std::chrono::milliseconds(static_cast<int64_t>(std::trunc(milliseconds))));
    return GetLocalisedDate(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(moment)));
}

std::string CoreUtilities::GetLocalisedTimeOfDay(double unixSeconds) {
    constexpr int64_t Day = 24 * 60;
    const double local = unixSeconds + Engine::App().Host().UtcOffsetSeconds();
    // Adding 0.5 before the floor rounds to the nearest minute. The double remainder wraps into 0
    // to 1439: minute 1440 becomes 0, and -60 becomes 1380, which is 23:00.
    const int64_t minutes = ((Engine::ToInt64(std::floor(local / 60.0 + 0.5)) % Day) + Day) % Day;
    return Presentation::Localised("FORMAT_TIME_OF_DAY", minutes / 60, minutes % 60);
}

std::string CoreUtilities::GetLocalisedPrice(int64_t hundredths, std::string_view currency) {
    // Negating as unsigned also works for the lowest `int64_t`, which has no positive counterpart.
    // The sign is written separately because -5 / 100 is 0 and would lose it.
    const uint64_t magnitude =
        hundredths < 0 ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
    const std::string amount =
        fmt::format("{}{}{}{:02}", hundredths < 0 ? "-" : "", magnitude / 100, DecimalMark(), magnitude % 100);
    const std::string own = Presentation::Localised("FORMAT_PRICE_" + Engine::ToUpper(currency), amount);
    return own.empty() ? Presentation::Localised("FORMAT_PRICE", amount, currency) : own;
}

}  // namespace Studio::Core

std::string Korvex::Utility::ProjectExtensionMethods::Localised(Quality quality) {
    // The keys count from 1, so `OneStar` reads "QUALITY_1".
    return Studio::Presentation::Localised(fmt::format("QUALITY_{}", static_cast<int>(quality) + 1));
}
