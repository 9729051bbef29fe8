// CombatSimulator: setting up a room, and its turn order. There is no initiative: the heroes act in team order, and
// then the enemies in the order in which the room lists them.
#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/rooms/room_instance.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;

namespace {

/// Where a hero waits out a room that has no start cell for them.
const Engine::Vec3 OffTheField{-100, 0, -100};

}  // namespace

// Moves on to the next room, for LoadAsync at the start and LeaveRoomAsync later. Past the last
// room it returns with CurrentRoomIndex equal to the number of rooms, which is what ends the loop
// in RunRoomAsync.
Task<> CombatSimulator::SetNextRoomAsync() {
    if (++CurrentRoomIndex >= std::ssize(Rooms)) co_return;
    const Ref<Engine::SceneObject> root = RoomRoots[CurrentRoomIndex];
    CurrentRoomInstance = Rooms[CurrentRoomIndex].RoomInstance;
    CurrentRoomLayout = Rooms[CurrentRoomIndex].RoomLayout;
    CombatVisualiser->SetCurrentRoomInstance(*CurrentRoomInstance);

    for (const auto& camera : {CurrentRoomInstance->IntroCameraObject, CurrentRoomInstance->OutroCameraObject}) {
        if (camera) camera->SetActive(false);
    }
    Enemies.clear();
    NonCombatants.clear();
    CurrentRoomInstance->ResetInstance();
    if (!FTUECombatController) root->SetActive(true);
    co_await PopulateGridAsync(root);
    if (IsAbandoned()) co_return;

    // Both lists are emptied before anyone is placed, and heroes are placed before the room's
    // entities, because each call appends to TurnOrder and so settles who acts first.
    TurnOrder.clear();
    OpenTurnList.clear();
    PlaceHeroes();
    PlaceRoomEntities();

    co_await CombatVisualiser->PanCamera(root, UnloadCancellationSource.Token());
    // The old root stays on until the camera has finished its pan, so both rooms can be seen on
    // the way. In the first room there is no old root to switch off.
    if (CurrentRoomRoot && CurrentRoomRoot != root) CurrentRoomRoot->SetActive(false);
    CurrentRoomRoot = root;
    if (IsAbandoned()) co_return;

    if (!TurnOrder.empty()) co_await PrepareFirstTurnAsync();
    RoundCount = 1;
    EntityTurnCount = 1;
    if (!IsAbandoned()) CombatVisualiser->HighlightRoomConditions();
}

// The grid must hold the new room's cells before anything occupies them. Layout entities take
// their cells here, ahead of the heroes and enemies.
Task<> CombatSimulator::PopulateGridAsync(Ref<Engine::SceneObject> root) {
    const RoomLayout& layout = *CurrentRoomLayout;
    GridSystem->Populate(layout.Cells, layout.GridWidth, layout.GridHeight, *root);
    GridSystem->TileConstraints.clear();
    CurrentRoomInstance->InitialiseSpawners();
    for (const Ref<KorvexEntityBase>& entity : layout.Entities) {
        if (entity) entity->OccupyGridInitial();
    }
    co_return;
}

// A hero's slot picks the start cell, and a fallen hero's cell is not passed on: with slot 1 out
// of the simulation, slot 2 still uses cell 2. With 4 heroes and 3 cells, slot 3 is sent off the
// field and gets no turns in this room.
void CombatSimulator::PlaceHeroes() {
    const std::vector<Ref<Engine::SceneObject>>& starts = CurrentRoomLayout->PlayerStartCells;
    for (size_t slot = 0; slot < Players.size(); ++slot) {
        Combatant& hero = *Players[slot];
        if (!hero.InSimulation()) continue;
        if (slot >= starts.size()) {
            hero.SetPositionAndRotation(OffTheField, {}, true);
            continue;
        }
        hero.SetPositionAndRotation(*starts[slot], false);
        if (hero.StartOutOfCombat) continue;
        hero.EnterSimilation();
        hero.ClearModifiers();
        hero.OccupyGridInitial();
        TurnOrder.emplace_back(hero);
    }
}

// A child counts as an enemy only if its parent does and its ChildMode is independent. Parents are
// enlisted before their children, so they also act before them.
void CombatSimulator::PlaceRoomEntities() {
    for (const Ref<KorvexEntityBase>& entity : CurrentRoomInstance->Entities) {
        if (!entity || !entity->InSimulation()) continue;
        const bool isEnemy = entity->HasCategory(GridEntityCategory::Enemy);
        Enlist(*entity, isEnemy);
        for (const Ref<KorvexEntityBase>& child : entity->Children)
            Enlist(*child, isEnemy && IsIndependent(child->ChildMode));
        if (entity->StartOutOfCombat) continue;
        entity->EnterSimilation();
        entity->OccupyGridInitial();
    }
}

