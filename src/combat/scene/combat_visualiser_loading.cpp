// CombatVisualiser: giving every entity of the battle its visual, dressing the rooms, and lighting them.
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/controls/alignment_icon_controller.h"
#include "combat/hud/flying_text_group.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/mesh_combining.h"
#include "combat/scene/probe_texture.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/rooms/room_layout.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/grid_blood.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "engine/application/globals.h"
#include "engine/application/preferences.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;

namespace {

/// One entry drawn uniformly, or null from an empty list.
template <class T>
const T* Draw(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    // The upper bound is exclusive: a list of 4 draws 0 to 3. The result points into the list
    // itself and holds only as long as the list is not changed.
    return &list[Engine::Rng().Range(0, static_cast<int>(list.size()))];
}

// Null can mean an empty list or an empty entry that was drawn; callers treat both as no template.
std::shared_ptr<Engine::Template> DrawTemplate(const TemplateList& list) {
    const auto* entry = Draw(list);
    return entry ? *entry : nullptr;
}

// The match is exact and the order of the sides counts: 2 by 1 and 1 by 2 draw from different
// lists. Any other size gives null, and the entity gets no visual from the theme.
const TemplateList* BlockersBySize(const EncounterTheme& theme, Engine::Vec2i size) {
    if (size == Engine::Vec2i(1, 1)) return &theme.OneByOneBlockers;
    if (size == Engine::Vec2i(2, 1)) return &theme.TwoByOneBlockers;
    if (size == Engine::Vec2i(1, 2)) return &theme.OneByTwoBlockers;
    if (size == Engine::Vec2i(2, 2)) return &theme.TwoByTwoBlockers;
    return nullptr;
}

}  // namespace

// Has to finish before entities are loaded, as both the lookup by theme address and the drawing of
// tiles and blockers rest on it. An invalid reference leaves the theme as it was.
Task<> CombatVisualiser::LoadEncounterVisualsAsync(AssetReferenceEncounterTheme encounterThemeAssetRef) {
    if (!encounterThemeAssetRef.IsValid()) co_return;
    EncounterThemeAssetRef = encounterThemeAssetRef;
    EncounterTheme = co_await EncounterThemeAssetRef.LoadAssetAsync();
}

// The last resort of GetEntityVisualAsync, which calls it only with a theme loaded. Tiles draw
// from the tile set, environment pieces without a parent draw a blocker of their size, and
// everything else gets null.
Ref<Engine::SceneObject> CombatVisualiser::CloneThemeVisual(KorvexEntityBase& entity) {
    std::shared_ptr<Engine::Template> pick;
    if (dynamic_cast<Tile*>(&entity)) {
        pick = DrawTemplate(EncounterTheme->TileSet);
    } else if (dynamic_cast<Environment*>(&entity) && !entity.Parent) {
        // Runs before the size is read for the choice of blocker just below.
        entity.CalculateChildrenOffsets();
        if (const TemplateList* blockers = BlockersBySize(*EncounterTheme, entity.EntityGridBounds))
            pick = DrawTemplate(*blockers);
    }
    if (!pick) return nullptr;
    // At the entity's own place, not at its centre offset.
    Engine::SceneObject& clone = Engine::Instantiate(*pick);
    clone.SetPosition(entity.Owner().Position());
    clone.SetRotation(entity.Owner().Rotation());
    if (auto* tile = clone.GetComponent<TileVisual>(); tile && tile->PillarObject && tile->PillarObject->Parent()) {
        // Tiles are turned by quarters in the world, so that the floor does not repeat.
        const float turn = 90.0f * static_cast<float>(Engine::Rng().Range(0, 4));
        // The draw gives 0 to 3, so the turn is 0, 90, 180 or 270 degrees. It is put on the
        // pillar's parent and not on the clone, whose own rotation stays that of the entity.
        tile->PillarObject->Parent()->SetRotation(Engine::FromEuler({0.0f, turn, 0.0f}));
    }
    return clone;
}

