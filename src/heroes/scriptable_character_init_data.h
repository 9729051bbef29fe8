// An authored hero: a fixed hero, an enemy, a summon or a tutorial hero, with a few battle-only settings that saved
// heroes never carry. A read-only asset.
#pragma once

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/references.h"
#include "engine/reflect/type.h"
#include "heroes/data/character_static_data.h"
#include "heroes/i_character_data.h"

namespace Korvex::Characters {

class ScriptableCharacterInitData : public Engine::Asset, public CharacterDataFields<ScriptableCharacterInitData> {
public:
    static void Describe(Engine::Type<ScriptableCharacterInitData>& type);

    /// The text of the key, with no fallback; empty without a text service.
    std::string GetName() const override;
    const std::vector<ConstantPerkEffect>* GetConstantPerkEffects() const override { return &ConstantEffects; }
    int MovementPointsOverride() const override { return MovementOverride; }
    float StartingHealthPercentage() const override { return InitialHealthPercentage; }
    bool StartOutOfCombat() const override { return InitiallyOutOfCombat; }

    std::string Class;
    std::string Faction;
    std::string Ability;
    std::string Perk;
    /// A text key.
    std::string Name;
    Combat::AssetReferenceBehaviour BehaviourOverride;
    Korvex::Quality Quality = Korvex::Quality::OneStar;
    int Level = 1;
    int XP = 0;
    int PerkLevel = 0;
    int AbilityLevel = 0;
    int WeaponLevel = 0;
    int ArmourLevel = 0;
    /// 0 for the class's own.
    int MovementOverride = 0;
    float InitialHealthPercentage = 100;
    bool InitiallyOutOfCombat = false;
    /// Added to the level that a room asks for.
    int RoomStartingLevelOffset = 0;
    int StrengthBoost = 0;
    int DefenseBoost = 0;
    int DexterityBoost = 0;
    std::vector<ConstantPerkEffect> ConstantEffects;
};

}  // namespace Korvex::Characters