// An enemy that starts out of combat is listed in Enemies but gets no place in TurnOrder. A prop
// is listed whatever asEnemy says.
void CombatSimulator::Enlist(KorvexEntityBase& entity, bool asEnemy) {
    if (auto* combatant = dynamic_cast<Combatant*>(&entity); combatant && asEnemy) {
        Enemies.emplace_back(combatant);
        if (!entity.StartOutOfCombat) TurnOrder.emplace_back(entity);
    } else if (auto* prop = dynamic_cast<NonCombatant*>(&entity)) {
        NonCombatants.emplace_back(prop);
    }
}

Task<> CombatSimulator::PrepareFirstTurnAsync() {
    co_await CombatVisualiser->SetupNewRoomAsync(CurrentRoomInstance);
    if (IsAbandoned()) co_return;
    BehaviourOf(*TurnOrder.front()).RefreshBehaviour();
    co_await BehaviourOf(*TurnOrder.front()).CacheBoardStateAsync();
    // OpenTurnList holds those who have yet to act this round. CloseTurn takes them off one by one
    // and refills it from TurnOrder when it is empty.
    OpenTurnList = TurnOrder;
}

// From A, B, C this returns A and leaves B, C, A, so during a turn the front is the next to act
// and the back is the one acting. With fewer than two left it returns null, and RunTurnsAsync
// decides the room.
KorvexEntityBase* CombatSimulator::GetNextEntity() {
    if (TurnOrder.size() < 2) return nullptr;
    std::rotate(TurnOrder.begin(), TurnOrder.begin() + 1, TurnOrder.end());
    return TurnOrder.back().Get();
}

// The acting summoner stands at the back of TurnOrder, so its summon goes to the front and acts
// next. Any other summoner in the list is followed directly by its summon. Failing both, the index
// is capped to stay ahead of the last entry: in B, C, A an index of 9 becomes 2, giving B, C, new,
// A. Otherwise the newcomer goes last.
void CombatSimulator::AddRuntimeEntity(KorvexEntityBase& entity, const KorvexEntityBase* summoner,
                                       int forceInsertAtIndex, bool addToOpenTurnList) {
    auto place = summoner ? std::find(TurnOrder.begin(), TurnOrder.end(), summoner) : TurnOrder.end();
    if (summoner && CurrentCombatEntity == summoner) {
        place = TurnOrder.begin();
    } else if (place != TurnOrder.end()) {
        ++place;
    } else if (forceInsertAtIndex >= 0 && !TurnOrder.empty()) {
        place = TurnOrder.begin() + std::min<ptrdiff_t>(forceInsertAtIndex, std::ssize(TurnOrder) - 1);
    }
    TurnOrder.emplace(place, entity);

    entity.OccupyGridInitial();
    entity.EnterSimilation();
    // The round cannot close until this list is empty, so an entity added here still gets a turn
    // in the current round.
    if (addToOpenTurnList) OpenTurnList.emplace_back(entity);
    CombatVisualiser->AddRuntimeEntity(entity);
}

// Leaves both turn lists at once, so the dead get no further turn and do not hold up the round.
// The visual is only queued, and a second report of the same death does not queue it twice.
void CombatSimulator::HandleEntityDeath(KorvexEntityBase& entity) {
    if (std::count(OutOfSimulationEntities.begin(), OutOfSimulationEntities.end(), &entity) == 0) {
        OutOfSimulationEntities.emplace_back(entity);
    }
    std::erase(TurnOrder, &entity);
    std::erase(OpenTurnList, &entity);
}

void CombatSimulator::RemoveOutOfSimulationVisiuals() {
    // The queue is emptied before it is walked, so an entity queued during these calls waits for
    // the next pass and does not disturb the loop.
    for (const Ref<KorvexEntityBase>& entity : std::exchange(OutOfSimulationEntities, {})) {
        if (entity) entity->RemoveFromVisualisation();
    }
}

// Whatever lacks the Player category, props included, is treated as being on the enemies' side.
// The result refers to the live list, which SetNextRoomAsync clears and refills for Enemies.
const CombatantList& CombatSimulator::GetAllies(const KorvexEntityBase& combatant) const {
    return combatant.HasCategory(GridEntityCategory::Player) ? Players : Enemies;
}

const CombatantList& CombatSimulator::GetOpponents(const KorvexEntityBase& combatant) const {
    return combatant.HasCategory(GridEntityCategory::Player) ? Enemies : Players;
}

}  // namespace Korvex::Combat
