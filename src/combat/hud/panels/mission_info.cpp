#include "combat/hud/panels/mission_info.h"

#include <algorithm>

#include "combat/hud/panels/mission_goal.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

void MissionInfo::Describe(Engine::Type<MissionInfo>& type) {
    type.Field("EncounterGoal", &MissionInfo::EncounterGoal, Engine::Required);
    type.Field("RoomNumber", &MissionInfo::RoomNumber, Engine::Required);
    type.Field("TurnNumber", &MissionInfo::TurnNumber, Engine::Required);
}

namespace {

/// A living hero below full health, as the last room left it.
bool AnyHeroHurt(const CombatSimulator& simulator) {
    return std::ranges::any_of(simulator.Players, [](const Engine::Ref<Combatant>& hero) {
        const KorvexCEHealth* health = hero ? hero->KorvexCEHealth.Get() : nullptr;
        return health && hero->InSimulation() && health->Value() > 0 && health->Value() < health->MaxValue;
    });
}

}  // namespace

void MissionInfo::Refresh(const CombatSimulator& simulator) {
    Simulator_ = &simulator;
    const bool roomBegins = RefreshedRoom_ != simulator.CurrentRoomIndex;
    RefreshedRoom_ = simulator.CurrentRoomIndex;
    const int roomCount = static_cast<int>(simulator.Rooms.size());
    const int room = simulator.CurrentRoomIndex;
    ShowGoal(simulator);
    // Where the player first meets the exit's gold cells, the battle says once what they are.
    const RoomInstance* current = simulator.CurrentRoomInstance.Get();
    if (current && current->VictoryConditions && current->VictoryConditions->EnableExitTiles &&
        simulator.CombatVisualiser)
        simulator.CombatVisualiser->ExplainOnce("COMBAT_NOTE_EXIT");
    // A room after the first gives back no health: the first time a hero comes into one hurt, the battle says so.
    if (roomBegins && room > 0 && simulator.CombatVisualiser && !simulator.FTUECombatController &&
        AnyHeroHurt(simulator))
        simulator.CombatVisualiser->ExplainOnce("COMBAT_NOTE_HURT");
    ShowRound(simulator.RoundCount);
    if (!RoomNumber) return;
    const auto* campaign = CoreManager::Get<IBattleCampaign>();
    if (const std::optional<int> floor = campaign ? campaign->DungeonFloor() : std::nullopt)
        RoomNumber->SetText(Localised("INFO_FLOOR", *floor + 1));
    else if (roomCount < 2)
        RoomNumber->SetText("");
    else
        RoomNumber->SetText(Localised("MISSIONTRACKER_ROOM", room + 1, roomCount));
}

void MissionInfo::ShowHeroesAtTheExit(std::optional<HeroesAtTheExit> shown) {
    if (AtTheExit_ == shown) return;
    AtTheExit_ = shown;
    // The battle moves on to the next room while the last one is still in sight; that one's goal waits for its turn.
    if (Simulator_ && Simulator_->CurrentRoomIndex == RefreshedRoom_) ShowGoal(*Simulator_);
}

void MissionInfo::ShowGoal(const CombatSimulator& simulator) {
    if (!simulator.Encounter || !EncounterGoal) return;
    // A goal stands on one line, or on the lines that its words break it into; only the whole hunt, named once every
    // hero has fallen, is too long for one and breaks where it must.
    EncounterGoal->SetWrap(false);
    switch (simulator.Encounter->WinCondition) {
        case WinCondition::Kill:
            EncounterGoal->SetText(Localised("MISSION_TYPE_KILL"));
            break;
        case WinCondition::Survive:
            EncounterGoal->SetText(Localised("MISSION_TYPE_SURVIVE"));
            break;
        case WinCondition::Assassinate: {
            // Before the last room the party has to reach the exit, or clear the way, and the player sees how many of
            // the heroes stand there.
            const RoomInstance* shown = simulator.CurrentRoomInstance.Get();
            const RoomVictoryConditions* victory = shown ? shown->VictoryConditions.Get() : nullptr;
            if (simulator.CurrentRoomIndex >= static_cast<int>(simulator.Rooms.size()) - 1 || !victory) {
                EncounterGoal->SetText(LeaderGoal(*simulator.Encounter, false));
                break;
            }
            HeroesAtTheExit count;
            if (AtTheExit_) {
                count = *AtTheExit_;
            } else {
                count.Living =
                    static_cast<int>(std::ranges::count_if(simulator.Players, [](const Engine::Ref<Combatant>& hero) {
                        return hero && hero->InSimulation();
                    }));
                count.Arrived = count.Living - victory->HeroesShortOfTheExit();
            }
            // With every hero fallen there is nobody left to count: "0 of 0" would read as a goal met while the
            // battle is lost, so the goal is named whole.
            if (count.Living <= 0) {
                EncounterGoal->SetWrap(true);
                EncounterGoal->SetText(LeaderGoal(*simulator.Encounter, true));
                break;
            }
            EncounterGoal->SetText(Localised(victory->DisableDefaultCondition ? "MISSION_TYPE_REACHTHEEXIT_COUNT"
                                                                              : "MISSION_TYPE_REACHTHEEXIT_OR_CLEAR",
                                             count.Arrived, count.Living));
            break;
        }
    }
}

// A new round is announced as the last turn of the old one closes, a moment before the next turn's refresh. The count
// goes on past the round in which the room is decided, to a round that never begins: the panel keeps the last one.
void MissionInfo::OnLateUpdate() {
    if (Simulator_ && !Simulator_->IsRoomOver() && Simulator_->RoundCount != ShownRound_)
        ShowRound(Simulator_->RoundCount);
}

// A room that is lost, or won, when time runs out counts its rounds against the last one that it grants: the player who
// must win in time, or hold out, knows for how long, and the defeat names the same number.
void MissionInfo::ShowRound(int round) {
    ShownRound_ = round;
    if (!TurnNumber) return;
    const RoomInstance* room = Simulator_ ? Simulator_->CurrentRoomInstance.Get() : nullptr;
    int last = room && room->DefeatConditions ? room->DefeatConditions->LastRound() : 0;
    if (last == 0 && room && room->VictoryConditions) last = room->VictoryConditions->LastRoundToHold();
    if (last > 0)
        TurnNumber->SetText(Localised("MISSIONTRACKER_ROUND_OF", round, last));
    else
        TurnNumber->SetText(Localised("MISSIONTRACKER_ROUND", round));
}

}  // namespace Korvex::Combat
