/*
 * Carries an entity through a battle: loading, entering, dying, and being reset for a replay.
 * Loading registers the effect components that belong to the entity itself, then loads its
 * children, and leaves it waiting outside the fight until it enters. Lookups, stripping of
 * modifiers and resets all work on that one component list. Death only flags the entity, frees its
 * cell and tells the simulator, so a reset can bring the same object back.
 */
#include "combat/simulation/entities/korvex_entity_base.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;

namespace {

struct EntityCounter {
    int Next = 0;
};

}  // namespace

void KorvexEntityBase::Describe(Engine::Type<KorvexEntityBase>& type) {
    type.Field("GridCategories", &KorvexEntityBase::GridCategories);
    type.Field("EntityFlags", &KorvexEntityBase::EntityFlags);
    type.Field("PlayableDeadzone", &KorvexEntityBase::PlayableDeadzone);
    type.Field("CurrentCell", &KorvexEntityBase::CurrentCell);
    type.Field("EntityCenterOffset", &KorvexEntityBase::EntityCenterOffset);
    type.Field("ChildMode", &KorvexEntityBase::ChildMode);
    type.Field("Children", &KorvexEntityBase::Children);
    type.Field("KillChildrenOnDeath", &KorvexEntityBase::KillChildrenOnDeath);
    type.Field("KillSummonsOnDeath", &KorvexEntityBase::KillSummonsOnDeath);
    type.Field("KillAllAlliesOnDeath", &KorvexEntityBase::KillAllAlliesOnDeath);
    type.Field("KillAllAlliesOnDeathUnlessTheseAlive", &KorvexEntityBase::KillAllAlliesOnDeathUnlessTheseAlive);
    type.Field("BehaviourRef", &KorvexEntityBase::BehaviourRef);
    type.Field("VisualAssetReference", &KorvexEntityBase::VisualAssetReference);
    type.Field("ThemedVisualAssetReferences", &KorvexEntityBase::ThemedVisualAssetReferences);
}

void ThemeVisualPair::Describe(Engine::Type<ThemeVisualPair>& type) {
    type.Field("EncounterThemeAssetReference", &ThemeVisualPair::EncounterThemeAssetReference);
    type.Field("VisualAssetReference", &ThemeVisualPair::VisualAssetReference);
}

int KorvexEntityBase::NextID() {
    // Gives the current number and then counts up, so the first two entities get 0 and 1.
    return Engine::Global<EntityCounter>().Next++;
}

void KorvexEntityBase::ResetCurrentEntityIDCount() {
    // Belongs between battles: restarting the count while entities are loaded would hand out their
    // UIDs again.
    Engine::Global<EntityCounter>() = {};
}

Task<> KorvexEntityBase::LoadAsync() {
    UID = NextID();
    EntityGridBounds = {1, 1};
    // Content tells several generators of one class apart by giving each an object of its own.
    for (CEComponent* component : Owner().GetComponentsInChildren<CEComponent>(Engine::Inactive::Include)) {
        // The search also reaches components inside nested entities. Only those whose nearest
        // entity is this one are taken, so a child's health stays with the child.
        if (component->Owner().GetComponentInParent<KorvexEntityBase>() == this) Adopt(*component);
    }
    co_await LoadChildrenAsync();

    for (const ThemeVisualPair& pair : ThemedVisualAssetReferences)
        ThemeToVisualAssetReference[pair.EncounterThemeAssetReference.Address()] = pair.VisualAssetReference;
    Forward = GridUtilities::ToVector2Int(Owner().Forward());
    EntityFlags |= EntityFlag::OutOfCombat;
    if (EntityCenterOffset) {
        const Engine::Vec3 offset = Owner().Rotation() * EntityCenterOffset->LocalPosition();
        // Turns a rotated offset into cells and drops the height. In cells of 2 by 2, an offset of
        // x 1 and z 1 becomes 0.5 and 0.5.
        GridCenterOffset =
            Engine::Vec2(offset.x, offset.z) / Engine::Vec2(GridSystem->CellWidth, GridSystem->CellHeight);
    }
    if (PlayableDeadzone) GridCategories |= GridEntityCategory::PlayableDeadzone;
    // Set last, so `IsLoaded` is true only when the children and the fields above are ready.
    InitialisedHandle.Set();
}

Task<> KorvexEntityBase::LoadChildrenAsync() {
    // Drops empty links and inactive children for good, so the loops over `Children` can do
    // without a null test.
    std::erase_if(Children, [](const Ref<KorvexEntityBase>& child) { return !child || !child->Owner().ActiveSelf(); });
    // Runs from the last child to the first, which shows in the UIDs: of three children, the third
    // gets the lowest.
    for (size_t index = Children.size(); index-- > 0;) co_await Children[index]->LoadAsync();
}

void KorvexEntityBase::Unload() {
    // The copy stays, since a turn that is still winding down may come back to it. It ends with the entity.
    if (Behaviour) Behaviour->Unload();
    BehaviourRef.ReleaseAsset();
    // The next load fills this again from the themed pairs, which are kept.
    ThemeToVisualAssetReference.clear();
}

void KorvexEntityBase::EnterSimilation() {
    EnterWithChildren(true);
}