// Finds the visual in a fixed order: one already on the entity, the entity's own asset, the asset
// it names for this theme, then a draw from the theme. Null means that none of them gave an
// object; the callers decide whether that is an error.
Task<Ref<EntityVisualBase>> CombatVisualiser::GetEntityVisualAsync(Ref<KorvexEntityBase> entity) {
    // Loaded assets are placed at the centre offset where the entity has one, but take their
    // rotation from the entity itself.
    const Engine::SceneObject& spawn = entity->EntityCenterOffset ? *entity->EntityCenterOffset : entity->Owner();
    const Engine::Vec3 spawnPosition = spawn.Position();
    const Engine::Quat rotation = entity->Owner().Rotation();
    const Engine::TemplateReference* themed =
        EncounterThemeAssetRef.IsValid() ? entity->ThemeToVisualAssetReference.Find(EncounterThemeAssetRef.Address())
                                         : nullptr;
    Ref<Engine::SceneObject> object;
    if (entity->VisualEntity) {
        // Placed in the scene, as a room's hero override is: it is used as it stands.
        object = entity->VisualEntity.As<EntityVisualBase>()->Owner();
    } else if (entity->VisualAssetReference.IsValid() || themed) {
        const Engine::TemplateReference& reference =
            entity->VisualAssetReference.IsValid() ? entity->VisualAssetReference : *themed;
        object = co_await reference.InstantiateObjectAsync();
        if (object) object->SetPosition(spawnPosition);
        if (object) object->SetRotation(rotation);
        // Only combatants loaded from an asset are scaled, by multiplying the scale that the asset
        // came with. A visual already placed in the scene keeps its size.
        if (object && dynamic_cast<const Combatant*>(entity.Get()))
            object->SetLocalScale(object->LocalScale() * FigureScale);
    } else if (EncounterTheme) {
        object = CloneThemeVisual(*entity);
    }
    if (!object) co_return nullptr;
    // Recorded before the component is checked, so an object that makes the next lines throw is
    // still on the list.
    InstantiatedEntities.emplace_back(object);
    object->SetActive(true);
    EntityVisualBase* visual = object->GetComponent<EntityVisualBase>();
    if (!visual) throw std::runtime_error("Loaded entity visual has no EntityVisualBase component: " + object->Name());
    // Runs before the link to this visualiser and before the simulation entity is set, so a
    // visual's Initialise cannot count on either.
    visual->Initialise();
    visual->CombatVisualiser = Ref<ICombatVisualiser>(this);
    co_return visual;
}

// Ties entity and visual to each other, gathers the visual's command handlers and enters it under
// the entity's UID. Until this has run, the health bar and alignment methods cannot reach the
// visual through the entity.
Task<> CombatVisualiser::LinkVisualAsync(Ref<KorvexEntityBase> entity, Ref<EntityVisualBase> visual,
                                         bool emptyHandlers) {
    visual->SimulationEntity = entity;
    entity->VisualEntity = visual;
    // Heroes and summons pass true, which drops handlers left from an earlier visual. Room
    // entities pass false and keep the handlers they already have, which are then initialised with
    // this visual too.
    if (emptyHandlers) entity->CommandVisualisers.clear();
    for (SimulationCommandVisualiserBase* handler : visual->Owner().GetComponents<SimulationCommandVisualiserBase>())
        entity->CommandVisualisers.emplace_back(handler);
    // A copy, because the loop waits on each handler: a change to the entity's own list in the
    // meantime would break the iteration. The handlers start one after another, in list order.
    const std::vector<Ref<SimulationCommandVisualiserBase>> handlers = entity->CommandVisualisers;
    for (const Ref<SimulationCommandVisualiserBase>& handler : handlers) {
        if (handler)
            co_await handler->Initialise(entity->UID, CombatSimulator, Ref<ICombatVisualiser>(this), visual, false);
    }
    // A UID may belong to one visual only. A second one throws rather than silently replacing the
    // first, though entity and visual are already tied together by then.
    if (!InstantiatedEntitiesByUID_.TryAdd(entity->UID, visual))
        throw std::runtime_error(fmt::format("{} has the UID {} of another visual", entity->Name(), entity->UID));
    co_return;
}

Task<> CombatVisualiser::LoadLayoutVisual(Ref<KorvexEntityBase> entity, Ref<RoomLayout> layout) {
    const Ref<EntityVisualBase> visual = co_await GetEntityVisualAsync(entity);
    // A layout entity without a visual is passed over quietly, while LoadInstanceVisual logs the
    // same case as an error.
    if (!visual) co_return;
    visual->Owner().SetParent(&*layout->VisRoot, Engine::Keep::WorldPose);
    co_await LinkVisualAsync(entity, visual, false);
}

