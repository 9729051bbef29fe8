#pragma once

#include "combat/simulation/generators/generator_type.h"
#include "combat/simulation/references.h"
#include "core/hero_traits.h"
#include "data/save/rewards/reward_data.h"

namespace Korvex::Combat {

class XPConfig;

ENGINE_ENUM(EncounterType, Progression, Filler, Challenge, Miniboss, Boss, Dungeon);
ENGINE_ENUM(WinCondition, Kill, Survive, Assassinate);

/// Authored as a room's address, or as `{Room: address, Level: 3}`.
struct RoomInstanceLevelRef {
    static void Describe(Engine::Type<RoomInstanceLevelRef>& type);
    void Read(const Engine::DataNode& node, Engine::Reader& reader);

    int Level = 0;
    AssetReferenceRoomInstance AssetReferenceRoom;
};

/// The rooms from which one is picked at random for one place in an encounter. Authored as one room or a list.
struct RoomInstanceSet {
    void Read(const Engine::DataNode& node, Engine::Reader& reader);

    std::vector<RoomInstanceLevelRef> RoomsAssetReferences;
};

struct AlignmentToCount {
    static void Describe(Engine::Type<AlignmentToCount>& type);

    CharacterAlignment Alignment = CharacterAlignment::None;
    int Count = 0;
};

/// One mission: its rooms, and what the map and the results screen say about it. Read-only content.
class Encounter : public Engine::Asset {
public:
    using RewardList = std::vector<Studio::Data::Database::RewardData>;

    static void Describe(Engine::Type<Encounter>& type);
    void OnLoaded() override;

    /// The rating on the scale that players see.
    int DisplayRating() const;
    /// What winning it again pays: a share of its coins, and nothing else.
    RewardList ReplayRewards() const;
    /// What a win is worth before each hero's share: the override, or else the formula's.
    int BaseXP(const XPConfig* config) const;
    /// Everything a win pays besides the heroes' experience: the rewards, or a replay's, and on a first win the
    /// training tokens worth a share of the experience. The mission card lists what the results screen then pays.
    RewardList VictoryRewards(const XPConfig* config, bool replay) const;

    /// The asset's own name.
    std::string ID;
    int CharacterCount = 3;
    /// From 1 up, it replaces the experience formula.
    int XPOverride = 0;
    int TargetRating = 0;
    EncounterType Type = EncounterType::Progression;
    /// Only a label: the rooms decide.
    Combat::WinCondition WinCondition = WinCondition::Kill;
    int ProgressionIndex = 0;
    /// The editor name of the speaker who hands out the mission; a boss's objective names that speaker.
    std::string Questgiver;
    /// The text that names the crowned foe of a hunt as its goal names it ("the Thorn Warden"): the one person whom
    /// the card, the team screen and the battle name alike. Without one, a goal speaks of the crowned leader.
    std::string Leader;
    /// The first turn waits until a dialogue lets it start.
    bool PauseTurnsOnStart = false;
    bool ReturnToHub = false;
    /// Effects that every hero carries in this encounter.
    std::vector<AssetReferenceGenerator> GeneratorAssetRefs;
    std::vector<RoomInstanceSet> RoomInstanceSets;
    /// The IDs of the encounters to be won first.
    std::vector<std::string> Prerequisites;
    RewardList Rewards;
    std::vector<AlignmentToCount> EnemyAlignmentCounts;

private:
    /// For the rooms that name no level of their own.
    int Level_ = 1;
};

}  // namespace Korvex::Combat
