/*
 * Registers the authored settings of scene commands and fills in what others need from the
 * entities they are bound to. Camera and delay commands mostly carry plain settings. The
 * acting-character commands copy data from the source combatant, the focus command gathers the
 * receivers of the running phase, and the move wait takes its goal from the executor's last
 * attack. Where the expected entity or component is absent, the combatant and attack bindings keep
 * their previous values.
 */
#include "combat/visuals/commands/scene_commands.h"

#include "combat/scene/vcs_camera_rig.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/korvex_ce_system.h"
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

void ActingCharacterCommand::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase*, KorvexEntityBase&,
                                                  KorvexEntityBase&) {
    // The cast gives null for a null source as well as for an entity that is not a combatant, and
    // both fields then stay as they were. The class name is qualified because the member Combatant
    // hides it here.
    if (auto* combatant = dynamic_cast<Combat::Combatant*>(source)) {
        Combatant = combatant;
        CharacterInstanceData = combatant->CharacterInstanceData;
    }
}

void CESCAbilityCard::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor,
                                           KorvexEntityBase& originalSource, KorvexEntityBase& orignalExecutor) {
    // The base binding has to be called explicitly, since this override replaces it; without it
    // the card would have use counts but no character.
    ActingCharacterCommand::SetExecutorAndSource(source, executor, originalSource, orignalExecutor);
    const auto* combatant = dynamic_cast<const Combat::Combatant*>(source);
    // A combatant without an ability generator leaves both counts from the previous binding, even
    // though the character above has changed.
    if (const AbilityGenerator* ability = combatant ? combatant->AbilityGenerator.Get() : nullptr) {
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
    type.Field("GridSpacePlayable", &CESCCameraPlayable::GridSpacePlayable);
    // Independent of GridSpacePlayable: one concerns where the timeline is placed, the other what
    // happens when it ends.
    type.Field("ResetCameraAtEnd", &CESCCameraPlayable::ResetCameraAtEnd);
    type.Field("PlayableAsset", &CESCCameraPlayable::PlayableAsset);
}

void CESCCameraFocusReceivers::Describe(Engine::Type<CESCCameraFocusReceivers>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("ZoomFactorMultiplier", &CESCCameraFocusReceivers::ZoomFactorMultiplier);
}

void CESCCameraFocusReceivers::SetEntities(KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                                           KorvexEntityBase* previousTarget, KorvexCESystem* combatEffectSystem) {
    std::vector<Engine::Ref<KorvexEntityBase>>& focus = *FocusObjects;
    // The vector is emptied in place, not replaced, because copies of the command share it through
    // the pointer; a new vector would leave them with the old list. Without a combat effect system
    // the list stays empty.
    focus.clear();
    if (combatEffectSystem) {
        for (const Engine::Ref<KorvexEntityBase>& receiver : combatEffectSystem->LastPhaseStackReceivers) {
            // Receivers can recur in the phase, so each is added once, in order of first
            // appearance: A, B, A becomes A, B. The search is linear over the list built so far.
            if (std::ranges::find(focus, receiver) == focus.end()) focus.push_back(receiver);
        }
    }
    // The override adds only the focus list, so the ordinary binding of the entities still has to
    // run through the base.
    SceneCommand::SetEntities(origin, source, target, previousTarget, combatEffectSystem);
}

void CESCWaitForTargetVisualMove::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor,
                                                       KorvexEntityBase& originalSource,
                                                       KorvexEntityBase& originalTarget) {
    // Called before the early return so that the command is assigned to the scene's UID even when
    // there is no attack to wait for.
    SceneCommand::SetExecutorAndSource(source, executor, originalSource, originalTarget);
    const KorvexCEStrength* strength = executor ? executor->GetCEComponent<KorvexCEStrength>() : nullptr;
    if (!strength || !strength->LastAttackedEntity) return;
    // UID and cell are replaced together, so the wait does not pair one attack's entity with
    // another attack's cell.
    TargetUID = strength->LastAttackedEntity->UID;
    TargetCellIndex = strength->LastAttackedCellIndex;
}

}  // namespace Korvex::Combat
