// The bases of everything that the effect engine attaches to an entity. The entity's scene object owns them.
#pragma once

#include <optional>

#include "combat/effects/ce_entity.h"
#include "engine/application/globals.h"
#include "engine/scene/component.h"

namespace CombatEffects {

/// Counts up from 0 for as long as the application runs, separately for each `Counted` class.
template <class Counted>
int TakeNextID() {
    struct Counter {
        int Next = 0;
    };
    return Engine::Global<Counter>().Next++;
}

template <class Entity>
class CEComponentBase : public Engine::Component {
public:
    static int NextID() { return TakeNextID<CEComponentBase>(); }

    /// Called by whoever adds the component, after setting `OwningEntity`.
    virtual void Initialise() { UID = NextID(); }
    virtual void ResetToInitialValue() {}

    void SetOwningEntity(Engine::Ref<Entity> entity) { OwningEntity = std::move(entity); }

    int UID = 0;
    Engine::Ref<Entity> OwningEntity;
};

/// One value that modifiers change. A preview changes only the simulated value, which follows every real write.
template <class Entity, class T>
class CEComponentValueBase : public CEComponentBase<Entity> {
public:
    void Initialise() override {
        if (std::exchange(Initialised, true)) return;
        AuthoredValue ? Initialise(*AuthoredValue) : CEComponentBase<Entity>::Initialise();
    }

    /// Sets the value that resets restore.
    virtual void Initialise(T value) {
        CEComponentBase<Entity>::Initialise();
        AuthoredValue.reset();
        InitialValue = value;
        SetValue(value);
    }

    void ResetToInitialValue() override {
        if (Initialised) SetValue(InitialValue);
    }

    T Value() const { return Value_; }

    /// The hooks run on every write, also of an equal value.
    void SetValue(T value) {
        OnPreValueSet(value);
        Value_ = value;
        SetSimulatedValue(value);
        OnPostValueSet();
    }

    T SimulatedValue() const { return SimulatedValue_; }
    virtual void SetSimulatedValue(T value) { SimulatedValue_ = value; }
    void ResetSimulatedValue() { SetSimulatedValue(Value_); }

    /// The starting value that a template gives; taken up by the first `Initialise`.
    std::optional<T> AuthoredValue;
    T InitialValue{};
    bool Initialised = false;

protected:
    /// May change the value that is about to be stored.
    virtual void OnPreValueSet(T& value) = 0;
    virtual void OnPostValueSet() = 0;

private:
    T Value_{};
    T SimulatedValue_{};
};

}  // namespace CombatEffects
