/*
 * Gathers a room's win and loss conditions and its reinforcement spawners when it wakes, and
 * passes the simulator's calls on to them. Waking has to come first, because the other methods use
 * the references it finds. Spawners must then be loaded before InitialiseSpawners, which relies on
 * the simulator that loading gives them.
 */
#include "combat/simulation/rooms/room_instance.h"

#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_entity_spawner.h"

namespace Korvex::Combat {

// VictoryConditions, DefeatConditions and EntitySpawners are not described as fields because
// OnWake fills them in.
void RoomInstance::Describe(Engine::Type<RoomInstance>& type) {
    type.Field("RoomName", &RoomInstance::RoomName);
    type.Field("RoomLayoutTemplate", &RoomInstance::RoomLayoutTemplate, Engine::Required);
    type.Field("Entities", &RoomInstance::Entities);
    type.Field("CharacterSimRoot", &RoomInstance::CharacterSimRoot);
    type.Field("OtherSimRoot", &RoomInstance::OtherSimRoot);
    type.Field("CharacterVisRoot", &RoomInstance::CharacterVisRoot);
    type.Field("OtherVisRoot", &RoomInstance::OtherVisRoot);
    type.Field("SurroundVisRoot", &RoomInstance::SurroundVisRoot);
    type.Field("CanvasObject", &RoomInstance::CanvasObject);
    type.Field("FullCanvasObjectsRoot", &RoomInstance::FullCanvasObjectsRoot);
    type.Field("SafeCanvasObjectsRoot", &RoomInstance::SafeCanvasObjectsRoot);
    type.Field("Player1VisualEntityOverride", &RoomInstance::Player1VisualEntityOverride);
    type.Field("Player2VisualEntityOverride", &RoomInstance::Player2VisualEntityOverride);
    type.Field("Player3VisualEntityOverride", &RoomInstance::Player3VisualEntityOverride);
    type.Field("BGMOverride", &RoomInstance::BGMOverride);
    type.Field("CutsceneDirector", &RoomInstance::CutsceneDirector);
    type.Field("IntroTimeline", &RoomInstance::IntroTimeline);
    type.Field("OutroTimeline", &RoomInstance::OutroTimeline);
    type.Field("IntroCameraObject", &RoomInstance::IntroCameraObject);
    type.Field("OutroCameraObject", &RoomInstance::OutroCameraObject);
    type.Field("IntroTiming", &RoomInstance::IntroTiming);
    type.Field("StartIntroFromBlack", &RoomInstance::StartIntroFromBlack);
    type.Check(&RoomInstance::CheckConditions);
}

// Initialise dereferences both components without a test, so a room that lacks either is reported
// here as a content problem.
void RoomInstance::CheckConditions(Engine::Problems& problems) const {
    if (!Owner().GetComponent<RoomVictoryConditions>() || !Owner().GetComponent<RoomDefeatConditions>()) {
        problems.push_back("a room needs RoomVictoryConditions and RoomDefeatConditions");
    }
}

// The conditions are looked up on the room's own object, the spawners through its hierarchy.
// Spawners are appended to the list, so waking twice would enter each of them twice.
void RoomInstance::OnWake() {
    VictoryConditions = Owner().GetComponent<RoomVictoryConditions>();
    DefeatConditions = Owner().GetComponent<RoomDefeatConditions>();
    for (RoomEntitySpawner* spawner : Owner().GetComponentsInChildren<RoomEntitySpawner>())
        EntitySpawners.emplace_back(spawner);
}

void RoomInstance::Initialise(CombatSimulator& simulator) {
    // The victory conditions also receive the room itself and prepare their targets during this
    // call, so the targets must exist by now.
    VictoryConditions->Initialise(*this, simulator);
    DefeatConditions->Initialise(simulator);
}

// Collects one task per spawner and returns a single task that completes when all of them have. A
// room without spawners passes on an empty list.
Engine::Task<> RoomInstance::LoadSpawnersAsync(Engine::Ref<CombatSimulator> simulator, int roomLevel) {
    std::vector<Engine::Task<>> loads;
    for (const auto& spawner : EntitySpawners) loads.push_back(spawner->LoadAsync(simulator, roomLevel));
    return Engine::WhenAll(std::move(loads));
}

// Gives back the cells that spawners still hold reserved and sets their spawn counts to zero, so
// that each entry can use its full limit again.
void RoomInstance::ResetInstance() {
    for (const auto& spawner : EntitySpawners) spawner->ResetSpawner();
}

void RoomInstance::InitialiseSpawners() {
    for (const auto& spawner : EntitySpawners) spawner->Initialise();
}

// Slots count from 0: slot 0 gives Player1VisualEntityOverride, slot 2 gives
// Player3VisualEntityOverride, and slot 3 or above gives null, as does a slot with no override.
// The caller gets a plain pointer and does not own the visual.
IEntityVisual* RoomInstance::PlayerVisualEntityOverride(size_t slot) const {
    const std::array overrides{Player1VisualEntityOverride, Player2VisualEntityOverride, Player3VisualEntityOverride};
    return slot < overrides.size() ? overrides[slot].Get() : nullptr;
}

}  // namespace Korvex::Combat
