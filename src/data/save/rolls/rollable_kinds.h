// Entries that give a value, or an item of the content tables. The game derives its own kinds from the abstract ones.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "data/save/rolls/rollable_object.h"
#include "engine/reflect/type.h"

namespace Studio::RollableTables {

using Data::Database::RewardData;
using Data::Database::RewardSourceType;

class IRewardConverter {
public:
    virtual ~IRewardConverter() = default;
    virtual RewardData ToReward(RewardSourceType rewardSource, const std::string& rewardSourceData) const = 0;
};

class IRewardListConverter {
public:
    virtual ~IRewardListConverter() = default;
    virtual std::vector<RewardData> ToRewardList(RewardSourceType rewardSource,
                                                 const std::string& rewardSourceData) const = 0;
};

template <class T>
class ValueRollableObject : public RollableObjectBase {
public:
    static void Describe(Engine::Type<ValueRollableObject>& type) {
        type.template Extends<RollableObjectBase>();
        type.Field("Value", &ValueRollableObject::Value);
    }

    T Value{};
};

class IntegerRollableObject : public RollableKind<IntegerRollableObject, ValueRollableObject<int>> {};

using StringRollableObject = ValueRollableObject<std::string>;

template <class T>
class ValueRangeRollableObject : public RollableObjectBase {
public:
    static void Describe(Engine::Type<ValueRangeRollableObject>& type) {
        type.template Extends<RollableObjectBase>();
        type.Field("MinValue", &ValueRangeRollableObject::MinValue);
        type.Field("MaxValue", &ValueRangeRollableObject::MaxValue);
    }

    virtual T GetValueInRange() const = 0;
    virtual T GetValueInRange(Engine::Random& rng) const = 0;

    T MinValue{};
    T MaxValue{};
};

class IntegerRangeRollableObject : public ValueRangeRollableObject<int> {
public:
    int GetValueInRange() const override { return DrawInclusive(MinValue, MaxValue); }

    /// Unlike the other form, this never gives the maximum.
    int GetValueInRange(Engine::Random& rng) const override { return rng.Range(MinValue, MaxValue); }
};

struct ContentPIDRollableResult {
    int ID = 0;
    int Quantity = 0;
};

/// An amount of one content record.
class ContentPIDRollableObject : public RollableObjectBase, public IRewardConverter {
public:
    static void Describe(Engine::Type<ContentPIDRollableObject>& type);

    /// `QuantityMax` is stored, but does not limit the result.
    ContentPIDRollableResult Value() const;

    int ID = 0;
    int Quantity = 1;
    int QuantityMax = 0;
    float QuantityMultiplier = 1.0f;
};

/// A random amount of one content record.
class ContentPIDRangeRollableObject : public RollableObjectBase, public IRewardConverter {
public:
    static void Describe(Engine::Type<ContentPIDRangeRollableObject>& type);

    int GetValueInRange() const;

    unsigned PID = 0;
    int QuantityMin = 0;
    int QuantityMax = 0;
    float QuantityMultiplier = 1.0f;
};

}  // namespace Studio::RollableTables
