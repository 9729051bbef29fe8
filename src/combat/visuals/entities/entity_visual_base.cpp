/*
 * Gives battle figures their shared behaviour: status bar, render layers, links between parent and
 * child, leaving and coming back, and the box they fill on the screen. Initialise hides the bar,
 * EnterVisualisation shows it, and leaving or a reset hides it again. Outline and side are
 * remembered apart, and RestoreLayer turns the two into one layer. EntityVisualFlags carries a
 * figure's fall over to ResetVisualEntity, which reads the flags and then clears them. The screen
 * box is built from OpaqueRenderers, which is empty here, so a visual that does not override it
 * has no box.
 */
#include "combat/visuals/entities/entity_visual_base.h"

#include <limits>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/controls/alignment_icon_controller.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/handlers/move_visualisers.h"
#include "engine/animation/ik_chain.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

void EntityVisualBase::Describe(Engine::Type<EntityVisualBase>& type) {
    type.Field("AnimationAccessor", &EntityVisualBase::AnimationAccessor);
    type.Field("Selectable", &EntityVisualBase::Selectable);
    type.Field("Collider", &EntityVisualBase::Collider);
    type.Field("StatusbarObject", &EntityVisualBase::StatusbarObject);
    type.Field("StatusbarCanvasGroup", &EntityVisualBase::StatusbarCanvasGroup);
    type.Field("HealthbarWorldTransform", &EntityVisualBase::HealthbarWorldTransform);
    type.Field("HealthbarController", &EntityVisualBase::HealthbarController);
    type.Field("FlyingTextGroup", &EntityVisualBase::FlyingTextGroup);
    type.Field("StatusIconController", &EntityVisualBase::StatusIconController);
    type.Field("AlignmentIconController", &EntityVisualBase::AlignmentIconController);
    type.Field("ChildIKRoot", &EntityVisualBase::ChildIKRoot);
    type.Field("MoveVisualiser", &EntityVisualBase::MoveVisualiser);
    type.Field("ExclamationRoot", &EntityVisualBase::ExclamationRoot);
}

EntityVisualBase::EntityVisualBase() = default;
EntityVisualBase::~EntityVisualBase() = default;

void EntityVisualBase::Initialise() {
    ShowStatusbar(false);
}

void EntityVisualBase::ShowStatusbar(bool shown) {
    if (StatusbarObject) StatusbarObject->SetActive(shown);
    // Only a bar that lives in the interface; one still under the figure follows it anyway.
    if (HealthbarController && !HealthbarController->Owner().IsChildOf(Owner()))
        HealthbarController->Owner().SetActive(shown && Owner().ActiveInHierarchy());
}

// A bar still under the figure goes dark with it and keeps its own active flag, so it returns with
// the figure. One in the interface needs this switch, and comes back with a ShowStatusbar(true)
// once the figure is active.
void EntityVisualBase::OnDisable() {
    if (HealthbarController && !HealthbarController->Owner().IsChildOf(Owner()))
        HealthbarController->Owner().SetActive(false);
}

// Place both visuals before the call, because AddChildVisual measures their offset right away. A
// null parent keeps the earlier link, and a repeated call lists the child again.
void EntityVisualBase::SetParentVisual(EntityVisualBase* parent) {
    if (!parent) return;
    ParentVisual_ = parent;
    parent->AddChildVisual(*this);
    if (auto* chain = Owner().GetComponentInChildren<Engine::IKChain>(Engine::Inactive::Include)) {
        chain->Target = parent->ChildIKRoot;
    }
}

void EntityVisualBase::AddChildVisual(EntityVisualBase& child) {
    ChildVisuals.emplace_back(child);
    if (!child.MoveVisualiser) return;
    // A parent at (2, 0, 3) and a child at (2, 1, 3) give an offset of (0, 1, 0).
    child.MoveVisualiser->MoveOffset = child.Owner().Position() - Owner().Position();
    if (AnimationAccessor) AnimationAccessor->ChildAnimationAccessors.push_back(child.AnimationAccessor);
    if (MoveVisualiser) MoveVisualiser->ChildMoveVisualisers.emplace_back(child.MoveVisualiser);
}

void EntityVisualBase::OutlineEntityVisual(bool show) {
    Outlined_ = show;
    RestoreLayer();
}

void EntityVisualBase::ShowSide(const std::string& layer) {
    SideLayer_ = layer;
    RestoreLayer();
}

