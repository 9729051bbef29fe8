#pragma once

#include "data/save/database_object.h"

namespace Studio::Data::Database {

class CohortSubData : public DatabaseObjectVariableGeneric<CohortSubData> {
public:
    DatabaseObjectVariable<std::string> CohortName_{this, "_CohortName"};
    /// The player's group.
    DatabaseObjectVariable<std::string> CohortValue_{this, "_CohortValue"};
};

/// The player's group in each experiment.
class CohortData : public DatabaseObjectBase {
public:
    /// Null when the player has no group in that cohort.
    std::shared_ptr<CohortSubData> FindAssignment(std::string_view cohort) const {
        return Subs_.Find([&](const CohortSubData& entry) { return entry.CohortName_.Value() == cohort; });
    }

    DatabaseVariableList<CohortSubData> Subs_{this, "_Subs"};
};

}  // namespace Studio::Data::Database