// Loads one entity of a room and hangs it under the room's root for characters or for everything
// else. LoadRoomInstanceVisualsAsync gives those two roots to the lighting zone as separate search
// lists, so the choice of root also decides how the visual is lit.
Task<> CombatVisualiser::LoadInstanceVisual(Ref<KorvexEntityBase> entity, Ref<RoomInstance> instance,
                                            Ref<EntityVisualBase> parentVisual) {
    if (!entity) {
        Engine::Log::Error("null entity passed to LoadInstanceVisual");
        co_return;
    }
    const Ref<EntityVisualBase> visual = co_await GetEntityVisualAsync(entity);
    if (!visual) {
        Engine::Log::Error("null visual for: " + entity->Name());
        co_return;
    }
    visual->SetParentVisual(parentVisual.Get());
    const bool combatant = static_cast<bool>(visual.As<CombatantVisual>());
    const Ref<Engine::SceneObject> root = combatant ? instance->CharacterVisRoot : instance->OtherVisRoot;
    visual->Owner().SetParent(root.Get(), Engine::Keep::WorldPose);
    if (combatant) {
        const RoomVictoryConditions* victory = instance->VictoryConditions.Get();
        if (auto* target = static_cast<CombatantVisual*>(visual.Get())->AssinateTargetImageRoot.Get();
            target && victory && victory->EnableSpecificTargetDeaths) {
            // The bar that carries the crown shows it wherever the bar stands.
            CanvasHealthBarController* bar = visual->HealthbarController.Get();
            // If the crown belongs to the bar, the bar is told who leads and shows it itself;
            // otherwise the crown's object is switched directly. Both happen only in rooms won by
            // the death of particular targets.
            if (bar && bar->LeaderMark.Get() == target)
                bar->SetLeader(victory->IsLeader(*entity));
            else
                target->SetActive(victory->IsLeader(*entity));
        }
    }
    if (visual->HealthbarController &&
        visual->HealthbarController->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Boss) {
        // There is one boss bar for the battle: where several visuals carry the boss type, the
        // last to load is the one kept, along with its room.
        BossHealthBarController = visual->HealthbarController;
        BossRoom_ = instance;
    }
    visual->Owner().SetName(fmt::format("{}_vis_{}", visual->Owner().Name(), entity->UID));
    visual->Owner().SetRotation(entity->Owner().Rotation());
    // Has to come before the two calls below, which find the visual through the entity.
    co_await LinkVisualAsync(entity, visual, false);
    SetEntityHealthBar(*entity, true);
    SetEntityAlignmentComp(*entity);
}

// Also serves fighters who join later. addToVisuals appends to PlayerVisuals_; the loading of the
// whole party passes false because it has set slots aside. The refresh is for those who arrive
// once the lighting exists.
Task<Ref<EntityVisualBase>> CombatVisualiser::LoadPlayerVisualAsync(Ref<KorvexEntityBase> entity, bool addToVisuals,
                                                                    bool forceRefreshProbeTexture) {
    const Ref<EntityVisualBase> visual = co_await GetEntityVisualAsync(entity);
    if (!visual) co_return nullptr;
    visual->Owner().SetParent(PlayerVisualsRoot.Get(), Engine::Keep::WorldPose);
    visual->Owner().SetName(fmt::format("{}_player__vis_{}", visual->Owner().Name(), entity->UID));
    co_await LinkVisualAsync(entity, visual, true);
    // A room's reinforcements come through here too; a foe among them keeps the foes' bar.
    SetEntityHealthBar(*entity, entity->HasCategory(GridEntityCategory::Enemy));
    SetEntityAlignmentComp(*entity);
    if (addToVisuals) PlayerVisuals_.push_back(visual);
    if (forceRefreshProbeTexture && !ProbeTextures.empty() && ProbeTextures.front()) {
        // Heroes' materials are cloned through the first zone, whichever room is being played. The
        // blood list is then rebuilt for the current room, or for room 0 without a simulator.
        ProbeTextures.front()->FindAndCloneHeroMaterials(visual->Owner());
        ActivateRoomBlood(CombatSimulator ? CombatSimulator->CurrentRoomIndex : 0);
    }
    co_return visual;
}

