/*
 * Answers from the clock whether a dungeon branch is listed, open or over, and how long until that
 * changes. A time-limited branch goes by its parsed windows, a permanent one is open throughout,
 * and a recurring one goes by its position in an interval counted from the start date.
 * OnPreProcess must have parsed the dates first; until then a recurring branch with the default
 * start stays closed.
 */
#include "data/content/records/content_dungeon_branch_data.h"

#include "core/time/timer_manager.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"

namespace Korvex::Content {

using Studio::Core::TimerManager::GetTime;

void ContentDungeonBranchData::Describe(Engine::Type<ContentDungeonBranchData>& type) {
    type.Extends<ContentDataObject>();
    type.Field("Type", &ContentDungeonBranchData::Type);
    type.Field("UnlockLevel", &ContentDungeonBranchData::UnlockLevel);
    type.Field("Priority", &ContentDungeonBranchData::Priority);
    type.Field("PrerequisiteBranch", &ContentDungeonBranchData::PrerequisiteBranch);
    type.Field("VisibleFrom", &ContentDungeonBranchData::VisibleFrom);
    type.Field("VisibleUntil", &ContentDungeonBranchData::VisibleUntil);
    type.Field("RecurringStartDate", &ContentDungeonBranchData::RecurringStartDate);
    type.Field("RecurringDuration", &ContentDungeonBranchData::RecurringDuration);
    type.Field("RecurringInterval", &ContentDungeonBranchData::RecurringInterval);
}

Engine::Task<> ContentDungeonBranchData::OnPreProcess() {
    using Studio::Data::Content::ParseDateTime;
    VisibleBegin_ = ParseDateTime(VisibleFrom).value_or(VisibleBegin_);
    VisibleEnd_ = ParseDateTime(VisibleUntil).value_or(VisibleEnd_);
    RecurringStartDate_ = ParseDateTime(RecurringStartDate).value_or(RecurringStartDate_);
    return ContentDataObject::OnPreProcess();
}

bool ContentDungeonBranchData::IsTimeLimited() const {
    return Type != DungeonBranchType::Permanent && Type != DungeonBranchType::Recurring;
}

// Also guards TimeIntoInterval, which divides by the interval. An unreadable start date stays at
// Never, so the answer is then false.
bool ContentDungeonBranchData::HasBegunToRecur() const {
    return RecurringInterval > 0 && GetTime() >= RecurringStartDate_;
}

// Call it only after HasBegunToRecur. With 250 seconds elapsed and an interval of 100, two whole
// intervals are taken off and 50 remain.
double ContentDungeonBranchData::TimeIntoInterval() const {
    const double elapsed = GetTime() - RecurringStartDate_;
    return elapsed - std::trunc(elapsed / RecurringInterval) * RecurringInterval;
}

// The visibility dates count for time-limited branches only; the other types are listed
// regardless.
bool ContentDungeonBranchData::Visible() const {
    return !IsTimeLimited() || (GetTime() > VisibleBegin_ && GetTime() < VisibleEnd_);
}

bool ContentDungeonBranchData::Available() const {
    if (IsTimeLimited()) return ContentDataObject::Available();
    // With a duration of 30 in an interval of 100, the branch is open from second 0 up to, but not
    // including, 30. A duration as long as the interval never lets it close.
    return Type == DungeonBranchType::Permanent || (HasBegunToRecur() && TimeIntoInterval() < RecurringDuration);
}

bool ContentDungeonBranchData::Expired() const {
    return IsTimeLimited() && GetTime() > AvailableEnd_;
}

double ContentDungeonBranchData::TimeRemaining() const {
    if (IsTimeLimited()) return ContentDataObject::TimeRemaining();
    if (Type == DungeonBranchType::Permanent || !HasBegunToRecur()) return 0;
    // Clamped because the closed part of an interval lies beyond the duration: 30 - 50 gives 0.
    return std::max(0.0f, static_cast<float>(RecurringDuration) - static_cast<float>(TimeIntoInterval()));
}

double ContentDungeonBranchData::TimeUntilUnlock() const {
    if (IsTimeLimited()) return AvailableBegin_ - GetTime();
    if (Type == DungeonBranchType::Permanent) return 0;
    // Without a readable start date the branch never opens, so there is no time to count down.
    if (RecurringStartDate_ == Never) return 0;
    // An interval of 0 also lands here, even with the start in the past, and the clamp then gives
    // 0.
    if (!HasBegunToRecur()) return std::max(0.0, RecurringStartDate_ - GetTime());
    // Rounds up to the next interval start: 250 elapsed of 100 gives 3, so the opening is at 300,
    // 50 seconds away.
    const double next =
        std::ceil(static_cast<float>(GetTime() - RecurringStartDate_) / static_cast<float>(RecurringInterval));
    return std::max(0.0f, static_cast<float>(RecurringStartDate_ + next * RecurringInterval - GetTime()));
}

}  // namespace Korvex::Content
