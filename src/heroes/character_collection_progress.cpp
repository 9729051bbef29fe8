// CharacterCollection: experience and levels, ascension, upgrades, new perks and abilities, and team synergies.
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/rewards/reward_data.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "heroes/xp_config.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Characters {

using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Presentation::SoundEvent;
namespace Save = Studio::Data::Database;
namespace Items = Studio::Core;

namespace {

void Play(SoundEvent sound) {
    // Without an audio manager the sound is simply left out.
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(sound);
}

// Counts as 0 while there is no currency data, so a purchase with a real cost is refused.
int Held(int itemType) {
    const auto holdings = CoreManager::DB()->Get<Save::CurrencyData>();
    return holdings ? holdings->GetCurrency(itemType) : 0;
}

/// Level, experience and quality, as a saved or an authored record holds them.
struct Progress {
    int Level;
    int XP;
    Quality Quality;
};

/// Levels up while the experience lasts, up to the quality's cap and the table's end. Gives what was applied.
int RunExperience(const CharacterQualityData& table, Progress& progress, int xp, const std::function<void()>& onLevel) {
    int applied = 0;
    // Entry n of the table is what level n needs to reach n + 1. With the table 0, 100, 150 and a
    // high enough cap, level 1 with 80 experience that gains 200 uses 20 to reach level 2 and 150
    // to reach level 3. The table ends there, so 170 is returned and 30 is dropped.
    while (xp > 0) {
        // Tested again after each level, since the level just gained may be the last one. The
        // range test also has to come before the table is indexed below.
        if (progress.Level < 0 || progress.Level >= std::ssize(table.XPRequiredByLevel) ||
            progress.Level >= table.MaxLevel(progress.Quality))
            break;
        const int required = table.XPRequiredByLevel[static_cast<size_t>(progress.Level)];
        const int step = std::min(required - progress.XP, xp);
        progress.XP += step;
        if (progress.XP >= required) {
            ++progress.Level;
            // Nothing is lost by starting from 0: `step` never exceeds what the level still
            // needed, and the rest stays in `xp` for the next round.
            progress.XP = 0;
            onLevel();
        }
        applied += step;
        xp -= step;
    }
    return applied;
}

}  // namespace

Task<int> CharacterCollection::AsyncAddXPToCharacter(Hero instance, int xp) {
    // `instance` must not be null. A hero without a saved record gains nothing and gives 0.
    const auto record = RecordOf(*instance);
    if (!record) co_return 0;
    // The run works on a copy, so the record's level and experience are each set once, however
    // many levels are gained.
    Progress progress{record->Level.Value(), record->XP.Value(), record->Quality.Value()};
    bool levelled = false;
    const int applied = RunExperience(*QualityData, progress, xp, [&] { levelled = true; });
    if (applied > 0) {
        record->Level.SetValue(progress.Level);
        record->XP.SetValue(progress.XP);
    }
    CoreManager::DB()->PushDataChanges();
    instance->Level = record->Level.Value();
    instance->XP = record->XP.Value();
    // Stats are worked out again only after a level has been gained; experience alone does not
    // call for it.
    if (levelled) co_await Factory().AsyncCalculateStats(instance, nullptr);
    co_return applied;
}

int CharacterCollection::AddXPToCharacterInstance(CharacterInstanceData& instance, int xp) {
    if (!instance.ScriptableData) return 0;
    Play(SoundEvent::SfxHeroXp);
    // A reference, so the new level and experience go into the authored object itself and are seen
    // by whoever else holds it.
    ScriptableCharacterInitData& authored = *instance.ScriptableData;
    Progress progress{authored.Level, authored.XP, authored.Quality};
    // The callback runs for each level, so a gain of three levels asks for the level sound three
    // times.
    const int applied = RunExperience(*QualityData, progress, xp, [] { Play(SoundEvent::SfxHeroLevel); });
    authored.Level = progress.Level;
    authored.XP = progress.XP;
    instance.Level = authored.Level;
    instance.XP = authored.XP;
    return applied;
}

