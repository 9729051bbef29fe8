// The cohort service. It lives in the boot scene for the whole run; its table is authored under content/rolls.
#pragma once

#include "data/save/i_cohort_system.h"
#include "engine/scene/component.h"

namespace Studio::Data::Database {

class CohortData;

struct CohortGroup {
    std::string GroupName;
    /// A weight; the groups of a cohort need not add up to 100.
    float Percentage = 0.0f;
};

struct CohortInfo {
    /// The first group whose running total reaches `draw`. Empty when no group has any weight.
    std::string GroupAt(float draw) const;

    std::string CohortName;
    std::vector<CohortGroup> Groups;
};

class CohortSystem final : public Engine::Component, public ICohortSystem {
public:
    static constexpr const char* TableFile = "config/cohorts.json";

    /// The cohorts in the order of their first rows. Throws a std::exception when the text is no such table.
    static std::vector<CohortInfo> GetCohortData(std::string_view cohortsRawString);

    /// Keeps the assignments that the table still lists, drops the others, and draws the missing ones.
    static void Assign(CohortData& saved, const std::vector<CohortInfo>& cohorts);

    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return InitialisedWaitHandle_; }
    Engine::Task<> InitialiseAsync() override;

private:
    Engine::AsyncManualResetEvent InitialisedWaitHandle_;
};

}  // namespace Studio::Data::Database
