// The hero factory: turns hero records into runtime heroes, computes their stats, rolls new heroes and gives battle
// entities their stats. It caches the authored hero data it loads and the hero pictures the preloader registers, for
// as long as it lives. A component of the first scene, found as `CoreManager::Get<CharacterFactory>()`.
#pragma once

#include "core/core_manager.h"
#include "engine/base/ordered_map.h"
#include "heroes/data/character_enums.h"

#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Korvex::Content {
struct ContentGachaData;
struct ContentHeroShardData;
}  // namespace Korvex::Content

namespace Korvex::Combat {
class CombatGlobals;
class Combatant;
class KorvexEntityBase;
class KorvexModifierBaseData;
class NonCombatant;
}  // namespace Korvex::Combat

namespace Korvex::Buildings {
class ForgeConfig;
class GuildConfig;
}  // namespace Korvex::Buildings

namespace Korvex::Characters {

class CharacterAbilityData;
class CharacterClassData;
class CharacterFactoryConfig;
class CharacterInitData;
class CharacterInstanceData;
class CharacterMaster;
class CharacterPerkData;
class CharacterQualityData;
class FactionData;
struct HeroLook;
class ICharacterData;
class ScriptableCharacterInitData;
class SynergyData;

class CharacterFactory : public Engine::Component, public Studio::Core::ICoreSystem<CharacterFactory> {
public:
    static void Describe(Engine::Type<CharacterFactory>& type);

    // Authored data. Null until they arrive from content, or in a test that sets its own.
    std::shared_ptr<Characters::CharacterMaster> CharacterMaster;
    std::shared_ptr<Combat::CombatGlobals> CombatGlobal;
    std::shared_ptr<CharacterFactoryConfig> Config;
    std::shared_ptr<Buildings::ForgeConfig> ForgeConfig;
    std::shared_ptr<Buildings::GuildConfig> GuildConfig;
    std::shared_ptr<CharacterQualityData> QualityData;
    /// The name keys that are women's names: their heroes' class names take the feminine form of the language.
    std::vector<std::string> FeminineNames;

    /// Whether the hero's name is one of `FeminineNames`.
    bool IsWoman(const CharacterInstanceData& hero) const;
    /// Whether the name key is one of `FeminineNames`.
    bool IsWomansName(const std::string& nameKey) const;
    /// The address of the figure that a hero of the class and faction bearing the name wears, as a new hero's look is
    /// chosen; empty while the class is not loaded.
    std::string FigureOf(const std::string& heroClass, const std::string& faction, const std::string& nameKey) const;
    /// The text key in the form that the hero asks for: `key` with "_FEMININE" for a woman, where the table has that
    /// form, and `key` itself otherwise.
    std::string KeyFor(const CharacterInstanceData& hero, const std::string& key) const;
    /// The hero's class name in the form that the hero's name asks for (`KeyFor` of the class's text key), and the
    /// class's own name otherwise.
    std::string ClassNameOf(const CharacterInstanceData& hero) const;

    // The cached assets; null until their load has finished, or when it failed.
    std::shared_ptr<CharacterClassData> GetClassData(const std::string& className) const;
    std::shared_ptr<CharacterAbilityData> GetAbilityData(const std::string& ability) const;
    std::shared_ptr<CharacterPerkData> GetPerkData(const std::string& perk) const;
    std::shared_ptr<Characters::FactionData> GetFactionData(const std::string& faction) const;

    /// Each loads its asset into the cache once; concurrent callers wait for the first. An id that the catalogue
    /// does not list is logged and stays missing.
    Engine::Task<> AsyncLoadClassData(std::string charClass);
    Engine::Task<> AsyncLoadAbilityData(std::string ability);
    Engine::Task<> AsyncLoadPerkData(std::string perk);
    Engine::Task<> AsyncLoadFactionData(std::string faction);

    /// The content id of the essence of the hero's alignment; 0 when there is none.
    int GetEssenceID(const CharacterInstanceData& hero) const;

