// Authored values that differ with the player's group in a cohort.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/save/rewards/reward_data.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

namespace Studio::Data::Database {

/// Nothing when the player has no group in that cohort, or the save has not been loaded.
std::optional<std::string> PlayerCohortGroup(std::string_view cohort);

/// One group's value, authored as `{GroupValue: Cheap, IntValue: 5}`; `ValueName` names the value's field.
template <class T, const char* ValueName>
struct CohortGroupValue {
    static void Describe(Engine::Type<CohortGroupValue>& type) {
        type.Field("GroupValue", &CohortGroupValue::GroupValue, Engine::Required);
        type.Field(ValueName, &CohortGroupValue::Value);
    }

    std::string GroupValue;
    T Value{};
};

/// Authored as `{Cohort: Prices, DefaultValue: 10, Values: [{GroupValue: Cheap, IntValue: 5}]}`.
template <class T, const char* ValueName>
class CohortVariable : public Engine::Component {
public:
    using Entry = CohortGroupValue<T, ValueName>;

    static void Describe(Engine::Type<CohortVariable>& type) {
        type.Field("Cohort", &CohortVariable::Cohort, Engine::Required);
        type.Field("DefaultValue", &CohortVariable::DefaultValue);
        type.Field("Values", &CohortVariable::Values);
    }

    /// The value of the first entry for the player's group; the default without a group or an entry for it.
    T GetValue() const {
        const std::optional<std::string> group = PlayerCohortGroup(Cohort);
        if (!group) return DefaultValue;
        const auto entry = std::ranges::find(Values, *group, &Entry::GroupValue);
        return entry == Values.end() ? DefaultValue : entry->Value;
    }

    std::string Cohort;
    T DefaultValue{};
    std::vector<Entry> Values;
};

inline constexpr char BoolValueName[] = "BoolValue";
inline constexpr char IntValueName[] = "IntValue";
inline constexpr char FloatValueName[] = "FloatValue";

using CohortBool = CohortVariable<bool, BoolValueName>;
using CohortInt = CohortVariable<int, IntValueName>;
using CohortFloat = CohortVariable<float, FloatValueName>;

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
