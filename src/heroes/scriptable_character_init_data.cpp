/*
 * Registers an authored hero's fields for reflection and, since Name holds only a key, looks the
 * shown name up afresh at each call instead of storing it.
 */
#include "heroes/scriptable_character_init_data.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"

namespace Korvex::Characters {

void ScriptableCharacterInitData::Describe(Engine::Type<ScriptableCharacterInitData>& type) {
    type.Field("Class", &ScriptableCharacterInitData::Class);
    type.Field("Faction", &ScriptableCharacterInitData::Faction);
    type.Field("Ability", &ScriptableCharacterInitData::Ability);
    type.Field("Perk", &ScriptableCharacterInitData::Perk);
    type.Field("Name", &ScriptableCharacterInitData::Name, Engine::NameIn("Text"));
    type.Field("BehaviourOverride", &ScriptableCharacterInitData::BehaviourOverride);
    type.Field("Quality", &ScriptableCharacterInitData::Quality);
    type.Field("Level", &ScriptableCharacterInitData::Level);
    type.Field("XP", &ScriptableCharacterInitData::XP);
    type.Field("PerkLevel", &ScriptableCharacterInitData::PerkLevel);
    type.Field("AbilityLevel", &ScriptableCharacterInitData::AbilityLevel);
    type.Field("WeaponLevel", &ScriptableCharacterInitData::WeaponLevel);
    type.Field("ArmourLevel", &ScriptableCharacterInitData::ArmourLevel);
    type.Field("MovementOverride", &ScriptableCharacterInitData::MovementOverride);
    // A percentage, not a fraction: the default of 100 is full health, and half would be 50 rather
    // than 0.5.
    type.Field("InitialHealthPercentage", &ScriptableCharacterInitData::InitialHealthPercentage);
    type.Field("InitiallyOutOfCombat", &ScriptableCharacterInitData::InitiallyOutOfCombat);
    type.Field("RoomStartingLevelOffset", &ScriptableCharacterInitData::RoomStartingLevelOffset);
    type.Field("StrengthBoost", &ScriptableCharacterInitData::StrengthBoost);
    type.Field("DefenseBoost", &ScriptableCharacterInitData::DefenseBoost);
    type.Field("DexterityBoost", &ScriptableCharacterInitData::DexterityBoost);
    // GetConstantPerkEffects hands out a pointer to this very vector, so it is never null, may
    // point to an empty list, and must not be used after the asset is gone.
    type.Field("ConstantEffects", &ScriptableCharacterInitData::ConstantEffects);
}

std::string ScriptableCharacterInitData::GetName() const {
    // A missing text service and a key without text both end in an empty string, so a caller
    // cannot tell them apart.
    const auto* texts = Studio::Core::CoreManager::Loc();
    return texts ? texts->Localise(Name).value_or("") : "";
}

}  // namespace Korvex::Characters
