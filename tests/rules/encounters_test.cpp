#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "engine/assets/asset_store.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "rules/rules_fixture.h"

#include <iostream>

namespace {

using namespace Korvex::Combat;

/// Heroes of each class with their own abilities, played by the standard AI as auto-play would. Each seed brings
/// its own team, so that every hero ability is used somewhere.
const std::vector<std::tuple<const char*, const char*, const char*>> Heroes = {
    {"Paladin", "Class_Paladin", "Ability_Taunt"},
    {"Priestess", "Class_Priestess", "Ability_Sanctuary"},
    {"Mercenary", "Class_Mercenary", "Ability_Warcry"},
    {"Shieldmaiden", "Class_Shieldmaiden", "Ability_Shieldwall"},
    {"Sorcerer", "Class_Sorcerer", "Ability_Hellfire"},
    {"Tinkerer", "Class_Tinkerer", "Ability_Battlebot"},
    {"Blademaster", "Class_Blademaster", "Ability_Riposte"},
    {"Gunslinger", "Class_Gunslinger", "Ability_Quickdraw"},
    {"Barbarian", "Class_Barbarian", "Ability_Headbutt"},
};

const std::map<uint64_t, std::vector<std::string>> Teams = {
    {1, {"Test/Paladin", "Test/Priestess", "Test/Mercenary"}},
    {3, {"Test/Shieldmaiden", "Test/Sorcerer", "Test/Tinkerer"}},
    {1234, {"Test/Blademaster", "Test/Gunslinger", "Test/Barbarian"}},
    {7, {"Test/Priestess", "Test/Shieldmaiden", "Test/Gunslinger"}},
};

class SlowEncounters : public Testing::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        for (const auto& [name, heroClass, ability] : Heroes) {
            Engine::DataNode hero =
                Record("ScriptableCharacterInitData",
                       {{"Class", heroClass}, {"Ability", ability}, {"BehaviourOverride", "Behaviours/Hero"}});
            hero.Key = fmt::format("Test/{}", name);
            Define(std::move(hero));
        }
    }

    /// Plays the encounter to its end, and describes how it went.
    std::string Play(const std::string& encounter, uint64_t seed) {
        Engine::Rng() = Engine::Random(seed);
        // As many as the encounter takes: a hero with no starting cell would never fall.
        std::vector<std::string> team = Teams.at(seed);
        team.resize(std::min<size_t>(team.size(), Engine::Assets().Get<Encounter>(encounter)->CharacterCount));
        // Strong enough to reach the later rooms' bosses past the foes that hold the way to an exit.
        LoadBattle(encounter, team, 9);
        std::map<int, int> usesLeft;
        const bool won = PlayToEnd([&] { CountAbilityUses(usesLeft); });
        std::string story = fmt::format("{} after {} rounds in room {}:", won ? "won" : "lost",
                                        Simulator->TotalTurnCount, Simulator->CurrentRoomIndex);
        for (const auto& [uid, entity] : Simulator->Entities) {
            if (entity->GetCEComponent<KorvexCEHealth>())
                story += fmt::format(" {}={}", entity->Name(), Health(*entity));
        }
        UnloadBattle();
        return story;
    }

    /// Counts a use whenever a combatant's uses left fall, by its class.
    void CountAbilityUses(std::map<int, int>& usesLeft) {
        for (const auto& [uid, entity] : Simulator->Entities) {
            const auto* combatant = dynamic_cast<const Combatant*>(entity.Get());
            if (!combatant || !combatant->AbilityGenerator || !combatant->CharacterInstanceData ||
                !combatant->CharacterInstanceData->AbilityData)
                continue;
            const std::string& ability = combatant->CharacterInstanceData->AbilityData->ID;
            // Its uses are watched from the start, since a turn can use the ability in the frame in which it begins.
            const int left = combatant->AbilityGenerator->CurrentAbilityUseCount;
            const auto [known, added] = usesLeft.try_emplace(uid, left);
            if (!added && left < known->second) Abilities[ability] += known->second - left;
            known->second = left;
            // Only one that has had a turn counts as having carried its ability.
            if (Simulator->CurrentCombatEntity == combatant) Abilities[ability];
        }
    }

    /// Uses of each ability that some combatant carried.
    std::map<std::string, int> Abilities;
};

TEST_F(SlowEncounters, EveryAuthoredEncounterEndsAndASeedGivesTheSameBattle) {
    std::vector<std::string> encounters;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) == "Encounter" && !address.starts_with("Test/")) {
            encounters.push_back(address);
        }
    }
    ASSERT_FALSE(encounters.empty());
    for (const std::string& encounter : encounters) {
        for (const auto& [seed, team] : Teams) {
            SCOPED_TRACE(encounter);
            const std::string first = Play(encounter, seed);
            EXPECT_EQ(Play(encounter, seed), first) << encounter << " with seed " << seed;
        }
    }
    // Every ability that a hero or a foe brought into a turn was chosen by the AI somewhere.
    std::string uses;
    for (const auto& [ability, count] : Abilities) {
        EXPECT_GT(count, 0) << ability << " was never used";
        uses += fmt::format(" {}={}", ability, count);
    }
    RecordProperty("AbilityUses", uses);
    std::cout << "Ability uses:" << uses << "\n";
}

}  // namespace