// Like the loading of a player, but the side comes from the flag and not from the entity's
// category, and the visual is not added to PlayerVisuals_.
Task<Ref<EntityVisualBase>> CombatVisualiser::LoadSummonVisualAsync(Ref<KorvexEntityBase> entity, bool isEnemySummon,
                                                                    bool forceProbeTextureUpdate) {
    const Ref<EntityVisualBase> visual = co_await GetEntityVisualAsync(entity);
    if (!visual) co_return nullptr;
    visual->Owner().SetParent(PlayerVisualsRoot.Get(), Engine::Keep::WorldPose);
    visual->Owner().SetName(
        fmt::format("{}{}{}", visual->Owner().Name(), isEnemySummon ? "_enemy__vis_" : "_player__vis_", entity->UID));
    co_await LinkVisualAsync(entity, visual, true);
    SetEntityHealthBar(*entity, isEnemySummon);
    SetEntityAlignmentComp(*entity);
    if (forceProbeTextureUpdate && !ProbeTextures.empty() && ProbeTextures.front()) {
        ProbeTextures.front()->FindAndCloneHeroMaterials(visual->Owner());
        ActivateRoomBlood(CombatSimulator ? CombatSimulator->CurrentRoomIndex : 0);
    }
    co_return visual;
}

Task<> CombatVisualiser::LoadPlayerVisualsAsync(std::vector<Ref<Combatant>> combatants) {
    // Empty slots are set aside at the front before any load starts: three heroes make three
    // nulls, and whatever was in the list moves behind them.
    PlayerVisuals_.insert(PlayerVisuals_.begin(), combatants.size(), nullptr);
    std::vector<Task<>> loads;
    for (size_t slot = 0; slot < combatants.size(); ++slot) {
        // The lambda captures nothing on purpose. It is gone once the call returns, while its
        // coroutine may still be waiting; parameters are copied into the coroutine and live on
        // with it.
        loads.push_back([](Ref<CombatVisualiser> self, Ref<KorvexEntityBase> hero, size_t index) -> Task<> {
            const Ref<EntityVisualBase> visual = co_await self->LoadPlayerVisualAsync(hero, false, false);
            // The slots keep party order, whichever load ends first.
            if (self && index < self->PlayerVisuals_.size()) self->PlayerVisuals_[index] = visual;
        }(*this, combatants[slot], slot));
    }
    co_await Engine::WhenAll(std::move(loads));
}

Task<> CombatVisualiser::LoadRoomLayoutVisualsAsync(Ref<RoomLayout> layout) {
    // A room beyond the last probe texture has no zone. Its visuals are loaded all the same and
    // only the steps for the lighting are skipped.
    ProbeTexture* zone = ProbeTextures.size() > static_cast<size_t>(layout->RoomIndex)
                             ? ProbeTextures[static_cast<size_t>(layout->RoomIndex)].Get()
                             : nullptr;
    if (zone) zone->DynamicMaterialSearchTransforms.emplace_back(layout->VisRoot);

    std::vector<KorvexGridCell*> pits;
    std::vector<Task<>> loads;
    for (const Ref<KorvexEntityBase>& entity : layout->Entities) {
        if (!entity) continue;
        // Pit cells get no visual. An entity that is itself a deadzone marks an opening for the
        // lighting as well, while one that merely stands on a deadzone cell only adds that cell to
        // the pits.
        if (entity->PlayableDeadzone) {
            if (zone) zone->PitOpeningObjects.emplace_back(entity->Owner());
            pits.push_back(entity->CurrentCell.Get());
        } else if (entity->CurrentCell && entity->CurrentCell->Deadzone()) {
            pits.push_back(entity->CurrentCell.Get());
        } else {
            loads.push_back(LoadLayoutVisual(entity, layout));
        }
    }
    // The walls below need every tile's visual in place, and so does the search for occluders
    // under the root.
    co_await Engine::WhenAll(std::move(loads));

    // A tile beside a pit shows its wall, on the side where the pit lies lower in the grid.
    for (const Ref<KorvexEntityBase>& entity : layout->Entities) {
        if (!entity || !entity->CurrentCell || !entity->VisualEntity) continue;
        for (const Ref<KorvexGridCell>& neighbour : entity->CurrentCell->NeighbouringCells()) {
            // Only neighbours with a lower index count. For the tile at 8, a pit at 7 brings out
            // the wall and a pit at 9 does not.
            if (!neighbour || neighbour->Index > entity->CurrentCell->Index) continue;
            if (std::ranges::count(pits, neighbour.Get()) == 0) continue;
            if (auto* tile = entity->VisualEntity.As<TileVisual>(); tile && tile->PillarObject)
                tile->PillarObject->SetActive(true);
        }
    }
    if (zone) {
        for (Engine::Component* occluder : layout->VisRoot->GetComponentsInChildren<Occluder>())
            zone->OccluderObjects.emplace_back(occluder->Owner());
    }
}

