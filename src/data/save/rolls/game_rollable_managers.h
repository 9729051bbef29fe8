#pragma once

#include "data/save/rolls/rollable_manager.h"

namespace Korvex {

using Studio::RollableTables::RollableManagerBase;

/// The quality and class tables of recruitment.
class GachaRollableManager : public RollableManagerBase<GachaRollableManager> {
public:
    static constexpr const char* ManifestFile = "rollabletables/gacha/gacha.rtm.encrypted";
};

/// The daily store's offers, from the table "DailyItemsRoot".
class ShopDailyItemsRollableManager : public RollableManagerBase<ShopDailyItemsRollableManager> {
public:
    static constexpr const char* ManifestFile = "rollabletables/shopdailyitems/shopdailyitems.rtm.encrypted";
};

/// The table "BoostedStats" of new heroes.
class BoostedStatsRollableManager : public RollableManagerBase<BoostedStatsRollableManager> {
public:
    static constexpr const char* ManifestFile = "rollabletables/boostedstats/boostedstats.rtm.encrypted";
};

/// The table "Class" of summons from a shard that names no class.
class SummonRollableManager : public RollableManagerBase<SummonRollableManager> {
public:
    static constexpr const char* ManifestFile = "rollabletables/summon/summon.rtm.encrypted";
};

/// For each hero class a table, under its id, of abilities, perks and factions.
class CharacterClassRollableManager : public RollableManagerBase<CharacterClassRollableManager> {
public:
    static constexpr const char* ManifestFile = "rollabletables/characterclass/characterclass.rtm.encrypted";
};

/// Starts all five loading, and does not wait for them.
inline void StartRollableManagers() {
    GachaRollableManager::Instance()->InitAsyncFireAndForget();
    ShopDailyItemsRollableManager::Instance()->InitAsyncFireAndForget();
    BoostedStatsRollableManager::Instance()->InitAsyncFireAndForget();
    SummonRollableManager::Instance()->InitAsyncFireAndForget();
    CharacterClassRollableManager::Instance()->InitAsyncFireAndForget();
}

}  // namespace Korvex
