#include "combat/visuals/commands/scene_commands.h"

#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/stat_components.h"
#include "engine/animation/timeline/timeline_asset.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void CESCCameraShake::Describe(Engine::Type<CESCCameraShake>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("ShakeTimeOverride", &CESCCameraShake::ShakeTimeOverride);
    type.Field("ShakeMagnitudeOverride", &CESCCameraShake::ShakeMagnitudeOverride);
}

void CESCDelay::Describe(Engine::Type<CESCDelay>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("SecondsToDelay", &CESCDelay::SecondsToDelay);
}

void ActingCharacterCommand::SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                                         KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) {
    ExecuteOn = Execute::Global;
    CEVisualCommandBase::SetEntities(origin, source, target, previousTarget, combatEffectSystem);
    CommandExecutorEntityUID = SceneExecutorUID;
    if (auto* combatant = dynamic_cast<Combat::Combatant*>(&origin)) {
        Combatant = combatant;
        CharacterInstanceData = combatant->CharacterInstanceData;
    }
}

void CESCAbilityCard::SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                                  KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) {
    ActingCharacterCommand::SetEntities(origin, source, target, previousTarget, combatEffectSystem);
    if (const AbilityGenerator* ability = Combatant ? Combatant->AbilityGenerator.Get() : nullptr) {
        CurrentUses = ability->CurrentAbilityUseCount;
        MaxUses = ability->AbilityUsePerPhase;
    }
}

void CESCCameraZoom::Describe(Engine::Type<CESCCameraZoom>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("ZoomTransitionTimeOverride", &CESCCameraZoom::ZoomTransitionTimeOverride);
    type.Field("ZoomDistance", &CESCCameraZoom::ZoomDistance);
    type.Field("ZoomTargetFocus", &CESCCameraZoom::ZoomTargetFocus);
    type.Field("ZoomTargetForwardOffset", &CESCCameraZoom::ZoomTargetForwardOffset);
}

void CESCCameraSet::Describe(Engine::Type<CESCCameraSet>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("CameraSettingsAssetRef", &CESCCameraSet::CameraSettingsAssetRef, Engine::Required);
}

void CESCCameraReset::Describe(Engine::Type<CESCCameraReset>& type) {
    type.Extends<CEVisualCommandBase>();
}

void CESCCameraPlayable::Describe(Engine::Type<CESCCameraPlayable>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("Timeline", &CESCCameraPlayable::Timeline);
    type.Field("ResetCameraAtEnd", &CESCCameraPlayable::ResetCameraAtEnd);
    type.Field("GridSpacePlayable", &CESCCameraPlayable::GridSpacePlayable);
}

void CESCCameraFocusReceivers::Describe(Engine::Type<CESCCameraFocusReceivers>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("ZoomFactorMultiplier", &CESCCameraFocusReceivers::ZoomFactorMultiplier);
}

void CESCWaitForTargetVisualMove::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor,
                                                       KorvexEntityBase& originalSource,
                                                       KorvexEntityBase& originalTarget) {
    SceneCommand::SetExecutorAndSource(source, executor, originalSource, originalTarget);
    const KorvexCEStrength* strength = executor ? executor->GetCEComponent<KorvexCEStrength>() : nullptr;
    if (!strength || !strength->LastAttackedEntity) return;
    TargetUID = strength->LastAttackedEntity->UID;
    TargetCellIndex = strength->LastAttackedCellIndex;
}

}  // namespace Korvex::Combat
