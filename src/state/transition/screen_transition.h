#pragma once

#include "core/services/i_screen_transition.h"
#include "engine/animation/state_behaviour.h"
#include "engine/async/signals.h"
#include "engine/scene/component.h"

namespace Studio::StateManagement {

/// Plays the cover through an animator, by the triggers "start" and "complete". Each half lasts until the animator
/// leaves the state that carries the matching behaviour below.
class ScreenTransition : public Engine::Component, public IScreenTransition {
public:
    static void Describe(Engine::Type<ScreenTransition>& type);

    bool IsTransitionActive() const override { return IsTransitionActive_; }
    bool IsActive() const override { return IsActive_; }
    Engine::Task<> StartIntro() override;
    Engine::Task<> StartOutro() override;
    void CompleteIntro() override;
    void CompleteOutro() override;

    Engine::Event<> ScreenIntroBeginEvent;
    Engine::Event<> ScreenIntroCompleteEvent;
    Engine::Event<> ScreenOutroCompleteEvent;

protected:
    /// At the start of the intro, and of the outro.
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    Engine::Ref<Engine::Animator> AnimatorComponent;
    Engine::AsyncAutoResetEventQueue IntroWaitHandle;
    Engine::AsyncAutoResetEventQueue OutroWaitHandle;
    bool IsTransitionActive_ = false;
    bool IsActive_ = false;
};

class ScreenTransitionIntroStateBehaviour : public Engine::StateBehaviour {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};

class ScreenTransitionOutroStateBehaviour : public Engine::StateBehaviour {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};

}  // namespace Studio::StateManagement
