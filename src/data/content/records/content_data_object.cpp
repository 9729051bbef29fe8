/*
 * Turns the raw strings of a content row into values that can be compared, in two steps.
 * OnDeserialized resolves the hash and cost types; PreProcess localises the texts, parses the
 * dates, splits the cohort groups and then runs the derived record's OnPreProcess. Available and
 * TimeRemaining read the resulting bounds against the clock, so they mean little before PreProcess
 * has run. ParseDateTime puts dates on that clock's scale and gives no value for text it cannot
 * read.
 */
#include "data/content/records/content_data_object.h"

#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"

namespace Studio::Data::Content {
namespace {

// The key stays in place when there is no manager or no translation. After a success the key is
// gone, so a second run would look up the translated text.
void LocaliseInPlace(std::string& key) {
    const Presentation::ILocalisationManager* loc = Core::CoreManager::Loc();
    if (std::string text; loc && loc->Localise(key, text)) key = std::move(text);
}

/// Seconds east of UTC.
std::optional<int> ParseZone(std::string_view zone) {
    if (zone.empty()) return Engine::App().Host().UtcOffsetSeconds();
    if (zone == "Z") return 0;
    const std::string digits = Engine::ReplaceAll(zone, ":", "");
    // Brings an hour-only zone to four digits: "-03" becomes "-0300".
    const std::optional<int> offset = Engine::ParseInt(digits.size() == 3 ? digits + "00" : digits);
    if (!offset || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
    // Division and remainder both keep the sign, so "-03:30" is read as -330 and gives -3 hours
    // and -30 minutes, or -12600 seconds.
    return *offset / 100 * 3600 + *offset % 100 * 60;
}

std::optional<double> ParseTimeOfDay(std::string_view text) {
    // A date alone means midnight in its zone.
    if (text.empty()) return 0.0;
    const std::vector<std::string> parts = Engine::Split(text, ':');
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    // An unreadable part becomes -1, which the range check below rejects. "07:30" passes and gives
    // 27000 seconds.
    const int hours = Engine::ParseInt(parts[0]).value_or(-1);
    const int minutes = Engine::ParseInt(parts[1]).value_or(-1);
    const double seconds = parts.size() == 3 ? Engine::ParseDouble(parts[2]).value_or(-1) : 0;
    // The seconds test is written as a negated range so that NaN fails it too.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || !(seconds >= 0 && seconds < 60)) return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

}  // namespace

void ContentDataObject::Describe(Engine::Type<ContentDataObject>& type) {
    using Self = ContentDataObject;
    type.Field("ID", &Self::ID);
    type.Field("InterfaceName", &Self::InterfaceName, Engine::NameIn("Text"));
    type.Field("InterfaceDescription", &Self::InterfaceDescription, Engine::NameIn("Text"));
    type.Field("Quality", &Self::Quality);
    type.Field("AssetBundleName", &Self::AssetBundleName);
    type.Field("PrefabResourcePath", &Self::PrefabResourcePath);
    type.Field("InterfaceImageName", &Self::InterfaceImageName);
    type.Field("BackgroundImageName", &Self::BackgroundImageName);
    type.Field("ImageBundleName", &Self::ImageBundleName);
    type.Field("ExcludeFromRollables", &Self::ExcludeFromRollables);
    type.Field("AvailableFrom", &Self::AvailableFrom);
    type.Field("AvailableUntil", &Self::AvailableUntil);
    type.Field("CohortName", &Self::CohortName);
    type.Field("CohortGroups", &Self::CohortGroups);
    type.Field("_CohortGroups", &Self::CohortGroups_);
    type.Field("AvailableShop", &Self::AvailableShop);
    type.Field("Quantity", &Self::Quantity);
    type.Field("CostValue", &Self::CostValue);
    type.Field("PromotionCostValue", &Self::PromotionCostValue);
    type.Field("PromotionActive", &Self::PromotionActive);
    type.Field("PromotionDiscount", &Self::PromotionDiscount);
    type.Field("CostType", &Self::CostType);
    // A row may give the number itself; OnDeserialized overwrites it only when the name is not
    // empty.
    type.Field("_CostType", &Self::CostType_);
    type.Field("PromotionCostType", &Self::PromotionCostType);
    type.Field("_PromotionCostType", &Self::PromotionCostType_);
    type.Field("New", &Self::New);
    type.Field("BestValue", &Self::BestValue);
    type.Field("PercentOff", &Self::PercentOff);
    type.Field("PercentMore", &Self::PercentMore);
    type.Field("XValue", &Self::XValue);
    // A bound given here as a number stays in force unless the matching date text can be parsed.
    type.Field("_AvailableBegin", &Self::AvailableBegin_);
    type.Field("_AvailableEnd", &Self::AvailableEnd_);
}

void ContentDataObject::OnDeserialized() {
    HashID = Core::CoreUtilities::To32BitFnv1aHash(ID);
    if (!CostType.empty()) CostType_ = Core::GameObjectTypeManager::GetTypeIDFromTypeName(CostType);
    if (!PromotionCostType.empty())
        PromotionCostType_ = Core::GameObjectTypeManager::GetTypeIDFromTypeName(PromotionCostType);
}

Engine::Task<> ContentDataObject::PreProcess() {
    // Worked out again, so it also holds for a record whose ID was set without OnDeserialized.
    HashID = Core::CoreUtilities::To32BitFnv1aHash(ID);
    LocaliseInPlace(InterfaceName);
    LocaliseInPlace(InterfaceDescription);
    // An unreadable or empty date keeps the present bound. With the defaults of 0 and Never, that
    // side of the window stays open.
    AvailableBegin_ = ParseDateTime(AvailableFrom).value_or(AvailableBegin_);
    AvailableEnd_ = ParseDateTime(AvailableUntil).value_or(AvailableEnd_);
    if (!CohortGroups.empty()) {
        // Line breaks separate groups just as bars do: "a\nb|c" is split as "a|b|c".
        std::ranges::replace(CohortGroups, '\n', '|');
        CohortGroups_ = Core::CoreExtensions::SplitToStrings(CohortGroups, '|');
    }
    // Runs last, so a derived record finds the texts localised and the dates parsed.
    co_await OnPreProcess();
}

bool ContentDataObject::Available() const {
    const double now = Core::TimerManager::GetTime();
    return now > AvailableBegin_ && now < AvailableEnd_;
}

// Negative once the window has closed, and enormous while the end is Never.
double ContentDataObject::TimeRemaining() const {
    return AvailableEnd_ - Core::TimerManager::GetTime();
}

std::optional<double> ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    text = Engine::Trim(text);
    // A search without a hit gives npos, which min turns into the full length, so a bare date is
    // taken whole.
    const size_t dateEnd = std::min(text.find_first_of("T Z"), text.size());
    const std::vector<std::string> parts = Engine::Split(text.substr(0, dateEnd), '-');
    // "2024-3-5" passes, "24-03-05" does not.
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() > 2 || parts[2].size() > 2) return std::nullopt;
    // An unreadable part becomes 0, which is no valid month or day and is refused as a year below.
    const auto part = [&parts](int index) { return Engine::ParseInt(parts[index]).value_or(0); };
    const year_month_day date = year(part(0)) / part(1) / part(2);

    std::string_view rest = text.substr(dateEnd);
    if (rest.starts_with('T') || rest.starts_with(' ')) rest.remove_prefix(1);
    // The search starts behind the date, so the date's own hyphens are not taken for a zone sign.
    const size_t zoneStart = std::min(rest.find_first_of("Z+-"), rest.size());
    const std::optional<double> timeOfDay = ParseTimeOfDay(Engine::Trim(rest.substr(0, zoneStart)));
    const std::optional<int> zone = ParseZone(rest.substr(zoneStart));
    // The calendar accepts year 0, hence the separate test. A day such as 30 February fails the
    // first one.
    if (!date.ok() || part(0) < 1 || !timeOfDay || !zone) return std::nullopt;
    // The offset is subtracted to reach UTC: 12:00 at -03:30 is 43200 + 12600 = 55800 seconds, or
    // 15:30.
    return Core::TimerManager::ToSeconds(sys_days(date)) + *timeOfDay - *zone;
}

}  // namespace Studio::Data::Content
