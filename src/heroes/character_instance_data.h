// One hero as the running game sees it: the record it was built from, the authored assets that record names, and the
// stats computed from them. Built only by the hero factory; a roster hero's view is owned by the roster service, and
// screens and battles hold it as a shared_ptr.
#pragma once

#include "engine/async/task.h"
#include "heroes/data/character_static_data.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Characters {

class CharacterInitData;
class ScriptableCharacterInitData;

/// Hero lists filter a hero by its class, its class's alignment and its class's role.
class CharacterInstanceData : public Engine::Object,
                              public Studio::Presentation::IFilterableObject<CharacterClassData>,
                              public Studio::Presentation::IFilterableObject<CharacterAlignmentData>,
                              public Studio::Presentation::IFilterableObject<CharacterRoleData> {
public:
    using SpriteTask = Engine::Task<std::shared_ptr<Engine::Sprite>>;

    // Pictures. Tutorial ids, and a game without the preloader, load them straight from their addresses.
    SpriteTask AsyncGetThumb() const;
    SpriteTask AsyncGetPortrait() const;
    /// Null without a perk, as the talent and ability pictures are without theirs.
    SpriteTask AsyncGetPerkImage() const;
    SpriteTask AsyncGetTalentImage() const;
    SpriteTask AsyncGetAbilityImage() const;
    SpriteTask AsyncGetBattleAbilityImage() const;
    SpriteTask AsyncGetWeaponImage() const;
    SpriteTask AsyncGetArmourImage() const;

    SpriteTask AsyncGetThumbAddreassable() const;
    SpriteTask AsyncGetPortraitAddreassable() const;
    SpriteTask AsyncGetPerkImageAddreassable() const;
    SpriteTask AsyncGetTalentImageAddreassable() const;
    SpriteTask AsyncGetAbilityImageAddressable() const;

    // Texts, in the player's language at the moment of the call.
    std::string AbilityDescription() const { return GetAbilityDescription(AbilityLevel, false); }
    /// With `includeChanges`, the next tier with what changes marked in green.
    std::string GetAbilityDescription(int level, bool includeChanges) const;
    std::string GetAbilityPlacementDescription(int level) const;
    /// What the ability does at the hero's own level, without where to place it or how often.
    std::string AbilityEffectDescription() const;
    std::string GetAbilityUsageDescription(int level) const;
    std::string GetAbilityUsageDescriptionCompare(int levelFrom, int levelTo) const;
    std::vector<std::string> PerkDescriptions() const;
    /// Always the talent's first tier.
    std::vector<std::string> TalentDescriptions() const;
    std::vector<std::string> WeaponDescriptions() const;
    std::vector<std::string> ArmourDescriptions() const;

    // What hero lists filter by.
    const CharacterClassData* GetFilterable(std::type_identity<CharacterClassData>) const override {
        return FilterableClass();
    }
    const CharacterAlignmentData* GetFilterable(std::type_identity<CharacterAlignmentData>) const override {
        return FilterableAlignment();
    }
    const CharacterRoleData* GetFilterable(std::type_identity<CharacterRoleData>) const override {
        return FilterableRole();
    }
    const CharacterClassData* FilterableClass() const { return ClassData.get(); }
    const CharacterAlignmentData* FilterableAlignment() const {
        return ClassData ? ClassData->Alignment.get() : nullptr;
    }
    const CharacterRoleData* FilterableRole() const { return ClassData ? ClassData->Role.get() : nullptr; }

    /// The saved record; null for an authored hero or a copy. Its `ID` is the roster's.
    std::shared_ptr<CharacterInitData> InitData;
    /// The authored record; null for a saved hero or a copy.
    std::shared_ptr<ScriptableCharacterInitData> ScriptableData;

    /// Never null in a built view.
    std::shared_ptr<CharacterClassData> ClassData;
    std::shared_ptr<Characters::FactionData> FactionData;
    std::shared_ptr<CharacterPerkData> PerkData;
    std::shared_ptr<CharacterAbilityData> AbilityData;
    VisualReferences VisualAssetReferences;
    /// The pictures of the hero's own look (`HeroLook`), after "thumbnail_" or "portrait_"; empty for the class's.
    std::string LookPictures;
    Combat::AssetReferenceGenerator BasicAttackGeneratorDataRef;
    Combat::AssetReferenceGenerator TurnEndGeneratorDataRef;

    Korvex::Quality Quality = Korvex::Quality::OneStar;
    int Level = 0;
    int XP = 0;
    int Rating = 0;
    float StrengthDistribution = 1;
    float DefenseDistribution = 1;
    float DexterityDistribution = 1;
    int StrengthBoost = 0;
    int DefenseBoost = 0;
    int DexterityBoost = 0;
    /// The index of the current tier of each.
    int PerkLevel = 0;
    int AbilityLevel = 0;
    int WeaponLevel = 0;
    int ArmourLevel = 0;

    /// Before constant effects.
    int BaseStrength = 0;
    int BaseDefence = 0;
    int BaseDexterity = 0;
    int Strength = 0;
    int Defence = 0;
    int Dexterity = 0;
    int BaseHealth = 0;
    int Health = 0;
    int Movement = 0;
    float Accuracy = 0;
    float Delay = 0;
    int Dodge = 0;
    int CriticalChance = 0;
    bool StartOutOfCombat = false;
    float StartingHealthPercentage = 0;
    /// Localised once, when the view was built.
    std::string Name;
    /// Of an authored hero; empty otherwise.
    std::vector<ConstantPerkEffect> ConstantEffects;
    /// Set by the screens that reveal a new hero: its rating at its quality's level cap.
    int ProjectedMaxRating = 0;
};

}  // namespace Korvex::Characters
