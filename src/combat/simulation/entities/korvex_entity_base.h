// Anything that the battle simulates: a combatant, a prop, a piece of scenery or a floor tile.
//
// Its scene object owns it and its effect components, and it owns its copy of a behaviour. Every other link, to cells,
// entities, the simulator and the visual, is a handle, so a battle's objects end with its scene. A dead entity stays
// loaded until then, ready for a replay.
#pragma once

#include "combat/effects/ce_component_base.h"
#include "combat/grid/grid_records.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/references.h"
#include "engine/async/signals.h"
#include "engine/base/ordered_map.h"

namespace Korvex::Combat {

class CombatSimulator;
class EntityVisualBase;
class IEntityVisual;
class SimulationCommandVisualiserBase;

// The first three mirror the alignment component.
ENGINE_FLAGS(EntityFlag, None = 0, Chaos = 0x1, Might = 0x2, Order = 0x4, Undead = 0x8, Dead = 0x10, Provoked = 0x20,
             Stunned = 0x40, OutOfCombat = 0x80, Unmovable = 0x100, Aggro = 0x200, SummonedChild = 0x400);

using CellPath = ArenaGrid::CellPath<KorvexGridCell>;

/// The look an entity takes in one encounter theme, in place of its own.
struct ThemeVisualPair {
    static void Describe(Engine::Type<ThemeVisualPair>& type);

    AssetReferenceEncounterTheme EncounterThemeAssetReference;
    Engine::TemplateReference VisualAssetReference;
};

class KorvexEntityBase : public Engine::Component {
public:
    using CEComponent = CombatEffects::CEComponentBase<KorvexEntityBase>;

    static void Describe(Engine::Type<KorvexEntityBase>& type);

    /// UIDs start from 0 in every battle.
    static int NextID();
    static void ResetCurrentEntityIDCount();

    const std::string& Name() const { return Owner().Name(); }
    bool HasFlag(EntityFlag flags) const { return Engine::HasAny(EntityFlags, flags); }
    bool HasCategory(GridEntityCategory categories) const { return Meets(GridCategories, categories); }

    /// Alive and switched on. It can still be waiting outside the fight.
    bool InSimulation() const {
        return !IsDestroyed() && Enabled() && Owner().ActiveSelf() && !HasFlag(EntityFlag::Dead);
    }

    // Life in the battle

    /// Takes a UID, and registers the effect components and loads the children. Once for each battle.
    virtual Engine::Task<> LoadAsync();
    bool IsLoaded() const { return InitialisedHandle.IsSet(); }
    virtual void Unload();

    /// Joins the fight, with its children.
    virtual void EnterSimilation();
    /// Dies: leaves its cell and the turn order. The visual stays until `RemoveFromVisualisation`.
    void RemoveFromSimulation();
    void RemoveFromVisualisation();
    void ClearModifiers();

    /// False while the visual is too busy to be put back.
    bool CanReset() const;
    /// Back to how it was loaded, for a replay: with the values that its record gives now, so that a hero who
    /// levelled up in the fight before is fielded as the roster holds them.
    void ResetEntity();

    virtual void AddStartOfTurnVisualCommands();
    virtual void AddEndOfTurnVisualCommands();

    // Effect components

    /// One of exactly that class, else the first of a subclass. A child that is only a part of its parent, such as a
    /// proxy, falls back on the parent's.
    template <class T>
    T* GetCEComponent() const {
        return static_cast<T*>(FindCEComponent(typeid(T), IsKind<T>));
    }

    /// The entity's own, subclasses included.
    template <class T>
    std::vector<T*> GetCEComponents() const {
        std::vector<T*> found;
        for (const Engine::Ref<CEComponent>& component : CEComponents) {
            if (T* match = component.As<T>()) found.push_back(match);
        }
        return found;
    }

    template <class T>
    T& GetOrAddCEComponent() {
        T* existing = GetCEComponent<T>();
        return existing ? *existing : AddNewComponent<T>();
    }

    template <class T>
    T& AddNewComponent() {
        T& component = Owner().AddComponent<T>();
        Adopt(component);
        return component;
    }

    /// Registers a component that is already set up; a second time does nothing.
    void AddComponent(CEComponent& component);

    // Place and facing

    void SetPositionAndRotation(Engine::Vec3 position, Engine::Quat rotation, bool applyToVisualEntity);
    void SetPositionAndRotation(const Engine::SceneObject& newTransform, bool applyToVisualEntity);
    void CacheInitialTransform();
    void ResetPositionAndRotation() { SetPositionAndRotation(InitialPosition, InitialRotation, true); }

    /// From the entity's own cell to its visual centre; zero without a marker.
    Engine::Vec3 WorldSpaceCenterOffset() const;
    Engine::Vec3 RotatedLocalOffset() const;

    /// These act on the cell under the entity's position, and take the attached children along.
    void OccupyGridCell(bool sendEvent);
    void VacateGridCell(KorvexGridCell* nextGridCell, bool sendEvent);
    /// The first placement in a room. It also measures the footprint.
    virtual void OccupyGridInitial();

    // Children

