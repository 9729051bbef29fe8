/*
 * Shows, hides and holds parts of the screen on behalf of a dialogue. For the three parts that can
 * be held, `HudLockAction::Do` decides the order of hold and fade, while each subclass supplies
 * through `FindPart` the closures that carry them out. The other steps look up their target and
 * change it directly. Where a fade's task is returned here it is detached with `Forget`, so no
 * step waits for it.
 */
#include "dialogue/actions/combat_hud_actions.h"

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/scene/combat_visualiser.h"
#include "economy/currency/currency_bar.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "world/hub/hub_ui.h"

namespace Korvex::Dialogue {

using Combat::CombatCanvas;

namespace {

CombatCanvas* Canvas() {
    return Engine::Scenes().FindComponent<CombatCanvas>();
}

/// Holds the part once its fade-out has ended. Detached: the step that started it may be gone by then.
Engine::Task<> LockAfterFadeAsync(Engine::Task<> fade, Engine::Ref<CombatCanvas> canvas,
                                  std::function<void(bool)> setLocked) {
    // The parameters are taken by value, so this coroutine's frame owns what it needs after the
    // step and its `Part` are gone.
    co_await fade;
    if (canvas) setLocked(true);
}

}  // namespace

// Registers the shared fields under the concrete type `T`, with `GameDialogueAction` as the
// described base. The body stands in this source file, so a subclass whose `Describe` is written
// elsewhere could not instantiate it.
template <class T>
void HudLockAction::DescribeLock(Engine::Type<T>& type) {
    type.template Extends<GameDialogueAction>();
    type.Field("Show", &HudLockAction::Show);
    type.Field("JustLock", &HudLockAction::JustLock);
    type.Field("FadeTime", &HudLockAction::FadeTime);
}

// The two flags give four cases. `Show` alone releases the part and fades it in; `Show` with
// `JustLock` only releases it; `JustLock` alone holds it at once; neither fades it out and holds
// it when the fade ends, so with a `FadeTime` of 0.5 the hold comes about half a second after the
// step has completed.
Engine::Task<> HudLockAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    std::optional<Part> part = FindPart();
    if (!part) co_return;
    if (Show) {
        part->SetLocked(false);
        if (!JustLock) part->FadeIn().Forget();
    } else if (JustLock) {
        part->SetLocked(true);
    } else {
        LockAfterFadeAsync(part->FadeOut(), Canvas(), part->SetLocked).Forget();
    }
}

void ShowCombatAbilityCardAction::Describe(Engine::Type<ShowCombatAbilityCardAction>& type) {
    DescribeLock(type);
}

// `SetLocked` tests the canvas again because it may be called after the fade, when the battle can
// be unloaded; the fades do not, as `Do` calls them right after this lookup. `this` goes along
// with each fade so that the canvas sees a dialogue step asking.
std::optional<HudLockAction::Part> ShowCombatAbilityCardAction::FindPart() {
    const Engine::Ref<CombatCanvas> canvas(Canvas());
    if (!canvas) return std::nullopt;
    const float seconds = FadeTime;
    return Part{
        [canvas](bool locked) {
            if (canvas && canvas->AbilityToggleFader) canvas->AbilityToggleFader->DialogueLocked = locked;
        },
        [canvas, this, seconds] { return canvas->ShowAbilityToggleAsync(this, seconds); },
        [canvas, this, seconds] { return canvas->HideAbilityToggleAsync(this, seconds); },
    };
}

void ShowCombatEndTurnAction::Describe(Engine::Type<ShowCombatEndTurnAction>& type) {
    DescribeLock(type);
}

std::optional<HudLockAction::Part> ShowCombatEndTurnAction::FindPart() {
    const Engine::Ref<CombatCanvas> canvas(Canvas());
    if (!canvas) return std::nullopt;
    const float seconds = FadeTime;
    return Part{
        [canvas](bool locked) {
            if (canvas && canvas->TurnEndFader) canvas->TurnEndFader->DialogueLocked = locked;
        },
        [canvas, this, seconds] { return canvas->ShowEndTurnAsync(this, seconds); },
        [canvas, this, seconds] { return canvas->HideEndTurnAsyncVoid(this, seconds); },
    };
}

void ShowCombatUIAction::Describe(Engine::Type<ShowCombatUIAction>& type) {
    DescribeLock(type);
}

std::optional<HudLockAction::Part> ShowCombatUIAction::FindPart() {
    const Engine::Ref<CombatCanvas> canvas(Canvas());
    if (!canvas) return std::nullopt;
    const float seconds = FadeTime;
    return Part{
        [canvas](bool locked) {
            // The whole HUD has no single fader to mark here, so the canvas sets the lock state
            // itself.
            if (canvas) canvas->SetCombatCanvasLockState(locked);
        },
        [canvas, this, seconds] { return canvas->ShowCombatUIAsync(this, seconds); },
        [canvas, this, seconds] { return canvas->HideCombatUIAsync(this, seconds); },
    };
}

void ShowCombatAlignmentAction::Describe(Engine::Type<ShowCombatAlignmentAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("Show", &ShowCombatAlignmentAction::Show);
    type.Field("FadeTime", &ShowCombatAlignmentAction::FadeTime);
}

Engine::Task<> ShowCombatAlignmentAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatCanvas* canvas = Canvas();
    if (!canvas) co_return;
    if (Show) {
        canvas->ShowAlignmentGuideAsyncVoid(this, FadeTime).Forget();
    } else {
        canvas->HideAlignmentGuideAsyncVoid(this, FadeTime).Forget();
    }
}

void ShowTopLeftAction::Describe(Engine::Type<ShowTopLeftAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("Show", &ShowTopLeftAction::Show);
}

// Switches the object on or off at once, without a fade.
Engine::Task<> ShowTopLeftAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    auto* presenter = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
    if (presenter && presenter->TopLeft) presenter->TopLeft->SetActive(Show);
}

void ShowHubUIAction::Describe(Engine::Type<ShowHubUIAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("Show", &ShowHubUIAction::Show);
}

// Bars and hub are looked up apart, so a scene that has only one of them still gets its change.
Engine::Task<> ShowHubUIAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    for (auto* bar : Engine::Scenes().FindComponents<Studio::Shop::CurrencyBarController>()) {
        if (Show) {
            bar->Show(false);
        } else {
            bar->Hide(false);
        }
    }
    if (auto* hub = Engine::Scenes().FindComponent<Buildings::HubUI>()) {
        if (Show) {
            hub->Show(false);
        } else {
            hub->Hide();
        }
    }
}

}  // namespace Korvex::Dialogue
