/*
 * Holds what entries share: their stored fields, the conditions that change them before a roll,
 * and the arithmetic for amounts. Conditions write their outcome into flags on the entry, which
 * the roll reads afterwards, so they must run on a roll's copy and not on the table's own entry.
 */
#include "data/save/rolls/rollable_object.h"

#include "engine/application/globals.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"

namespace Studio::RollableTables {

void RollableConditionalBase::CheckCondition(RollableObjectBase& rollable) {
    CheckConditionInternal() ? HandlePassedCondition(rollable) : HandleFailedCondition(rollable);
}

// The two outcomes differ in the other entries' chances. Take weights 1 and 3, where the second
// entry fails: nulled, it keeps its weight and the first is still picked 1 time in 4; disabled, it
// leaves the list and the first is picked every time.
void RollableConditionalBase::HandleFailedCondition(RollableObjectBase& rollable) {
    if (rollable.NulledByConditionals) {
        rollable.TreatAsNullValue = true;
    } else {
        rollable.Enabled = false;
    }
}

void DailyStoreItemRollableMetaData::Describe(Engine::Type<DailyStoreItemRollableMetaData>& type) {
    type.Field("CostType", &DailyStoreItemRollableMetaData::CostType);
    type.Field("CostValue", &DailyStoreItemRollableMetaData::CostValue);
}

void RollableObjectBase::Describe(Engine::Type<RollableObjectBase>& type) {
    type.Field("DropWeight", &RollableObjectBase::DropWeight);
    type.Field("Enabled", &RollableObjectBase::Enabled);
    type.Field("AlwaysDrop", &RollableObjectBase::AlwaysDrop);
    type.Field("IsUnique", &RollableObjectBase::IsUnique);
    type.Field("NulledByConditionals", &RollableObjectBase::NulledByConditionals);
    type.Field("Conditionals", &RollableObjectBase::Conditionals);
    type.Field("WeightConditionals", &RollableObjectBase::WeightConditionals);
    type.Field("MetaDatas", &RollableObjectBase::MetaDatas);
    type.Field("DropPercentage", &RollableObjectBase::DropPercentage);
    type.Check(&RollableObjectBase::CheckWeight);
}

void RollableObjectBase::CheckWeight(Engine::Problems& problems) const {
    // NaN compares false with 0, so it needs the finite test. Zero is allowed, and means the entry
    // is not picked.
    if (!std::isfinite(DropWeight) || DropWeight < 0.0f) problems.push_back("a weight must not be negative");
}

void RollableObjectBase::CheckConditionals() {
    // By default a passed condition changes nothing, so one failure is enough, whatever its place
    // in the list.
    for (const auto& conditional : Conditionals) {
        if (conditional) conditional->CheckCondition(*this);
    }
}

int RollableObjectBase::DrawInclusive(int low, int high) const {
    // Range leaves out its upper end, so 2 to 5 is drawn as Range(2, 6). The sum is made in 64
    // bits because adding one to the largest int would overflow.
    return (RNG ? *RNG : Engine::Rng()).Range(low, Engine::Saturate(int64_t{high} + 1));
}

void RollableObjectQuantityBase::Describe(Engine::Type<RollableObjectQuantityBase>& type) {
    type.Extends<RollableObjectBase>();
    // This member has a trailing underscore because the method has the plain name.
    type.Field("Quantity", &RollableObjectQuantityBase::Quantity_);
    type.Field("QuantityMax", &RollableObjectQuantityBase::QuantityMax);
    type.Field("QuantityMultiplier", &RollableObjectQuantityBase::QuantityMultiplier);
}

int RollableObjectQuantityBase::Quantity() const {
    const int amount = Engine::RoundToInt(QuantityMultiplier * static_cast<float>(Quantity_));
    // 10 with a multiplier of 2 gives 15 under a maximum of 15, and 20 under a maximum of 0. A
    // negative product gives 0.
    return Engine::Clamp(amount, 0, QuantityMax != 0 ? QuantityMax : std::numeric_limits<int>::max());
}

}  // namespace Studio::RollableTables
