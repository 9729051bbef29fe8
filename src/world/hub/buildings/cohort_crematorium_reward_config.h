// The crematorium's rule for the player's group in a cohort, for a feature that tries out other rewards on some
// players. Authored as `{Cohort: Ashes, DefaultValue: Buildings/CrematoriumRewards, Values: [{GroupValue: Rich,
// ConfigValue: Buildings/RichCrematoriumRewards}]}`.
#pragma once

#include "data/save/cohorts/cohort_values.h"
#include "world/hub/buildings/crematorium_rewards.h"

namespace Korvex::Cohorts {

inline constexpr char ConfigValueName[] = "ConfigValue";

using CohortCrematoriumRewardConfig =
    Studio::Data::Database::CohortVariable<std::shared_ptr<Buildings::CrematoriumRewardConfig>, ConfigValueName>;

}  // namespace Korvex::Cohorts
