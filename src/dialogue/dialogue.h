// A dialogue: an authored template whose components are the steps it runs, in hierarchy order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/events.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "presentation/ui/canvas_group_fader.h"

namespace Engine {
class Camera;
}

namespace Studio::Dialogue {

class Dialogue;
class DialogueBox;
class DialogueCharacterDatabase;
class DialogueSystem;

ENGINE_ENUM(ProgressionMatching, Exact, GreaterThanEqualTo);
/// `BackFromDefeat`: the screen is entered straight from the results of a lost battle; `BackFromBossDefeat`: the
/// same, and that battle was a region's master or an act's boss. `BossPowerRed` and `BossPowerNotRed` add to it how
/// the map shows that boss's power now, red while the saved team is too weak for it.
ENGINE_ENUM(DialogueCondition, Invalid, BarracksCanCollectAndUpgrade, ForgeCanUpgrade, GuildCanUpgrade, BackFromDefeat,
            BackFromBossDefeat, BossPowerRed, BossPowerNotRed);

using DialogueAssetReference = Engine::ComponentReference<Dialogue>;

/// When and what a dialogue runs.
struct DialogueMetadata {
    static void Describe(Engine::Type<DialogueMetadata>& type);

    std::string DialogueID;
    Core::EventType TriggerType = Core::EventType::Invalid;
    std::vector<Core::InspectableParam> TriggerParams;
    int RequiredProgressionValue = 0;
    ProgressionMatching RequiredProgressionType = ProgressionMatching::Exact;
    std::vector<DialogueCondition> RequiredConditions;
    std::vector<std::string> RequiredCompleteDialogues;
    std::vector<std::string> RequiredNotCompleteDialogues;
    DialogueAssetReference DialogueDataRef;
};

/// Every dialogue of the game; its order is the order in which triggers are considered.
class DialogueMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<DialogueMaster>& type);

    std::string DialogueSourcePath;
    std::vector<DialogueMetadata> Dialogues;
};

/// What a step lets the player touch while it waits, when only some things take taps then: objects by name, and groups
/// of names.
struct InputAllowed {
    std::vector<std::string> Objects;
    std::vector<std::string> Groups;
};

/// One step of a dialogue. Its fades pass the battle HUD's dialogue locks.
class DialogueAction : public Engine::Component, public Presentation::IDialogueFadeCaller {
public:
    static void Describe(Engine::Type<DialogueAction>& type);

    /// What this step lets through while it waits, when it holds back every other tap of the screen; none when it holds
    /// back none of its own, or all of them but those on its box.
    virtual std::optional<InputAllowed> AllowedInput() const { return std::nullopt; }

    /// Whether the step only waits for the screen to come to rest, and takes no tap of its own: a wait after it that
    /// leaves the screen open may listen from before it, since the screen it opens is the one coming to rest.
    virtual bool OnlySettles() const { return false; }

    /// True when the action agrees to be passed by a tap: it then finishes its visible effect at once.
    virtual bool Skip() = 0;
    /// Called at most once in a run. The base makes the action's own cancellation and completes at once.
    virtual Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken);

    Engine::CancellationSource CancellationTokenSource;
    Engine::CancellationToken CancellationToken;

protected:
    static DialogueSystem* System();
    static DialogueCharacterDatabase* CharDB();
    static DialogueBox* Box();
    static Dialogue* CurrentDialogue();
    /// Switches off this step's children, its own steps, which the dialogue then leaves out.
    void LeaveOutSteps();
};

/// A step whose children, its own steps, run only when its condition holds as it runs: otherwise it leaves them out.
/// So one dialogue says what fits the game as the player has it, and nothing of what does not. A condition is never
/// skipped by a tap, since a skipped one would let its steps run unasked.
class IfAction : public DialogueAction {
public:
    static void Describe(Engine::Type<IfAction>& type);
    bool Skip() final { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) final;

protected:
    /// Whether the steps run; none when the dialogue ends before that is known, which leaves them as they stand.
    virtual Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) = 0;
};

/// Groups the actions below it; it does nothing itself.
class DialogueActionGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueActionGroup>&) {}
};

/// An action that takes the taps while it is current, instead of being skipped by them.
class IInputAction {
public:
    virtual ~IInputAction() = default;
    virtual void OnInput() = 0;
};

/// What a skipped dialogue does before it is recorded.
class DialogueSkippedHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueSkippedHandler>&) {}
    virtual Engine::Task<> OnDialogueSkipped() = 0;
};

/// The root of every dialogue template.
class Dialogue : public Engine::Component {
public:
    static void Describe(Engine::Type<Dialogue>& type);

    /// Every action on this object and its active descendants, in hierarchy order.
    void BuildActionList();

    std::string DialogueID;
    bool CompleteOnEnd = true;
    Engine::Ref<DialogueSkippedHandler> SkipHandler;
    std::vector<Engine::Ref<DialogueAction>> Actions;
};

/// Offers its camera for placing hints while it is enabled.
class DialogueCamera : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueCamera>& type);

    Engine::Ref<Engine::Camera> Cam;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Studio::Dialogue
