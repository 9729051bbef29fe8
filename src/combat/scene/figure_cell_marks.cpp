/*
 * Lays a mark on the floor under each hero and foe whose health bar shows, and a second one under
 * those that are pinned. Every late update rebuilds the whole picture: Place first notes where the
 * figures are seen, then hands out marks from three pools in the order of the figures, and last
 * turns off those left over. A mark fades with its figure's bar, and its "Through" piece eases in
 * while a nearer figure covers it. The queries read what the last pass left in the pools.
 */
#include "combat/scene/figure_cell_marks.h"

#include <algorithm>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/modifiers/state_modifiers.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "engine/assets/template.h"
#include "engine/async/clock.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/reflect/type.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Combat {

namespace {

/// How much of the figure's bar shows over the field: nothing while it is off, else as far as the HUD's faders let it,
/// which take the bars away in a cinematic and bring them back after it.
float BarShown(const CombatantVisual& figure) {
    const CanvasHealthBarController* own = figure.HealthbarController.Get();
    const CanvasHealthBarController* bar = own ? own->OverFigure() : nullptr;
    if (!bar || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy()) return 0.0f;
    // The groups above the bar multiply: one at 0.5 inside another at 0.8 leaves 0.4.
    float shown = 1.0f;
    // The bar's own parts fade where it lies over a figure behind; that says nothing of its figure's place.
    for (const Engine::SceneObject* above = bar->HealthbarRoot->Owner().Parent(); above; above = above->Parent())
        if (const auto* group = above->GetComponent<Engine::CanvasGroup>(); group && group->Enabled())
            shown *= group->Alpha;
    return shown;
}

}  // namespace

void FigureCellMarks::Describe(Engine::Type<FigureCellMarks>& type) {
    type.Field("HeroMark", &FigureCellMarks::HeroMark, Engine::Required);
    type.Field("FoeMark", &FigureCellMarks::FoeMark, Engine::Required);
    type.Field("PinnedMark", &FigureCellMarks::PinnedMark, Engine::Required);
    type.Field("PinnedNote", &FigureCellMarks::PinnedNote, Engine::NameIn("Text"));
    type.Field("CoveredShare", &FigureCellMarks::CoveredShare);
    type.Field("ThroughSpeed", &FigureCellMarks::ThroughSpeed);
}

bool FigureCellMarks::IsPinned(const KorvexEntityBase& entity) {
    const auto* receiver = entity.GetCEComponent<KorvexCEReceiver>();
    if (!receiver) return false;
    // Kept from the blow until the end of the turn that it empties, though it takes effect only as that turn starts.
    for (const auto& modifier : receiver->StoredModifiers()) {
        // Only a modifier that sets the count pins, not one that adds to it: a set value of 0.4
        // rounds to 0 and pins, while 1 does not.
        const auto* moves =
            modifier ? dynamic_cast<const MoveActionCountModifier*>(modifier->ModifierData.get()) : nullptr;
        if (moves && moves->SetValue && Engine::RoundToInt(modifier->Value) <= 0) return true;
    }
    return false;
}

void FigureCellMarks::OnLateUpdate() {
    Place();
}

// Hands out the next mark of the pool and counts it in `used`, copying the look only when all are
// taken. The reference holds until the same pool is next asked, since growing or erasing may move
// its marks; Place can keep a figure's mark while it takes a pin because the pins have their own
// pool.
FigureCellMarks::Mark& FigureCellMarks::Free(std::vector<Mark>& pool, const Engine::SceneObject& look, size_t& used) {
    std::erase_if(pool, [](const Mark& mark) { return !mark.Object; });
    if (used == pool.size()) {
        Engine::SceneObject& copy = Engine::Instantiate(look, &Owner());
        Mark added{.Object = &copy};
        const Engine::SceneObject* through = copy.FindChild("Through");
        // Renderers that are switched off in the template are gathered too, as the fading must
        // reach them once they show.
        for (Engine::Renderer* renderer : copy.GetComponentsInChildren<Engine::Renderer>(Engine::Inactive::Include)) {
            // Only renderers on the "Through" object itself go to the second list; those on its
            // children count as ordinary looks. Each is kept with the alpha it was copied with,
            // which later fading starts from.
            const bool over = through && &renderer->Owner() == through;
            (over ? added.ThroughLooks : added.Looks).emplace_back(renderer, renderer->Color.a);
        }
        pool.push_back(std::move(added));
    }
    return pool[used++];
}

