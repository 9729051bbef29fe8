// Commands for the scene's own handlers (the presenter and the cameras), which all play under the scene's UID.
#pragma once

#include "combat/visuals/commands/ce_visual_command_base.h"
#include "engine/assets/asset_reference.h"

namespace Engine {
class TimelineAsset;
}

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Combat {

class Combatant;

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

/// A change of the turn strip.
class SCTurnIndicator : public SceneCommand<SCTurnIndicator> {
public:
    ENGINE_NESTED_ENUM(ChangeType, Add, Remove, Shuffle, TurnStart);

    ChangeType Change = ChangeType::Add;
};

/// What the HUD shows of the acting character; the fields are taken from the entities it is bound to.
class ActingCharacterCommand : public CEVisualCommandBase {
public:
    void SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                     KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) override;

    std::shared_ptr<Characters::CharacterInstanceData> CharacterInstanceData;
    Engine::Ref<Combat::Combatant> Combatant;
};

/// Refreshes the ability toggle for the acting character.
class CESCAbilityCard : public VisualCommand<CESCAbilityCard, ActingCharacterCommand> {
public:
    void SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                     KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) override;

    int CurrentUses = 0;
    int MaxUses = 0;
};

/// Refreshes the end-turn button for the acting character.
class CESCEndTurnButton : public VisualCommand<CESCEndTurnButton, ActingCharacterCommand> {};

/// Refreshes the mission panel.
class CESCUpdateTurnInfo : public SceneCommand<CESCUpdateTurnInfo> {};

/// Waits until an entity's visual stands on a cell.
class CESCWaitForTargetVisualMove : public SceneCommand<CESCWaitForTargetVisualMove> {
public:
    int TargetUID = -1;
    int TargetCellIndex = -1;

protected:
    /// Waits for whom the executor attacked last, on the cell it attacked; without such an attack the previous
    /// target stands.
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase& originalSource,
                              KorvexEntityBase& originalTarget) override;
};

class CESCCameraZoom : public SceneCommand<CESCCameraZoom> {
public:
    static void Describe(Engine::Type<CESCCameraZoom>& type);

    float ZoomTransitionTimeOverride = 0.0f;
    float ZoomDistance = 0.0f;
    bool ZoomTargetFocus = false;
    float ZoomTargetForwardOffset = 0.0f;
};

/// A set pose of the virtual rig, beside the command's origin.
class CESCCameraSet : public SceneCommand<CESCCameraSet> {
public:
    static void Describe(Engine::Type<CESCCameraSet>& type);

    /// The address of a `CameraSettings`.
    Engine::AssetReference CameraSettingsAssetRef;
};

/// Ends any scripted shot.
class CESCCameraReset : public SceneCommand<CESCCameraReset> {
public:
    static void Describe(Engine::Type<CESCCameraReset>& type);
};

/// A timeline's camera move on the virtual rig.
class CESCCameraPlayable : public SceneCommand<CESCCameraPlayable> {
public:
    static void Describe(Engine::Type<CESCCameraPlayable>& type);

    std::shared_ptr<Engine::TimelineAsset> Timeline;
    bool ResetCameraAtEnd = true;
    /// Placed at the grid's centre rather than on the origin's visual.
    bool GridSpacePlayable = false;
};

/// Frames the command's entities with the virtual rig.
class CESCCameraFocusReceivers : public SceneCommand<CESCCameraFocusReceivers> {
public:
    static void Describe(Engine::Type<CESCCameraFocusReceivers>& type);

    std::vector<Engine::Ref<KorvexEntityBase>> FocusObjects;
    float ZoomFactorMultiplier = 1.0f;
};

}  // namespace Korvex::Combat
