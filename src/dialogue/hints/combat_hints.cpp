/*
 * Lets a dialogue point at things in a battle, by lighting a tile or drawing one of two vignettes,
 * and clears those marks when the dialogue is skipped. The steps find their targets in the scene
 * when they run and keep no handle to them, so a missing canvas, object or visual makes a step do
 * nothing. What a step switches on stays on until a later step or `BattleDialogueSkippedHandler`
 * switches it off.
 */
#include "dialogue/hints/combat_hints.h"

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/ui_vignette_controller.h"
#include "combat/scene/vignette_3d.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"

namespace Studio::Dialogue {

using Korvex::Combat::CombatCanvas;

namespace {

constexpr float Vignette3DSeconds = 1.0f;
constexpr float VignetteTiles = 4.0f;
constexpr float VignetteIntensity = 0.85f;

// Null when the scene has no combat canvas; each caller tests for that.
CombatCanvas* Canvas() {
    return Engine::Scenes().FindComponent<CombatCanvas>();
}

// The fade is started and not awaited, so the dialogue moves on while it still runs.
void FadeVignette3D(bool enable) {
    CombatCanvas* canvas = Canvas();
    if (canvas && canvas->Combat3DVignetteController) {
        canvas->Combat3DVignetteController->AnimateVignetteAsync(enable, Vignette3DSeconds, 0).Forget();
    }
}

}  // namespace

void TutorialHighlightTile::Describe(Engine::Type<TutorialHighlightTile>& type) {
    type.Extends<DialogueAction>();
    type.Field("TileName", &TutorialHighlightTile::TileName);
    type.Field("Show", &TutorialHighlightTile::Show);
}

// Follows a chain from the named object to its tile, the tile's visual and the highlight, and
// stops quietly at the first link that is absent. `Show` false is how a lesson takes the mark away
// again.
Engine::Task<> TutorialHighlightTile::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    Engine::SceneObject* object = Engine::Scenes().FindObject(TileName);
    auto* tile = object ? object->GetComponent<Korvex::Combat::Tile>() : nullptr;
    auto* visual = tile ? tile->VisualEntity.As<Korvex::Combat::TileVisual>() : nullptr;
    if (visual && visual->TutorialHighlight) visual->TutorialHighlight->SetEnabled(Show);
}

void ShowCombatVignette::Describe(Engine::Type<ShowCombatVignette>& type) {
    type.Extends<DialogueAction>();
    type.Field("ObjectName", &ShowCombatVignette::ObjectName);
}

Engine::Task<> ShowCombatVignette::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatCanvas* canvas = Canvas();
    // Looked up only when there is a canvas, so a non-null `object` also proves `canvas` non-null;
    // the next test relies on that.
    Engine::SceneObject* object = canvas ? Engine::Scenes().FindObject(ObjectName) : nullptr;
    if (object && canvas->CombatVignetteController)
        canvas->CombatVignetteController->SetVignetteProperties(object->Position(), VignetteTiles, VignetteIntensity);
}

void HideCombatVignette::Describe(Engine::Type<HideCombatVignette>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> HideCombatVignette::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatCanvas* canvas = Canvas();
    if (canvas && canvas->CombatVignetteController) canvas->CombatVignetteController->Disable();
}

void ShowCombatVignette3D::Describe(Engine::Type<ShowCombatVignette3D>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> ShowCombatVignette3D::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    FadeVignette3D(true);
}

void HideCombatVignette3D::Describe(Engine::Type<HideCombatVignette3D>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> HideCombatVignette3D::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    FadeVignette3D(false);
}

// A skip can come at any point of the lesson, so this does not ask which steps have run: it goes
// through every mark they could have left and clears it.
Engine::Task<> BattleDialogueSkippedHandler::OnDialogueSkipped() {
    FadeVignette3D(false);
    CombatCanvas* canvas = Canvas();
    if (canvas && canvas->CombatVignetteController && canvas->CombatVignetteController->Enabled)
        canvas->CombatVignetteController->Disable();
    // Hiding a bubble that is not shown would also hide the acting hero's ring.
    auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
    // The simulator's visualiser has to be cast to the concrete type to reach the speech bubble;
    // null here just leaves the bubble alone.
    auto* presenter =
        battle ? dynamic_cast<Korvex::Combat::CombatVisualiser*>(battle->CombatVisualiser.Get()) : nullptr;
    if (presenter && presenter->SpeechBubble && presenter->SpeechBubble->ActiveSelf()) presenter->HideSpeechBubble();
    // The cell that the lesson marked goes with it.
    if (battle && battle->GridSystem) {
        // The handler does not know which `TileName` a step used, so it switches the highlight off
        // on every cell. Cells without a tile or visual are passed over.
        for (const auto& cell : battle->GridSystem->Cells()) {
            auto* visual = cell && cell->Tile ? cell->Tile->TileVisualEntity() : nullptr;
            if (visual && visual->TutorialHighlight) visual->TutorialHighlight->SetEnabled(false);
        }
    }
    // Nothing above is awaited, so this is what makes the function a coroutine and gives the
    // caller a finished task.
    co_return;
}

}  // namespace Studio::Dialogue
