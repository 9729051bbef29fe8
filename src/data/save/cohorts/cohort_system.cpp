/*
 * Gives the player one group in each experiment of the cohort table and stores it in the save.
 * InitialiseAsync waits for the save and the table, parses the rows into cohorts, and lets Assign
 * bring the saved assignments into line with them. Groups are drawn by weight, and only where no
 * valid one is saved, so a player's group stays stable between runs.
 */
#include "data/save/cohorts/cohort_system.h"

#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "data/content/i_content_data_loader.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/i_database_manager.h"

namespace Studio::Data::Database {
namespace {

using Core::CoreManager;

std::string DrawGroup(const CohortInfo& cohort) {
    float total = 0.0f;
    for (const CohortGroup& group : cohort.Groups) total += group.Percentage;
    // Drawing up to the sum makes the weights relative: 1 and 3 give chances of a quarter and
    // three quarters.
    return cohort.GroupAt(Engine::Rng().Range(0.0f, total));
}

}  // namespace

std::string CohortInfo::GroupAt(float draw) const {
    std::string candidate;
    float total = 0.0f;
    for (const CohortGroup& group : Groups) {
        // Without this, a draw of 0 would pick a leading group of weight 0. With weights 0, 50 and
        // 30, a draw of 60 passes 50 and stops at 80, the third group.
        if (group.Percentage <= 0.0f) continue;
        candidate = group.GroupName;
        total += group.Percentage;
        if (total >= draw) break;
    }
    return candidate;
}

std::vector<CohortInfo> CohortSystem::GetCohortData(std::string_view cohortsRawString) {
    std::vector<CohortInfo> cohorts;
    for (const Json& row : Json::parse(cohortsRawString).value("DataList", Json::array())) {
        const std::string name = row.value("Cohort", "");
        auto cohort = std::ranges::find(cohorts, name, &CohortInfo::CohortName);
        // Rows of one cohort need not be adjacent; a later row joins the cohort its name began.
        if (cohort == cohorts.end()) cohort = cohorts.insert(cohort, {name, {}});
        cohort->Groups.push_back({row.value("Group", ""), row.value("Percentage", 0.0f)});
    }
    return cohorts;
}

void CohortSystem::Assign(CohortData& saved, const std::vector<CohortInfo>& cohorts) {
    for (const auto& assignment : saved.Subs_.ToVector()) {
        if (std::ranges::count(cohorts, assignment->CohortName_.Value(), &CohortInfo::CohortName) == 0) {
            saved.Subs_.Remove(*assignment);
        }
    }

    for (const CohortInfo& cohort : cohorts) {
        std::shared_ptr<CohortSubData> assignment = saved.FindAssignment(cohort.CohortName);
        if (!assignment) {
            assignment = std::make_shared<CohortSubData>();
            assignment->CohortName_.SetValue(cohort.CohortName);
            saved.Subs_.Add(assignment);
        }
        // Covers both a new assignment and a saved group that the table has since dropped.
        if (std::ranges::count(cohort.Groups, assignment->CohortValue_.Value(), &CohortGroup::GroupName) == 0) {
            assignment->CohortValue_.SetValue(DrawGroup(cohort));
        }
    }
}

Engine::Task<> CohortSystem::InitialiseAsync() {
    const std::shared_ptr<CohortData> saved = co_await CoreManager::DB()->Await<CohortData>();
    const std::string table = co_await CoreManager::ContentLoader()->StreamJsonDataAsync(TableFile, true);
    try {
        // Parsing finishes before Assign touches the save, so a malformed table changes no
        // assignment.
        Assign(*saved, GetCohortData(table));
    } catch (const Json::exception& error) {
        Engine::Log::Error("Cannot read {}, so the player's cohorts stay as they are: {}", TableFile, error.what());
    }
    CoreManager::DB()->PushDataChanges();
    // Set after a failed parse too, so that waiting code is released either way.
    InitialisedWaitHandle_.Set();
}

}  // namespace Studio::Data::Database
