/*
 * Looks up the player's saved group for an experiment and uses it to choose between two reward
 * lists.
 */
#include "data/save/cohorts/cohort_values.h"

#include "core/core_manager.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/i_database_manager.h"

namespace Studio::Data::Database {

std::optional<std::string> PlayerCohortGroup(std::string_view cohort) {
    const IDatabaseManager* database = Core::CoreManager::DB();
    const auto saved = database ? database->Get<CohortData>() : nullptr;
    const auto assignment = saved ? saved->FindAssignment(cohort) : nullptr;
    // Nothing is returned without a database, a save or an assignment.
    return assignment ? std::optional(assignment->CohortValue_.Value()) : std::nullopt;
}

}  // namespace Studio::Data::Database

namespace Korvex::Cohorts {

void EndOfActRewardList::Describe(Engine::Type<EndOfActRewardList>& type) {
    type.Field("RewardsHigh", &EndOfActRewardList::RewardsHigh);
    type.Field("RewardsLow", &EndOfActRewardList::RewardsLow);
}

auto EndOfActRewardList::GetValue() const -> const Rewards& {
    const std::optional<std::string> group = Studio::Data::Database::PlayerCohortGroup("EndOfActRewards");
    // Low rewards need a saved group other than "EOARewardsHigh" and a low list to give; a player
    // without a group gets the high ones. The reference points into this object and must not
    // outlive it.
    return group && *group != "EOARewardsHigh" && RewardsLow ? *RewardsLow : RewardsHigh;
}

}  // namespace Korvex::Cohorts
