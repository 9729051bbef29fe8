/*
 * Chooses which cinematics to load for the hub and for a battle, and starts the one that belongs
 * to a won battle. Both LoadStateData overloads filter Master's list by trigger and act, then pass
 * the matches to LoadUnseen; leaving either state unloads everything. OnStatePreEnter searches the
 * loaded cinematics as the post-battle state is about to give way to another. A battle's cinematic
 * must therefore be loaded during combat to be found afterwards.
 */
#include "combat/scene/cinematics/mv_cinematic_system.h"

#include <algorithm>

#include "combat/hud/results/end_of_mission_screen.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "core/events/inspectable_event.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "state/state_manager.h"

namespace Korvex::Cinematics {

using Studio::Cinematics::CinematicMetadata;
using Studio::Core::CoreManager;
using Studio::Core::Events;
using Studio::Core::EventsBase;
using Studio::Core::EventType;
using Studio::StateManagement::StateManager;

namespace {

/// The value of the first battle parameter; none when there is no such parameter.
std::optional<std::string> BattleOf(const EventsBase::ParamList& params) {
    for (const auto& param : params) {
        if (const auto* battle = dynamic_cast<const Events::Battle*>(param.get())) return battle->Value;
    }
    return std::nullopt;
}

// Falls back to act 0 when the database or the map data is not there.
int CurrentAct() {
    auto* db = CoreManager::DB();
    const auto map = db ? db->Get<Map::MapData>() : nullptr;
    return map ? map->LoopIndex.Value() : 0;
}

}  // namespace

void MvCinematicSystem::Describe(Engine::Type<MvCinematicSystem>& type) {
    type.Extends<Studio::Cinematics::CinematicSystem>();
}

// Takes the list by value, so each entry can be moved into its load. The loads are started
// together and awaited as a group.
Engine::Task<> MvCinematicSystem::LoadUnseen(std::vector<CinematicMetadata> entries) {
    std::vector<Engine::Task<>> loads;
    for (CinematicMetadata& entry : entries) {
        if (!IsSeen(entry.CinematicID)) loads.push_back(LoadCinematic(std::move(entry)));
    }
    co_await Engine::WhenAll(std::move(loads));
}

Engine::Task<> MvCinematicSystem::LoadStateData(State::Hub) {
    auto& db = *CoreManager::DB();
    // The act is read from this record below, so the filter has to wait for it.
    const auto map = co_await db.Await<Map::MapData>();
    co_await db.Await<Studio::Data::Database::DialogueData>();
    if (!Master) co_return;
    std::vector<CinematicMetadata> entries;
    for (const CinematicMetadata& entry : Master->Cinematics) {
        if (entry.TriggerType == EventType::StateEnter && entry.AssociatedAct == map->LoopIndex.Value()) {
            entries.push_back(entry);
        }
    }
    co_await LoadUnseen(std::move(entries));
}

Engine::Task<> MvCinematicSystem::UnloadStateData(State::Hub) {
    UnloadAllCinematics();
    co_return;
}

Engine::Task<> MvCinematicSystem::LoadStateData(State::Combat) {
    const auto* campaign = CoreManager::Get<Combat::IBattleCampaign>();
    if (!Master || !campaign) co_return;
    const int act = CurrentAct();
    std::vector<CinematicMetadata> entries;
    for (const CinematicMetadata& entry : Master->Cinematics) {
        if (entry.TriggerType != EventType::DefeatBattle || entry.AssociatedAct != act) continue;
        // Only the first battle parameter counts here, while OnStatePreEnter accepts a match on
        // any of them.
        if (BattleOf(EventsBase::GetParamsFromInspectableParams(entry.TriggerParams)) ==
            campaign->PendingEncounterID()) {
            entries.push_back(entry);
        }
    }
    co_await LoadUnseen(std::move(entries));
}

Engine::Task<> MvCinematicSystem::UnloadStateData(State::Combat) {
    UnloadAllCinematics();
    co_return;
}

void MvCinematicSystem::OnStatePreEnter(const std::string& state) {
    // The base class goes first; if a cinematic is current after that, this method adds none of
    // its own.
    CinematicSystem::OnStatePreEnter(state);
    if (CurrentCinematic_) return;
    const auto* screen = Engine::Scenes().FindComponent<Combat::EndOfMissionScreen>();
    if (!screen) return;
    // The name passed in is the state about to be entered, while IsState asks about the present
    // one. Leaving out CinematicState keeps the step into a cinematic from setting off another.
    if (!StateManager::IsState<State::PostBattle>() || !screen->Victory() || state == "CinematicState") return;
    const Combat::CombatSimulator* simulator = screen->CombatSimulator.Get();
    if (!simulator || !simulator->Encounter) return;
    for (const auto& [id, cin] : LoadedCinematics_) {
        if (!cin || !cin->TriggerEvent || cin->TriggerEvent->Type != EventType::DefeatBattle) continue;
        const auto params = cin->TriggerEvent->GetParams();
        // Compares with the encounter actually fought, taken from the results screen's simulator,
        // not with the campaign's pending one.
        const bool won = std::ranges::any_of(params, [simulator](const auto& param) {
            const auto* battle = dynamic_cast<const Events::Battle*>(param.get());
            return battle && battle->Value == simulator->Encounter->ID;
        });
        // Returns at the first match, so one transition starts at most one cinematic here, even if
        // several name the same battle.
        if (won && !IsSeen(cin->CinematicID)) return Interrupt(*cin);
    }
}

}  // namespace Korvex::Cinematics
