// Where receivers and distributors keep lasting modifiers: one stack for each category, which decides what a new
// modifier does to the one that is there.
#pragma once

#include <functional>

#include "combat/effects/ce_effect_instance.h"

namespace CombatEffects {

/// A receiver's stacks go by a modifier's own lifetime and undo its application. A distributor's go by its
/// distribution lifetime and take its mark off.
enum class StackSide { Receiver, Distributor };

template <class Entity>
class ModifierStackBase {
public:
    using Modifier = std::shared_ptr<CEModifierInstance<Entity>>;

    ModifierStackBase(Engine::Ref<Entity> owningEntity, StackSide side)
        : OwningEntity(std::move(owningEntity)), Side(side) {}
    virtual ~ModifierStackBase() = default;

    /// Applying a modifier can change the list: walk it by index.
    const ModifierList<Entity>& Modifiers() const { return ModifiersList; }
    int ModifierCount() const { return static_cast<int>(ModifiersList.size()); }

    /// Gives the modifier that was in the way, if any, even when that one stays and is only extended.
    virtual Modifier AddModifier(Modifier modifier) = 0;

    /// Strips and removes all modifiers, or those whose lifetime is over, and gives them.
    ModifierList<Entity> ClearModifiersByLifetime(bool clearAll);
    void ClearNegativeModifiers();

protected:
    /// A distributor that clears everything takes each mark off as if its modifier had been passed on.
    void Strip(CEModifierInstance<Entity>& modifier, bool clearingAll = false) const;

    Engine::Ref<Entity> OwningEntity;
    StackSide Side;
    ModifierList<Entity> ModifiersList;

private:
    ModifierList<Entity> Extract(const std::function<bool(const CEModifierInstance<Entity>&)>& leaves);
};

/// Holds any number.
template <class Entity>
class ModifierStackAll final : public ModifierStackBase<Entity> {
public:
    using typename ModifierStackBase<Entity>::Modifier;
    using ModifierStackBase<Entity>::ModifierStackBase;

    Modifier AddModifier(Modifier modifier) override;
};

/// Holds the newest.
template <class Entity>
class ModifierStackOverwrite : public ModifierStackBase<Entity> {
public:
    using typename ModifierStackBase<Entity>::Modifier;
    using ModifierStackBase<Entity>::ModifierStackBase;

    Modifier AddModifier(Modifier modifier) override;
};

/// Holds one: a modifier of the same class adds its lifetime to it, and any other replaces it.
template <class Entity>
class ModifierStackOverwriteIfNew final : public ModifierStackOverwrite<Entity> {
public:
    using typename ModifierStackBase<Entity>::Modifier;
    using ModifierStackOverwrite<Entity>::ModifierStackOverwrite;

    Modifier AddModifier(Modifier modifier) override;
};

/// What receivers and distributors share. Storing enables the component, and it disables itself when its last modifier
/// has expired, so that the passes skip it.
template <class Entity>
class CEModifierHolder : public CEComponentBase<Entity> {
public:
    using Modifier = std::shared_ptr<CEModifierInstance<Entity>>;

    virtual CombatEffectSystem<Entity>& CESystem() const = 0;

    bool HasStoredModifiers() const;

    /// Stack by stack, in the order in which the stacks were first needed.
    ModifierList<Entity> StoredModifiers() const;

    /// Strips everything and reports nothing. True when the component has ever stored a modifier.
    bool ClearAllModifiers();

protected:
    explicit CEModifierHolder(StackSide side) : Side_(side) {}

    void Store(const Modifier& modifier);

    /// Safe against a `visit` that stores or removes modifiers.
    void ForEachStored(const std::function<void(const Modifier&)>& visit) const;

    /// Strips and removes the modifiers whose lifetime is over, and gives them.
    ModifierList<Entity> TakeExpired();
    void DisableIfEmpty();

    /// Finds or adds the report of the modifier's effect.
    static GenerationSet<Entity>& SetOf(GenerationSets<Entity>& sets, const CEModifierInstance<Entity>& modifier);

    Engine::OrderedMap<ModifierCategory, std::unique_ptr<ModifierStackBase<Entity>>> ModifierStacks;
    /// Displaced since the last expiry pass, which reports them as expired.
    ModifierList<Entity> OverwrittenModifiers;

private:
    ModifierStackBase<Entity>& GetModStackForCategory(ModifierCategory category);

    StackSide Side_;
};

}  // namespace CombatEffects
