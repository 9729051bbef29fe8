#pragma once

#include "data/content/records/content_data_object.h"

namespace Korvex::Content {

/// A recurring branch is open for a fixed time at the start of every interval.
ENGINE_ENUM(DungeonBranchType, Permanent, Recurring, TimeLimited);

/// When a dungeon branch is listed and open, and what unlocks it.
class ContentDungeonBranchData : public Studio::Data::Content::ContentDataObject {
public:
    static void Describe(Engine::Type<ContentDungeonBranchData>& type);

    bool Visible() const;
    /// A recurring branch is closed before its start date.
    bool Available() const override;
    bool Expired() const;
    double TimeRemaining() const override;
    /// Meaningful only while the branch is closed.
    double TimeUntilUnlock() const;

    DungeonBranchType Type = DungeonBranchType::Permanent;
    int UnlockLevel = 0;
    /// Higher is listed first.
    int Priority = 0;
    std::string PrerequisiteBranch;
    std::string VisibleFrom;
    std::string VisibleUntil;
    std::string RecurringStartDate;
    double VisibleBegin_ = 0;
    double VisibleEnd_ = Never;
    double RecurringStartDate_ = Never;
    /// In seconds.
    int RecurringDuration = 0;
    int RecurringInterval = 0;

private:
    Engine::Task<> OnPreProcess() override;
    bool IsTimeLimited() const;
    bool HasBegunToRecur() const;
    double TimeIntoInterval() const;
};

}  // namespace Korvex::Content
