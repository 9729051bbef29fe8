#pragma once

#include "data/save/rolls/rollable_object.h"
#include "data/save/rolls/rollable_table_group.h"

namespace Studio::RollableTables {

/// Passes once the server's clock is past a date: "2025-03-01", with an optional " 18:30" or "T18:30:00" and an
/// optional "Z" or "+01:00". Without a zone it is the device's local time. Any other text always passes.
class RollableConditionalDateTime : public RollableConditionalBase {
public:
    static void Describe(Engine::Type<RollableConditionalDateTime>& type);

    std::string DateTimeString;

protected:
    bool CheckConditionInternal() override;
};

/// A condition on the current group's data of class `T`. Without that data it logs an error and leaves the entry alone.
template <class T>
class RollableConditionalExternalData : public RollableConditionalBase {
public:
    void CheckCondition(RollableObjectBase& rollable) override {
        ConditionalData = GetExternalData();
        if (ConditionalData) RollableConditionalBase::CheckCondition(rollable);
        ConditionalData = nullptr;
    }

    static const T* GetExternalData() {
        return static_cast<const T*>(
            RollableTableGroup::FindConditionalData(RollableTableGroup::CurrentGroup().Get(), typeid(T)));
    }

protected:
    /// Set only during `CheckConditionInternal`.
    const T* ConditionalData = nullptr;
};

}  // namespace Studio::RollableTables
