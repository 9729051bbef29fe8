// CombatSimulator: loading a battle. The order in which loads begin fixes the UIDs, and the order of effects.
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_input.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/battle/i_tutorial_battle.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/generators/korvex_ce_generator.h"
#include "combat/simulation/rooms/room_instance.h"
#include "core/core_manager.h"
#include "engine/scene/world.h"
#include "heroes/character_collection.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Combat {

using Characters::CharacterFactory;
using Engine::Ref;
using Engine::Task;
using Engine::WhenAll;
using Studio::Core::CoreManager;

namespace {

// Turns an asset that comes back null into an exception naming its address, so that callers can
// use the result without a test of their own. The reference is held by pointer across the wait, so
// it must outlive the load, as the simulator's own fields do.
template <class T>
Task<std::shared_ptr<T>> LoadRequiredAsync(Engine::AssetReferenceT<T>* reference) {
    std::shared_ptr<T> asset = co_await reference->LoadAssetAsync();
    if (!asset) throw std::runtime_error("The battle cannot load " + reference->Address());
    co_return asset;
}

}  // namespace

void CombatSimulator::Describe(Engine::Type<CombatSimulator>& type) {
    type.Field("CombatVisualiserRoot", &CombatSimulator::CombatVisualiserRoot, Engine::Required);
    type.Field("RoomRoots", &CombatSimulator::RoomRoots, Engine::Required);
    type.Field("Players", &CombatSimulator::Players, Engine::Required);
    type.Field("Encounter", &CombatSimulator::Encounter);
    type.Field("EncounterThemeAssetRef", &CombatSimulator::EncounterThemeAssetRef);
    type.Field("FTUECombatController", &CombatSimulator::FTUECombatController);
    type.Action("StartReplayFromPause", &CombatSimulator::StartReplayFromPause);
    type.Check(&CombatSimulator::CheckVisualiser);
}

CombatSimulator::CombatSimulator()
    : GridSystemAssetRef(KorvexArenaGrid::StandardAddress),
      CombatEffectSystemAssetRef(Combat::KorvexCESystem::StandardAddress),
      SimulationCommandSystemRef(Combat::SimulationCommandSystem::StandardAddress) {}

// A root that is not set is passed over here, since Describe already marks that field as required.
// What is tested is that a root which is set carries an ICombatVisualiser, because
// LoadSystemsAsync fetches one from it and later steps use it untested.
void CombatSimulator::CheckVisualiser(Engine::Problems& problems) const {
    if (CombatVisualiserRoot && !CombatVisualiserRoot->GetComponent<ICombatVisualiser>()) {
        problems.push_back("the CombatVisualiserRoot has no presenter");
    }
}

// Each stage feeds the next. The UID count is reset before any entity loads, the systems come
// before whatever calls them, and the encounter must have filled Rooms before the layouts and
// entities are walked. Visuals come after the team, because a hero may have replaced the
// placeholder in their slot.
Task<> CombatSimulator::LoadAsync() {
    KorvexEntityBase::ResetCurrentEntityIDCount();
    TurnOrder.clear();
    co_await LoadSystemsAsync();
    co_await LoadEncounterAsync();
    // The braced list is evaluated from left to right, so layouts are asked for first, then room
    // entities, then heroes, although their waits overlap. Changing the order here changes which
    // entity gets which UID.
    co_await WhenAll({LoadInstanceLayoutAsync(), LoadInstanceEntitiesAsync(), LoadPlayerTeamAsync()});
    co_await LoadVisualsAsync();
    FindCombatInput();

    // SetNextRoomAsync moves CurrentRoomIndex on before using it, so this call sets up the first
    // room, and the lighting switch below must come after it to be given the right index.
    co_await SetNextRoomAsync();
    co_await CombatVisualiser->GenerateLightingAsync();
    co_await CombatVisualiser->LoadAsync();
    CombatVisualiser->SwitchRoomHeroLighting(CurrentRoomIndex);
}

Task<> CombatSimulator::LoadSystemsAsync() {
    SimulationCommandSystem = co_await LoadRequiredAsync(&SimulationCommandSystemRef);
    SimulationCommandSystem->SetCombatSimulator(*this);
    GridSystem = co_await LoadRequiredAsync(&GridSystemAssetRef);
    KorvexCESystem = co_await LoadRequiredAsync(&CombatEffectSystemAssetRef);
    CombatVisualiser = CombatVisualiserRoot->GetComponent<ICombatVisualiser>();
}

