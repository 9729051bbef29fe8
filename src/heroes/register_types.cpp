/*
 * Enters the hero types in the type registry, each under a fixed string, in one pass over the
 * registry that the caller supplies. It covers configuration, picture handlers, hero data, the
 * collection and factory, and the rollable entries.
 */
#include "heroes/register_types.h"

#include "engine/reflect/type_registry.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/picture_load_handlers.h"
#include "heroes/rolls/character_rollables.h"
#include "heroes/scriptable_character_init_data.h"
#include "heroes/xp_config.h"

namespace Korvex::Characters {

// Each string repeats the class name without its namespace. It is written out by hand, so renaming
// a class does not change the name it is registered under; the two have to be kept in step.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<Combat::XPConfig>("XPConfig");
    // These handlers live in Studio::Assets, hence the qualified types, yet their registered names
    // carry no namespace. A new picture handler needs an entry here besides its class and its load
    // definitions.
    registry.Add<Studio::Assets::ThumbnailLoadHandler>("ThumbnailLoadHandler");
    registry.Add<Studio::Assets::PortraitLoadHandler>("PortraitLoadHandler");
    registry.Add<Studio::Assets::BattleImageLoadHandler>("BattleImageLoadHandler");
    registry.Add<Studio::Assets::PerkImageLoadHandler>("PerkImageLoadHandler");
    registry.Add<Studio::Assets::AbilityImageLoadHandler>("AbilityImageLoadHandler");
    registry.Add<Studio::Assets::WeaponImageLoadHandler>("WeaponImageLoadHandler");
    registry.Add<Studio::Assets::ArmourImageLoadHandler>("ArmourImageLoadHandler");

    registry.Add<CharacterData>("CharacterData");

    registry.Add<CharacterAbilityData>("CharacterAbilityData");
    registry.Add<CharacterAlignmentData>("CharacterAlignmentData");
    registry.Add<CharacterClassData>("CharacterClassData");
    registry.Add<CharacterClassFactionData>("CharacterClassFactionData");
    registry.Add<CharacterFactoryConfig>("CharacterFactoryConfig");
    registry.Add<CharacterMaster>("CharacterMaster");
    registry.Add<CharacterPerkData>("CharacterPerkData");
    registry.Add<CharacterQualityData>("CharacterQualityData");
    registry.Add<CharacterRoleData>("CharacterRoleData");
    registry.Add<FactionData>("FactionData");
    registry.Add<HeadTransform>("HeadTransform");
    registry.Add<ScriptableCharacterInitData>("ScriptableCharacterInitData");
    registry.Add<SynergyData>("SynergyData");

    registry.Add<CharacterCollection>("CharacterCollection");
    registry.Add<CharacterFactory>("CharacterFactory");

    // Rollable entries stand beside two types of another sort:
    // CharacterQualityRollableConditional, which tests a quality range, and SummonConfig, which
    // holds the summon costs. QualityToShards, the row type of those costs, has a description of
    // its own but is given no name here.
    registry.Add<BaseStatRollableObject>("BaseStatRollableObject");
    registry.Add<CharacterAbilityRollableObject>("CharacterAbilityRollableObject");
    registry.Add<CharacterClassRollableObject>("CharacterClassRollableObject");
    registry.Add<CharacterFactionRollableObject>("CharacterFactionRollableObject");
    registry.Add<CharacterPerkRollableObject>("CharacterPerkRollableObject");
    registry.Add<CharacterQualityRollableConditional>("CharacterQualityRollableConditional");
    registry.Add<EssenceRollableObject>("EssenceRollableObject");
    registry.Add<HeroShardRollableObject>("HeroShardRollableObject");
    registry.Add<QualityRollableObject>("QualityRollableObject");
    registry.Add<SummonConfig>("SummonConfig");
}

}  // namespace Korvex::Characters
