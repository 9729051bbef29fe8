/*
 * Decides whether a table entry's date has passed. The authored text is trimmed, parsed into a UTC
 * time and compared with the timer manager's clock. The parser reports unusable text as no date,
 * and the condition takes that as a pass.
 */
#include "data/save/rolls/rollable_conditionals.h"

#include <regex>

#include "core/time/timer_manager.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"

namespace Studio::RollableTables {
namespace {

std::optional<Core::DateTime> ParseDateTime(const std::string& text) {
    using namespace std::chrono;
    // The values are the numbers of the pattern's capture groups, so the two must change together.
    enum Part { Year = 1, Month, Day, Hour, Minute, Second, Zone, ZoneSign, ZoneHours, ZoneMinutes };
    static const std::regex form(R"((\d{4})-(\d\d)-(\d\d)(?:[T ](\d\d):(\d\d)(?::(\d\d))?)?(Z|([+-])(\d\d):(\d\d))?)");

    std::smatch parts;
    if (!std::regex_match(text, parts, form)) return std::nullopt;
    // A part left out reads as 0, so a bare date means midnight.
    const auto number = [&](Part part) { return Engine::ParseInt(parts.str(part)).value_or(0); };
    const year_month_day date = year(number(Year)) / number(Month) / number(Day);
    // The pattern checks digits only; `ok` turns down dates such as 2025-02-30.
    if (!date.ok() || number(Hour) > 23 || number(Minute) > 59 || number(Second) > 59) return std::nullopt;

    const seconds written =
        (hours(number(ZoneHours)) + minutes(number(ZoneMinutes))) * (parts[ZoneSign] == "-" ? -1 : 1);
    // `Z` matches with no sign or digits, which gives offset 0. The offset is subtracted:
    // 18:30+01:00 becomes 17:30 UTC.
    const seconds offset = parts[Zone].matched ? written : seconds(Engine::App().Host().UtcOffsetSeconds());
    return sys_days(date) + hours(number(Hour)) + minutes(number(Minute)) + seconds(number(Second)) - offset;
}

}  // namespace

void RollableConditionalDateTime::Describe(Engine::Type<RollableConditionalDateTime>& type) {
    type.Field("DateTimeString", &RollableConditionalDateTime::DateTimeString);
}

bool RollableConditionalDateTime::CheckConditionInternal() {
    const std::optional<Core::DateTime> from = ParseDateTime(std::string(Engine::Trim(DateTimeString)));
    return !from || Core::TimerManager::GetTime() > Core::TimerManager::ToSeconds(*from);
}

}  // namespace Studio::RollableTables
