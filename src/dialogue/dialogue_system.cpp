#include "dialogue/dialogue_system.h"

#include <algorithm>

#include "core/core_manager.h"
#include "core/studio_debug.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "data/save/records/shown_records.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/drag_hints.h"
#include "dialogue/hints/tap_here.h"
#include "engine/assets/template.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "state/state_manager.h"

namespace Studio::Dialogue {

using Core::CoreManager;
using Core::EventsBase;
using Data::Database::DialogueData;

namespace {

bool SaveIsLoaded() {
    auto* db = CoreManager::DB();
    return db && db->LoadDataWaitHandle().IsSet();
}

std::shared_ptr<DialogueData> GetDialogueData() {
    auto* db = CoreManager::DB();
    return db ? db->Get<DialogueData>() : nullptr;
}

}  // namespace

void DialogueSystem::Describe(Engine::Type<DialogueSystem>& type) {
    type.Field("DialogueMaster", &DialogueSystem::DialogueMaster);
    type.Field("DialogueCharacterDatabase", &DialogueSystem::DialogueCharacterDatabase);
    type.Field("DialogueBox", &DialogueSystem::DialogueBox);
    type.Field("QuestgiverTable", &DialogueSystem::QuestgiverTable);
    type.Action("DialogueSkip", &DialogueSystem::DialogueSkip);
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DialogueSystem::GetCharacterSprite(const DialogueCharacter*) {
    co_return nullptr;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DialogueSystem::GetCharacterThumb(const DialogueCharacter*) {
    co_return nullptr;
}

void DialogueSystem::OnWake() {
    KeepOpenWaysLoadedAsync().Forget();
    EventsBase::EventLoggedEvent().Subscribe(this, &DialogueSystem::HandleEventLogged);
    EventsBase::EventLoggedBatchedEvent().Subscribe(this, &DialogueSystem::HandleBatchedEventLogged);
    DynamicCharacterHandlers = {};
    for (auto* handler : Owner().GetComponentsInChildren<DynamicDialogueCharacterHandler>(Engine::Inactive::Include)) {
        DynamicCharacterHandlers.TryAdd(handler->DynamicCharacterName, Engine::Ref(handler));
    }
}

DynamicDialogueCharacterHandler* DialogueSystem::FindCharacterHandler(const std::string& name) const {
    return DynamicCharacterHandlers.ValueOr(name).Get();
}

void DialogueSystem::OnDestroy() {
    EventsBase::EventLoggedEvent().Unsubscribe(this, &DialogueSystem::HandleEventLogged);
    EventsBase::EventLoggedBatchedEvent().Unsubscribe(this, &DialogueSystem::HandleBatchedEventLogged);
}

void DialogueSystem::HandleEventLogged(const EventsBase::EventArgs& args) {
    OnEventLogged(args);
}

void DialogueSystem::HandleBatchedEventLogged(const EventsBase::EventArgsBatched& args) {
    for (const EventsBase::EventArgs& event : args.Events) OnEventLogged(event);
}

bool DialogueSystem::PassesSaveRules(const DialogueMetadata& metadata) {
    const auto data = GetDialogueData();
    if (!data) return false;
    const auto& completed = data->CompletedDialogues_;
    if (completed.ContainsValue(metadata.DialogueID)) return false;
    const int progression = GetProgressionValue();
    switch (metadata.RequiredProgressionType) {
        case ProgressionMatching::Exact:
            if (progression != metadata.RequiredProgressionValue) return false;
            break;
        case ProgressionMatching::GreaterThanEqualTo:
            if (progression < metadata.RequiredProgressionValue) return false;
            break;
    }
    for (const std::string& id : metadata.RequiredCompleteDialogues) {
        if (!completed.ContainsValue(id)) return false;
    }
    for (const std::string& id : metadata.RequiredNotCompleteDialogues) {
        if (completed.ContainsValue(id)) return false;
    }
    return true;
}

void DialogueSystem::RecordSeenBeforeTheSave() {
    if (!Data::Database::ShownRecords::WriteHeld()) return;
    if (auto* db = CoreManager::DB()) db->PushDataChanges();
}

void DialogueSystem::OnEventLogged(const EventsBase::EventArgs& args) {
    if (args.Type == Core::EventType::Invalid) return;
    RecordSeenBeforeTheSave();
    FollowScreen(args);
    if (!DialogueMaster) {
        AfterEventLogged(args);
        return;
    }
    // A copy: a run started here may change what the service holds.
    const std::vector<DialogueMetadata> candidates = DialogueMaster->Dialogues;
    for (const DialogueMetadata& metadata : candidates) {
        if (metadata.TriggerType != args.Type) continue;
        if (SaveIsLoaded() && !PassesSaveRules(metadata)) continue;
        if (!EventsBase::CheckParams(EventsBase::GetParamsFromInspectableParams(metadata.TriggerParams), args.Params)) {
            continue;
        }
        const bool conditionsMet = std::ranges::all_of(
            metadata.RequiredConditions, [this](DialogueCondition condition) { return ConditionMet(condition); });
        if (!conditionsMet) continue;
        RunDialogueFireAndForget(metadata);
    }
    AfterEventLogged(args);
}

void DialogueSystem::RunDialogueManual(const std::string& dialogueID) {
    if (!DialogueMaster) return;
    for (const DialogueMetadata& metadata : DialogueMaster->Dialogues) {
        if (metadata.DialogueID == dialogueID) {
            RunDialogueFireAndForget(metadata);
            return;
        }
    }
}

void DialogueSystem::RunDialogueFireAndForget(const DialogueMetadata& metadata) {
    if (IsRunning_ && !StateManagement::StateManager::IsChangingState()) {
        const Dialogue* running = CurrentDialogue_.Get();
        Core::StudioDebug::LogError("Can't run a dialogue while one is already running. {} was asked for while {} runs",
                                    metadata.DialogueID, running ? running->DialogueID : "one still loading");
        return;
    }
    RunDialogue(metadata).Forget();
}

Engine::Task<> DialogueSystem::RunDialogue(DialogueMetadata metadata) {
    const Engine::Ref<DialogueSystem> self(this);
    // Only reached while a change of state is under way: wait for the running dialogue to end.
    while (IsRunning_) {
        co_await Engine::NextUpdate();
        if (!self) co_return;
    }
    IsRunning_ = true;
    CurrentAction_ = nullptr;
    Screen_.clear();
    if (metadata.TriggerType == Core::EventType::StateEnter) {
        for (const auto& param : metadata.TriggerParams) {
            if (param.ParamType == "State") Screen_ = param.ParamValue;
        }
    }
    // One that waited for another to end speaks of a screen that may be gone by now.
    ScreenLeft_ = !Screen_.empty() && !LastScreen_.empty() && LastScreen_ != Screen_;
    Following_ = false;
    if (DialogueBox) DialogueBox->Init();

    const Engine::Ref<Dialogue> instance = co_await InstantiateAsync(metadata.DialogueDataRef);
    if (!self) co_return;
    CurrentDialogue_ = instance;
    if (!instance) {
        Core::StudioDebug::LogError("Dialogue: {} failed to load. Aborting.", metadata.DialogueID);
        if (DialogueBox) DialogueBox->Clear();
        IsRunning_ = false;
        co_return;
    }

    instance->BuildActionList();
    if (ScreenLeft_) {
        CleanUp(instance, metadata);
        co_return;
    }
    if (instance->Actions.empty()) {
        Core::StudioDebug::LogError("Dialogue: {} has no actions. Aborting.", instance->DialogueID);
        CleanUp(instance, metadata);
        co_return;
    }

    CancellationSource_ = Engine::CancellationSource();
    const Engine::CancellationToken token = CancellationSource_->Token();
    co_await RunActionsAsync(instance, token);
    if (!self) co_return;
    CurrentAction_ = nullptr;

    const bool cancelled = token.IsCancellationRequested();
    if (cancelled && WasForceStopped_) {
        WasForceStopped_ = false;
        CleanUp(instance, metadata);
        co_return;
    }
    if (cancelled && instance && instance->SkipHandler) {
        co_await instance->SkipHandler->OnDialogueSkipped();
        if (!self) co_return;
    }
    // A skipped dialogue counts as seen, even one that is not complete when it ends.
    const bool completeOnEnd = instance ? instance->CompleteOnEnd : true;
    if (completeOnEnd || cancelled) MarkCompleted(instance ? instance->DialogueID : metadata.DialogueID);
    CleanUp(instance, metadata);
    EventsBase::LogEvent(Core::EventType::DialogueSystemEnd, 1);
}

Engine::Task<> DialogueSystem::RunActionsAsync(Engine::Ref<Dialogue> instance, Engine::CancellationToken token) {
    const Engine::Ref<DialogueSystem> self(this);
    CurrentActionIdx_ = 0;
    EndRequested_ = false;
    ArmUpcomingWait(*instance);
    while (CurrentActionIdx_ < static_cast<int>(instance->Actions.size())) {
        const Engine::Ref<DialogueAction> action = instance->Actions[CurrentActionIdx_];
        CurrentAction_ = action;
        if (action == ArmedWait_) ArmedWait_ = nullptr;
        // A step that an earlier one switched off, as a lesson for a turn that never came, is left out. So is an
        // instruction or a finger for a wait that the player has already done, as when the back arrow was tapped
        // while the box went away: it would ask, on the next screen, for what is done and no longer there.
        if (action && action->Owner().ActiveInHierarchy() && !AlreadyDone(*action)) {
            try {
                co_await action->Do(token);
            } catch (const std::exception& error) {
                // A failed step ends the dialogue as a forced stop would: the player is never left locked in it.
                Core::StudioDebug::LogError("Dialogue: {} failed in a step: {}", instance->DialogueID, error.what());
                WasForceStopped_ = true;
                CancellationSource_->Cancel();
            }
        }
        if (!self) co_return;
        ++CurrentActionIdx_;
        if (token.IsCancellationRequested()) co_return;
        if (EndRequested_) {
            EndRequested_ = false;
            co_return;
        }
        ArmUpcomingWait(*instance);
    }
}

namespace {

/// A step that only shows something, in no more than a frame or two, and takes no tap of its own.
bool OnlyShows(const DialogueAction& action) {
    if (const auto* line = dynamic_cast<const TextAction*>(&action)) return line->Instant;
    return dynamic_cast<const ShowBoxAction*>(&action) || dynamic_cast<const HideBoxAction*>(&action) ||
           dynamic_cast<const TapHereAction*>(&action) || dynamic_cast<const HideTapHereAction*>(&action);
}

/// Whether a step of a template is left in: it and all of its parents are switched on.
bool SwitchedOn(const DialogueAction& step) {
    for (const Engine::SceneObject* object = &step.Owner(); object; object = object->Parent())
        if (!object->ActiveSelf()) return false;
    return true;
}

/// Whether the dialogue's first wait leaves the screen open, with only steps that settle or show before it.
bool OpensTheScreenFromTheStart(const Dialogue& original) {
    for (const DialogueAction* step :
         original.Owner().GetComponentsInChildren<DialogueAction>(Engine::Inactive::Include)) {
        if (!SwitchedOn(*step)) continue;
        if (const auto* wait = dynamic_cast<const EventWaitAction*>(step)) return wait->LeavesTheScreenOpen();
        if (!step->OnlySettles() && !OnlyShows(*step)) return false;
    }
    return false;
}

}  // namespace

Engine::Task<> DialogueSystem::KeepOpenWaysLoadedAsync() {
    const Engine::Ref<DialogueSystem> self(this);
    if (!DialogueMaster) co_return;
    // A copy: the service's list may be replaced while the loads run.
    const std::vector<DialogueMetadata> dialogues = DialogueMaster->Dialogues;
    for (const DialogueMetadata& metadata : dialogues) {
        if (metadata.TriggerType != Core::EventType::StateEnter || !metadata.DialogueDataRef.IsValid()) continue;
        DialogueAssetReference reference(metadata.DialogueDataRef.Address());
        const Engine::Ref<Dialogue> original = co_await reference.LoadAssetAsync();
        if (!self) co_return;
        if (original && OpensTheScreenFromTheStart(*original))
            KeptLoaded_.push_back(std::move(reference));
        else
            reference.ReleaseAsset();
    }
}

Engine::Task<Engine::Ref<Dialogue>> DialogueSystem::InstantiateAsync(DialogueAssetReference reference) {
    // The entry to a screen starts such a dialogue in its own frame, so that no tap of that frame meets a box that has
    // nothing to say yet.
    for (const DialogueAssetReference& kept : KeptLoaded_) {
        if (kept.Address() != reference.Address()) continue;
        if (const Dialogue* original = kept.Loaded())
            co_return Engine::Ref<Dialogue>(&Engine::Instantiate(*original, &Owner()));
    }
    co_return co_await reference.InstantiateAsync(Owner());
}

bool DialogueSystem::AlreadyDone(const DialogueAction& action) const {
    const auto* wait = dynamic_cast<const EventWaitAction*>(ArmedWait_.Get());
    if (!wait || !wait->Heard() || &action == wait || !OnlyShows(action)) return false;
    // What puts things away still runs.
    return !dynamic_cast<const HideBoxAction*>(&action) && !dynamic_cast<const HideTapHereAction*>(&action);
}

void DialogueSystem::ArmUpcomingWait(const Dialogue& instance) {
    // The box, its instruction and its finger take a dozen frames to come, and a tap made as soon as the instruction
    // shows was lost on the box's blocker meanwhile: the wait that the instruction speaks for listens from now on.
    // One that leaves the screen open listens while the screen still comes to rest too, so that a screen that only
    // shows the way takes the player's first tap as it would without a guide.
    bool settling = false;
    for (size_t index = CurrentActionIdx_; index < instance.Actions.size(); ++index) {
        DialogueAction* step = instance.Actions[index].Get();
        if (step && !step->Owner().ActiveInHierarchy()) continue;
        if (auto* wait = dynamic_cast<EventWaitAction*>(step)) {
            if (settling && !wait->LeavesTheScreenOpen()) return;
            wait->Arm();
            ArmedWait_ = Engine::Ref<DialogueAction>(wait);
            return;
        }
        if (step && step->OnlySettles()) {
            settling = true;
            continue;
        }
        if (!step || !OnlyShows(*step)) return;
    }
}

void DialogueSystem::FollowScreen(const EventsBase::EventArgs& args) {
    const auto* state = args.Find<Core::Events::State>();
    if (!state) return;
    // The entry names the screen; the change asked for may only say "the one before".
    if (args.Type == Core::EventType::StateEnter) {
        LastScreen_ = state->Value;
        if (std::exchange(Following_, false) && IsRunning_) Screen_ = state->Value;
        return;
    }
    if (args.Type != Core::EventType::StatePreEnter) return;
    if (!IsRunning_ || Screen_.empty() || ScreenLeft_ || state->Value == Screen_) return;
    // Left the way the dialogue asks for, it goes on with the player.
    const auto* wait = dynamic_cast<const EventWaitAction*>(ArmedWait_ ? ArmedWait_.Get() : CurrentAction_.Get());
    if (wait && wait->Awaits(args)) {
        Following_ = true;
        return;
    }
    // Left before it asked, as when the back arrow is tapped while the dialogue still loads: its words and its
    // finger would speak of a screen that is gone. It comes again when the screen is entered again.
    ScreenLeft_ = true;
    ForceStop();
}

void DialogueSystem::MarkCompleted(const std::string& id) {
    // The tutorial ends by replacing whatever save there was with a fresh one, which is loaded only afterwards: until
    // then the record is held for it.
    Data::Database::ShownRecords::Record(Data::Database::ShownKind::Dialogue, id);
    if (!SaveIsLoaded()) return;
    if (auto* db = CoreManager::DB()) db->PushDataChanges();
}

void DialogueSystem::CleanUp(Engine::Ref<Dialogue> instance, DialogueMetadata& metadata) {
    CancellationSource_.reset();
    // A wait armed for a step that the dialogue did not reach leaves the taps free again.
    if (auto* wait = dynamic_cast<EventWaitAction*>(std::exchange(ArmedWait_, nullptr).Get())) wait->Disarm();
    if (DialogueBox) DialogueBox->Clear();
    // Destroyed at the end of the frame, so an action still on the stack outlives its own call.
    if (instance) instance->Owner().Destroy();
    metadata.DialogueDataRef.ReleaseAsset();
    CurrentDialogue_ = nullptr;
    IsRunning_ = false;
}

void DialogueSystem::OnInput() {
    Dialogue* dialogue = CurrentDialogue_.Get();
    if (!dialogue) return;
    if (auto* input = dynamic_cast<IInputAction*>(CurrentAction_.Get())) {
        input->OnInput();
        return;
    }
    for (int i = CurrentActionIdx_; i < static_cast<int>(dialogue->Actions.size()); ++i) {
        DialogueAction* action = dialogue->Actions[i].Get();
        if (action && !action->Owner().ActiveInHierarchy()) continue;
        if (!action || !action->Skip()) break;
        CurrentActionIdx_ = i;
    }
}

void DialogueSystem::RegisterCamera(Engine::Camera* cam) {
    if (!cam) return;
    if (std::ranges::find(Cameras_, Engine::Ref<Engine::Camera>(cam)) == Cameras_.end()) Cameras_.emplace_back(cam);
}

void DialogueSystem::DeregisterCamera(Engine::Camera* cam) {
    std::erase_if(Cameras_, [cam](const Engine::Ref<Engine::Camera>& entry) { return !entry || entry.Get() == cam; });
}

Engine::Camera* DialogueSystem::GetCurrentCamera() const {
    for (auto entry = Cameras_.rbegin(); entry != Cameras_.rend(); ++entry) {
        if (*entry) return entry->Get();
    }
    return nullptr;
}

void DialogueSystem::DialogueSkip() {
    if (CancellationSource_) CancellationSource_->Cancel();
}

void DialogueSystem::ForceStop() {
    if (!CancellationSource_) return;
    WasForceStopped_ = true;
    CancellationSource_->Cancel();
}

bool DialogueSystem::IsBoxShown() const {
    const auto* box = Box();
    return box && box->Content && box->Content->ActiveInHierarchy();
}

bool DialogueSystem::IsBoxBeingRead() const {
    const DialogueAction* step = CurrentAction();
    if (!IsRunning_ || !step || !IsBoxShown()) return false;
    return dynamic_cast<const TextAction*>(step) || dynamic_cast<const WaitForInputAction*>(step) ||
           dynamic_cast<const WaitForTimeAction*>(step);
}

std::optional<Engine::Rect> DialogueSystem::ShownPanelRect() const {
    if (!IsBoxShown()) return std::nullopt;
    const Engine::RectTransform* panel = Box()->ShownPanel();
    if (!panel || !panel->Owner().ActiveInHierarchy()) return std::nullopt;
    const Engine::Rect rect = panel->ScreenRect();
    // The frame is drawn beyond the panel's rectangle.
    const auto* frame = panel->Owner().GetComponent<Engine::Image>();
    const float scale = panel->Size().x != 0 ? rect.Size.x / panel->Size().x : 0.0f;
    const float bleed = frame ? frame->Bleed * scale : 0.0f;
    return Engine::Rect{rect.Min - Engine::Vec2(bleed), rect.Size + Engine::Vec2(2 * bleed)};
}

std::optional<Engine::Rect> DialogueSystem::DrawnPanelRect() const {
    const auto* box = Box();
    if (!box || !box->ShowsItsWords()) return std::nullopt;
    return ShownPanelRect();
}

std::optional<Engine::Rect> DialogueSystem::ShownHandRect() const {
    const auto* box = Box();
    const TapHere* hint = box ? box->TapHere.Get() : nullptr;
    if (!hint || !hint->Owner().ActiveInHierarchy() || !hint->Transform) return std::nullopt;
    Engine::SceneObject* picture = hint->Icon ? hint->Icon.Get() : hint->Hand.Get();
    if (!picture || !picture->ActiveInHierarchy()) return std::nullopt;
    return Engine::RectTransform::Of(*picture).ScreenRect();
}

std::optional<Engine::Rect> DialogueSystem::BobbingHandRect() const {
    auto* box = Box();
    TapHere* hint = box ? box->TapHere.Get() : nullptr;
    if (!hint || !hint->Owner().ActiveInHierarchy() || !hint->Transform) return std::nullopt;
    return hint->BobbingHandRect();
}

std::optional<Engine::Rect> DialogueSystem::DragRestRect() const {
    const auto* box = Box();
    const Dialogue* dialogue = CurrentDialogue();
    if (!box || !box->DragHere || !box->DragHere->ActiveInHierarchy() || !dialogue) return std::nullopt;
    // The drag that shows is the last one started.
    std::optional<DragHereAction::Gesture> gesture;
    for (int index = 0; index <= CurrentActionIdx_ && index < static_cast<int>(dialogue->Actions.size()); ++index) {
        const DialogueAction* step = dialogue->Actions[index].Get();
        if (const auto* plain = dynamic_cast<const DragHereAction*>(step))
            gesture = plain->ShownGesture();
        else if (const auto* ability = dynamic_cast<const DragAbilityHereAction*>(step))
            gesture = ability->ShownGesture();
    }
    Engine::SceneObject* picture = box->DragHere->FindChild("Icon");
    if (!gesture || !picture || !picture->ActiveInHierarchy()) return std::nullopt;
    // The picture as it is drawn now, moved with its fingertip to where the drag lifts.
    const Engine::Rect now = Engine::RectTransform::Of(*picture).ScreenRect();
    const Engine::Vec2 shift = Engine::Vec2(gesture->To) - Engine::Vec2(box->DragHere->Position());
    return Engine::Rect{now.Min + shift, now.Size};
}

std::optional<std::string> DialogueSystem::SpeakerNameKey(const std::string& speaker) const {
    const DialogueCharacter* character = CharacterDatabase() ? CharacterDatabase()->GetCharacter(speaker) : nullptr;
    return character ? std::optional(character->InterfaceNameLocID) : std::nullopt;
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DialogueSystem::SpeakerPortraitAsync(std::string speaker) {
    const DialogueCharacter* character = CharacterDatabase() ? CharacterDatabase()->GetCharacter(speaker) : nullptr;
    if (!character) co_return nullptr;
    co_return co_await character->GetSprite();
}

}  // namespace Studio::Dialogue