void CombatSimulator::FindCombatInput() {
    Input_ = ICombatInput::Find();
    CombatInput = Input_ ? Input_->InputSystem() : nullptr;
}

// An encounter that is already set wins over the campaign's pending one. Each set of rooms then
// gives at most one room to the battle: an empty set, or a pick whose reference is not valid, adds
// none, so there may be fewer rooms than sets.
Task<> CombatSimulator::LoadEncounterAsync() {
    if (const auto* campaign = CoreManager::Get<IBattleCampaign>(); !Encounter && campaign && campaign->Encounters()) {
        Encounter = campaign->Encounters()->GetEncounter(campaign->PendingEncounterID());
    }
    if (!Encounter) throw std::runtime_error("There is no encounter to fight");

    // All the rooms are asked for before the first is awaited, and they are awaited in list order,
    // so a room's index follows the encounter's order whichever load finishes first.
    std::vector<std::pair<Task<Ref<RoomInstance>>, int>> loads;
    for (const RoomInstanceSet& set : Encounter->RoomInstanceSets) {
        if (set.RoomsAssetReferences.empty()) continue;
        const RoomInstanceLevelRef& pick =
            set.RoomsAssetReferences[Engine::Rng().Range(0, static_cast<int>(set.RoomsAssetReferences.size()))];
        if (pick.AssetReferenceRoom.IsValid())
            loads.emplace_back(pick.AssetReferenceRoom.InstantiateAsync(Owner()), pick.Level);
    }
    // Rooms still placed from an earlier load would push these past the last root.
    if (loads.empty() || Rooms.size() + loads.size() > RoomRoots.size()) {
        // With 3 roots, 2 rooms still placed and 2 more loading, 2 + 2 is over 3 and the load
        // stops here, before PlaceRoom could index past the end of RoomRoots.
        throw std::runtime_error(
            fmt::format("The encounter {} has {} rooms, {} more are placed already, and the scene "
                        "takes from 1 to {}",
                        Encounter->ID, loads.size(), Rooms.size(), RoomRoots.size()));
    }
    // The size is read before PlaceRoom adds its entry. Starting from an empty list with 3 loads,
    // it goes 0, 1, 2, and only the third room gives 2 + 1 == 3 and is marked as the end room.
    for (const auto& [load, level] : loads) PlaceRoom(*co_await load, level, Rooms.size() + 1 == loads.size());
}

void CombatSimulator::PlaceRoom(RoomInstance& instance, int level, bool isLast) {
    const int index = static_cast<int>(Rooms.size());
    // Both wake beside the simulator, since their root may still be switched off.
    RoomLayout& layout = instance.RoomLayoutTemplate.Instantiate(&Owner());
    instance.Owner().SetParent(&*RoomRoots[index]);
    layout.Owner().SetParent(&*RoomRoots[index]);
    // One index serves as the position in Rooms, the number of the root, and the number kept by
    // both instance and layout. SetNextRoomAsync relies on this when it looks up RoomRoots and
    // Rooms with the same CurrentRoomIndex.
    instance.RuntimeRoomIndex = layout.RoomIndex = index;
    instance.RuntimeEndRoom = isLast;
    Rooms.push_back({instance, layout, level});
}

Task<> CombatSimulator::LoadInstanceLayoutAsync() {
    std::vector<Task<>> loads;
    for (const RoomData& room : Rooms) {
        for (const Ref<KorvexEntityBase>& entity : room.RoomLayout->Entities) {
            if (entity) loads.push_back(LoadLayoutEntityAsync(entity));
        }
    }
    return WhenAll(std::move(loads));
}

// The children are registered once their parent has loaded. They keep their names, as a null
// suffix leaves the name alone, while the parent's gains an underscore and its UID.
Task<> CombatSimulator::LoadLayoutEntityAsync(Ref<KorvexEntityBase> entity) {
    co_await entity->LoadAsync();
    RegisterEntity(*entity, "_");
    for (const Ref<KorvexEntityBase>& child : entity->Children) RegisterEntity(*child, nullptr);
}