// Sums the entries of the levels already passed, from entry 1 on, plus the experience within the
// current level. With the table 0, 100, 150, level 3 with 20 experience gives 100 + 150 + 20 =
// 270. Entry 0 is not counted. A hero without a saved record gives 0.
int CharacterCollection::CalculateTotalXPAccumulatedByCharacter(const CharacterInstanceData& instance) const {
    if (!instance.InitData) return 0;
    const CharacterInitData& record = *instance.InitData;
    const int level = record.Level.Value();
    // A level equal to the table's size is still valid, because the loop reads no further than the
    // entry before it.
    if (level > std::ssize(QualityData->XPRequiredByLevel)) return 0;
    int total = record.XP.Value();
    for (int entry = 1; entry < level; ++entry) total += QualityData->XPRequiredByLevel[static_cast<size_t>(entry)];
    return total;
}

Task<> CharacterCollection::PurchaseCharacterLevelUp(Hero instance) {
    const auto record = RecordOf(*instance);
    // The level must have an entry in the table; the inspect screen offers no purchase beyond it.
    if (!record || instance->Level < 0 || instance->Level >= std::ssize(QualityData->XPRequiredByLevel)) co_return;
    // The view's level picks the entry while the record supplies the experience, so the two must
    // agree when this is called.
    const int missing = QualityData->XPRequiredByLevel[static_cast<size_t>(instance->Level)] - record->XP.Value();
    // Rounded up to whole items: 250 missing at 100 per item costs 3. The surplus of 50 is not
    // carried over, as the new level starts from 0.
    const int cost = static_cast<int>(std::ceil(static_cast<float>(missing) / XPConfig->XPPerXPObject));
    if (Held(Items::XPGameObjectType::TypeID) < cost) co_return;

    record->XP.SetValue(0);
    record->Level.SetValue(record->Level.Value() + 1);
    instance->Level = record->Level.Value();
    instance->XP = record->XP.Value();
    co_await Factory().AsyncCalculateStats(instance, nullptr);
    // The price is paid as a reward with a negative amount.
    co_await CoreManager::Rewards()->ApplyRewards({Save::RewardData(Items::XPGameObjectType::TypeID, -cost)}, false);
    Play(SoundEvent::SfxHeroLevel);
}

Task<> CharacterCollection::PurchaseCharacterAscend(Hero instance) {
    // The cost is looked up under the quality being bought, not the one the hero has now.
    const AscensionCost cost =
        QualityData->GetAscensionCost(Utility::ProjectExtensionMethods::Increment(instance->Quality));
    // Both currencies must suffice; if either falls short, nothing is changed or spent.
    if (Held(Items::SoulStoneGameObjectType::TypeID) < cost.SoulStones ||
        Held(Items::HeroAshesGameObjectType::TypeID) < cost.HeroAshes)
        co_return;
    const auto record = RecordOf(*instance);
    if (!record) co_return;

    record->Quality.SetValue(Utility::ProjectExtensionMethods::Increment(record->Quality.Value()));
    instance->Quality = record->Quality.Value();
    // Seen heroes are marked by class, faction and quality together, so the raised quality has to
    // be marked as well.
    CoreManager::DB()->Get<CharacterData>()->MarkCharacterSeen(record->Class.Value(), record->Faction.Value(),
                                                               record->Quality.Value());
    co_await Factory().AsyncCalculateStats(instance, nullptr);
    // Both costs go into a single call, so they are taken together.
    co_await CoreManager::Rewards()->ApplyRewards(
        {Save::RewardData(Items::SoulStoneGameObjectType::TypeID, -cost.SoulStones),
         Save::RewardData(Items::HeroAshesGameObjectType::TypeID, -cost.HeroAshes)},
        true);
    Play(SoundEvent::SfxHeroAscend);
}