void FigureCellMarks::Place() {
    size_t heroes = 0, foes = 0, pinned = 0;
    const auto visuals = Engine::Scenes().FindComponents<CombatantVisual>();
    // Where each figure in the battle is seen, for the marks that others hide.
    const CombatVisualiser* view = Engine::Scenes().FindComponent<CombatVisualiser>();
    const Engine::Camera* camera = view ? view->Camera.Get() : nullptr;
    // Gathered in full before any mark is placed, because a figure late in the list may cover the
    // mark of an earlier one. Figures that get no mark of their own are included, as they can
    // cover one too.
    std::vector<FigureSeen> seen;
    if (camera) {
        const Engine::SceneObject& eye = camera->Owner();
        for (const CombatantVisual* figure : visuals) {
            const KorvexEntityBase* entity = figure->SimulationEntity.Get();
            if (!entity || !entity->InSimulation()) continue;
            // Depth is measured along the camera's forward direction, not as the straight distance
            // to the eye, so figures to the side do not count as farther away.
            seen.push_back({figure, glm::dot(figure->Owner().Position() - eye.Position(), eye.Forward()),
                            figure->StandingOnScreen(*camera)});
        }
    }
    for (const CombatantVisual* figure : visuals) {
        const KorvexEntityBase* entity = figure->SimulationEntity.Get();
        const KorvexGridCell* cell = entity && entity->InSimulation() ? entity->OccupiedCell() : nullptr;
        const bool hero = entity && entity->HasCategory(GridEntityCategory::Player);
        const bool foe = entity && entity->HasCategory(GridEntityCategory::Enemy);
        const Engine::SceneObject* look = hero ? HeroMark.Get() : foe ? FoeMark.Get() : nullptr;
        const float shown = cell && look ? BarShown(*figure) : 0.0f;
        // A figure skipped here takes no mark, so the marks of those after it move up by one and
        // the last is turned off below.
        if (shown <= 0.0f) continue;
        Mark& mark = Free(hero ? Heroes_ : Foes_, *look, hero ? heroes : foes);
        // Under the figure as it walks, on the floor of the cell that it stands on.
        const Engine::Vec3 feet = figure->Owner().Position();
        mark.Object->SetPosition({feet.x, cell->WorldPosition.y, feet.z});
        // Must be read before the next lines overwrite the figure and the active state. A mark
        // that passes to another figure, or comes back on, must not ease on from the old value.
        const bool reused = mark.Figure == figure && mark.Object->ActiveSelf();
        mark.Figure = figure;
        mark.Object->SetActive(true);
        // The alpha is worked out from the stored one each time: 0.8 under a half-faded bar gives
        // 0.4 on every frame, where scaling the current colour would fade it away.
        for (auto& [renderer, alpha] : mark.Looks)
            if (renderer) renderer->Color.a = alpha * shown;
        // A mark that another figure's body comes to hide eases in over it, so a walk past it does not flicker.
        if (!mark.ThroughLooks.empty()) {
            const float wanted = camera && MarkCovered(mark, *figure, seen, *camera) ? 1.0f : 0.0f;
            const float most = ThroughSpeed * Engine::Time().DeltaTime();
            // The step is bounded by time, not by frames: at a speed of 4, a frame of 0.05 seconds
            // moves it by at most 0.2, so 0.9 stops at 1. The speed must not be negative, as clamp
            // needs its lower bound first. A mark new to the figure takes the wanted value at
            // once.
            mark.Through = reused ? mark.Through + std::clamp(wanted - mark.Through, -most, most) : wanted;
            for (auto& [renderer, alpha] : mark.ThroughLooks) {
                if (!renderer) continue;
                renderer->Color.a = alpha * shown * mark.Through;
                renderer->SetEnabled(mark.Through > 0.0f);
            }
        }
        // A pin goes only with a mark that shows, whose position and fade it shares.
        if (!PinnedMark || !IsPinned(*entity)) continue;
        Mark& pin = Free(Pinned_, *PinnedMark, pinned);
        // Read before the pin is claimed, so that the note is asked for when a pin appears or
        // changes figure and not on every frame.
        const bool newPin = pin.Figure != figure || !pin.Object->ActiveSelf();
        pin.Figure = figure;
        pin.Object->SetPosition(mark.Object->Position());
        pin.Object->SetActive(true);
        if (newPin && !PinnedNote.empty())
            if (auto* presenter = Engine::Scenes().FindComponent<CombatVisualiser>())
                presenter->ExplainOnce(PinnedNote);
        for (auto& [renderer, alpha] : pin.Looks)
            if (renderer) renderer->Color.a = alpha * shown;
    }
    const auto hideFrom = [](std::vector<Mark>& pool, size_t used) {
        for (size_t i = used; i < pool.size(); ++i) {
            // Clearing the figure as well as the object keeps a spare mark from being taken for
            // one still in use.
            pool[i].Figure = nullptr;
            pool[i].Through = 0;
            if (pool[i].Object) pool[i].Object->SetActive(false);
        }
    };
    hideFrom(Heroes_, heroes);
    hideFrom(Foes_, foes);
    hideFrom(Pinned_, pinned);
}

