/*
 * Puts a question between a skip button and the skip itself. `Ask` either skips at once or fills
 * the window and remembers the dialogue in `Asking`; `Confirm` and `OnUpdate` then compare that
 * with the dialogue running now. Nothing here pauses the dialogue, so it can end while the window
 * is open.
 */
#include "dialogue/dialogue_skip_question.h"

#include "core/core_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_system.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "presentation/localisation/text_localiser.h"

namespace Studio::Dialogue {
namespace {

DialogueSystem* Service() {
    return dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
}

// Null also while a dialogue is still loading, when the system already counts as running but holds
// no instance.
Dialogue* Running() {
    const DialogueSystem* system = Service();
    return system && system->IsRunning() ? system->CurrentDialogue() : nullptr;
}

void Say(const Engine::Ref<Presentation::TextLocaliser>& label, const std::string& key) {
    if (!label) return;
    label->LocID = key;
    label->InitFromCode();
}

}  // namespace

void DialogueSkipQuestion::Describe(Engine::Type<DialogueSkipQuestion>& type) {
    type.Field("Title", &DialogueSkipQuestion::Title, Engine::Required | Engine::NameIn("Text"));
    type.Field("Body", &DialogueSkipQuestion::Body, Engine::Required | Engine::NameIn("Text"));
    type.Field("Confirm", &DialogueSkipQuestion::Confirm, Engine::Required | Engine::NameIn("Text"));
    type.Field("GoOn", &DialogueSkipQuestion::GoOn, Engine::Required | Engine::NameIn("Text"));
}

void DialogueSkipQuestionWindow::Describe(Engine::Type<DialogueSkipQuestionWindow>& type) {
    type.Field("Window", &DialogueSkipQuestionWindow::Window, Engine::Required);
    type.Field("Title", &DialogueSkipQuestionWindow::Title, Engine::Required);
    type.Field("Body", &DialogueSkipQuestionWindow::Body, Engine::Required);
    type.Field("ConfirmLabel", &DialogueSkipQuestionWindow::ConfirmLabel, Engine::Required);
    type.Field("GoOnLabel", &DialogueSkipQuestionWindow::GoOnLabel, Engine::Required);
    type.Action("Ask", &DialogueSkipQuestionWindow::Ask);
    type.Action("Confirm", &DialogueSkipQuestionWindow::Confirm);
    type.Action("GoOn", &DialogueSkipQuestionWindow::GoOn);
}

void DialogueSkipQuestionWindow::Ask() {
    Dialogue* running = Running();
    const auto* question = running ? running->Owner().GetComponent<DialogueSkipQuestion>() : nullptr;
    if (!question) {
        // With nothing running, or a dialogue still loading, this does nothing: the system has no
        // cancellation source yet.
        if (DialogueSystem* system = Service()) system->DialogueSkip();
        return;
    }
    Asking = running;
    Say(Title, question->Title);
    Say(Body, question->Body);
    Say(ConfirmLabel, question->Confirm);
    Say(GoOnLabel, question->GoOn);
    if (Window) Window->SetActive(true);
}

void DialogueSkipQuestionWindow::Confirm() {
    // Read before `GoOn`, which clears `Asking`. If dialogue A asked and B runs by now, the window
    // closes and B is not skipped.
    const bool stillAsking = Asking && Running() == Asking.Get();
    GoOn();
    if (DialogueSystem* system = Service(); system && stillAsking) system->DialogueSkip();
}

void DialogueSkipQuestionWindow::GoOn() {
    Asking = nullptr;
    if (Window) Window->SetActive(false);
}

void DialogueSkipQuestionWindow::OnUpdate() {
    // `Asking` is tested on its own because two nulls compare equal: without it, a window left
    // open with no question and no dialogue would stay up.
    if (Window && Window->ActiveSelf() && !(Asking && Running() == Asking.Get())) GoOn();
}

}  // namespace Studio::Dialogue