    void AddChildOffset(KorvexEntityBase& child);
    void AddRangeOffset(const KorvexEntityBase& child);
    /// Measures every child that stands on a cell, attached or not.
    void CalculateChildrenOffsets();
    void RemoveChild(const KorvexEntityBase& child);
    /// Brings a summoned child into the fight, to act right after `parent`.
    void AddChildToSimulation(KorvexEntityBase& child, KorvexEntityBase& parent);

    // Walking

    /// Walks at once, with every tile effect on the way, and queues the commands that show the walk. It never waits.
    /// The entity ends up facing `endTarget`, if there is one.
    Engine::Task<> MovePathAsync(const CellPath& originalPath, const KorvexGridCell* endTarget);
    /// Walks through scene points and occupies nothing, as when the heroes run onto the field.
    void MoveOffGridPath(const std::vector<Engine::Ref<Engine::SceneObject>>& path);

    Engine::Vec3 GetNextTilePosition(Engine::Vec3 position, Engine::Vec2i forward) const;
    /// Where the cell at `position` is entered, going the way that the entity faces.
    Engine::Vec3 GetTileEdgePosition(Engine::Vec3 position) const;

    // The entity as the grid sees it.
    GridEntityCategory GridEntityCategories() const { return GridCategories; }
    KorvexGridCell* OccupiedCell() const { return CurrentCell.Get(); }
    KorvexGridCell* PreviousCell() const { return LastCell.Get(); }
    Engine::Vec2i ForwardVector() const { return Forward; }
    void SetForwardVector(Engine::Vec2i forward) { Forward = forward; }
    const std::vector<Engine::Ref<KorvexEntityBase>>& GridChildren() const { return Children; }

    int UID = 0;
    GridEntityCategory GridCategories = GridEntityCategory::None;
    EntityFlag EntityFlags = EntityFlag::None;
    /// Adds the category of that name.
    bool PlayableDeadzone = false;
    /// It waits outside the fight until something brings it in. A reset returns the first flag to the second.
    bool StartOutOfCombat = false;
    bool InitiallyOutOfCombat = false;

    /// It stays set after the entity has left the cell, until another is occupied.
    Engine::Ref<KorvexGridCell> CurrentCell;
    /// The two ends of the latest step.
    Engine::Ref<KorvexGridCell> LastCell;
    Engine::Ref<KorvexGridCell> NextCell;
    Engine::Ref<KorvexGridCell> SimulatedCell;
    Engine::Vec2i Forward{0, 1};
    Engine::Vec3 InitialPosition;
    Engine::Quat InitialRotation;

    /// Marks the visual centre of an entity that covers several cells; `GridCenterOffset` is the same in cells.
    Engine::Ref<Engine::SceneObject> EntityCenterOffset;
    Engine::Vec2 GridCenterOffset;
    Engine::Vec2i EntityGridBounds{1, 1};
    /// The cells of the attached children, and of those among them from which ranges are measured too.
    std::vector<Engine::Vec2i> ChildOffsets;
    std::vector<Engine::Vec2i> RangeOffsets;

    Engine::Ref<KorvexEntityBase> Parent;
    ChildEntityMode ChildMode = ChildEntityMode::None;
    std::vector<Engine::Ref<KorvexEntityBase>> Children;
    Engine::Ref<KorvexEntityBase> Summoner;
    std::vector<Engine::Ref<KorvexEntityBase>> Summons;
    bool KillChildrenOnDeath = false;
    bool KillSummonsOnDeath = false;
    bool KillAllAlliesOnDeath = false;
    std::vector<Engine::Ref<KorvexEntityBase>> KillAllAlliesOnDeathUnlessTheseAlive;

    AssetReferenceBehaviour BehaviourRef;
    /// The entity's own copy.
    std::shared_ptr<BehaviourBase> Behaviour;

    Engine::TemplateReference VisualAssetReference;
    /// By the address of an encounter theme, what to show in place of the above.
    Engine::OrderedMap<std::string, Engine::TemplateReference> ThemeToVisualAssetReference;
    /// The presenter fills these two. A battle runs without them.
    Engine::Ref<IEntityVisual> VisualEntity;
    std::vector<Engine::Ref<SimulationCommandVisualiserBase>> CommandVisualisers;

    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    BattleAsset<Combat::SimulationCommandSystem> SimulationCommandSystem;
    BattleAsset<KorvexArenaGrid> GridSystem;
    Engine::AsyncManualResetEvent InitialisedHandle;

    /// In order of registration.
    std::vector<Engine::Ref<CEComponent>> CEComponents;

protected:
    /// Takes the starting values from the entity's record again; run by `ResetEntity` once the modifiers are gone
    /// and before the visual is put back, which shows those values.
    virtual void ReinitialiseValues() {}

    void EnterWithChildren(bool showVisual);

private:
    template <class T>
    static bool IsKind(const CEComponent& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    CEComponent* FindCEComponent(const std::type_info& exact, bool (*isKind)(const CEComponent&)) const;
    void Adopt(CEComponent& component);
    Engine::Task<> LoadChildrenAsync();
    bool StripModifiers();
    void ResetComponents();
    Engine::Vec2i MeasureChild(const KorvexEntityBase& child);

    std::vector<CellPath> Walk(const CellPath& path);
    void QueueWalk(const CellPath& segment, const KorvexGridCell* endTarget);

    std::vector<ThemeVisualPair> ThemedVisualAssetReferences;
};

}  // namespace Korvex::Combat
