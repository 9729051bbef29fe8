/*
 * Runs the cover as two coroutines, each of which sets an animator trigger and then sleeps on its
 * wait handle. The behaviours at the end wake them through CompleteIntro and CompleteOutro when
 * the animator leaves the matching state. IsTransitionActive_ spans both halves, while IsActive_
 * holds only from the end of the intro to the start of the outro.
 */
#include "state/transition/screen_transition.h"

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"

namespace Studio::StateManagement {

using Core::CoreManager;
using Core::EventSystemSingleton;

void ScreenTransition::Describe(Engine::Type<ScreenTransition>& type) {
    type.Field("AnimatorComponent", &ScreenTransition::AnimatorComponent);
}

Engine::Task<> ScreenTransition::StartIntro() {
    // A repeated call returns at once and does not wait for the intro already running.
    if (IsTransitionActive_) co_return;
    OnShow();
    ScreenIntroBeginEvent.Raise();
    EventSystemSingleton::Instance()->Disable();
    IsTransitionActive_ = true;
    if (AnimatorComponent) AnimatorComponent->SetTrigger("start");
    co_await IntroWaitHandle.WaitAsync();
    IsActive_ = true;
}

Engine::Task<> ScreenTransition::StartOutro() {
    OnHide();
    IsActive_ = false;
    if (AnimatorComponent) AnimatorComponent->SetTrigger("complete");
    co_await OutroWaitHandle.WaitAsync();
    // Cleared after the wait, so StartIntro is still turned away while the outro plays.
    IsTransitionActive_ = false;
    EventSystemSingleton::Instance()->Enable();
}

void ScreenTransition::CompleteIntro() {
    ScreenIntroCompleteEvent.Raise();
    IntroWaitHandle.Set();
}

void ScreenTransition::CompleteOutro() {
    ScreenOutroCompleteEvent.Raise();
    OutroWaitHandle.Set();
}

void ScreenTransitionIntroStateBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) {
    // The behaviour has no link to the cover and looks it up; with none registered, the exit is
    // ignored.
    if (CoreManager::ScreenTransition()) CoreManager::ScreenTransition()->CompleteIntro();
}

void ScreenTransitionOutroStateBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) {
    if (CoreManager::ScreenTransition()) CoreManager::ScreenTransition()->CompleteOutro();
}

}  // namespace Studio::StateManagement