    // Whether the hero can be improved right now, for badges and the inspect screen's buttons. They change nothing,
    // and answer false whenever a piece they need is missing.
    /// Any guild or forge tier, a level or the next quality.
    bool NotifyHeroEnhance(const CharacterInstanceData& hero) const;
    /// A lore page of the hero's class waits for its reward; false while the lore screen is not loaded.
    bool NotifyHeroCollect(const std::shared_ptr<CharacterInstanceData>& hero) const;
    /// The XP items held pay for the rest of the level, below the quality's cap; never for a level-1 hero in the
    /// barracks, whose cards leave a first level to the hero's page.
    bool NotifyLevelCharacter(const CharacterInstanceData& hero) const;
    /// The XP items held pay for the rest of the level, below the quality's cap, on whichever screen asks.
    bool CanBuyLevel(const CharacterInstanceData& hero) const;
    bool CanAscendCharacter(const CharacterInstanceData& hero) const;
    /// The guild for perk and ability, the forge for weapon and armour; false for any other kind.
    bool CanUpgradeIncludingAllFactors(CharacterSubObjectTypes type, const CharacterInstanceData& hero) const;
    /// The tier's building level, its soft currency and enough unlocked heroes of the same class to give up.
    bool CanUpgradeAbilitiesIncludingAllFactors(CharacterSubObjectTypes type, const CharacterInstanceData& hero) const;
    /// The tier's building level and every cost, with the essence of the hero's own alignment.
    bool CanUpgradeEquipmentIncludingAllFactors(CharacterSubObjectTypes type, const CharacterInstanceData& hero) const;

    // Pictures, by lower-cased name. A second one under the same name is refused, and the first stays.
    void RegisterImage(CharacterSubObjectTypes type, const std::string& name, std::shared_ptr<Engine::Sprite> sprite);
    void RegisterFactionImage(CharacterSubObjectTypes type, const std::string& faction, const std::string& name,
                              std::shared_ptr<Engine::Sprite> sprite);
    /// Waits up to 300 seconds for the picture to be registered; null, after an error line, if it is not.
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetCharacterImage(CharacterSubObjectTypes type, std::string name,
                                                                    std::string faction);

    /// A new runtime hero from any record, with its stats; null when its class cannot be loaded. `levelOverride`
    /// above 0 replaces the level. Virtual so that tests can field fighters with exact stats.
    virtual Engine::Task<std::shared_ptr<CharacterInstanceData>> AsyncGenerateInstanceData(
        std::shared_ptr<ICharacterData> characterData, int levelOverride);

    // Stats.
    /// Everything from quality, level, class, boosts and constant effects. `characterData` is null when the roster
    /// recomputes one of its heroes. Safe to repeat.
    Engine::Task<> AsyncCalculateStats(std::shared_ptr<CharacterInstanceData> instance,
                                       std::shared_ptr<ICharacterData> characterData);
    /// Only what derives from the current strength, defence and dexterity.
    void RecalculateStats(CharacterInstanceData& instance) const;
    int CalculateInitialBaseStat(BaseStat statType, const CharacterInstanceData& instance) const;
    static int CalculateInitialBaseStat(const CharacterFactoryConfig& config, const CharacterQualityData& qualityData,
                                        Quality quality, int level, float distribution, int boost);
    int CalculateHealth(int defense, int level) const;
    float CalculateDelay(int dexterity) const;
    int CalculateRating(const CharacterInstanceData& instanceData) const;
    static int CalculateRating(int str, int dex, int def, const CharacterFactoryConfig& config,
                               const CharacterPerkData* perk, int perkLevel, const CharacterAbilityData* ability,
                               int abilityLevel);
    Engine::Task<> AsyncApplyConstantEffects(ConstantPerkApplicationPhase phase,
                                             std::shared_ptr<CharacterInstanceData> instance);

    // New heroes. Each gives a record that is not yet in the roster, or null.
    Engine::Task<std::shared_ptr<CharacterInitData>> RollNewCharacter(
        std::shared_ptr<const Content::ContentGachaData> gacha);
    Engine::Task<std::shared_ptr<CharacterInitData>> RollNewCharacter(std::string overrideTableName, Quality quality,
                                                                      std::string name);
    Engine::Task<std::shared_ptr<CharacterInitData>> SummonNewCharacter(
        std::shared_ptr<const Content::ContentHeroShardData> shard);
    std::shared_ptr<CharacterInitData> GenerateCharacterInitFromScriptable(
        const ScriptableCharacterInitData& scriptInit) const;
    /// For the cheat menu, which makes its heroes by other means: always null.
    Engine::Task<std::shared_ptr<CharacterInitData>> AsyncCheatGenerateCharacter(std::string classID,
                                                                                 std::string classfaction,
                                                                                 Quality quality);

