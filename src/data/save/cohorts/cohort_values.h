// Authored values that differ with the player's group in a cohort.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

namespace Studio::Data::Database {

/// Nothing when the player has no group in that cohort, or the save has not been loaded.
std::optional<std::string> PlayerCohortGroup(std::string_view cohort);

/// Authored as `{Cohort: Prices, DefaultValue: 10, Values: {Cheap: 5}}`.
template <class T>
class CohortVariable : public Engine::Component {
public:
    static void Describe(Engine::Type<CohortVariable>& type) {
        type.Field("Cohort", &CohortVariable::Cohort, Engine::Required);
        type.Field("DefaultValue", &CohortVariable::DefaultValue);
        type.Field("Values", &CohortVariable::Values);
    }

    T GetValue() const {
        const std::optional<std::string> group = PlayerCohortGroup(Cohort);
        return group ? Values.ValueOr(*group, DefaultValue) : DefaultValue;
    }

    std::string Cohort;
    T DefaultValue{};
    /// By group.
    Engine::OrderedMap<std::string, T> Values;
};

using CohortBool = CohortVariable<bool>;
using CohortInt = CohortVariable<int>;
using CohortFloat = CohortVariable<float>;

}  // namespace Studio::Data::Database

namespace Korvex::Cohorts {

/// What beating an act's boss gives.
struct EndOfActRewardList {
    using Rewards = std::vector<Studio::Data::Database::RewardData>;

    static void Describe(Engine::Type<EndOfActRewardList>& type);

    const Rewards& GetValue() const;

    /// For the group "EOARewardsHigh", and for a player with no group.
    Rewards RewardsHigh;
    /// For every other group, if it is set.
    std::optional<Rewards> RewardsLow;
};

}  // namespace Korvex::Cohorts
