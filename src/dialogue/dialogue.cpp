/*
 * Provides the common ground of dialogue steps: their own cancellation token, null-tolerant access
 * to the dialogue system and what it holds, and the conditional step that can switch off its
 * children. A derived step awaits DialogueAction::Do before its own work. Dialogue gathers the
 * steps beneath its object into a list, and DialogueCamera keeps its camera registered with the
 * system while it is enabled.
 */
#include "dialogue/dialogue.h"

#include "core/core_manager.h"
#include "dialogue/dialogue_system.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"

namespace Studio::Dialogue {

void DialogueMetadata::Describe(Engine::Type<DialogueMetadata>& type) {
    type.Field("DialogueID", &DialogueMetadata::DialogueID);
    type.Field("TriggerType", &DialogueMetadata::TriggerType);
    type.Field("TriggerParams", &DialogueMetadata::TriggerParams);
    type.Field("RequiredProgressionValue", &DialogueMetadata::RequiredProgressionValue);
    type.Field("RequiredProgressionType", &DialogueMetadata::RequiredProgressionType);
    type.Field("RequiredConditions", &DialogueMetadata::RequiredConditions);
    type.Field("RequiredCompleteDialogues", &DialogueMetadata::RequiredCompleteDialogues);
    type.Field("RequiredNotCompleteDialogues", &DialogueMetadata::RequiredNotCompleteDialogues);
    type.Field("DialogueDataRef", &DialogueMetadata::DialogueDataRef);
}

void DialogueMaster::Describe(Engine::Type<DialogueMaster>& type) {
    type.Field("DialogueSourcePath", &DialogueMaster::DialogueSourcePath);
    type.Field("Dialogues", &DialogueMaster::Dialogues);
}

// There are no fields to register at the root, but derived steps name this type in Extends.
void DialogueAction::Describe(Engine::Type<DialogueAction>&) {}

// A fresh source on each run keeps a step that was cancelled earlier from starting out cancelled.
// The step's token is not linked to the dialogue's, which is ignored here.
Engine::Task<> DialogueAction::Do(Engine::CancellationToken /*dialogueCancellationToken*/) {
    CancellationTokenSource = Engine::CancellationSource();
    CancellationToken = CancellationTokenSource.Token();
    co_return;
}

DialogueSystem* DialogueAction::System() {
    // Gives null both when there is no dialogue service and when it is of another type, so the
    // accessors below test it before use.
    return dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
}

DialogueCharacterDatabase* DialogueAction::CharDB() {
    DialogueSystem* system = System();
    return system ? system->CharacterDatabase() : nullptr;
}

DialogueBox* DialogueAction::Box() {
    DialogueSystem* system = System();
    return system ? system->Box() : nullptr;
}

Dialogue* DialogueAction::CurrentDialogue() {
    DialogueSystem* system = System();
    return system ? system->CurrentDialogue() : nullptr;
}

void DialogueAction::LeaveOutSteps() {
    // Only the direct children are touched, and they are switched off, not destroyed.
    for (const auto& child : Owner().Children()) child->SetActive(false);
}

void IfAction::Describe(Engine::Type<IfAction>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> IfAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<IfAction> self(this);
    const std::optional<bool> holds = co_await HoldsAsync(dialogueCancellationToken);
    // An empty answer is not a no: the children are switched off only on a definite false, and
    // stay as they are when the condition could not be settled or this step is gone.
    if (!self || !holds || *holds) co_return;
    LeaveOutSteps();
}

void Dialogue::Describe(Engine::Type<Dialogue>& type) {
    type.Field("DialogueID", &Dialogue::DialogueID);
    type.Field("CompleteOnEnd", &Dialogue::CompleteOnEnd);
    type.Field("SkipHandler", &Dialogue::SkipHandler);
}

void Dialogue::BuildActionList() {
    // Cleared first, so building again replaces the list instead of doubling it.
    Actions.clear();
    for (DialogueAction* action : Owner().GetComponentsInChildren<DialogueAction>()) Actions.emplace_back(action);
}

void DialogueCamera::Describe(Engine::Type<DialogueCamera>& type) {
    type.Field("Cam", &DialogueCamera::Cam);
}

void DialogueCamera::OnEnable() {
    if (auto* system = Core::CoreManager::Dialogue()) system->RegisterCamera(Cam.Get());
}

void DialogueCamera::OnDisable() {
    // The service may be gone before this component is disabled, and then there is nothing to
    // deregister from.
    if (auto* system = Core::CoreManager::Dialogue()) system->DeregisterCamera(Cam.Get());
}

}  // namespace Studio::Dialogue