// Loads a room in stages that build on each other: surroundings, entities, their children, and
// then the meshes and lights found among them, handed to the room's lighting zone.
Task<> CombatVisualiser::LoadRoomInstanceVisualsAsync(Ref<RoomInstance> instance) {
    ProbeTexture* zone = ProbeTextures.size() > static_cast<size_t>(instance->RuntimeRoomIndex)
                             ? ProbeTextures[static_cast<size_t>(instance->RuntimeRoomIndex)].Get()
                             : nullptr;
    if (zone) {
        zone->StaticMaterialSearchTransforms.emplace_back(instance->SurroundVisRoot);
        zone->DynamicMaterialSearchTransforms.emplace_back(instance->OtherVisRoot);
        zone->EnemyMaterialSearchTransforms.emplace_back(instance->CharacterVisRoot);
    }
    // Before the search for combined meshes further down, which looks through what this call has
    // placed.
    LoadInstanceSurroundings(*instance);

    std::vector<Ref<KorvexEntityBase>> parents;
    for (const Ref<KorvexEntityBase>& entity : instance->Entities) {
        // The loads work from this list without nulls, so the children's pass below does not
        // depend on the room's own list staying the same during the wait.
        if (entity) parents.push_back(entity);
    }
    std::vector<Task<>> loads;
    for (const Ref<KorvexEntityBase>& entity : parents) loads.push_back(LoadInstanceVisual(entity, instance, nullptr));
    co_await Engine::WhenAll(std::move(loads));
    // Children load after every parent, so that their parent's visual exists.
    std::vector<Task<>> childLoads;
    for (const Ref<KorvexEntityBase>& entity : parents) {
        if (!entity) continue;
        // The parent's visual is null if its load found none; the child is then loaded without a
        // parent visual.
        for (const Ref<KorvexEntityBase>& child : entity->Children)
            childLoads.push_back(LoadInstanceVisual(child, instance, entity->VisualEntity.As<EntityVisualBase>()));
    }
    co_await Engine::WhenAll(std::move(childLoads));

    if (zone && instance->SurroundVisRoot) {
        for (CombineMeshCustom* mesh : instance->SurroundVisRoot->GetComponentsInChildren<CombineMeshCustom>()) {
            zone->CombinedMeshes.emplace_back(mesh);
            std::ranges::copy(mesh->PitObjects, std::back_inserter(zone->PitOpeningObjects));
            std::ranges::copy(mesh->DynamicLightObjects, std::back_inserter(zone->DynamicLightObjects));
            std::ranges::copy(mesh->StaticLightObjects, std::back_inserter(zone->StaticLightObjects));
        }
    }
    if (zone && instance->OtherVisRoot) {
        // Searched only after parents and children have loaded, so that lights carried by either
        // are found.
        for (ProbeLight* light : instance->OtherVisRoot->GetComponentsInChildren<ProbeLight>())
            zone->DynamicLights.emplace_back(light);
    }
    // Takes the first child until none is left, because each move shortens the list; counting an
    // index upwards would skip every second child.
    const auto moveChildren = [](const Ref<Engine::SceneObject>& from, const Ref<Engine::SceneObject>& to) {
        if (!from || !to) return;
        while (from->ChildCount() > 0) from->Child(0).SetParent(to.Get(), Engine::Keep::WorldPose);
    };
    moveChildren(instance->FullCanvasObjectsRoot, FullRect);
    moveChildren(instance->SafeCanvasObjectsRoot, SafeRect);
    // The children now hang under the shared rectangles, so switching off the room's canvas does
    // not hide them.
    if (instance->CanvasObject) instance->CanvasObject->SetActive(false);
}

