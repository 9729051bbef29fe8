// CharacterFactory: a hero's stats and rating.
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/i_character_data.h"

namespace Korvex::Characters {

using Engine::Task;

// Computes a hero's stats and rating from its quality, level and boosts, and applies the constant
// effects of its perk, gear and own data. A full calculation builds the three base stats, applies
// the early effects, derives health, movement and delay, applies the late effects and rates the
// hero last. Each step reads what earlier ones wrote into the shared instance, so the order must
// hold. A recalculation repeats the derived values without any effects. The formulas themselves
// change nothing on the hero.
Task<> CharacterFactory::AsyncCalculateStats(std::shared_ptr<CharacterInstanceData> instance,
                                             std::shared_ptr<ICharacterData> characterData) {
    // The coroutine holds its own shared_ptr, so this reference stays valid across the awaits
    // below.
    CharacterInstanceData& hero = *instance;
    if (!QualityData || !QualityData->HasTier(hero.Quality)) {
        // Logs which quality is missing; the stats stay as they were.
        if (QualityData) QualityData->GetTier(hero.Quality);
        co_return;
    }
    // Cleared first, so a hero with no character data, or none that lists effects, does not keep
    // those of an earlier calculation.
    hero.ConstantEffects.clear();
    if (const auto* effects = characterData ? characterData->GetConstantPerkEffects() : nullptr)
        hero.ConstantEffects = *effects;
    // The base value and the current value start equal; effects applied later can then move the
    // current one away from its base.
    hero.BaseStrength = hero.Strength = CalculateInitialBaseStat(BaseStat::Strength, hero);
    hero.BaseDefence = hero.Defence = CalculateInitialBaseStat(BaseStat::Defense, hero);
    hero.BaseDexterity = hero.Dexterity = CalculateInitialBaseStat(BaseStat::Dexterity, hero);
    // Only constant effects change these, so a repeat must not add them up again.
    hero.Dodge = 0;
    hero.CriticalChance = 0;

    // Must run before health and delay are derived: a change to Defence or Dexterity here feeds
    // into both. A change to Accuracy, Health, Movement or Delay would be overwritten just below.
    co_await AsyncApplyConstantEffects(ConstantPerkApplicationPhase::PreStatsCalculate, instance);
    hero.Accuracy = 1;
    // Uses Defence as the early effects left it, so BaseHealth includes their share but nothing
    // from the late phase.
    hero.BaseHealth = hero.Health = CalculateHealth(hero.Defence, hero.Level);
    // Zero means no override, so character data cannot ask for zero movement this way; the class's
    // points are used instead.
    const int movementOverride = characterData ? characterData->MovementPointsOverride() : 0;
    hero.Movement = movementOverride != 0 ? movementOverride : hero.ClassData->MovementPoints;
    hero.Delay = CalculateDelay(hero.Dexterity);
    // Late effects work on the finished values, and nothing after this overwrites them.
    co_await AsyncApplyConstantEffects(ConstantPerkApplicationPhase::PostStatsCalculate, instance);
    // Last, because the rating reads Strength, Dexterity and Defence after both phases have had
    // their chance to change them.
    hero.Rating = CalculateRating(hero);
}

// Derives these five values again from the current stats and Level. The three main stats, their
// base values, Dodge and CriticalChance stay as they are, and no constant effect is applied.
void CharacterFactory::RecalculateStats(CharacterInstanceData& instance) const {
    instance.Accuracy = 1;
    instance.Health = CalculateHealth(instance.Defence, instance.Level);
    instance.Movement = instance.ClassData ? instance.ClassData->MovementPoints : 0;
    instance.Delay = CalculateDelay(instance.Dexterity);
    instance.Rating = CalculateRating(instance);
}

int CharacterFactory::CalculateInitialBaseStat(BaseStat statType, const CharacterInstanceData& instance) const {
    int boost = 0;
    // An unlisted stat keeps boost 0 and distribution 1, which still looks up step 0 of the boost
    // tables.
    float distribution = 1;
    switch (statType) {
        case BaseStat::Strength:
            boost = instance.StrengthBoost;
            distribution = instance.StrengthDistribution;
            break;
        case BaseStat::Defense:
            boost = instance.DefenseBoost;
            distribution = instance.DefenseDistribution;
            break;
        case BaseStat::Dexterity:
            boost = instance.DexterityBoost;
            distribution = instance.DexterityDistribution;
            break;
        default:
            break;
    }
    return CalculateInitialBaseStat(*Config, *QualityData, instance.Quality, instance.Level, distribution, boost);
}

int CharacterFactory::CalculateInitialBaseStat(const CharacterFactoryConfig& config,
                                               const CharacterQualityData& qualityData, Quality quality, int level,
                                               float distribution, int boost) {
    const float average = qualityData.GetBaseAverageStats(quality, level);
    // A negative boost turns into a huge unsigned number, so it fails both range checks below and
    // boosts nothing.
    const auto step = static_cast<size_t>(boost);
    // A step beyond the tables is a fault of the content; it boosts nothing rather than reading past them.
    const float multiplier = step < config.BoostedStatMultiplier.size() ? config.BoostedStatMultiplier[step] : 1.0f;
    const int addition = step < config.BoostedStatAddition.size() ? config.BoostedStatAddition[step] : 0;
    // With an average of 100, distribution 1.25, multiplier 1.5 and addition 5, this gives 187.5 +
    // 5 = 192.5, returned as 192. The addition is not scaled by the other factors.
    const float stat = average * distribution * multiplier + static_cast<float>(addition);
    // The lower bound is applied before flooring, so no stat comes out below 1.
    return static_cast<int>(std::floor(std::max(1.0f, stat)));
}

int CharacterFactory::CalculateHealth(int defense, int level) const {
    const Combat::CombatGlobals& globals = *CombatGlobal;
    // The multiplier scales the whole sum. With base 100, 10 per level, 2 per defence and
    // multiplier 1.5, a level 5 hero with 20 defence gets (100 + 50 + 40) * 1.5 = 285.
    const float health =
        globals.global_hp_multiplier *
        ((globals.global_hp_base_value + globals.global_hp_per_level_value * static_cast<float>(level)) +
         globals.global_hp_per_def_value * static_cast<float>(defense));
    return static_cast<int>(std::floor(health));
}

float CharacterFactory::CalculateDelay(int dexterity) const {
    const Combat::CombatGlobals& globals = *CombatGlobal;
    const float share = static_cast<float>(dexterity) / globals.global_delay_max_dex;
    // Falls in a straight line from the maximum at 0 dexterity to the minimum at
    // global_delay_max_dex, and stays there beyond it. With delays 2 to 10 and a top dexterity of
    // 100, 50 gives 6, while 150 would give -2 and is raised to 2.
    return std::max(globals.global_delay_min,
                    globals.global_delay_max - (globals.global_delay_max - globals.global_delay_min) * share);
}

int CharacterFactory::CalculateRating(const CharacterInstanceData& instanceData) const {
    return CalculateRating(instanceData.Strength, instanceData.Dexterity, instanceData.Defence, *Config,
                           instanceData.PerkData.get(), instanceData.PerkLevel, instanceData.AbilityData.get(),
                           instanceData.AbilityLevel);
}

// Takes all it needs as arguments, so values that no hero holds can be rated too. A null perk or
// ability adds nothing.
int CharacterFactory::CalculateRating(int str, int dex, int def, const CharacterFactoryConfig& config,
                                      const CharacterPerkData* perk, int perkLevel, const CharacterAbilityData* ability,
                                      int abilityLevel) {
    float rating =
        config.StatToRatingMultiplier * static_cast<float>(str + dex + def) + static_cast<float>(config.BaseRating);
    // A level beyond the tiers is a fault of the content, and adds nothing.
    if (perk && perkLevel >= 0 && perkLevel < std::ssize(perk->Tiers))
        rating += static_cast<float>(perk->Tiers[static_cast<size_t>(perkLevel)].Rating);
    if (ability && abilityLevel >= 0 && abilityLevel < std::ssize(ability->Tiers))
        rating += static_cast<float>(ability->Tiers[static_cast<size_t>(abilityLevel)].Rating);
    // Floored once, after the tier ratings are added: 25 stat points at 0.5 plus a base of 10 and
    // a perk of 5 make 27.5, hence 27.
    return static_cast<int>(std::floor(rating));
}

namespace {

/// The effects of one phase: the perk's, the weapon's, the armour's, then the hero's own. The talent has none here.
std::vector<ConstantPerkEffect> EffectsOf(ConstantPerkApplicationPhase phase, const CharacterInstanceData& hero) {
    std::vector<ConstantPerkEffect> effects;
    const auto gather = [&](const std::vector<ConstantPerkEffect>& list) {
        for (const ConstantPerkEffect& effect : list) {
            if (effect.ApplicationPhase == phase) effects.push_back(effect);
        }
    };
    // A null perk or a level outside its tiers contributes no effects, so callers need not check
    // either.
    const auto gatherTier = [&](const CharacterPerkData* perk, int level) {
        if (perk && level >= 0 && level < std::ssize(perk->Tiers))
            gather(perk->Tiers[static_cast<size_t>(level)].ConstantEffects);
    };
    // The order of these calls is the order in which the effects are applied, which matters once
    // one modifier reads a value that another has changed.
    gatherTier(hero.PerkData.get(), hero.PerkLevel);
    gatherTier(hero.ClassData->WeaponData.get(), hero.WeaponLevel);
    gatherTier(hero.ClassData->ArmourData.get(), hero.ArmourLevel);
    gather(hero.ConstantEffects);
    return effects;
}

}  // namespace

Task<> CharacterFactory::AsyncApplyConstantEffects(ConstantPerkApplicationPhase phase,
                                                   std::shared_ptr<CharacterInstanceData> instance) {
    // The loop runs over a separate list of copies, so a modifier that changes the hero's own
    // effect list cannot disturb it.
    for (const ConstantPerkEffect& effect : EffectsOf(phase, *instance)) {
        // Modifiers are linked directly, so they are loaded with the data that names them.
        if (!effect.ModifierDataAsset) continue;
        // Many effects can name the same modifier. After this call its key is present whether or
        // not it was added before, so the lookup below finds it.
        LoadedConstantEffectModifiers.TryAdd(effect.ModifierDataAsset.get(), effect.ModifierDataAsset);
        LoadedConstantEffectModifiers.At(effect.ModifierDataAsset.get())
            ->ApplyConstantModifier(*instance, effect.Value);
    }
    // Nothing here is awaited; this statement is what makes the function a coroutine that can
    // return a Task.
    co_return;
}

}  // namespace Korvex::Characters
