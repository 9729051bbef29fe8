// The base of the game's modifiers. Each class starts out in the category that suits it; content may choose another.
#pragma once

#include "combat/effects/ce_modifier_instance.h"
#include "combat/simulation/battle_asset.h"
#include "combat/simulation/korvex_ce_system.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Combat {

class CombatGlobals;

using CombatEffects::ModifierCategory;
using CombatEffects::ModifierEffectCategory;

class KorvexModifierBaseData : public CombatEffects::ModifierBaseData<KorvexEntityBase> {
public:
    static void Describe(Engine::Type<KorvexModifierBaseData>& type);

    void ApplyModifier(KorvexEntityBase& source, KorvexEntityBase& destination, Instance& instance,
                       CombatEffectPhase phase, bool simulated) final;

    /// Changes a hero's record for good, outside any battle. Only some of the stat modifiers do anything.
    virtual void ApplyConstantModifier(Characters::CharacterInstanceData& /*hero*/, float /*value*/) const {}

    BattleAsset<Combat::CombatGlobals> CombatGlobals;
    /// What the inspect panel shows while the modifier lasts. The text's "{0}" receives the applied value.
    std::shared_ptr<Engine::Sprite> StoredModifierImage;
    std::string StoredModifierDescription;
    /// What an entity counts as while it keeps this modifier for others, such as `HazardTile`.
    ArenaGrid::GridEntityCategory DistributorStoredCategories = ArenaGrid::GridEntityCategory::None;

protected:
    void StoreModifierOnDistributorInternal(KorvexEntityBase& distributorEntity, Instance& instance) override;
    void StripDistributorModifierInternal(KorvexEntityBase& distributorEntity, Instance& instance,
                                          bool applied) override;

    struct Application {
        /// Where follow-up phases are raised.
        CombatEffects::CombatEffectSystem<KorvexEntityBase>& System() const;

        /// The instance's value, rounded.
        int Amount() const;

        KorvexEntityBase& Source;
        KorvexEntityBase& Destination;
        KorvexModifierBaseData::Instance& Instance;
        CombatEffectPhase Phase;
    };

    explicit KorvexModifierBaseData(ModifierCategory category = ModifierCategory::Basic,
                                    ModifierEffectCategory buffType = ModifierEffectCategory::Neutral);

    virtual void Apply(const Application& applied) = 0;

    /// May write simulated values and nothing else.
    virtual void Preview(const Application& /*previewed*/) {}

    /// Tells the battle that the destination has died, and then its parent and its summoner.
    static void RunDeathPhases(const Application& applied, KorvexEntityBase& killer);
};

using AssetReferenceModifier = std::shared_ptr<KorvexModifierBaseData>;

}  // namespace Korvex::Combat
