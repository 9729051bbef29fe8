// The bases of the stat components. An entity's scene object owns them; an entity may lack any, and each reader says
// what it assumes then. A template gives a stat its starting `Value`.
#pragma once

#include "combat/effects/ce_component_base.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

class KorvexEntityBase;

class IKorvexCEComponentBase {
public:
    virtual ~IKorvexCEComponentBase() = default;

    /// Called once the visual commands of an action have played.
    virtual void OnCombatActionEnd() {}
};

class KorvexCEComponentBase : public CombatEffects::CEComponentBase<KorvexEntityBase>, public IKorvexCEComponentBase {};

template <class T>
class KorvexCEComponentValueBase : public CombatEffects::CEComponentValueBase<KorvexEntityBase, T>,
                                   public IKorvexCEComponentBase {
    using Base = CombatEffects::CEComponentValueBase<KorvexEntityBase, T>;

public:
    using ValueType = T;

    static void Describe(Engine::Type<KorvexCEComponentValueBase>& type) { type.Field("Value", &Base::AuthoredValue); }

    using Base::Initialise;
    void Initialise(T value) override {
        Base::Initialise(value);
        PreviousValue = value;
    }

    /// What the latest write really changed.
    T LastChange() const
        requires std::is_arithmetic_v<T>
    {
        return this->Value() - PreviousValue;
    }

    T PreviousValue{};

protected:
    void OnPreValueSet(T& /*value*/) override { PreviousValue = this->Value(); }
    void OnPostValueSet() override {}
};

/// Keeps the real and the simulated value within limits.
template <class T>
class KorvexCEComponentMinMaxValue : public KorvexCEComponentValueBase<T> {
    using Base = KorvexCEComponentValueBase<T>;

public:
    using Base::Initialise;

    /// The value is also the maximum, and the minimum is 0.
    void Initialise(T value) override { Initialise(value, T{}, value); }
    void Initialise(T value, T min, T max) {
        MinValue = min;
        MaxValue = max;
        Base::Initialise(value);
    }

    void SetSimulatedValue(T value) override { Base::SetSimulatedValue(Engine::Clamp(value, MinValue, MaxValue)); }

    T MaxValue = 1000000;
    T MinValue = -1000000;

protected:
    void OnPreValueSet(T& value) override {
        Base::OnPreValueSet(value);
        value = Engine::Clamp(value, MinValue, MaxValue);
    }
};

using KorvexCEComponentIntMinMaxValue = KorvexCEComponentMinMaxValue<int>;
using KorvexCEComponentFloatMinMaxValueBase = KorvexCEComponentMinMaxValue<float>;

/// The entity's value of a stat, or `missing` when it has no such component.
template <class Stat, class Entity>
typename Stat::ValueType StatOf(Entity& entity, typename Stat::ValueType missing = {}) {
    const Stat* stat = entity.template GetCEComponent<Stat>();
    return stat ? stat->Value() : missing;
}

}  // namespace Korvex::Combat