void CombatVisualiser::LoadInstanceSurroundings(RoomInstance& instance) {
    // A room that already has something under its surroundings root keeps it, which also makes a
    // second call harmless.
    if (!EncounterTheme || !instance.SurroundVisRoot || instance.SurroundVisRoot->ChildCount() > 0) return;
    const std::string& themeName = EncounterTheme->Name();
    const std::vector<EncounterThemeRoom>* rooms = &EncounterTheme->MidRooms;
    // The last room is tested before the first, so a battle of a single room, with index 0 and
    // marked as the end, draws from the end rooms.
    if (instance.RuntimeEndRoom) {
        rooms = &EncounterTheme->EndRooms;
    } else if (instance.RuntimeRoomIndex == 0) {
        rooms = &EncounterTheme->StartRooms;
    }
    // A theme without start or end rooms falls back on its middle rooms. Only if those are empty
    // too does the draw give null and the error follow.
    if (rooms->empty()) rooms = &EncounterTheme->MidRooms;
    const EncounterThemeRoom* room = Draw(*rooms);
    if (!room) {
        Engine::Log::Error(fmt::format("No room surround template was found in the theme {} for the room {}", themeName,
                                       instance.RuntimeRoomIndex));
        Engine::Log::Error("Error: Theme " + themeName + " has no/invalid rooms.");
        return;
    }
    const std::pair<const TemplateList*, const char*> sides[] = {{&room->LeftSurrounds, "Left"},
                                                                 {&room->RightSurrounds, "Right"},
                                                                 {&room->RearSurrounds, "Rear"},
                                                                 {&room->FrontSurrounds, "Front"}};
    for (const auto& [list, side] : sides) {
        // Each side is drawn on its own. A side without a template is logged and the others are
        // still placed.
        if (const std::shared_ptr<Engine::Template> pick = DrawTemplate(*list)) {
            InstantiatedEntities.emplace_back(Engine::Instantiate(*pick, instance.SurroundVisRoot.Get()));
        } else {
            Engine::Log::Error(fmt::format("Error: Theme {} has no/invalid {} Surrounds.", themeName, side));
        }
    }
}

// Needs the entity linked to its visual and does nothing without one. The flying text is set up
// first, as an entity without health or without a bar can still have it.
void CombatVisualiser::SetEntityHealthBar(KorvexEntityBase& entity, bool opponent) {
    using DisplayType = CanvasHealthBarController::HealthBarDisplayType;
    EntityVisualBase* visual = entity.VisualEntity.As<EntityVisualBase>();
    if (!visual) return;
    auto* health = entity.GetCEComponent<KorvexCEHealth>();
    auto* shield = entity.GetCEComponent<KorvexCEShield>();
    if (visual->FlyingTextGroup) {
        visual->FlyingTextGroup->Init(FlyingTextTransform.Get(), visual->HealthbarWorldTransform, Camera, VCSCamera);
        visual->FlyingTextGroup->TakeSide(opponent);
    }
    CanvasHealthBarController* bar = visual->HealthbarController.Get();
    if (!bar) return;
    // No health means no bar. The shield may be missing and is handed on as it is.
    if (!health) {
        bar->Owner().SetActive(false);
        return;
    }
    bar->Init(visual->HealthbarWorldTransform, Camera, VCSCamera, opponent);
    // Only combatants are put on a side's layer; an object with a bar keeps its own.
    if (entity.HasCategory(GridEntityCategory::Combatant)) visual->ShowSide(opponent ? FoeSideLayer : HeroSideLayer);
    // The bar gets the roots for all three display types, whatever its own type, and before it is
    // parented to the canvas. Only the standard root depends on the side.
    bar->SetRootTransform(DisplayType::Standard,
                          opponent ? StandardEnemyHealthBarTransform : StandardPlayerHealthBarTransform);
    bar->SetRootTransform(DisplayType::Boss, BossHealthBarTransform);
    bar->SetRootTransform(DisplayType::Current, CurrentHealthBarTransform);
    bar->Echo = ActingHealthBar;
    bar->BossEcho = BossFieldHealthBar;
    bar->ParentToCanvasTransform();
    bar->SetComponents(entity, health, shield);
}