void EntityVisualBase::RestoreLayer() {
    // The outline wins, but the side is kept: a hero on HeroSide goes to Outlined and, once the
    // outline is off, back to HeroSide.
    const std::string& layer = Outlined_ ? OutlinedLayer : SideLayer_;
    // A figure's parts, and what it carries or rides, hide nothing of its own shape: only others do.
    const EntityVisualBase* whole = this;
    while (whole->ParentVisual()) whole = whole->ParentVisual();
    for (Engine::Renderer* renderer : OpaqueRenderers()) renderer->Owner().SetLayer(layer);
    for (Engine::Renderer* renderer :
         whole->Owner().GetComponentsInChildren<Engine::Renderer>(Engine::Inactive::Include))
        renderer->Whole = &whole->Owner();
}

void EntityVisualBase::RemoveFromVisualisation() {
    EntityVisualFlags |= EntityVisualFlag::OutOfCombat;
    if (Selectable) Selectable->SetEnabled(false);
    if (Collider) Collider->SetEnabled(false);
    ShowStatusbar(false);
}

void EntityVisualBase::ResetVisualEntity() {
    if (AnimationAccessor && AnimationAccessor->Animator) {
        Engine::Animator& animator = *AnimationAccessor->Animator;
        animator.ResetTrigger(StateName(AnimationStates::dying));
        animator.ResetTrigger(StateName(AnimationStates::death));
        // Either flag is enough: DeathAnimPlaying alone (2) meets the mask of 3. A figure with
        // neither gets no resurrect trigger. The flags must be read here, before the end of the
        // method clears them.
        if (HasFlag(EntityVisualFlag::OutOfCombat | EntityVisualFlag::DeathAnimPlaying)) {
            animator.SetTrigger(StateName(AnimationStates::resurrect));
        }
    }
    if (HealthbarController) HealthbarController->ResetToInitial();
    ShowStatusbar(false);
    if (StatusIconController) StatusIconController->DisableAllIcons();
    EntityVisualFlags = EntityVisualFlag::None;
}

void EntityVisualBase::ClearModifierVisuals() {
    if (StatusIconController) StatusIconController->DisableAllIcons();
}

void EntityVisualBase::HandleSelected(const Engine::Finger&) {}

void EntityVisualBase::EnterVisualisation() {
    ShowStatusbar(true);
    if (HealthbarController) HealthbarController->ParentToCanvasTransform();
    FadeIn(false, 0.0f);
}

void EntityVisualBase::FadeIn(bool, float) {
    Owner().SetActive(true);
}

void EntityVisualBase::FadeOut(bool, float) {
    Owner().SetActive(false);
}

std::optional<Engine::Rect> EntityVisualBase::OnScreen(const Engine::Camera& camera) const {
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : OpaqueRenderers())
        if (renderer && renderer->IsActiveAndEnabled()) bounds.Include(renderer->WorldBounds());
    return BoxOnScreen(bounds, camera);
}

std::optional<Engine::Rect> EntityVisualBase::StandingOnScreen(const Engine::Camera& camera) const {
    std::optional<Engine::Rect> seen = OnScreen(camera);
    if (!seen) return seen;
    const float feet = camera.WorldToScreenPoint(Owner().Position()).y;
    // With a box from y 100 to 300 and feet at 140, the result starts at 140 and is 160 high. Feet
    // on or beyond an edge leave the box whole, so the cut never yields an empty or negative
    // height.
    if (feet > seen->Min.y && feet < seen->Max().y)
        seen = Engine::Rect{{seen->Min.x, feet}, {seen->Size.x, seen->Max().y - feet}};
    return seen;
}

std::optional<Engine::Rect> BoxOnScreen(const Engine::Bounds& bounds, const Engine::Camera& camera) {
    if (bounds.IsEmpty()) return std::nullopt;
    // The start values are such that the first corner replaces both. It has to be lowest, since
    // min is the smallest positive float and would hold `high` above negative coordinates.
    Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 1, 2 and 4 pick the larger x, y and z: corner 5 is max x, min y, max z.
        const Engine::Vec3 point(corner & 1 ? bounds.Max.x : bounds.Min.x, corner & 2 ? bounds.Max.y : bounds.Min.y,
                                 corner & 4 ? bounds.Max.z : bounds.Min.z);
        const Engine::Vec3 screen = camera.WorldToScreenPoint(point);
        // One corner level with the camera or behind it is enough for no box, as its projection
        // would not be a usable place on the screen.
        if (screen.z <= 0.0f) return std::nullopt;
        low = glm::min(low, Engine::Vec2(screen));
        high = glm::max(high, Engine::Vec2(screen));
    }
    return Engine::Rect{low, high - low};
}

// `instant` beats an override, and it is the way to ask for no fade, since an override of 0 falls
// back: (false, 0, 0.4) gives 0.4.
float EntityVisualBase::FadeTime(bool instant, float fadeTimeOverride, float standard) {
    if (instant) return 0.0f;
    return fadeTimeOverride != 0.0f ? fadeTimeOverride : standard;
}

}  // namespace Korvex::Combat