Task<> CombatSimulator::LoadInstanceEntitiesAsync() {
    std::vector<Task<>> loads;
    for (const RoomData& room : Rooms) {
        // Empty entries need no test here, because InitialiseEntity returns at once for them.
        for (const Ref<KorvexEntityBase>& entity : room.RoomInstance->Entities) {
            loads.push_back(InitialiseEntity(entity, room.RoomLevel));
        }
        loads.push_back(room.RoomInstance->LoadSpawnersAsync(this, room.RoomLevel));
    }
    co_await WhenAll(std::move(loads));
    // Waits for the entities and spawners of all the rooms, so that no room is initialised while
    // another is still loading.
    for (const RoomData& room : Rooms) room.RoomInstance->Initialise(*this);
}

// Loads, sets up and registers one entity, then does the same for its children. An entity already
// found under its UID is left alone, so reaching it a second time does no harm; without that test
// RegisterEntity would throw for the duplicate.
Task<> CombatSimulator::InitialiseEntity(Ref<KorvexEntityBase> entity, int level) {
    const Ref<CharacterFactory> factory = CoreManager::Get<CharacterFactory>();
    if (!factory || !entity || entity == GetEntity(entity->UID)) co_return;

    // Its summons load along with its effects, and ask it for the simulator.
    entity->CombatSimulator = this;
    // A child has been loaded by its parent.
    if (!entity->IsLoaded()) co_await entity->LoadAsync();

    if (const Ref<Combatant> combatant = entity.As<Combatant>()) {
        co_await factory->InitialiseCombatantFromScriptableDataAsync(combatant, level);
        RegisterEntity(*entity, "_sim_");
    } else if (const Ref<NonCombatant> prop = entity.As<NonCombatant>()) {
        co_await factory->InitialiseNonCombatantAsync(prop, level);
        RegisterEntity(*entity, "_nonCom_sim_");
    } else {
        // An entity of neither kind gets no set-up from the factory and keeps its name, but is
        // still registered, so it can be found by UID.
        RegisterEntity(*entity, nullptr);
    }
    co_await InitialiseChildrenAsync(entity, level);
}

// Children are taken one at a time, each with its own descendants before the next sibling, which
// keeps the order fixed. The index and the freshly read size stay valid should the list grow
// during a wait, where an iterator might not.
Task<> CombatSimulator::InitialiseChildrenAsync(Ref<KorvexEntityBase> parent, int level) {
    for (size_t index = 0; index < parent->Children.size(); ++index)
        co_await InitialiseEntity(parent->Children[index], level);
}

// Layout entities, room entities and heroes all share the one Entities map, so a UID must be
// unique across the whole battle. With a suffix of "_sim_" and UID 7, the scene object's name ends
// in "_sim_7".
void CombatSimulator::RegisterEntity(KorvexEntityBase& entity, const char* nameSuffix) {
    if (nameSuffix) entity.Owner().SetName(fmt::format("{}{}{}", entity.Name(), nameSuffix, entity.UID));
    entity.CombatSimulator = this;
    entity.CacheInitialTransform();
    if (!Entities.TryAdd(entity.UID, entity)) throw std::logic_error(entity.Name() + " has another entity's UID");
}

// GatherTeam fills CharacterInstanceData as well as returning the synergies, so it has to run
// before the sizes are compared. With 4 placeholders and 3 heroes, Players shrinks to 3 and slot
// numbers match in both lists. Without a factory, Players is left as it was.
Task<> CombatSimulator::LoadPlayerTeamAsync() {
    if (!CoreManager::Get<CharacterFactory>()) co_return;
    // A preset team gets no synergies.
    const Synergies synergies = CharacterInstanceData.empty() ? GatherTeam() : Synergies();
    if (CharacterInstanceData.size() > Players.size())
        throw std::runtime_error("The scene has too few places for the team");
    // The spare placeholders stay in the scene and take no part.
    Players.resize(CharacterInstanceData.size());

    std::vector<Task<>> loads;
    for (size_t slot = 0; slot < Players.size(); ++slot) {
        const Hero hero = CharacterInstanceData[slot];
        if (const AssetReferenceCombatant& special = hero->ClassData->AssetReferenceCombatantOverride;
            special.IsValid()) {
            // Awaited inside the loop, because LoadHeroAsync below is handed whatever Players
            // holds in this slot at that moment.
            co_await ReplacePlaceholderAsync(slot, special);
        }
        loads.push_back(LoadHeroAsync(Players[slot], hero, synergies));
    }
    co_await WhenAll(std::move(loads));
    // Walks a copy of the list, so a change to Players during a wait cannot upset the loop.
    for (const Ref<Combatant>& player : CombatantList(Players)) {
        co_await InitialiseChildrenAsync(player, player->CharacterInstanceData->Level);
    }
}

