/*
 * Shows and hides a screen over several updates. Showing fills the screen, waits, activates it
 * with its tweeners at their start, waits again and then plays it in; hiding cancels the token
 * source, plays the animator out and puts everything back. Both take a number from one shared
 * counter and compare it after each wait, so the latest call wins.
 */
#include "state/components/state_content_component.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "state/components/i_content_tweener.h"

namespace Studio::StateManagement {

void StateContentComponent::Describe(Engine::Type<StateContentComponent>& type) {
    type.Field("ContentAnimator", &StateContentComponent::ContentAnimator);
    type.Field("ContentTweeners", &StateContentComponent::ContentTweeners);
}

Engine::Task<> StateContentComponent::EnableStateContentAsyncVoid() {
    // If a show takes 1 and a hide takes 2 during its wait, the show resumes, finds 1 != 2 and
    // stops before it activates anything.
    const int request = ++LatestRequest_;
    Owner().SetActive(true);
    Populate();
    Owner().SetActive(false);

    co_await Engine::NextUpdate();
    if (request != LatestRequest_) co_return;
    // A second show without a hide in between keeps the existing source, so work tied to its token
    // goes on.
    if (!StateObjectDisableTokenSource) StateObjectDisableTokenSource.emplace();
    Owner().SetActive(true);
    // Hiding leaves them there, but the first showing would draw one frame in their final places, where a tap would
    // land, before the tweens begin from the start.
    for (const auto& tweener : ContentTweeners) {
        if (tweener) tweener->ShowBegin();
    }

    co_await Engine::NextUpdate();
    if (request != LatestRequest_) co_return;
    if (ContentAnimator && ContentAnimator->CurrentState().Tag == "disabled") ContentAnimator->SetTrigger("enable");
    for (const auto& tweener : ContentTweeners) {
        if (tweener) tweener->Tween();
    }
}

bool StateContentComponent::TweeningIn() const {
    return std::ranges::any_of(ContentTweeners, [](const auto& tweener) { return tweener && tweener->InMotion(); });
}

Engine::Task<> StateContentComponent::DisableStateContentAsyncVoid() {
    const int request = ++LatestRequest_;
    // The member is emptied before the cancel, so code that runs because of it already finds no
    // source here.
    if (auto source = std::exchange(StateObjectDisableTokenSource, std::nullopt)) source->Cancel();
    if (ContentAnimator && ContentAnimator->CurrentState().Tag == "enabled") {
        ContentAnimator->SetTrigger("disable");
        co_await Engine::NextUpdate();
        // A newer show now owns the object. Leaving here also skips Depopulate, so Populate must
        // cope with being called again without it.
        if (request != LatestRequest_) co_return;
    }
    for (const auto& tweener : ContentTweeners) {
        if (tweener) tweener->ShowBegin();
    }
    Owner().SetActive(false);
    Depopulate();
}

}  // namespace Studio::StateManagement
