// The player's progress through the daily-login calendar: the month being played, the last claim and the next day.
#pragma once

#include "data/save/database_object.h"

namespace Korvex::Economy {

class DailyLoginData : public Studio::Data::Database::DatabaseObjectBase {
public:
    /// Empty while no month is current.
    Studio::Data::Database::DatabaseObjectVariable<std::string> ID_{this, "_ID"};
    /// Clock seconds of the last claim; 0 before the first.
    Studio::Data::Database::DatabaseObjectVariable<double> LastClaimedTime_{this, "_LastClaimedTime"};
    /// The item days come first, then the hero day; one past the hero day, the month is over.
    Studio::Data::Database::DatabaseObjectVariable<int> NextClaimIndex_{this, "_NextClaimIndex"};
    /// In the order they were finished.
    Studio::Data::Database::DatabaseValueList<std::string> CompletedMonths{this, "CompletedMonths"};
};

}  // namespace Korvex::Economy
