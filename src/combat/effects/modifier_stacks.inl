#include "combat/effects/ce_generator.h"
#include "combat/effects/modifier_stacks.h"

namespace CombatEffects {

template <class Entity>
ModifierList<Entity> ModifierStackBase<Entity>::ClearModifiersByLifetime(bool clearAll) {
    ModifierList<Entity> cleared = Extract([&](const CEModifierInstance<Entity>& modifier) {
        return clearAll || (Side == StackSide::Receiver ? modifier.Lifetime() : modifier.DistributorLifetime()) == 0;
    });
    for (const Modifier& modifier : cleared) Strip(*modifier, clearAll);
    return cleared;
}

template <class Entity>
void ModifierStackBase<Entity>::ClearNegativeModifiers() {
    const auto isNegative = [](const CEModifierInstance<Entity>& modifier) {
        return modifier.ModifierData->BuffType == ModifierEffectCategory::Negative;
    };
    for (const Modifier& modifier : Extract(isNegative)) {
        Strip(*modifier);
        modifier->SetLifetime(0);
    }
}

template <class Entity>
void ModifierStackBase<Entity>::Strip(CEModifierInstance<Entity>& modifier, bool clearingAll) const {
    if (Side == StackSide::Receiver) return modifier.ModifierData->StripModifier(*OwningEntity, modifier);
    modifier.ModifierData->StripDistributorModifier(*OwningEntity, modifier,
                                                    clearingAll || modifier.ApplicationCount > 0);
}

template <class Entity>
ModifierList<Entity> ModifierStackBase<Entity>::Extract(
    const std::function<bool(const CEModifierInstance<Entity>&)>& leaves) {
    ModifierList<Entity> extracted;
    std::erase_if(ModifiersList, [&](const Modifier& modifier) {
        if (!leaves(*modifier)) return false;
        extracted.push_back(modifier);
        return true;
    });
    return extracted;
}

template <class Entity>
auto ModifierStackAll<Entity>::AddModifier(Modifier modifier) -> Modifier {
    this->ModifiersList.push_back(std::move(modifier));
    return nullptr;
}

template <class Entity>
auto ModifierStackOverwrite<Entity>::AddModifier(Modifier modifier) -> Modifier {
    const ModifierList<Entity> held = std::exchange(this->ModifiersList, {std::move(modifier)});
    if (held.empty()) return nullptr;
    this->Strip(*held.front());
    held.front()->SetLifetime(0);
    return held.front();
}

template <class Entity>
auto ModifierStackOverwriteIfNew<Entity>::AddModifier(Modifier modifier) -> Modifier {
    const auto classOf = [](const ModifierBaseData<Entity>& data) -> const auto& { return typeid(data); };
    const Modifier held = this->ModifiersList.empty() ? nullptr : this->ModifiersList.front();
    if (!held || classOf(*held->ModifierData) != classOf(*modifier->ModifierData)) {
        return ModifierStackOverwrite<Entity>::AddModifier(std::move(modifier));
    }
    if (this->Side == StackSide::Receiver) {
        held->SetLifetime(held->Lifetime() + modifier->Lifetime());
    } else {
        held->SetDistributorLifetime(held->DistributorLifetime() + modifier->DistributorLifetime());
    }
    return held;
}

template <class Entity>
bool CEModifierHolder<Entity>::HasStoredModifiers() const {
    return std::ranges::any_of(ModifierStacks, [](const auto& entry) { return entry.second->ModifierCount() > 0; });
}

template <class Entity>
ModifierList<Entity> CEModifierHolder<Entity>::StoredModifiers() const {
    ModifierList<Entity> stored;
    ForEachStored([&](const Modifier& modifier) { stored.push_back(modifier); });
    return stored;
}

template <class Entity>
bool CEModifierHolder<Entity>::ClearAllModifiers() {
    for (size_t index = 0; index < ModifierStacks.size(); ++index) {
        ModifierStacks.EntryAt(index).second->ClearModifiersByLifetime(true);
    }
    return !ModifierStacks.empty();
}

template <class Entity>
void CEModifierHolder<Entity>::Store(const Modifier& modifier) {
    Modifier displaced = GetModStackForCategory(modifier->ModifierData->Category).AddModifier(modifier);
    if (displaced) OverwrittenModifiers.push_back(std::move(displaced));
    this->SetEnabled(true);
}

template <class Entity>
void CEModifierHolder<Entity>::ForEachStored(const std::function<void(const Modifier&)>& visit) const {
    for (size_t stack = 0; stack < ModifierStacks.size(); ++stack) {
        const ModifierList<Entity>& modifiers = ModifierStacks.EntryAt(stack).second->Modifiers();
        for (size_t index = 0; index < modifiers.size(); ++index) visit(Modifier(modifiers[index]));
    }
}

template <class Entity>
ModifierList<Entity> CEModifierHolder<Entity>::TakeExpired() {
    ModifierList<Entity> expired;
    for (size_t index = 0; index < ModifierStacks.size(); ++index) {
        std::ranges::copy(ModifierStacks.EntryAt(index).second->ClearModifiersByLifetime(false),
                          std::back_inserter(expired));
    }
    return expired;
}

template <class Entity>
void CEModifierHolder<Entity>::DisableIfEmpty() {
    if (!HasStoredModifiers()) this->SetEnabled(false);
}

template <class Entity>
GenerationSet<Entity>& CEModifierHolder<Entity>::SetOf(GenerationSets<Entity>& sets,
                                                       const CEModifierInstance<Entity>& modifier) {
    GenerationSet<Entity>& set = sets[modifier.EffectInstance->SetKey()];
    set.GeneratingEntity = modifier.Source();
    return set;
}

template <class Entity>
ModifierStackBase<Entity>& CEModifierHolder<Entity>::GetModStackForCategory(ModifierCategory category) {
    std::unique_ptr<ModifierStackBase<Entity>>& stack = ModifierStacks[category];
    if (stack) return *stack;
    if (category == ModifierCategory::Affliction) {
        stack = std::make_unique<ModifierStackOverwriteIfNew<Entity>>(this->OwningEntity, Side_);
    } else if (category == ModifierCategory::Stats) {
        stack = std::make_unique<ModifierStackAll<Entity>>(this->OwningEntity, Side_);
    } else {
        stack = std::make_unique<ModifierStackOverwrite<Entity>>(this->OwningEntity, Side_);
    }
    return *stack;
}

}  // namespace CombatEffects