void KorvexEntityBase::EnterWithChildren(bool showVisual) {
    EntityFlags &= ~EntityFlag::OutOfCombat;
    StartOutOfCombat = false;
    if (showVisual && VisualEntity && VisualEntity->VisualObject().ActiveInHierarchy() &&
        VisualEntity->HasStatusBar()) {
        VisualEntity->EnterVisualisation();
    }
    for (const Ref<KorvexEntityBase>& child : Children) child->EnterSimilation();
}

void KorvexEntityBase::RemoveFromSimulation() {
    // Set before the cell is vacated and the simulator told, so whatever they run already sees
    // this entity as dead.
    EntityFlags |= EntityFlag::Dead;
    VacateGridCell(nullptr, false);
    if (CombatSimulator) CombatSimulator->HandleEntityDeath(*this);
}

void KorvexEntityBase::RemoveFromVisualisation() {
    for (const Ref<SimulationCommandVisualiserBase>& handler : CommandVisualisers) handler->SetEnabled(false);
    if (VisualEntity) VisualEntity->RemoveFromVisualisation();
}

void KorvexEntityBase::ClearModifiers() {
    // The modifiers are stripped whether or not there is a visual. The visual is bothered only if
    // something was removed.
    if (StripModifiers() && VisualEntity) VisualEntity->ClearModifierVisuals();
}

bool KorvexEntityBase::StripModifiers() {
    bool hadAny = false;
    for (KorvexCEDistributor* distributor : GetCEComponents<KorvexCEDistributor>())
        hadAny |= distributor->ClearAllModifiers();
    for (KorvexCEReceiver* receiver : GetCEComponents<KorvexCEReceiver>()) hadAny |= receiver->ClearAllModifiers();
    return hadAny;
}

bool KorvexEntityBase::CanReset() const {
    return !VisualEntity || VisualEntity->CanReset();
}

void KorvexEntityBase::ResetEntity() {
    SetEnabled(true);
    // Only these two flags are set back here. `Dead` goes before the components are touched.
    EntityFlags = (EntityFlags & ~EntityFlag::Dead) | EntityFlag::OutOfCombat;
    // First, because stripping a health bonus at no health would kill the entity again; and afterwards, because each
    // strip takes its modifier off the initial value.
    ResetComponents();
    StripModifiers();
    ResetComponents();
    ReinitialiseValues();

    for (const Ref<SimulationCommandVisualiserBase>& handler : CommandVisualisers) {
        handler->ResetVisualiser();
        handler->SetEnabled(true);
    }
    ResetPositionAndRotation();
    LastCell = nullptr;
    // Entering the fight cleared this flag, so the replay takes it from the stored starting value.
    StartOutOfCombat = InitiallyOutOfCombat;
    // Comes after the values and the position, which the visual then shows.
    if (VisualEntity) VisualEntity->ResetVisualEntity();
    if (Behaviour) Behaviour->ResetBehaviour();
}

void KorvexEntityBase::ResetComponents() {
    for (CEComponent* component : GetCEComponents<CEComponent>()) component->ResetToInitialValue();
}

void KorvexEntityBase::AddStartOfTurnVisualCommands() {
    Ref<BehaviourBase>(Behaviour)->AddStartOfTurnVisualCommands();
}

void KorvexEntityBase::AddEndOfTurnVisualCommands() {
    Ref<BehaviourBase>(Behaviour)->AddEndOfTurnVisualCommands();
}

// The owner is set before `Initialise`, so the component can already reach its entity. It joins
// the list last, so lookups do not find it half set up.
void KorvexEntityBase::Adopt(CEComponent& component) {
    component.SetOwningEntity(this);
    component.Initialise();
    AddComponent(component);
}

void KorvexEntityBase::AddComponent(CEComponent& component) {
    // Compares addresses, not classes: two generators of one class both get in, but the same
    // object is never reset or stripped twice in one pass.
    if (std::count(CEComponents.begin(), CEComponents.end(), &component) == 0) CEComponents.emplace_back(component);
}

// Looks for the exact class through the whole list before it accepts a subclass. Asked for a
// `KorvexCEGenerator`, it passes over an `AttackGenerator` registered earlier and returns the
// plain one. Only if neither search finds anything does it ask the parent, which searches the same
// way, and an independent child never asks.
auto KorvexEntityBase::FindCEComponent(const std::type_info& exact, bool (*isKind)(const CEComponent&)) const
    -> CEComponent* {
    for (const Ref<CEComponent>& link : CEComponents) {
        if (CEComponent* component = link.Get(); component && typeid(*component) == exact) return component;
    }
    for (const Ref<CEComponent>& component : CEComponents) {
        if (component && isKind(*component)) return component.Get();
    }
    return Parent && !IsIndependent(ChildMode) ? Parent->FindCEComponent(exact, isKind) : nullptr;
}

void KorvexEntityBase::RemoveChild(const KorvexEntityBase& child) {
    // Removes only the link in this list. The child keeps its `Parent`, and offsets already
    // measured stay.
    std::erase(Children, &child);
}

void KorvexEntityBase::AddChildToSimulation(KorvexEntityBase& child, KorvexEntityBase& parent) {
    // Flagged before the simulator receives the child, so it is known as a summoned one from the
    // start. The simulator link must be set.
    child.EntityFlags |= EntityFlag::SummonedChild;
    CombatSimulator->AddRuntimeEntity(child, &parent, -1, true);
}

}  // namespace Korvex::Combat
