/*
 * Decides whether a hero can gain a level, a quality, or a guild or forge tier at this moment. The
 * upgrade checks find the next step from the hero's current level or quality, read its price from
 * the authored config and compare it with the save's holdings through Held. Guild and forge tiers
 * also need their building to have reached a level and to be open, and guild tiers count spare
 * heroes in the roster. NotifyHeroEnhance joins these checks into one answer; NotifyHeroCollect
 * stands apart and asks the lore screen instead.
 */
#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "buildings/upgrade_purchase.h"
#include "buildings/upgrade_tiers.h"
#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/i_lore_rewards.h"
#include "heroes/xp_config.h"
#include "state/state_manager.h"

namespace Korvex::Characters {

using Studio::Core::CoreManager;
namespace Save = Studio::Data::Database;
namespace Items = Studio::Core;

namespace {

// Without a database or a currency record this is 0, so a price above 0 reads as out of reach
// while a price of 0 still passes.
int Held(int itemType, int objectId = 0) {
    const auto holdings = CoreManager::DB() ? CoreManager::DB()->Get<Save::CurrencyData>() : nullptr;
    return holdings ? holdings->GetCurrencyDecrypted(itemType, objectId) : 0;
}

/// The building's track has reached the tier's level; a missing building or track has not.
bool BuildingReached(const std::string& building, Buildings::BuildingUpgradeType track, int level) {
    const auto* buildings = CoreManager::Get<Buildings::BuildingCollection>();
    const auto record = buildings ? buildings->GetBuildingData(building) : nullptr;
    if (!record) return false;
    // Upgrades is keyed by the track's enum name, not its number, so the lookup goes through
    // EnumName.
    const auto entry = record->Upgrades.TryGetValue(Engine::EnumName(track));
    return entry && entry->UpgradeIndex.Value() >= level;
}

}  // namespace

bool CharacterFactory::NotifyHeroEnhance(const CharacterInstanceData& hero) const {
    using enum CharacterSubObjectTypes;
    // Asks NotifyLevelCharacter rather than CanBuyLevel, so a level-1 hero in the barracks gets no
    // mark for a level alone, though another upgrade can still give one. The first check that
    // passes ends the chain.
    return CanUpgradeAbilitiesIncludingAllFactors(Ability, hero) ||
           CanUpgradeAbilitiesIncludingAllFactors(Perk, hero) || CanUpgradeEquipmentIncludingAllFactors(Weapon, hero) ||
           CanUpgradeEquipmentIncludingAllFactors(Armour, hero) || NotifyLevelCharacter(hero) ||
           CanAscendCharacter(hero);
}

bool CharacterFactory::NotifyHeroCollect(const std::shared_ptr<CharacterInstanceData>& hero) const {
    // The unlock test comes before the state manager is asked, so a locked lore feature gives no
    // mark even if rewards are pending.
    if (!hero || !FeatureController::IsFeatureUnlocked(Feature::Lore)) return false;
    const auto* states = Studio::StateManagement::StateManager::Instance();
    auto* lore = states ? states->GetContentComponent<StateManagement::State::Lore, ILoreRewards>() : nullptr;
    return lore && lore->PendingLoreRewards(hero) > 0;
}

bool CharacterFactory::NotifyLevelCharacter(const CharacterInstanceData& hero) const {
    if (Studio::StateManagement::StateManager::IsState<StateManagement::State::Barracks>() && hero.Level == 1)
        return false;
    return CanBuyLevel(hero);
}

bool CharacterFactory::CanBuyLevel(const CharacterInstanceData& hero) const {
    const auto* roster = CoreManager::Get<CharacterCollection>();
    if (!QualityData || !roster || !roster->XPConfig || !hero.InitData) return false;
    const auto& caps = QualityData->MaxLevelByQuality;
    // The quality's number is the index into the caps. As size_t, a negative one becomes huge and
    // fails the range check below.
    const auto quality = static_cast<size_t>(hero.Quality);
    if (quality >= caps.size() || hero.Level >= caps[quality]) return false;
    // XPRequiredByLevel is indexed by the current level, so the entry read is the XP needed to
    // leave that level. A cap that reaches beyond the table's end is stopped here, before the
    // read.
    if (hero.Level < 0 || hero.Level >= std::ssize(QualityData->XPRequiredByLevel)) return false;
    const int missing = QualityData->XPRequiredByLevel[static_cast<size_t>(hero.Level)] - hero.InitData->XP.Value();
    // Rounded up, since part of an item cannot be paid: with 100 XP required, 40 earned and 25 per
    // item, 60 are missing, 60 / 25 = 2.4, so 3 items are needed. The cast to float keeps the
    // fraction until then. XP already at or past the requirement gives 0 or less, which an empty
    // stock meets.
    const int items = static_cast<int>(std::ceil(static_cast<float>(missing) / roster->XPConfig->XPPerXPObject));
    return Held(Items::XPGameObjectType::TypeID) >= items;
}

bool CharacterFactory::CanAscendCharacter(const CharacterInstanceData& hero) const {
    // Stopping at the class's maximum also keeps the + 1 below from going past it.
    if (!QualityData || !hero.ClassData || hero.Quality >= hero.ClassData->MaximumQuality) return false;
    // The price is that of the quality to be reached, not of the present one: a hero whose quality
    // has the number 2 is weighed against the cost for 3.
    const AscensionCost cost =
        QualityData->GetAscensionCost(static_cast<Korvex::Quality>(static_cast<int>(hero.Quality) + 1));
    return Held(Items::HeroAshesGameObjectType::TypeID) >= cost.HeroAshes &&
           Held(Items::SoulStoneGameObjectType::TypeID) >= cost.SoulStones;
}

bool CharacterFactory::CanUpgradeIncludingAllFactors(CharacterSubObjectTypes type,
                                                     const CharacterInstanceData& hero) const {
    using enum CharacterSubObjectTypes;
    if (type == Perk || type == Ability) return CanUpgradeAbilitiesIncludingAllFactors(type, hero);
    if (type == Weapon || type == Armour) return CanUpgradeEquipmentIncludingAllFactors(type, hero);
    return false;
}

bool CharacterFactory::CanUpgradeAbilitiesIncludingAllFactors(CharacterSubObjectTypes type,
                                                              const CharacterInstanceData& hero) const {
    // Any kind but Perk is treated as Ability here; CanUpgradeIncludingAllFactors turns other
    // kinds away before it calls.
    const bool perk = type == CharacterSubObjectTypes::Perk;
    if (!GuildConfig || !(perk ? static_cast<bool>(hero.PerkData) : static_cast<bool>(hero.AbilityData))) return false;
    const auto& tiers = perk ? GuildConfig->PerkUpgrades : GuildConfig->AbilityUpgrades;
    const int level = perk ? hero.PerkLevel : hero.AbilityLevel;
    // The level already reached is the index of the next tier: with 3 tiers, level 0 looks at
    // tiers[0], level 2 at tiers[2], and level 3 has none left.
    if (level < 0 || level >= std::ssize(tiers)) return false;
    const Buildings::GuildUpgradeTier& tier = tiers[static_cast<size_t>(level)];
    // A mark for an upgrade whose building only answers "opens in act 2" would promise what cannot be done.
    if (!BuildingReached(Buildings::BuildingId::Guild, tier.RequiredUpgrade, tier.RequiredUpgradeIndex) ||
        !Buildings::BuildingOpen(Buildings::BuildingId::Guild))
        return false;

    const auto* roster = CoreManager::Get<CharacterCollection>();
    if (!roster || !hero.ClassData) return false;
    int duplicates = 0;
    for (const auto& other : roster->CharacterList()) {
        if (!other || !other->InitData || other->InitData->IsLocked.Value()) continue;
        // The hero cannot pay for its own upgrade. It is ruled out by address here and by its
        // record on the next line, as the object passed in may be another runtime hero built from
        // the same record.
        if (other->Quality < tier.DuplicateCost.MinimumQuality || other.get() == &hero) continue;
        if (other->InitData == hero.InitData) continue;
        // Classes are compared by ID, so the count does not depend on both heroes sharing one
        // class object.
        if (other->ClassData && other->ClassData->ID == hero.ClassData->ID) ++duplicates;
    }
    if (duplicates < tier.DuplicateCost.NumberRequired) return false;
    return Held(Items::SoftCurrencyGameObjectType::TypeID) >= tier.SCCost;
}

bool CharacterFactory::CanUpgradeEquipmentIncludingAllFactors(CharacterSubObjectTypes type,
                                                              const CharacterInstanceData& hero) const {
    if (!ForgeConfig) return false;
    // Any kind but Weapon is treated as Armour, so callers must pass one of the two.
    const bool weapon = type == CharacterSubObjectTypes::Weapon;
    const auto& tiers = weapon ? ForgeConfig->WeaponUpgrades : ForgeConfig->ArmourUpgrades;
    const int level = weapon ? hero.WeaponLevel : hero.ArmourLevel;
    if (level < 0 || level >= std::ssize(tiers)) return false;
    const Buildings::ForgeUpgradeTier& tier = tiers[static_cast<size_t>(level)];
    // Weighed as the forge's purchase weighs them: in the hero's essence, and costs of one kind together.
    const std::vector<Save::RewardData> costs = tier.CostsInEssence(GetEssenceID(hero));
    const std::vector<Save::ItemData> items(costs.begin(), costs.end());
    // Holdings are asked for by type and object id together, so the essence's own id reaches the
    // lookup.
    if (!Buildings::WeighUpgradeCosts(items, [](int type, int objectId) { return Held(type, objectId); }).Affordable())
        return false;
    return BuildingReached(Buildings::BuildingId::Forge, tier.RequiredUpgrade, tier.RequiredUpgradeIndex) &&
           Buildings::BuildingOpen(Buildings::BuildingId::Forge);
}

}  // namespace Korvex::Characters
