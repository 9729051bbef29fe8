// Commands for the scene's own handlers (the presenter and the cameras), which all play under the scene's UID.
#pragma once

#include "combat/visuals/commands/ce_visual_command_base.h"

namespace Korvex::Combat {

/// A command that always plays for the scene's handlers, whoever it is bound to.
template <class Self>
class SceneCommand : public VisualCommand<Self, CEVisualCommandBase> {
protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase*, KorvexEntityBase&, KorvexEntityBase&) override {
        this->CommandExecutorEntityUID = SceneExecutorUID;
    }
};

class CESCCameraShake : public SceneCommand<CESCCameraShake> {
public:
    static void Describe(Engine::Type<CESCCameraShake>& type);

    float ShakeTimeOverride = 0.0f;
    float ShakeMagnitudeOverride = 0.0f;
};

class CESCDelay : public SceneCommand<CESCDelay> {
public:
    static void Describe(Engine::Type<CESCDelay>& type);

    float SecondsToDelay = 0.0f;
};

/// Waits until some body's health change has been shown. It must start before that change plays.
class CESCWaitForVisualHealthChange : public VisualCommand<CESCWaitForVisualHealthChange, CEVisualCommandBase> {
public:
    void SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                     KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) override {
        ExecuteOn = Execute::Global;
        CEVisualCommandBase::SetEntities(origin, source, target, previousTarget, combatEffectSystem);
    }
};

}  // namespace Korvex::Combat