const Engine::SceneObject* FigureCellMarks::Shown(const std::vector<Mark>& pool, const CombatantVisual& figure) {
    for (const Mark& mark : pool)
        if (mark.Figure == &figure && mark.Object && mark.Object->ActiveSelf()) return mark.Object.Get();
    return nullptr;
}

bool FigureCellMarks::MarkCovered(const Mark& mark, const CombatantVisual& figure, std::span<const FigureSeen> figures,
                                  const Engine::Camera& camera) const {
    // Only the ordinary looks are measured, so the "Through" piece does not affect whether its own
    // mark counts as covered. The mark must already be in its place for this frame.
    Engine::Bounds bounds;
    for (const auto& [renderer, alpha] : mark.Looks)
        if (renderer) bounds.Include(renderer->WorldBounds());
    const std::optional<Engine::Rect> ring = BoxOnScreen(bounds, camera);
    if (!ring) return false;
    // The area that one figure must cover: a ring of 80 by 40 pixels with a share of 0.25 asks for
    // 800. A share of zero turns the test off instead of making every overlap count.
    const float least = std::max(ring->Size.x, 0.0f) * std::max(ring->Size.y, 0.0f) * CoveredShare;
    const auto own = std::ranges::find(figures, &figure, &FigureSeen::Figure);
    if (least <= 0.0f || own == figures.end()) return false;
    // Nearer by half a cell or more: one of the same row beside it never hides it.
    return std::ranges::any_of(figures, [&](const FigureSeen& other) {
        // With the mark's figure at depth 10, another at 9.4 can cover it and one at 9.6 cannot.
        // Each figure is tested alone, so two that each hide a little less than the share do not
        // add up to a cover.
        return other.Figure != &figure && other.Body && other.Depth + 0.5f < own->Depth &&
               Engine::SharedArea(*other.Body, *ring) >= least;
    });
}

// Gives how far the "Through" piece has eased in, from 0 to 1, and 0 also for a figure without a
// mark.
float FigureCellMarks::ThroughOf(const CombatantVisual& figure) const {
    for (const auto* pool : {&Heroes_, &Foes_})
        for (const Mark& mark : *pool)
            if (mark.Figure == &figure && mark.Object && mark.Object->ActiveSelf()) return mark.Through;
    return 0.0f;
}

const Engine::SceneObject* FigureCellMarks::MarkOf(const CombatantVisual& figure) const {
    const Engine::SceneObject* hero = Shown(Heroes_, figure);
    return hero ? hero : Shown(Foes_, figure);
}

const Engine::SceneObject* FigureCellMarks::PinnedMarkOf(const CombatantVisual& figure) const {
    return Shown(Pinned_, figure);
}

}  // namespace Korvex::Combat
