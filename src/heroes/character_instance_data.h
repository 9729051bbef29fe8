#pragma once

#include "combat/simulation/generators/generator_type.h"
#include "engine/async/task.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Characters {

class CharacterAbilityData;
class CharacterClassData;
class CharacterInitData;
class CharacterPerkData;
class FactionData;
class ScriptableCharacterInitData;

/// One hero as the running game sees it.
/// TODO: only what a battle reads.
class CharacterInstanceData : public Engine::Object {
public:
    Engine::Task<std::shared_ptr<Engine::Sprite>> AsyncGetThumb() { co_return nullptr; }
    Engine::Task<std::shared_ptr<Engine::Sprite>> AsyncGetPortrait() { co_return nullptr; }

    /// The saved or the authored record that it was built from.
    std::shared_ptr<CharacterInitData> InitData;
    std::shared_ptr<ScriptableCharacterInitData> ScriptableData;

    std::shared_ptr<CharacterClassData> ClassData;
    std::shared_ptr<Characters::FactionData> FactionData;
    std::shared_ptr<CharacterPerkData> PerkData;
    std::shared_ptr<CharacterAbilityData> AbilityData;
    Combat::AssetReferenceGenerator BasicAttackGeneratorDataRef;
    Combat::AssetReferenceGenerator TurnEndGeneratorDataRef;

    int Level = 1;
    int PerkLevel = 0;
    int AbilityLevel = 0;
    int WeaponLevel = 0;
    int ArmourLevel = 0;

    int BaseStrength = 0;
    int BaseDefence = 0;
    int BaseDexterity = 0;
    int BaseHealth = 0;
    int Strength = 0;
    int Defence = 0;
    int Dexterity = 0;
    int Health = 0;
    int Movement = 0;
    float Accuracy = 1;
    int Dodge = 0;
    int CriticalChance = 0;
    bool StartOutOfCombat = false;
};

}  // namespace Korvex::Characters