    // Battle entities.
    Engine::Task<> InitialisePlayerCombatant(Engine::Ref<Combat::Combatant> combatant,
                                             std::shared_ptr<CharacterInstanceData> instanceData,
                                             std::vector<std::shared_ptr<SynergyData>> synergies);
    Engine::Task<> InitialiseCombatantFromScriptableDataAsync(Engine::Ref<Combat::Combatant> combatant, int level);
    Engine::Task<> InitialiseNonCombatantAsync(Engine::Ref<Combat::NonCombatant> nonCombatant, int level);
    /// After the entity's own reset, and after a summon's stats changed.
    void ReinitialiseCombatant(Combat::Combatant& combatant);

private:
    /// The names that the last rolls gave, so that the next differs from them where the class has names enough.
    std::vector<std::string> RecentNames_;
    /// Gives a rolled record its name, once its class and faction are loaded; null for null.
    Engine::Task<std::shared_ptr<CharacterInitData>> AsyncNameNewCharacter(std::shared_ptr<CharacterInitData> record);

    template <class T>
    struct Cache {
        Engine::OrderedMap<std::string, std::shared_ptr<T>> Loaded;
        /// Ids whose load found nothing; callers do not wait on them.
        std::vector<std::string> Failed;
    };

    void OnWake() override;
    void OnDestroy() override;

    template <class T, class Reference>
    Engine::Task<> LoadInto(Cache<T> CharacterFactory::* cache, std::string id, std::optional<Reference> reference,
                            std::string kind);

    void ApplyFactionOverride(CharacterInstanceData& hero, const std::string& nameKey) const;
    static void ApplyLook(CharacterInstanceData& hero, const std::vector<HeroLook>& looks, const std::string& nameKey);
    void InitialiseCombatant(Combat::Combatant& combatant, bool withAlignmentAndVisual);
    Engine::Task<> SetupEssenceIDs();

    Cache<CharacterClassData> LoadedClasses;
    Cache<CharacterAbilityData> LoadedAbilities;
    Cache<CharacterPerkData> LoadedPerks;
    Cache<Characters::FactionData> LoadedFactions;
    using SpritesByName = Engine::OrderedMap<std::string, std::shared_ptr<Engine::Sprite>>;
    Engine::OrderedMap<CharacterSubObjectTypes, SpritesByName> LoadedCharacterSubImages;
    Engine::OrderedMap<CharacterSubObjectTypes, Engine::OrderedMap<std::string, SpritesByName>>
        LoadedCharacterSubImagesFaction;
    Engine::OrderedMap<const Combat::KorvexModifierBaseData*, std::shared_ptr<Combat::KorvexModifierBaseData>>
        LoadedConstantEffectModifiers;
    Engine::OrderedMap<CharacterAlignment, int> AlignmentToEssenceIDs;
};

/// `CharacterFactory::ClassNameOf` of the running factory; the class's own name where there is none.
std::string ClassNameOf(const CharacterInstanceData& hero);
/// `CharacterFactory::KeyFor` of the running factory; `key` itself where there is none.
std::string TextKeyFor(const CharacterInstanceData& hero, const std::string& key);
/// The name of the hero's quality, in the form that the hero asks for as its class name does ("Épica" for a woman).
std::string QualityNameOf(const CharacterInstanceData& hero);
/// The figure's name as a sentence names it: in the "_DEFINITE" form of its name's key where the table gives one, as
/// a kind or a title is said with its article ("the pikeman", "der Pikenier", "el piquero"), in German as the subject
/// of its sentence; its name itself otherwise, as a person's own name takes none ("Vesna Quill").
std::string NameSaidOf(const CharacterInstanceData& figure);

}  // namespace Korvex::Characters
