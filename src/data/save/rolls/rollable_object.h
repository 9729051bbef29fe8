// The entries of roll tables. A table owns its entries, and a roll works on and returns copies of them.
//
// A new kind lists its stored members in `Describe` and is registered under its class name:
//
//     class QualityRollableObject : public RollableKind<QualityRollableObject> { ... };
#pragma once

#include "engine/async/event.h"
#include "engine/base/random.h"
#include "engine/reflect/type_info.h"

namespace Studio::RollableTables {

class RollableObjectBase;
class RollableTable;

/// The generator of a roll; null for the game's own random source.
using RollGenerator = std::shared_ptr<Engine::Random>;

/// Switches an entry off, or makes it a null result, for one roll.
class RollableConditionalBase : public Engine::Object {
public:
    virtual void CheckCondition(RollableObjectBase& rollable);

protected:
    virtual void HandleFailedCondition(RollableObjectBase& rollable);
    virtual void HandlePassedCondition(RollableObjectBase& /*rollable*/) {}
    virtual bool CheckConditionInternal() = 0;
};

/// Data that an entry carries for whoever rolled it.
class RollableMetaDataBase : public Engine::Object {};

class DailyStoreItemRollableMetaData : public RollableMetaDataBase {
public:
    static void Describe(Engine::Type<DailyStoreItemRollableMetaData>& type);

    /// The type id of the currency.
    int CostType = 0;
    int CostValue = 0;
};

class RollableObjectBase : public Engine::Object {
public:
    static void Describe(Engine::Type<RollableObjectBase>& type);

    /// Conditions and metadata stay shared with the original.
    virtual std::shared_ptr<RollableObjectBase> ToCopy() const = 0;

    void CheckConditionals();
    void Reset() { PreRollEvent.Clear(); }

    float DropWeight = 1.0f;
    bool Enabled = true;
    /// Drops on every roll, outside the picks.
    bool AlwaysDrop = false;
    /// Is picked at most once in a roll.
    bool IsUnique = false;
    /// A failed condition leaves the entry its chance, and makes it give nothing.
    bool NulledByConditionals = false;
    std::vector<std::shared_ptr<RollableConditionalBase>> Conditionals;
    /// Stored, and not evaluated.
    std::vector<std::shared_ptr<RollableConditionalBase>> WeightConditionals;
    std::vector<std::shared_ptr<RollableMetaDataBase>> MetaDatas;
    /// The entry's share of its table's weight, from 0 to 1. For display only.
    float DropPercentage = 0.0f;

    /// Raised with the roll's copy of the entry, before the conditions are checked.
    Engine::Event<RollableTable&, RollableObjectBase&> PreRollEvent;
    bool TreatAsNullValue = false;
    RollGenerator RNG;

protected:
    /// Both ends included, from the generator of the roll that returned this entry.
    int DrawInclusive(int low, int high) const;

private:
    void CheckWeight(Engine::Problems& problems) const;
};

/// Gives the concrete kind `Kind` its `ToCopy`.
template <class Kind, class Base = RollableObjectBase>
class RollableKind : public Base {
public:
    std::shared_ptr<RollableObjectBase> ToCopy() const override {
        return std::make_shared<Kind>(static_cast<const Kind&>(*this));
    }
};

/// The base of the entries that give an amount.
class RollableObjectQuantityBase : public RollableObjectBase {
public:
    static void Describe(Engine::Type<RollableObjectQuantityBase>& type);

    /// The authored amount times the multiplier, from 0 up to the maximum.
    int Quantity() const;

    /// 0 for no limit.
    int QuantityMax = 0;
    float QuantityMultiplier = 1.0f;

private:
    int Quantity_ = 0;
};

}  // namespace Studio::RollableTables