// Takes heroes up to the encounter's limit or the team's length, whichever is less. An ID with no
// instance data is skipped and the later heroes move up: if the second of three is not found, the
// third takes slot 1.
CombatSimulator::Synergies CombatSimulator::GatherTeam() {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const auto* campaign = CoreManager::Get<IBattleCampaign>();
    if (!roster || !campaign) return {};
    const std::vector<int>& team = campaign->Team();
    for (int slot = 0; slot < Encounter->CharacterCount && slot < std::ssize(team); ++slot) {
        if (Hero hero = roster->GetCharacterInstanceData(team[slot])) CharacterInstanceData.push_back(std::move(hero));
    }
    return roster->GetSynergiesForTeam(team);
}

// The placeholder is switched off but not destroyed, since its position and rotation are still
// needed once the replacement has been created.
Task<> CombatSimulator::ReplacePlaceholderAsync(size_t slot, AssetReferenceCombatant replacement) {
    const Ref<Engine::SceneObject> placeholder = Players[slot]->Owner();
    placeholder->SetActive(false);
    const Ref<Combatant> combatant = co_await replacement.InstantiateAsync(Owner());
    combatant->SetPositionAndRotation(*placeholder, false);
    Players[slot] = combatant;
}

Task<> CombatSimulator::LoadHeroAsync(Ref<Combatant> combatant, Hero hero, Synergies synergies) {
    combatant->CombatSimulator = this;
    co_await combatant->LoadAsync();
    // Appended after the combatant's own load and before the factory sets the hero up, so the
    // encounter's generators join those already listed instead of replacing them.
    std::ranges::copy(Encounter->GeneratorAssetRefs,
                      std::back_inserter(combatant->EncounterGenerator->GeneratorAssetRefs));
    co_await Ref(CoreManager::Get<CharacterFactory>())->InitialisePlayerCombatant(combatant, hero, synergies);
    RegisterEntity(*combatant, "_player_sim_");
}

// A theme already set on the simulator wins over the campaign's. Rooms has a first entry here,
// since LoadEncounterAsync throws when nothing can be loaded.
Task<> CombatSimulator::LoadVisualsAsync() {
    if (const auto* campaign = CoreManager::Get<IBattleCampaign>(); campaign && !EncounterThemeAssetRef.IsValid()) {
        EncounterThemeAssetRef = AssetReferenceEncounterTheme(campaign->PendingTheme().Address());
    }
    co_await CombatVisualiser->LoadEncounterVisualsAsync(EncounterThemeAssetRef);

    RoomInstance& firstRoom = *Rooms.front().RoomInstance;
    CombatVisualiser->PlayEncounterAudio(firstRoom);
    // Only the first room can override the heroes' visuals, and it must do so before
    // LoadPlayerVisualsAsync is given the list.
    for (size_t slot = 0; slot < Players.size(); ++slot) {
        if (IEntityVisual* visual = firstRoom.PlayerVisualEntityOverride(slot)) Players[slot]->VisualEntity = visual;
    }

    std::vector<Task<>> loads{CombatVisualiser->LoadPlayerVisualsAsync(Players)};
    for (const RoomData& room : Rooms) {
        loads.push_back(CombatVisualiser->LoadRoomLayoutVisualsAsync(room.RoomLayout));
        loads.push_back(CombatVisualiser->LoadRoomInstanceVisualsAsync(room.RoomInstance));
    }
    co_await WhenAll(std::move(loads));
    // Done after all the visuals have loaded, so that those who start out of combat are hidden
    // before the first room is set up.
    for (const auto& [uid, entity] : Entities) {
        if (entity->StartOutOfCombat && entity->VisualEntity) entity->VisualEntity->FadeOut(true, 0);
    }
}

}  // namespace Korvex::Combat
