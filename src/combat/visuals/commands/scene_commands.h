// Commands for the scene's own handlers (the presenter and the cameras), which all play under the scene's UID.
#pragma once

#include <optional>
#include <vector>

#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/assets/asset_reference.h"

namespace Engine {
class TimelineAsset;
}

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Combat {

class CameraSettings;
class Combatant;

/// A camera pose for a set shot.
using AssetReferenceCameraSettings = Engine::AssetReferenceT<CameraSettings>;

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

/// The battle's turn order as it stood when a change of the strip was written down. The battle decides an action
/// before it is shown, so by the time the strip plays a turn's start the fighters that the turn fells may have left
/// the order: the strip shows the turn as it began, with them, until their fall is seen.
struct TurnOrderAtChange {
    std::vector<Engine::Ref<KorvexEntityBase>> Order;
    /// Those still to act in the round.
    std::vector<Engine::Ref<KorvexEntityBase>> Open;
    Engine::Ref<KorvexEntityBase> Acting;
    int Round = 0;
};

/// A change of the turn strip.
class SCTurnIndicator : public SceneCommand<SCTurnIndicator> {
public:
    ENGINE_NESTED_ENUM(ChangeType, Add, Remove, Shuffle, TurnStart);

    ChangeType Change = ChangeType::Remove;
    /// For a turn's start and an addition; a removal reads who has left when it plays.
    std::optional<TurnOrderAtChange> Order;
};

/// What the HUD shows of the acting character, taken from the combatant it aims from. The scene's handlers play it
/// when it executes on `Global`, as the presenter builds it.
class ActingCharacterCommand : public CEVisualCommandBase {
public:
    std::shared_ptr<Characters::CharacterInstanceData> CharacterInstanceData;
    Engine::Ref<Combat::Combatant> Combatant;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase& originalSource,
                              KorvexEntityBase& orignalExecutor) override;
};

/// Refreshes the ability toggle for the acting character.
class CESCAbilityCard : public VisualCommand<CESCAbilityCard, ActingCharacterCommand> {
public:
    int CurrentUses = 0;
    int MaxUses = 0;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase& originalSource,
                              KorvexEntityBase& orignalExecutor) override;
};

/// Refreshes the end-turn button for the acting character.
class CESCEndTurnButton : public VisualCommand<CESCEndTurnButton, ActingCharacterCommand> {};

/// Refreshes the mission panel; like the two above it reaches the scene's handlers on `Global`.
class CESCUpdateTurnInfo : public VisualCommand<CESCUpdateTurnInfo, CEVisualCommandBase> {};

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

    AssetReferenceCameraSettings CameraSettingsAssetRef;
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

    /// Placed at the grid's centre rather than on the origin's visual.
    bool GridSpacePlayable = false;
    bool ResetCameraAtEnd = false;
    std::shared_ptr<Engine::TimelineAsset> PlayableAsset;
};

/// Frames the command's entities with the virtual rig.
class CESCCameraFocusReceivers : public SceneCommand<CESCCameraFocusReceivers> {
public:
    static void Describe(Engine::Type<CESCCameraFocusReceivers>& type);

    /// Takes whoever has received in the running phase so far.
    void SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                     KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) override;

    /// Shared with the copies in the buffer, so that each of them frames everyone of the latest binding, which by the
    /// time they play is the whole phase's.
    std::shared_ptr<std::vector<Engine::Ref<KorvexEntityBase>>> FocusObjects =
        std::make_shared<std::vector<Engine::Ref<KorvexEntityBase>>>();
    float ZoomFactorMultiplier = 1.0f;
};

}  // namespace Korvex::Combat
