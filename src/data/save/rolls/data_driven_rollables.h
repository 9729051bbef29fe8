// Bases for entries whose result is worked out from the value data of the current group. Without that data they log
// an error and give 0 or nothing.
#pragma once

#include "data/save/rolls/rollable_kinds.h"
#include "data/save/rolls/rollable_table_group.h"

namespace Studio::RollableTables {

// Finds its data by C++ type in whichever group is current at the call, so one entry can give
// different results under different groups. `Base` lets a derived entry start from a richer base
// than the plain one.
template <class DataType, class Base = RollableObjectBase>
class DataDrivenRollableObjectBase : public Base {
public:
    static const DataType* GetExternalData() {
        // The cast is unchecked and relies on the lookup by `typeid(DataType)` returning an object
        // of just that type. Null stays null.
        return static_cast<const DataType*>(
            RollableTableGroup::FindValueData(RollableTableGroup::CurrentGroup().Get(), typeid(DataType)));
    }
};

template <class DataType>
class DataDrivenRollableObjectQuantityBase : public DataDrivenRollableObjectBase<DataType> {
public:
    static void Describe(Engine::Type<DataDrivenRollableObjectQuantityBase>& type) {
        // Names `RollableObjectBase` and skips the template between, which has no fields to
        // describe.
        type.template Extends<RollableObjectBase>();
        type.Field("QuantityMax", &DataDrivenRollableObjectQuantityBase::QuantityMax);
        type.Field("QuantityMultiplier", &DataDrivenRollableObjectQuantityBase::QuantityMultiplier);
    }

    // Applies neither `QuantityMax` nor `QuantityMultiplier`: an override of
    // `CalculateQuantityInternal` has to use them itself, or they have no effect.
    int CalculateQuantity() const {
        const DataType* data = this->GetExternalData();
        return data ? CalculateQuantityInternal(*data) : 0;
    }

    int QuantityMax = 0;
    float QuantityMultiplier = 0.0f;

protected:
    // Called only with data present, so an override need not test for it.
    virtual int CalculateQuantityInternal(const DataType& data) const = 0;
};

// Stays abstract: a concrete entry supplies both the quantity calculation and the conversion to a
// reward.
template <class DataType>
class DataDrivenContentPIDRollableObject : public DataDrivenRollableObjectQuantityBase<DataType>,
                                           public IRewardConverter {
public:
    static void Describe(Engine::Type<DataDrivenContentPIDRollableObject>& type) {
        type.template Extends<DataDrivenRollableObjectQuantityBase<DataType>>();
        // The described name has an underscore that the member lacks, so the two must not be taken
        // for one.
        type.Field("_PID", &DataDrivenContentPIDRollableObject::PID);
    }

    unsigned PID = 0;
};

template <class ValueType, class DataType, class Base = RollableObjectBase>
class DataDrivenValueRollableObject : public DataDrivenRollableObjectBase<DataType, Base> {
public:
    // An empty optional means that there was no data, which keeps it apart from a calculated value
    // that happens to be 0 or an empty list.
    std::optional<ValueType> Value() const {
        const DataType* data = this->GetExternalData();
        return data ? std::optional(GetValueInternal(*data)) : std::nullopt;
    }

protected:
    virtual ValueType GetValueInternal(const DataType& data) const = 0;
};

// The same calculation over a base that carries a quantity, for entries that need both.
template <class ValueType, class DataType>
using DataDrivenValueQuantityRollableObjectBase =
    DataDrivenValueRollableObject<ValueType, DataType, RollableObjectQuantityBase>;

// Yields a whole list of results from one entry. `ContentPIDs` is not read here; it is there for
// the override of `GetValueInternal`.
template <class DataType>
class DataDrivenContentPIDListRollableObject
    : public DataDrivenValueRollableObject<std::vector<ContentPIDRollableResult>, DataType>,
      public IRewardListConverter {
public:
    static void Describe(Engine::Type<DataDrivenContentPIDListRollableObject>& type) {
        type.template Extends<RollableObjectBase>();
        type.Field("_ContentPIDs", &DataDrivenContentPIDListRollableObject::ContentPIDs);
    }

    std::vector<unsigned> ContentPIDs;
};

}  // namespace Studio::RollableTables