// Like the health bar, this works only after LinkVisualAsync. If visual, icon or alignment is
// missing, nothing changes.
void CombatVisualiser::SetEntityAlignmentComp(KorvexEntityBase& entity) {
    EntityVisualBase* visual = entity.VisualEntity.As<EntityVisualBase>();
    const auto* alignment = entity.GetCEComponent<KorvexCEAlignment>();
    if (visual && visual->AlignmentIconController && alignment)
        visual->AlignmentIconController->SetIcon(alignment->Value());
}

// Lights the zones in order of index, as each takes its hero materials from the one before. The
// party must already stand under PlayerVisualsRoot, since that is where the first zone looks for
// them.
Task<> CombatVisualiser::GenerateLightingAsync() {
    // Blood is on when the setting was never saved, as the fallback is 1. Any saved value other
    // than 1 switches it off.
    BloodEffectsEnabled = Engine::Prefs().GetInt("CombatBloodEffects", 1) == 1;
    for (size_t index = 0; index < ProbeTextures.size(); ++index) {
        ProbeTexture* zone = ProbeTextures[index].Get();
        if (!zone) continue;
        if (index == 0) {
            // Zone 0 clones the materials, zone 1 copies them from zone 0, zone 2 from zone 1. A
            // missing zone breaks the chain: the one after it receives no copy here.
            zone->FindAndCloneHeroMaterials(*PlayerVisualsRoot);
        } else if (ProbeTexture* previous = ProbeTextures[index - 1].Get()) {
            previous->CopyHeroMaterialsToZone(*zone);
        }
        if (EncounterTheme && EncounterTheme->SkyboxMaterial) {
            for (const Engine::Ref<Engine::Camera>& camera : {Camera, VCSCamera}) {
                if (camera && camera->Atmosphere) camera->Atmosphere->Sky = EncounterTheme->SkyboxMaterial;
            }
        }
        // The theme's settings have to be in the zone before Generate runs on it.
        if (EncounterTheme) zone->LoadSettings(EncounterTheme->LightingSettings.get());
        zone->Generate();
        // With blood switched off the painter keeps painting, but nothing of it is drawn.
        if (zone->BloodManager) zone->BloodManager->Owner().SetActive(BloodEffectsEnabled);
    }
    ActivateRoomBlood(0);
    co_return;
}

// Moves the heroes to another room's light and blood. An index outside the list changes nothing,
// so a room without a zone keeps the last one's settings.
void CombatVisualiser::SwitchRoomHeroLighting(int roomIndex) {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(ProbeTextures.size())) return;
    if (ProbeTexture* zone = ProbeTextures[static_cast<size_t>(roomIndex)].Get()) zone->SetHeroMaterialProperties();
    ActivateRoomBlood(roomIndex);
}

void CombatVisualiser::ActivateRoomBlood(int roomIndex) {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(ProbeTextures.size())) return;
    ProbeTexture* zone = ProbeTextures[static_cast<size_t>(roomIndex)].Get();
    if (!zone || !zone->BloodManager) return;
    // Those who joined after the lighting was baked, summons among them, are on the heroes' shared list.
    std::vector<Ref<CharacterLocalVFX>> characters = zone->CharacterVFXControllers;
    // Heroes are added only if the zone does not list them yet: a zone with A and B and a hero
    // list of B and C gives A, B, C. The zone's own list stays as it was, since this is a copy.
    for (const Ref<CharacterLocalVFX>& hero : *zone->HeroVFXControllers) {
        if (std::ranges::find(characters, hero) == characters.end()) characters.push_back(hero);
    }
    zone->BloodManager->SetVFXControllerList(std::move(characters));
    // Comes after the new list is set, because it acts on that list: in the other order the
    // characters just added would be missed.
    zone->BloodManager->SetThisAsActiveManagerOnVFXList();
}

void CombatVisualiser::ResetBlood() {
    // Goes through every zone and not just the current room's, so rooms already left are reset
    // too.
    for (const Ref<ProbeTexture>& zone : ProbeTextures) {
        if (zone && zone->BloodManager) zone->BloodManager->ResetBlood();
    }
}

}  // namespace Korvex::Combat