Task<> CharacterCollection::AsyncUpgradeCharacter(Hero instance, CharacterSubObjectTypes upgradeType) {
    const auto record = RecordOf(*instance);
    if (!record) co_return;
    // Raises the saved level, then copies it to the view instead of raising the view separately,
    // so the two are equal afterwards.
    const auto raise = [](Save::DatabaseObjectVariable<int>& level, int& copy) {
        level.SetValue(level.Value() + 1);
        copy = level.Value();
    };
    switch (upgradeType) {
        case CharacterSubObjectTypes::Perk:
            raise(record->PerkLevel, instance->PerkLevel);
            Play(SoundEvent::SfxUpgradePerk);
            break;
        case CharacterSubObjectTypes::Ability:
            raise(record->AbilityLevel, instance->AbilityLevel);
            Play(SoundEvent::SfxUpgradePerk);
            break;
        case CharacterSubObjectTypes::Weapon:
            raise(record->WeaponLevel, instance->WeaponLevel);
            Play(SoundEvent::SfxUpgradeEquip);
            break;
        case CharacterSubObjectTypes::Armour:
            raise(record->ArmourLevel, instance->ArmourLevel);
            Play(SoundEvent::SfxUpgradeEquip);
            break;
        // Other types raise no level and make no sound, but the push and the stats below still
        // run.
        default:
            break;
    }
    CoreManager::DB()->PushDataChanges();
    co_await Factory().AsyncCalculateStats(instance, nullptr);
}

Task<> CharacterCollection::AsyncSetCharacterPerk(Hero instance, std::string perk) {
    const auto record = RecordOf(*instance);
    if (!record) co_return;
    record->Perk.SetValue(perk);
    // The levels were bought for the old perk, so the new one starts from 0, in the record here
    // and in the view below.
    record->PerkLevel.SetValue(0);
    CoreManager::DB()->PushDataChanges();
    instance->PerkLevel = 0;
    instance->PerkData = Factory().GetPerkData(perk);
}

// Works as for the perk: the new ability starts from level 0, and the view gets the level and the
// data that belong to the new id.
Task<> CharacterCollection::AsyncSetCharacterAbility(Hero instance, std::string ability) {
    const auto record = RecordOf(*instance);
    if (!record) co_return;
    record->Ability.SetValue(ability);
    record->AbilityLevel.SetValue(0);
    CoreManager::DB()->PushDataChanges();
    instance->AbilityLevel = 0;
    instance->AbilityData = Factory().GetAbilityData(ability);
}

// Synergies

std::vector<std::shared_ptr<SynergyData>> CharacterCollection::GetSynergiesForTeam(const std::vector<int>& team) const {
    using Studio::Core::Events;
    Events::ParamList counts;
    // Tallies equal params, using `ParamThreshold` as the counter. Two heroes of one faction and
    // one role but of different alignments leave the faction and the role at 2 and each alignment
    // at 1. An id that stands twice in the team is counted twice.
    const auto add = [&counts](auto param) {
        using Param = decltype(param);
        for (const auto& existing : counts) {
            if (existing->Compare(param)) {
                ++existing->ParamThreshold;
                return;
            }
        }
        // Replaces whatever threshold the param was built with, so that the tally starts from this
        // one hero.
        param.ParamThreshold = 1;
        counts.push_back(std::make_shared<Param>(std::move(param)));
    };
    for (const int id : team) {
        const Hero hero = GetCharacterInstanceData(id);
        if (!hero) continue;
        const CharacterClassData& heroClass = *hero->ClassData;
        // A class without an alignment or a role is tallied under None, whereas a hero without a
        // faction adds no faction entry at all.
        add(Events::Alignment(heroClass.Alignment ? heroClass.Alignment->Alignment : CharacterAlignment::None));
        add(Events::Role(heroClass.Role ? heroClass.Role->Role : CharacterRole::None));
        if (hero->FactionData) add(Events::FactionID(hero->FactionData->ID));
    }

    std::vector<std::shared_ptr<SynergyData>> met;
    // Without a catalogue there are no synergies to meet, so the list is empty.
    if (!CharacterMaster) return met;
    for (const auto& synergy : CharacterMaster->Synergies) {
        if (!synergy) continue;
        if (Events::CheckParams(Events::GetParamsFromInspectableParams(synergy->Requirements), counts))
            met.push_back(synergy);
    }
    return met;
}

}  // namespace Korvex::Characters
