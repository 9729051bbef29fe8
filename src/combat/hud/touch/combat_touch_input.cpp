#include "combat/hud/touch/combat_touch_input.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/board_feature_note.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/figure_aside.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/globals.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"
#include "engine/input/world_picking.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace Korvex::Combat {
namespace {

/// At most this many hits are looked at.
constexpr size_t MaxHits = 64;

struct TouchEvents {
    Engine::Event<Engine::Component&, const Engine::Finger*> Selected;
    Engine::Event<Engine::Vec3> Snapped;
    Engine::Event<> DragEnded;
};

TouchEvents& Events() {
    return Engine::Global<TouchEvents>();
}

/// The acting hero's control, when a player commands it.
BehaviourPlayerControl* PlayerTurn(const CombatSimulator* simulator) {
    const KorvexEntityBase* acting = simulator ? simulator->CurrentCombatEntity.Get() : nullptr;
    return acting ? dynamic_cast<BehaviourPlayerControl*>(acting->Behaviour.get()) : nullptr;
}

/// What lies under a point of the battlefield: the colliders on the ray, and the figure drawn in front there, or the
/// one whose bar is drawn there.
struct Touched {
    std::vector<Engine::RaycastHit> Hits;
    EntityVisualBase* Drawn = nullptr;
    Engine::Ray Ray;
};

EntityVisualBase* VisualOf(const Engine::RaycastHit& hit) {
    return hit.Collider ? hit.Collider->Owner().GetComponentInParent<EntityVisualBase>() : nullptr;
}

Touched TouchedAt(const Engine::Camera* own, Engine::Vec2 point, const Engine::LayerMask& layers) {
    const Engine::Camera* camera = own && own->IsActiveAndEnabled() ? own : Engine::Camera::At(point);
    if (!camera) {
        Engine::Log::Error("No camera was found for a touch on the battlefield");
        return {};
    }
    const Engine::Ray ray = camera->ScreenPointToRay(point);
    // A finger means what the player sees under it. A figure drawn in front means that figure, though the ray comes
    // down on the cell behind it, and where the shape of one that it hides is drawn over it, that one.
    Touched touched{Engine::RaycastAll(ray, Engine::AnyDistance, layers), FrontFigureOnRay(ray, layers), ray};
    if (touched.Hits.size() > MaxHits) touched.Hits.resize(MaxHits);
    // The bars are drawn whole over the field, so a finger on one means its figure before any figure behind the bar.
    if (EntityVisualBase* barred = FigureOfBarAt(point, ray, layers)) touched.Drawn = barred;
    return touched;
}

/// The scene's battle, unless the layout named one.
void FindSimulator(Engine::Ref<CombatSimulator>& simulator) {
    if (!simulator) simulator = Engine::Scenes().FindComponent<CombatSimulator>();
}

float SquaredDistance(Engine::Vec3 a, Engine::Vec3 b) {
    const Engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// The foe or object whose blow the last tap showed, which a second tap strikes.
const KorvexEntityBase* Previewed(const BehaviourPlayerControl& control) {
    KorvexEntityBase* selected = control.CurrentlySelectedEntity();
    const Engine::Ref<KorvexEntityBase> key(selected);
    return selected && (control.ReachableEnemies.Find(key) || control.ReachableProps.Find(key)) ? selected : nullptr;
}

/// Whether an action waits for the player to name its target: the ability armed, or a blow shown.
bool Aiming(const BehaviourPlayerControl& control) {
    return control.AbilityModeActive || Previewed(control);
}

/// Whether the cell is framed as a target of what the player aims: one of the armed ability's, or the shown blow's.
bool Framed(const BehaviourPlayerControl& control, const KorvexGridCell* cell) {
    if (!cell) return false;
    const auto on = [&](const Engine::Ref<KorvexEntityBase>& target) {
        return target && target->OccupiedCell() == cell && !control.AbilityGivesNothingTo(target.Get());
    };
    if (control.AbilityModeActive)
        return std::ranges::any_of(control.AbilityPickables, on) ||
               std::ranges::any_of(control.ReachableAbilityPickablesByTarget,
                                   [&](const auto& reached) { return on(reached.first); });
    const KorvexEntityBase* previewed = Previewed(control);
    return previewed && std::ranges::any_of(cell->OccupyingEntities, [&](const auto& occupant) {
               return occupant && (occupant.Get() == previewed || occupant->Parent.Get() == previewed ||
                                   (previewed->Parent && occupant.Get() == previewed->Parent.Get()));
           });
}

/// Whether what the action aims at could be the figure or cell that the player sees: a target of the armed ability,
/// or of a blow, which a tap there previews in its place.
bool Takes(const BehaviourPlayerControl& control, const EntityVisualBase* seen) {
    KorvexEntityBase* entity = seen ? seen->SimulationEntity.Get() : nullptr;
    if (!entity) return false;
    if (control.AbilityModeActive) return Framed(control, entity->OccupiedCell());
    const Engine::Ref<KorvexEntityBase> key(entity);
    return Framed(control, entity->OccupiedCell()) || control.ReachableEnemies.Find(key) ||
           control.ReachableProps.Find(key);
}

/// The figure of the target on the cell, or the cell itself when nobody stands on it.
EntityVisualBase* TargetOn(const KorvexGridCell& cell) {
    for (const auto& occupant : cell.OccupyingEntities) {
        if (!occupant || !occupant->HasCategory(GridEntityCategory::Combatant)) continue;
        const KorvexEntityBase* whole = occupant->ChildMode == ChildEntityMode::Attached_Proxy && occupant->Parent
                                            ? occupant->Parent.Get()
                                            : occupant.Get();
        if (whole->VisualEntity) return whole->VisualEntity.As<EntityVisualBase>();
    }
    return cell.Tile && cell.Tile->VisualEntity ? cell.Tile->VisualEntity.As<EntityVisualBase>() : nullptr;
}

/// A framed target that the ray meets behind what is drawn in front: its figure as drawn, nearest first, or the floor
/// of its cell.
EntityVisualBase* AimedBehind(const BehaviourPlayerControl& control, const std::vector<Engine::RaycastHit>& hits,
                              const std::vector<EntityVisualBase*>& met) {
    for (EntityVisualBase* figure : met) {
        const KorvexEntityBase* entity = figure->SimulationEntity.Get();
        if (entity && !dynamic_cast<const Tile*>(entity) && Framed(control, entity->OccupiedCell())) return figure;
    }
    for (const Engine::RaycastHit& hit : hits) {
        const EntityVisualBase* visual = VisualOf(hit);
        const KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
        if (dynamic_cast<const Tile*>(entity) && Framed(control, entity->OccupiedCell()))
            if (EntityVisualBase* target = TargetOn(*entity->OccupiedCell())) return target;
    }
    return nullptr;
}

}  // namespace

// Taps

void CombatTouchSelect::Describe(Engine::Type<CombatTouchSelect>& type) {
    type.Field("Camera", &CombatTouchSelect::Camera);
    type.Field("LayerMask", &CombatTouchSelect::LayerMask);
    type.Field("CombatSimulator", &CombatTouchSelect::CombatSimulator);
}

Engine::Event<Engine::Component&, const Engine::Finger*>& CombatTouchSelect::SelectableSelected() {
    return Events().Selected;
}

void CombatTouchSelect::OnEnable() {
    Engine::Input().Fingers.FingerTap.Subscribe(this, &CombatTouchSelect::HandleTap);
}
void CombatTouchSelect::OnDisable() {
    Engine::Input().Fingers.FingerTap.UnsubscribeAll(this);
}

void CombatTouchSelect::HandleTap(const Engine::Finger& finger) {
    if (finger.StartedOverInterface) return;
    Engine::SceneObject* picked = TryGetComponent(finger.ScreenPosition);
    EntityVisualBase* visual = picked ? picked->GetComponent<EntityVisualBase>() : nullptr;
    if (visual) SelectableSelected().Raise(*visual, &finger);
}

Engine::SceneObject* CombatTouchSelect::TryGetComponent(Engine::Vec2 screenPosition) {
    FindSimulator(CombatSimulator);
    if (!PlayerTurn(CombatSimulator.Get())) return nullptr;
    const Touched touched = TouchedAt(Camera.Get(), screenPosition, LayerMask);
    Engine::SceneObject* seen = SelectFromRaycastHits(touched.Hits, touched.Drawn);
    // While an action waits for its target, a finger on a figure that it cannot take, over a target's frame or over
    // the target's figure behind it, means the target: the player taps the frame that the action drew.
    const BehaviourPlayerControl& control = *PlayerTurn(CombatSimulator.Get());
    if (!Aiming(control) || Takes(control, seen ? seen->GetComponent<EntityVisualBase>() : nullptr)) return seen;
    const std::vector<EntityVisualBase*> met = FiguresOnRay(touched.Ray, LayerMask);
    EntityVisualBase* aimed = AimedBehind(control, touched.Hits, met);
    return aimed ? &aimed->Owner() : seen;
}

Engine::SceneObject* CombatTouchSelect::FigureAt(Engine::Vec2 screenPosition) {
    // Asked of every tap beside a dialogue's words, also while no battlefield is drawn, as after the battle.
    if (!(Camera && Camera->IsActiveAndEnabled()) && !Engine::Camera::At(screenPosition)) return nullptr;
    Engine::SceneObject* picked = TryGetComponent(screenPosition);
    const EntityVisualBase* visual = picked ? picked->GetComponent<EntityVisualBase>() : nullptr;
    const KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
    return entity && !dynamic_cast<const Tile*>(entity) ? picked : nullptr;
}

void CombatTouchSelect::TapAt(Engine::Vec2 screenPosition) {
    Engine::Finger finger{screenPosition, screenPosition, screenPosition};
    finger.Up = finger.Tap = true;
    HandleTap(finger);
}

Engine::SceneObject* CombatTouchSelect::SelectFromRaycastHits(const std::vector<Engine::RaycastHit>& hits,
                                                              EntityVisualBase* drawn) const {
    const BehaviourPlayerControl* control = PlayerTurn(CombatSimulator.Get());
    if (!control) return nullptr;
    const KorvexEntityBase* acting = CombatSimulator->CurrentCombatEntity.Get();
    // A finger on a figure means what the player sees there: the hero in front of a foe, or the foe's head above the
    // hero, or its spear held out over the next cell, which no box around a figure fits without taking its neighbours'.
    if (const KorvexEntityBase* shown = drawn ? drawn->SimulationEntity.Get() : nullptr;
        shown &&
        (shown == acting || (!dynamic_cast<const Tile*>(shown) &&
                             shown->HasCategory(GridEntityCategory::Damageable | GridEntityCategory::Combatant))))
        return &drawn->Owner();
    EntityVisualBase* best = nullptr;
    int bestPriority = 0;
    float bestDistance = 0;
    for (const Engine::RaycastHit& hit : hits) {
        EntityVisualBase* visual = VisualOf(hit);
        KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
        if (!entity) continue;
        // A figure that can be struck wins over everything else that the ray meets: the ray through a foe's head
        // comes down on the ground beyond the foe, and one through a foe standing just behind the acting hero
        // passes the hero's figure first.
        EntityVisualBase* candidate = nullptr;
        int priority = 2;
        if (entity == acting) {
            candidate = visual;
        } else if (!dynamic_cast<Tile*>(entity) &&
                   entity->HasCategory(GridEntityCategory::Damageable | GridEntityCategory::Combatant)) {
            candidate = visual;
            priority = 3;
        }
        if (dynamic_cast<Tile*>(entity) && entity->OccupiedCell()) {
            // A touched cell is read as its occupant, the acting hero first.
            for (const auto& occupant : entity->OccupiedCell()->OccupyingEntities) {
                if (!occupant) continue;
                const KorvexEntityBase* shown = occupant.Get();
                if (shown == acting) {
                    if (occupant->ChildMode == ChildEntityMode::Attached_Proxy && occupant->Parent)
                        shown = occupant->Parent.Get();
                    if (shown->VisualEntity) candidate = shown->VisualEntity.As<EntityVisualBase>();
                } else if (!candidate && occupant->VisualEntity &&
                           occupant->HasCategory(GridEntityCategory::Damageable | GridEntityCategory::Combatant)) {
                    candidate = occupant->VisualEntity.As<EntityVisualBase>();
                }
            }
        }
        if (!candidate) {
            candidate = visual;
            const bool reachable = dynamic_cast<TileVisual*>(visual) && control->ReachableTiles.Contains(entity);
            priority = reachable || entity == control->CurrentlySelectedEntity() ? 2 : 1;
        }
        const float distance = SquaredDistance(hit.Point, candidate->Owner().Position());
        if (!best || priority > bestPriority || (priority == bestPriority && distance < bestDistance)) {
            best = candidate;
            bestPriority = priority;
            bestDistance = distance;
        }
    }
    return best ? &best->Owner() : nullptr;
}

// Drags

void CombatTouchDragTranslatePlane::Describe(Engine::Type<CombatTouchDragTranslatePlane>& type) {
    type.Field("Camera", &CombatTouchDragTranslatePlane::Camera);
    type.Field("LayerMask", &CombatTouchDragTranslatePlane::LayerMask);
    type.Field("PriorityCategories", &CombatTouchDragTranslatePlane::PriorityCategories);
    type.Field("PrioritiseOnAbility", &CombatTouchDragTranslatePlane::PrioritiseOnAbility);
    type.Field("CombatSimulator", &CombatTouchDragTranslatePlane::CombatSimulator);
    type.Field("ScreenPositionOverride", &CombatTouchDragTranslatePlane::ScreenPositionOverride);
}

Engine::Event<Engine::Vec3>& CombatTouchDragTranslatePlane::PositionSnapped() {
    return Events().Snapped;
}
Engine::Event<>& CombatTouchDragTranslatePlane::DragEnded() {
    return Events().DragEnded;
}

void CombatTouchDragTranslatePlane::OnEnable() {
    auto& fingers = Engine::Input().Fingers;
    fingers.FingerDown.Subscribe(this, &CombatTouchDragTranslatePlane::HandleDown);
    fingers.FingerUpdate.Subscribe(this, &CombatTouchDragTranslatePlane::HandleUpdate);
    fingers.FingerUp.Subscribe(this, &CombatTouchDragTranslatePlane::HandleUp);
    // A card's drag has begun when this is switched on; its first pick is always news.
    if (ScreenPositionOverride) {
        FindSimulator(CombatSimulator);
        Dragging_ = true;
        CurrentSnappedTransform = nullptr;
    }
}

void CombatTouchDragTranslatePlane::OnDisable() {
    auto& fingers = Engine::Input().Fingers;
    fingers.FingerDown.UnsubscribeAll(this);
    fingers.FingerUpdate.UnsubscribeAll(this);
    fingers.FingerUp.UnsubscribeAll(this);
    const bool cardDragEnded = ScreenPositionOverride && Dragging_;
    // The card is let go where its cursor lies now: a quick hand reaches the target and lifts in one frame, before
    // any update has read the battlefield there.
    if (cardDragEnded && Owner().ActiveInHierarchy() && PlayerTurn(CombatSimulator.Get())) {
        const Engine::Vec3 point = ScreenPositionOverride->Position();
        Translate({point.x, point.y});
    }
    Dragged_ = nullptr;
    Dragging_ = false;
    if (cardDragEnded) DragEnded().Raise();
}

void CombatTouchDragTranslatePlane::HandleDown(const Engine::Finger& finger) {
    if (ScreenPositionOverride) return;
    Dragged_ = nullptr;
    Dragging_ = false;
    FindSimulator(CombatSimulator);
    const KorvexEntityBase* acting = CombatSimulator ? CombatSimulator->CurrentCombatEntity.Get() : nullptr;
    if (finger.StartedOverInterface || !PlayerTurn(CombatSimulator.Get()) || !acting || !acting->VisualEntity) return;
    // Only the acting hero's figure can be dragged, and it is found as a tap would find it. A finger on another figure,
    // drawn in front of the hero or above it, means that figure: a tap on it must not turn into a walk.
    const Touched touched = TouchedAt(Camera.Get(), finger.ScreenPosition, LayerMask);
    EntityVisualBase* hero = acting->VisualEntity.As<EntityVisualBase>();
    if (touched.Drawn && touched.Drawn != hero) return;
    // The hero's figure drawn in front under the finger is the hero, wherever the ray comes down behind its head.
    if (touched.Drawn == hero) {
        Dragged_ = &hero->Owner();
        CurrentSnappedTransform = Dragged_;
        return;
    }
    for (const Engine::RaycastHit& hit : touched.Hits) {
        EntityVisualBase* visual = VisualOf(hit);
        const bool onHero =
            visual && (visual == hero || (visual->SimulationEntity && visual->SimulationEntity->OccupiedCell() &&
                                          visual->SimulationEntity->OccupiedCell() == acting->OccupiedCell()));
        if (onHero) {
            Dragged_ = &acting->VisualEntity.As<EntityVisualBase>()->Owner();
            CurrentSnappedTransform = Dragged_;
            return;
        }
    }
}

void CombatTouchDragTranslatePlane::HandleUpdate(const Engine::Finger& finger) {
    if (ScreenPositionOverride) {
        const Engine::Vec3 point = ScreenPositionOverride->Position();
        if (Dragging_) Translate({point.x, point.y});
        return;
    }
    if (!Dragged_ || finger.Up) return;
    if (!Dragging_ && finger.ScaledMovement < Engine::Finger::TapMovement) return;
    Dragging_ = true;
    Translate(finger.ScreenPosition);
}

void CombatTouchDragTranslatePlane::Translate(Engine::Vec2 screenPoint) {
    const Touched touched = TouchedAt(Camera.Get(), screenPoint, LayerMask);
    Engine::SceneObject* picked = SelectFromRaycastHits(touched.Hits, touched.Drawn);
    // The cell that the dragged hero stands on is the hero: the way back to where it began.
    const EntityVisualBase* pickedVisual = picked ? picked->GetComponent<EntityVisualBase>() : nullptr;
    const KorvexEntityBase* pickedEntity = pickedVisual ? pickedVisual->SimulationEntity.Get() : nullptr;
    const KorvexEntityBase* acting = CombatSimulator ? CombatSimulator->CurrentCombatEntity.Get() : nullptr;
    if (Dragged_ && acting && dynamic_cast<const Tile*>(pickedEntity) && pickedEntity->OccupiedCell() &&
        pickedEntity->OccupiedCell() == acting->OccupiedCell())
        picked = Dragged_.Get();
    // The dragged figure itself is news once the finger has been elsewhere: the way back to its own cell.
    if (picked && picked != &Owner() && picked != CurrentSnappedTransform.Get()) {
        CurrentSnappedTransform = picked;
        PositionSnapped().Raise(picked->Position());
    } else if (!picked && CurrentSnappedTransform) {
        CurrentSnappedTransform = nullptr;
        PositionSnapped().Raise(OffTheGrid);
    }
}

void CombatTouchDragTranslatePlane::HandleUp(const Engine::Finger& finger) {
    // A card's drag ends with the card's own drag, which switches this off.
    if (ScreenPositionOverride) return;
    // The last move comes in the frame of the lift, which no update follows: the drop is read where the finger lifts.
    if (Dragged_ && !finger.Cancelled && (Dragging_ || finger.ScaledMovement >= Engine::Finger::TapMovement)) {
        Dragging_ = true;
        // Let go over the HUD, the finger lies on a control, not on the cell hidden behind it: the drop is off the
        // field, and walks nowhere the player cannot see.
        // An interface that lets the drag through, as a dialogue's words may, is not a control.
        const Engine::PointerTarget under = Engine::InputSystem::Pick(finger.ScreenPosition);
        if (under.IsInterface && !Engine::InputSystem::LetsDragsThrough(under, finger.ScreenPosition)) {
            CurrentSnappedTransform = nullptr;
            PositionSnapped().Raise(OffTheGrid);
        } else {
            Translate(finger.ScreenPosition);
        }
    }
    const bool ended = Dragging_;
    Dragged_ = nullptr;
    Dragging_ = false;
    if (ended) DragEnded().Raise();
}

Engine::SceneObject* CombatTouchDragTranslatePlane::SelectFromRaycastHits(const std::vector<Engine::RaycastHit>& hits,
                                                                          EntityVisualBase* drawn) const {
    const BehaviourPlayerControl* control = PlayerTurn(CombatSimulator.Get());
    if (!control) return nullptr;
    EntityVisualBase *priority = nullptr, *fallback = nullptr, *closest = nullptr, *figure = nullptr;
    float closestDistance = std::numeric_limits<float>::max();
    // A figure of the wanted kind that the cursor lies on is meant even where the ray comes down on the cell behind
    // it, as it does through a foe's head or through a foe that stands just beyond the acting hero.
    const auto wanted = [&](const KorvexEntityBase& entity) {
        if (dynamic_cast<const Tile*>(&entity) || !Engine::HasAny(entity.GridEntityCategories(), PriorityCategories))
            return false;
        // The ability's targets are those it reaches from here, and those it reaches after a walk.
        // Those are the figures whose cells are framed: picked themselves, or on a cell that is picked.
        const KorvexGridCell* cell = entity.OccupiedCell();
        const auto picked = [&](const KorvexEntityBase* which) {
            return which && !control->AbilityGivesNothingTo(which) &&
                   std::ranges::any_of(control->AbilityPickables,
                                       [&](const auto& pickable) { return pickable.Get() == which; });
        };
        const bool abilityTarget =
            picked(&entity) || (cell && picked(cell->Tile.Get())) ||
            (!control->AbilityGivesNothingTo(&entity) &&
             std::ranges::any_of(control->ReachableAbilityPickablesByTarget,
                                 [&](const auto& reached) { return reached.first.Get() == &entity; }));
        return !PrioritiseOnAbility || abilityTarget;
    };
    // The figure drawn under the cursor comes before every box and cell that the ray meets.
    if (drawn && drawn->SimulationEntity && wanted(*drawn->SimulationEntity)) return &drawn->Owner();
    for (const Engine::RaycastHit& hit : hits) {
        EntityVisualBase* visual = VisualOf(hit);
        KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
        if (!entity) continue;
        if (!figure && wanted(*entity)) figure = visual;
        // A figure of another kind hides no cell: the finger means the ground beyond it, as over the dragged hero's
        // own head, which is drawn over the cell in front of it.
        if (!dynamic_cast<Tile*>(entity) && !wanted(*entity) && entity->HasCategory(GridEntityCategory::Combatant))
            continue;
        if (dynamic_cast<Tile*>(entity) && entity->OccupiedCell()) {
            const bool abilityTarget =
                std::ranges::find(control->AbilityPickables, Engine::Ref(entity)) != control->AbilityPickables.end();
            for (const auto& occupant : entity->OccupiedCell()->OccupyingEntities) {
                // The lit frame of a foe that the ability takes is that foe, though a figure in front hides the foe.
                if (PrioritiseOnAbility && !abilityTarget) {
                    if (occupant && occupant->VisualEntity && wanted(*occupant)) {
                        priority = occupant->VisualEntity.As<EntityVisualBase>();
                        break;
                    }
                    continue;
                }
                if (PrioritiseOnAbility && (!occupant || !occupant->VisualEntity)) {
                    Engine::Log::Error("null found in picking");
                    return nullptr;
                }
                if (!occupant || !occupant->VisualEntity) continue;
                if (Engine::HasAny(occupant->GridEntityCategories(), PriorityCategories)) {
                    priority = occupant->VisualEntity.As<EntityVisualBase>();
                    break;
                }
                if (PrioritiseOnAbility) fallback = occupant->VisualEntity.As<EntityVisualBase>();
            }
            if (priority) break;
        }
        // An empty cell is a target too, so that a drag can end on it.
        const float distance = SquaredDistance(hit.Point, visual->Owner().Position());
        if (distance < closestDistance) {
            closest = visual;
            closestDistance = distance;
        }
    }
    EntityVisualBase* chosen = priority ? priority : figure ? figure : fallback ? fallback : closest;
    // The ability's button over a figure that it does not reach means that figure, not the ground behind it, unless
    // that ground is the ability's to take: let go there, it says why the figure is out of reach.
    const auto aimedAt = [&](EntityVisualBase* visual) {
        KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
        return entity && std::ranges::find(control->AbilityPickables, Engine::Ref<KorvexEntityBase>(entity)) !=
                             control->AbilityPickables.end();
    };
    if (PrioritiseOnAbility && chosen == closest && !aimedAt(closest) && drawn && drawn->SimulationEntity &&
        drawn->SimulationEntity->HasCategory(GridEntityCategory::Combatant))
        chosen = drawn;
    return chosen ? &chosen->Owner() : nullptr;
}

// Holds

void CombatTouchFingerHeld::Describe(Engine::Type<CombatTouchFingerHeld>& type) {
    type.Field("HeldTimeImageOffset", &CombatTouchFingerHeld::HeldTimeImageOffset);
    type.Field("MinimumHeldTimeForImage", &CombatTouchFingerHeld::MinimumHeldTimeForImage);
    type.Field("MinimumAge", &CombatTouchFingerHeld::MinimumAge);
    type.Field("MaximumMovement", &CombatTouchFingerHeld::MaximumMovement);
    type.Field("StillTime", &CombatTouchFingerHeld::StillTime);
    type.Field("StillMovement", &CombatTouchFingerHeld::StillMovement);
    type.Field("HeldTimeImage", &CombatTouchFingerHeld::HeldTimeImage);
    type.Field("CombatTouchSelect", &CombatTouchFingerHeld::CombatTouchSelect);
    type.Field("CombatCameraDrag", &CombatTouchFingerHeld::CombatCameraDrag);
}

void CombatTouchFingerHeld::OnEnable() {
    if (!CombatTouchSelect) CombatTouchSelect = Owner().GetComponent<Combat::CombatTouchSelect>();
    auto& fingers = Engine::Input().Fingers;
    fingers.FingerDown.Subscribe(this, &CombatTouchFingerHeld::HandleDown);
    fingers.FingerUpdate.Subscribe(this, &CombatTouchFingerHeld::HandleUpdate);
    fingers.FingerUp.Subscribe(this, &CombatTouchFingerHeld::HandleUp);
}

void CombatTouchFingerHeld::OnDisable() {
    auto& fingers = Engine::Input().Fingers;
    fingers.FingerDown.UnsubscribeAll(this);
    fingers.FingerUpdate.UnsubscribeAll(this);
    fingers.FingerUp.UnsubscribeAll(this);
    HideImage();
}

void CombatTouchFingerHeld::HandleDown(const Engine::Finger& finger) {
    // The words that the last hold brought up stayed under the next drag and beside the next speaker, long after the
    // player had turned to something else.
    PutAwayHeldNote();
    Fired_ = false;
    RestingAt_ = finger.ScreenPosition;
    RestingSince_ = 0;
    ComponentUnderFinger = nullptr;
    Held_ = nullptr;
    Aside_ = nullptr;
    if (finger.StartedOverInterface || finger.DragOnly) return;
    // The image shows only what a tap would choose, so only in a turn of the player's.
    Engine::SceneObject* picked =
        CombatTouchSelect ? CombatTouchSelect->TryGetComponent(finger.ScreenPosition) : nullptr;
    ComponentUnderFinger = picked ? picked->GetComponent<EntityVisualBase>() : nullptr;
    if (ComponentUnderFinger)
        HeldImagePosition = {finger.ScreenPosition.x + HeldTimeImageOffset.x,
                             finger.ScreenPosition.y + HeldTimeImageOffset.y, 0};
    // Any figure can be held, in anyone's turn: holding inspects. A held cell is its occupant, as for a tap.
    Held_ = ComponentUnderFinger;
    if (Engine::SceneObject* hit = Held_ ? nullptr : Engine::PickWorld(finger.ScreenPosition)) {
        Held_ = hit->GetComponentInParent<EntityVisualBase>();
        // A figure that the player sees beside the fight answers a hold too, with who it is.
        if (!Held_) Aside_ = hit->GetComponentInParent<FigureAside>();
    }
    // A pad's ring, or a stone, stands above its cell and is seen over the cell behind it, where the ray comes down.
    if (!Held_ || dynamic_cast<const TileVisual*>(Held_.Get())) {
        if (EntityVisualBase* raised = RaisedPieceAt(finger.ScreenPosition)) Held_ = raised;
    }
}

EntityVisualBase* CombatTouchFingerHeld::RaisedPieceAt(Engine::Vec2 screenPosition) const {
    Engine::Ref<Combat::CombatSimulator> simulator = CombatTouchSelect ? CombatTouchSelect->CombatSimulator : nullptr;
    FindSimulator(simulator);
    if (!simulator || !simulator->GridSystem) return nullptr;
    const Engine::Camera* own = CombatTouchSelect ? CombatTouchSelect->Camera.Get() : nullptr;
    const Engine::Camera* camera = own && own->IsActiveAndEnabled() ? own : Engine::Camera::At(screenPosition);
    if (!camera) return nullptr;
    const KorvexGridCell* cell =
        RaisedFeatureOnRay(simulator->GridSystem->Cells(), camera->ScreenPointToRay(screenPosition));
    const KorvexEntityBase* tile = cell ? cell->Tile.Get() : nullptr;
    return tile && tile->VisualEntity ? tile->VisualEntity.As<EntityVisualBase>() : nullptr;
}

void CombatTouchFingerHeld::HandleUpdate(const Engine::Finger& finger) {
    if (finger.ScaledMovement >= MaximumMovement) return HandleUp(finger);
    if (Fired_) return;
    if (glm::distance(finger.ScreenPosition, RestingAt_) * Engine::Finger::ScalingFactor() >= StillMovement) {
        RestingAt_ = finger.ScreenPosition;
        RestingSince_ = finger.Age;
    }
    if ((Held_ || Aside_) && finger.Age >= MinimumAge && finger.Age - RestingSince_ >= StillTime) {
        Fired_ = true;
        HideImage();
        if (!Held_) return SayWhoStandsAside();
        Held_->HandleSelected(finger);
        SayWhatLiesUnder(*Held_);
        return;
    }
    const float span = MinimumAge - MinimumHeldTimeForImage;
    if (span <= 0 || !HeldTimeImage || !ComponentUnderFinger || finger.Age < MinimumHeldTimeForImage) return;
    // The fill runs on the hold's whole age, so it is full just before the hold fires.
    const float fill = std::clamp(finger.Age / span, 0.0f, 1.0f);
    if (fill >= 1) return HideImage();
    HeldTimeImage->SetEnabled(true);
    HeldTimeImage->Owner().SetPosition(HeldImagePosition);
    HeldTimeImage->FillAmount = fill;
    if (CombatCameraDrag) CombatCameraDrag->SetEnabled(false);
}

// A figure held is inspected; ground held, or a stone on it, says its note, so that no piece of the board that changes
// the rules keeps them to itself. The player asked, so it is said at once, and as often as asked.
void CombatTouchFingerHeld::SayWhatLiesUnder(const EntityVisualBase& held) {
    const KorvexEntityBase* entity = held.SimulationEntity.Get();
    if (!entity || dynamic_cast<const Combatant*>(entity) || !entity->OccupiedCell()) return;
    const BoardFeatureNote* note = FeatureNoteOn(*entity->OccupiedCell());
    Engine::Ref<Combat::CombatSimulator> simulator = CombatTouchSelect ? CombatTouchSelect->CombatSimulator : nullptr;
    FindSimulator(simulator);
    ICombatVisualiser* presenter = simulator ? simulator->CombatVisualiser.Get() : nullptr;
    // Plain ground says what its marks mean now, as the hint on holding promises of every cell.
    std::string key = note ? note->Note : std::string();
    if (key.empty() && presenter && dynamic_cast<const Tile*>(entity))
        key = presenter->HeldCellNote(*entity->OccupiedCell());
    const std::string text = key.empty() ? std::string() : Studio::Presentation::Localised(key);
    if (presenter && !text.empty()) presenter->ShowHeldCellNote(text, *entity->OccupiedCell());
}

void CombatTouchFingerHeld::PutAwayHeldNote() const {
    Engine::Ref<Combat::CombatSimulator> simulator = CombatTouchSelect ? CombatTouchSelect->CombatSimulator : nullptr;
    FindSimulator(simulator);
    if (ICombatVisualiser* presenter = simulator ? simulator->CombatVisualiser.Get() : nullptr)
        presenter->PutAwayHeldNote();
}

void CombatTouchFingerHeld::SayWhoStandsAside() {
    if (!Aside_ || Aside_->Note.empty()) return;
    Engine::Ref<Combat::CombatSimulator> simulator = CombatTouchSelect ? CombatTouchSelect->CombatSimulator : nullptr;
    FindSimulator(simulator);
    ICombatVisualiser* presenter = simulator ? simulator->CombatVisualiser.Get() : nullptr;
    if (presenter) presenter->ShowHeldNote(Studio::Presentation::Localised(Aside_->Note));
}

void CombatTouchFingerHeld::HandleUp(const Engine::Finger& finger) {
    // Slow frames may leave no update between the hold's time and the release: a press held that long, still, is a
    // hold all the same, and not a tap.
    if ((Held_ || Aside_) && !Fired_ && !finger.Cancelled && finger.Up && finger.Age >= MinimumAge &&
        finger.ScaledMovement < MaximumMovement) {
        Fired_ = true;
        HideImage();
        Engine::Ref<EntityVisualBase> held = Held_;
        if (!held) {
            SayWhoStandsAside();
        } else {
            held->HandleSelected(finger);
            if (held) SayWhatLiesUnder(*held);
        }
    }
    HideImage();
    ComponentUnderFinger = nullptr;
    Held_ = nullptr;
}

void CombatTouchFingerHeld::HideImage() {
    if (HeldTimeImage) {
        HeldTimeImage->FillAmount = 0;
        HeldTimeImage->SetEnabled(false);
    }
    if (CombatCameraDrag) CombatCameraDrag->SetEnabled(true);
}

}  // namespace Korvex::Combat
