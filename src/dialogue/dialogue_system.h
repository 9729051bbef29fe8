// The dialogue service: starts dialogues on logged events or on request, one at a time, and records the ones seen.
#pragma once

#include "core/services/i_dialogue_system.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_box.h"

namespace Studio::Dialogue {

class DialogueSystem : public Engine::Component, public IDialogueSystem {
public:
    static void Describe(Engine::Type<DialogueSystem>& type);

    void OnInput() override;
    bool IsRunning() const override { return IsRunning_; }
    void RunDialogueManual(const std::string& dialogueID) override;
    void RegisterCamera(Engine::Camera* cam) override;
    void DeregisterCamera(Engine::Camera* cam) override;
    Engine::Camera* GetCurrentCamera() const override;
    void DialogueSkip() override;
    void ForceStop() override;
    bool IsBoxShown() const override;
    bool IsBoxBeingRead() const override;
    std::optional<Engine::Rect> ShownPanelRect() const override;
    std::optional<Engine::Rect> DrawnPanelRect() const override;
    std::optional<Engine::Rect> ShownHandRect() const override;
    std::optional<Engine::Rect> BobbingHandRect() const override;
    std::optional<Engine::Rect> DragRestRect() const override;
    std::optional<std::string> SpeakerNameKey(const std::string& speaker) const override;
    Engine::Task<std::shared_ptr<Engine::Sprite>> SpeakerPortraitAsync(std::string speaker) override;

    Dialogue* CurrentDialogue() const { return CurrentDialogue_.Get(); }
    DialogueAction* CurrentAction() const { return CurrentAction_.Get(); }
    int CurrentActionIdx() const { return CurrentActionIdx_; }
    /// Ends the running dialogue once its current action is done, as if that had been its last: it is recorded as
    /// seen when it ends by its own rule, and no skip handler runs.
    void EndAfterCurrentAction() { EndRequested_ = IsRunning_; }

    DialogueCharacterDatabase* CharacterDatabase() const { return DialogueCharacterDatabase.get(); }
    /// The dynamic speakers' handlers by speaker name, collected when the service wakes.
    const Engine::OrderedMap<std::string, Engine::Ref<DynamicDialogueCharacterHandler>>& CharacterHandlers() const {
        return DynamicCharacterHandlers;
    }
    /// Null when no handler has that name.
    DynamicDialogueCharacterHandler* FindCharacterHandler(const std::string& name) const;
    DialogueBox* Box() const { return DialogueBox.Get(); }
    /// A speaker's images; null when there is none.
    virtual Engine::Task<std::shared_ptr<Engine::Sprite>> GetCharacterSprite(const DialogueCharacter* character);
    virtual Engine::Task<std::shared_ptr<Engine::Sprite>> GetCharacterThumb(const DialogueCharacter* character);

    std::shared_ptr<DialogueMaster> DialogueMaster;
    std::shared_ptr<DialogueCharacterDatabase> DialogueCharacterDatabase;
    Engine::Ref<DialogueBox> DialogueBox;
    std::shared_ptr<Korvex::Map::QuestgiverSpriteEnumTable> QuestgiverTable;
    Engine::OrderedMap<std::string, Engine::Ref<DynamicDialogueCharacterHandler>> DynamicCharacterHandlers;

    /// What the trigger rules compare a dialogue's required progression with.
    virtual int GetProgressionValue() { return -1; }
    virtual bool ConditionMet(DialogueCondition /*condition*/) { return false; }
    /// Told of each logged event once the dialogues that it triggers have been started.
    virtual void AfterEventLogged(const Core::EventsBase::EventArgs& /*args*/) {}

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void HandleEventLogged(const Core::EventsBase::EventArgs& args);
    void HandleBatchedEventLogged(const Core::EventsBase::EventArgsBatched& args);
    void OnEventLogged(const Core::EventsBase::EventArgs& args);
    bool PassesSaveRules(const DialogueMetadata& metadata);
    void RunDialogueFireAndForget(const DialogueMetadata& metadata);
    Engine::Task<> RunDialogue(DialogueMetadata metadata);
    /// Runs the dialogue's actions in order until the last has ended or the dialogue is cancelled.
    Engine::Task<> RunActionsAsync(Engine::Ref<Dialogue> instance, Engine::CancellationToken token);
    /// Saves the dialogue as seen, so that it does not play again. One seen before the player has a save, as the
    /// tutorial's are, is kept until the save is in, and recorded there.
    void MarkCompleted(const std::string& id);
    /// Writes what was seen before the save was loaded into it, once it has been.
    void RecordSeenBeforeTheSave();
    void CleanUp(Engine::Ref<Dialogue> instance, DialogueMetadata& metadata);
    /// Arms the step that waits for an event, when only steps that show things stand before it.
    void ArmUpcomingWait(const Dialogue& instance);
    /// Loads the dialogues that the entry to a screen starts, and keeps those that leave that screen open from their
    /// start, so that each of them begins in the very frame of the entry.
    Engine::Task<> KeepOpenWaysLoadedAsync();
    /// A copy of the dialogue made in this frame from its kept template, or one made on a later frame.
    Engine::Task<Engine::Ref<Dialogue>> InstantiateAsync(DialogueAssetReference reference);
    /// Whether the step only shows what asks for the armed wait, which has already heard its event.
    bool AlreadyDone(const DialogueAction& action) const;
    /// Follows the player from screen to screen: a dialogue that the entry to a screen started speaks of that screen,
    /// and stops, unrecorded, when the player leaves it other than the way that its wait asks for.
    void FollowScreen(const Core::EventsBase::EventArgs& args);

    bool IsRunning_ = false;
    bool WasForceStopped_ = false;
    bool EndRequested_ = false;
    Engine::Ref<Dialogue> CurrentDialogue_;
    Engine::Ref<DialogueAction> CurrentAction_;
    /// The armed wait that the dialogue has not reached yet.
    Engine::Ref<DialogueAction> ArmedWait_;
    /// The templates that `KeepOpenWaysLoadedAsync` keeps.
    std::vector<DialogueAssetReference> KeptLoaded_;
    int CurrentActionIdx_ = 0;
    /// The screen that the running dialogue speaks of, when the entry to a screen started it, and whether the player
    /// has left it.
    std::string Screen_;
    bool ScreenLeft_ = false;
    /// Whether the player is on the way to another screen, the way the running dialogue asks for.
    bool Following_ = false;
    /// The screen entered last.
    std::string LastScreen_;
    std::optional<Engine::CancellationSource> CancellationSource_;
    std::vector<Engine::Ref<Engine::Camera>> Cameras_;
};

}  // namespace Studio::Dialogue
