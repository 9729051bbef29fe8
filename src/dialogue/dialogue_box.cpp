#include "dialogue/dialogue_box.h"

#include <algorithm>
#include <cmath>

#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/input_gate.h"
#include "core/services/i_localisation_manager.h"
#include "core/sprite_pivot.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_data_object.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/speaker_room.h"
#include "dialogue/window_aside.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/input/world_picking.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/components/state_content_component.h"
#include "state/state_manager.h"

namespace Studio::Dialogue {

using Core::CoreManager;
using Presentation::SoundEvent;
using Presentation::SoundGroup;

void DialogueCharacter::Describe(Engine::Type<DialogueCharacter>& type) {
    type.Field("EditorName", &DialogueCharacter::EditorName);
    type.Field("InterfaceNameLocID", &DialogueCharacter::InterfaceNameLocID, Engine::NameIn("Text"));
    type.Field("AssociatedClass", &DialogueCharacter::AssociatedClass);
    type.Field("AssociatedFaction", &DialogueCharacter::AssociatedFaction);
    type.Field("PortraitOverride", &DialogueCharacter::PortraitOverride);
    type.Field("ThumbOverride", &DialogueCharacter::ThumbOverride);
    type.Field("Direction", &DialogueCharacter::Direction);
    type.Field("QuestgiverOverride", &DialogueCharacter::QuestgiverOverride);
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DialogueCharacter::GetSprite() const {
    auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
    return system ? system->GetCharacterSprite(this) : Engine::Task<std::shared_ptr<Engine::Sprite>>(nullptr);
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DialogueCharacter::GetThumb() const {
    auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
    return system ? system->GetCharacterThumb(this) : Engine::Task<std::shared_ptr<Engine::Sprite>>(nullptr);
}

void DynamicDialogueCharacterKV::Describe(Engine::Type<DynamicDialogueCharacterKV>& type) {
    type.Field("Key", &DynamicDialogueCharacterKV::Key);
    type.Field("CharacterName", &DynamicDialogueCharacterKV::CharacterName);
}

void DynamicDialogueCharacterData::Describe(Engine::Type<DynamicDialogueCharacterData>& type) {
    type.Field("EditorName", &DynamicDialogueCharacterData::EditorName);
    type.Field("CharacterKeysToNames", &DynamicDialogueCharacterData::CharacterKeysToNames);
}

void DialogueCharacterDatabase::Describe(Engine::Type<DialogueCharacterDatabase>& type) {
    type.Field("Characters", &DialogueCharacterDatabase::Characters);
    type.Field("DynamicCharacters", &DialogueCharacterDatabase::DynamicCharacters);
}

const DialogueCharacter* DialogueCharacterDatabase::GetDynamicCharacter(std::string_view characterEditorName,
                                                                        std::string_view dynamicKey) const {
    const DynamicDialogueCharacterData* info = GetDynamicCharacterInfo(characterEditorName);
    if (!info) return nullptr;
    for (const DynamicDialogueCharacterKV& entry : info->CharacterKeysToNames) {
        if (entry.Key == dynamicKey) return GetCharacter(entry.CharacterName);
    }
    return nullptr;
}

const DynamicDialogueCharacterData* DialogueCharacterDatabase::GetDynamicCharacterInfo(
    std::string_view characterEditorName) const {
    for (const DynamicDialogueCharacterData& info : DynamicCharacters) {
        if (info.EditorName == characterEditorName) return &info;
    }
    return nullptr;
}

void DynamicDialogueCharacterHandler::Describe(Engine::Type<DynamicDialogueCharacterHandler>& type) {
    type.Field("DynamicCharacterName", &DynamicDialogueCharacterHandler::DynamicCharacterName);
}

void DialogueDynamicCharacterStringHandler::Describe(Engine::Type<DialogueDynamicCharacterStringHandler>& type) {
    type.Extends<DialogueDynamicStringHandler>();
    type.Field("Character", &DialogueDynamicCharacterStringHandler::Character);
}

std::string DialogueDynamicCharacterStringHandler::Get() const {
    auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
    const DynamicDialogueCharacterHandler* handler = system ? system->FindCharacterHandler(Character) : nullptr;
    const DialogueCharacterDatabase* database = system ? system->CharacterDatabase() : nullptr;
    if (!handler || !database) return {};
    const DialogueCharacter* character = database->GetDynamicCharacter(Character, handler->GetKey());
    return character ? Presentation::Localised(character->InterfaceNameLocID) : std::string();
}

void DialogueDynamicContentStringHandler::Describe(Engine::Type<DialogueDynamicContentStringHandler>& type) {
    type.Extends<DialogueDynamicStringHandler>();
    type.Field("Object", &DialogueDynamicContentStringHandler::Object);
}

std::string DialogueDynamicContentStringHandler::Get() const {
    auto* content = CoreManager::ContentLayer();
    const auto ref = content ? content->GetDataRefBase(Object) : std::nullopt;
    const auto record = ref ? ref->GetBaseContentDataObject() : nullptr;
    return record ? record->InterfaceName : std::string();
}

const DialogueCharacter* DialogueCharacterDatabase::GetCharacter(std::string_view characterEditorName) const {
    for (const DialogueCharacter& character : Characters) {
        if (character.EditorName == characterEditorName) return &character;
    }
    return nullptr;
}

void DialogueOrientationHandler::OrientationToTransform::Describe(Engine::Type<OrientationToTransform>& type) {
    type.Field("Orientation", &OrientationToTransform::Orientation);
    type.Field("Parent", &OrientationToTransform::Parent);
}

void DialogueOrientationHandler::Describe(Engine::Type<DialogueOrientationHandler>& type) {
    type.Field("Orientations", &DialogueOrientationHandler::Orientations);
}

void DialogueOrientationHandler::Apply(DialogueOrientation orientation) {
    for (const OrientationToTransform& entry : Orientations) {
        if (entry.Orientation != orientation) continue;
        if (!entry.Parent) return;
        Owner().SetParent(entry.Parent.Get(), Engine::Keep::LocalPose);
        Owner().SetLocalPosition({0, 0, 0});
        return;
    }
}

void DialogueBox::Describe(Engine::Type<DialogueBox>& type) {
    type.Field("Root", &DialogueBox::Root);
    type.Field("Content", &DialogueBox::Content);
    type.Field("BG", &DialogueBox::BG);
    type.Field("InputBlocker", &DialogueBox::InputBlocker);
    type.Field("ReadingPause", &DialogueBox::ReadingPause);
    type.Field("RevealPause", &DialogueBox::RevealPause);
    type.Field("UnseenPause", &DialogueBox::UnseenPause);
    type.Field("CharactersReadPerSecond", &DialogueBox::CharactersReadPerSecond);
    type.Field("ShortestReadingSeconds", &DialogueBox::ShortestReadingSeconds);
    type.Field("EdgeMargin", &DialogueBox::EdgeMargin);
    type.Field("TapHere", &DialogueBox::TapHere);
    type.Field("DragHere", &DialogueBox::DragHere);
    type.Field("TutorialBox", &DialogueBox::TutorialBox);
    type.Field("HubBox", &DialogueBox::HubBox);
    type.Field("CombatBox", &DialogueBox::CombatBox);
    type.Field("TutorialBodyText", &DialogueBox::TutorialBodyText);
    type.Field("HubNameText", &DialogueBox::HubNameText);
    type.Field("HubBodyText", &DialogueBox::HubBodyText);
    type.Field("CombatNameText", &DialogueBox::CombatNameText);
    type.Field("CombatBodyText", &DialogueBox::CombatBodyText);
    type.Field("TutorialBoxTransform", &DialogueBox::TutorialBoxTransform);
    type.Field("CharacterImageLeft", &DialogueBox::CharacterImageLeft);
    type.Field("CharacterImageRight", &DialogueBox::CharacterImageRight);
    type.Field("CharacterThumb", &DialogueBox::CharacterThumb);
    type.Field("HubFace", &DialogueBox::HubFace);
    type.Field("HubFaceBesideLines", &DialogueBox::HubFaceBesideLines);
    type.Field("CharacterInactive", &DialogueBox::CharacterInactive);
    type.Field("NextMarks", &DialogueBox::NextMarks);
    type.Action("OnInput", &DialogueBox::OnInput);
}

void DialogueBox::Init() {
    ReadUntil_.reset();
    ClearOnceRead_ = false;
    OrientationHandlers.clear();
    for (auto* handler : Owner().GetComponentsInChildren<DialogueOrientationHandler>(Engine::Inactive::Include)) {
        OrientationHandlers.emplace_back(handler);
    }
    SetActive(Root, true);
    // A wait frees the screen beneath the box while it listens; a dialogue that ended meanwhile, as a skip ends it,
    // must not leave the next one's box deaf to taps.
    SetActive(InputBlocker, true);
    SetActive(Content, false);
    HideBoxesAndFaces();
    GoesOnBetween_.reset();
}

void DialogueBox::Clear() {
    if (TapHere) TapHere->Clear();
    // A line still being read outlives its dialogue, up to the next tap or the end of its reading time; the screen
    // beneath takes that tap, as the dialogue holds it no longer.
    if (ReadUntil_) {
        ClearOnceRead_ = true;
        SetActive(InputBlocker, false);
        return;
    }
    GoesOnBetween_.reset();
    SetActive(DragHere, false);
    SetActive(BG, false);
    SetActive(Content, false);
    SetActive(Root, false);
    HideBoxesAndFaces();
    for (const auto& image : {CharacterImageLeft, CharacterImageRight, CharacterThumb, HubFace, HubFaceBesideLines}) {
        if (image) image->Sprite = nullptr;
    }
}

void DialogueBox::HideBoxesAndFaces() {
    SetActive(TutorialBox, false);
    SetActive(HubBox, false);
    SetActive(CombatBox, false);
    SetActive(CharacterImageLeft, false);
    SetActive(CharacterImageRight, false);
    SetActive(HubFace, false);
    SetActive(HubFaceBesideLines, false);
    for (const auto& mark : NextMarks) SetActive(mark, false);
}

Engine::Task<> DialogueBox::Show() {
    EndTheReading();
    if (!Content || !Content->ActiveInHierarchy()) AppearedAt_ = Engine::Time().UnscaledTime();
    SetActive(Content, true);
    co_return;
}

Engine::Task<> DialogueBox::Hide() {
    SetActive(Content, false);
    co_return;
}

std::optional<double> DialogueBox::LineReadBy() const {
    if (!HubBox || !HubBox->ActiveInHierarchy() || !BodyText || BodyText != HubBodyText) return std::nullopt;
    if (!Content || !Content->ActiveInHierarchy() || BodyText->CharacterCount() == 0) return std::nullopt;
    const double reading =
        std::max(static_cast<double>(ShortestReadingSeconds),
                 BodyText->CharacterCount() / std::max(1.0, static_cast<double>(CharactersReadPerSecond)));
    return LineWrittenAt_ + reading;
}

void DialogueBox::LetTheLineBeRead(double until) {
    ReadUntil_ = until;
    ReadFromFrame_ = Engine::Time().FrameCount();
}

void DialogueBox::StopReading(bool hide) {
    if (!ReadUntil_) return;
    ReadUntil_.reset();
    const bool clear = std::exchange(ClearOnceRead_, false);
    if (!hide) return;
    // As the hiding step would have left it, and as the dialogue's end, if it came meanwhile.
    for (const Engine::Ref<Engine::Image>& image : {CharacterImageLeft, CharacterImageRight}) {
        if (image) image->Color = CharacterInactive;
        SetActive(image, false);
    }
    SetActive(BG, false);
    SetActive(Content, false);
    if (auto* audio = CoreManager::AudioManager()) audio->MuteGroup(SoundGroup::DialogueVO);
    if (clear) Clear();
}

void DialogueBox::EndTheReading() {
    StopReading(false);
}

void DialogueBox::ReadOn() {
    if (!ReadUntil_) return;
    const bool pressed = Engine::Time().FrameCount() > ReadFromFrame_ &&
                         (Engine::Input().WasPressed() || Engine::Input().WasBackPressed());
    const bool read =
        Engine::Time().UnscaledTime() >= *ReadUntil_ || pressed || !Content || !Content->ActiveInHierarchy();
    if (read) StopReading(true);
}

void DialogueBox::ApplyOrientation(DialogueOrientation orientation) {
    for (const auto& handler : OrientationHandlers) {
        if (handler) handler->Apply(orientation);
    }
}

void DialogueBox::ApplyOffset(int offset) {
    Owner().SetLocalPosition({0, static_cast<float>(offset), 0});
}

bool DialogueBox::IsOnPanel(Engine::Vec2 point) const {
    Engine::SceneObject* tutorialPanel = TutorialBodyText ? TutorialBodyText->Owner().Parent() : nullptr;
    for (Engine::SceneObject* panel : {tutorialPanel, HubBox.Get(), CombatBox.Get()}) {
        if (panel && panel->ActiveInHierarchy() && Engine::RectTransform::Of(*panel).ContainsScreenPoint(point))
            return true;
    }
    return false;
}

bool DialogueBox::LineWaitsForTap() const {
    const auto* system = dynamic_cast<const DialogueSystem*>(CoreManager::Dialogue());
    if (!system || !system->IsRunning() || !dynamic_cast<const WaitForInputAction*>(system->CurrentAction()))
        return false;
    if (!BodyText || !BodyText->Owner().ActiveInHierarchy() || BodyText->CharacterCount() == 0 ||
        BodyText->MaxVisibleCharacters < BodyText->CharacterCount())
        return false;
    // A drag hint shows a gesture that the mark would contradict. A finger that rests on what the words speak of, as
    // on the war map's counter, does not: the line still goes on at a tap anywhere, and the mark says so.
    return !(DragHere && DragHere->ActiveInHierarchy());
}

bool DialogueBox::LineWaitsForGesture() const {
    const auto* system = dynamic_cast<const DialogueSystem*>(CoreManager::Dialogue());
    if (!system || !system->IsRunning() || !dynamic_cast<const EventWaitAction*>(system->CurrentAction())) return false;
    if (!BodyText || !BodyText->Owner().ActiveInHierarchy() || BodyText->CharacterCount() == 0 ||
        BodyText->MaxVisibleCharacters < BodyText->CharacterCount())
        return false;
    const bool pointing = TapHere && TapHere->Owner().ActiveInHierarchy() && TapHere->Transform;
    return pointing || (DragHere && DragHere->ActiveInHierarchy());
}

std::optional<float> DialogueBox::GoesOnShare() const {
    if (!GoesOnBetween_) return std::nullopt;
    const auto [from, at] = *GoesOnBetween_;
    if (at <= from) return 1.0f;
    return static_cast<float>(std::clamp((Engine::Time().ScaledTime() - from) / (at - from), 0.0, 1.0));
}

void DialogueBox::UpdateNextMark() {
    const bool shown = LineWaitsForTap();
    const bool gesture = !shown && LineWaitsForGesture();
    const std::optional<float> running = shown ? GoesOnShare() : std::nullopt;
    // A slow nudge of a few units, on and back: enough to catch the eye, not enough to pull it from the line.
    constexpr float PerSecond = 3.5f;
    const float nudge = NextMarkReach * std::sin(static_cast<float>(Engine::Time().UnscaledTime()) * PerSecond);
    if (NextMarkHomes_.size() != NextMarks.size()) {
        NextMarkHomes_.clear();
        for (const auto& mark : NextMarks)
            NextMarkHomes_.push_back(mark ? Engine::RectTransform::Of(*mark).AnchoredPosition() : Engine::Vec2(0));
    }
    for (size_t index = 0; index < NextMarks.size(); ++index) {
        Engine::SceneObject* mark = NextMarks[index].Get();
        if (!mark) continue;
        Engine::SceneObject* hand = mark->FindChild("Gesture");
        SetActive(mark, shown || (gesture && hand));
        if (!(shown || gesture) || mark->ChildCount() == 0) continue;
        PlaceNextMark(*mark, NextMarkHomes_[index]);
        SetActive(&mark->Child(0), shown);
        if (hand) {
            SetActive(hand, gesture);
            // Pressed in and back towards its tip, as the big hand taps.
            if (gesture) Engine::RectTransform::Of(*hand).SetAnchoredPosition(Engine::Vec2(-0.5f, 0.5f) * nudge);
        }
        if (!shown) continue;
        // The chevron stays still inside its clock, which it would seem to push along.
        Engine::RectTransform::Of(mark->Child(0)).SetAnchoredPosition({running ? 0.0f : nudge, 0});
        Engine::SceneObject* clock = mark->FindChild("Clock");
        if (!clock) continue;
        SetActive(clock, running.has_value());
        if (Engine::SceneObject* hand = running ? clock->FindChild("Fill") : nullptr) {
            if (auto* image = hand->GetComponent<Engine::Image>()) image->FillAmount = *running;
        }
    }
}

void DialogueBox::PlaceNextMark(Engine::SceneObject& mark, Engine::Vec2 home) const {
    Engine::RectTransform& at = Engine::RectTransform::Of(mark);
    at.SetAnchoredPosition(home);
    const Engine::Text* body = BodyText.Get();
    Engine::SceneObject* panel = mark.Parent();
    if (!body || !panel || !body->Owner().IsChildOf(*panel) || body->Layout().Characters.empty()) return;
    const Engine::RectTransform& lines = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(body->Owner()));
    const Engine::Rect drawnLines = lines.ScreenRect(), drawnPanel = Engine::RectTransform::Of(*panel).ScreenRect();
    const Engine::Rect drawn = at.ScreenRect();
    if (lines.Size().x <= 0 || drawnPanel.Size.x <= 0 || drawn.Size.x <= 0) return;
    const float toScreen = drawnLines.Size.x / lines.Size().x;
    const float toPanel = Engine::RectTransform::Of(*panel).Size().x / drawnPanel.Size.x;
    const Engine::PlacedCharacter& last = body->Layout().Characters.back();
    const float size = body->Layout().FontSize;
    // A space's width after the last word, and the mark's half, as far as it is nudged back, clear of the word; level
    // with the middle of its small letters.
    const float gap = (0.3f * size + NextMarkReach) * toScreen + drawn.Size.x / 2;
    const Engine::Vec2 wanted{drawnLines.Min.x + (last.Pen.x + last.Advance) * toScreen + gap,
                              drawnLines.Min.y + (last.Pen.y + 0.3f * size) * toScreen};
    const Engine::Vec2 move = (wanted - drawn.Center()) * toPanel;
    // Never further right than the corner's margin, which keeps clear of the skip button, or a little past the lines'
    // own edge where that lies further, as over a skip button set under them: the lines keep room for the mark after
    // their last word, so it lies there and not on the words before it.
    const float edge = drawnLines.Max().x + NextMarkOverhang * toScreen;
    const float inLines = std::max(0.0f, (edge - drawn.Max().x) * toPanel - NextMarkReach);
    at.SetAnchoredPosition({home.x + std::min(inLines, move.x), home.y + move.y});
}

namespace {

/// Whether a shown screen's elements are still on their way in, or its world on its way to make room for a speaker.
bool ScreenInMotion() {
    return SpeakerRoom::MakingRoom() || WindowAside::MakingRoom() ||
           std::ranges::any_of(Engine::Scenes().FindComponents<Studio::StateManagement::StateContentComponent>(),
                               [](const auto* content) { return content->TweeningIn(); });
}

/// Whether a figure's profile stands open in the battle. It is read first: a box over it would hide its foot, and two
/// windows would speak at once.
bool ProfileOpen() {
    const auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    return view && view->InspectModal && view->InspectModal->ActiveInHierarchy();
}

}  // namespace

Engine::Task<> ShowBoxAction::WaitForTheScreenToSettle(Engine::CancellationToken token) {
    // No screen tweens in for longer; one that never ends its run holds the box back no further.
    constexpr double Longest = 1.0;
    const double until = Engine::Time().UnscaledTime() + Longest;
    co_await Engine::WaitWhile([until] { return ScreenInMotion() && Engine::Time().UnscaledTime() < until; }, token);
}

void ShowBoxAction::Describe(Engine::Type<ShowBoxAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("Character", &ShowBoxAction::Character);
    type.Field("HorizontalOrientation", &ShowBoxAction::HorizontalOrientation);
    type.Field("VerticalOrientation", &ShowBoxAction::VerticalOrientation);
    type.Field("VerticalOffset", &ShowBoxAction::VerticalOffset);
    type.Field("ShowBackground", &ShowBoxAction::ShowBackground);
    type.Field("ShowPortrait", &ShowBoxAction::ShowPortrait);
}

Engine::Task<> ShowBoxAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<ShowBoxAction> self(this);
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    if (!box) co_return;
    // The line still being read gives way to the words said now.
    const bool tookAKeptLine = box->KeepsASpeakersLine();
    box->EndTheReading();
    const Engine::Ref<DialogueBox> boxRef(box);
    // The box takes its place from what the screen shows: one placed while the screen still slides in stands where
    // the screen's title comes to rest, and moves off it once it looks again. Nothing of the box changes meanwhile.
    if (ScreenInMotion()) {
        co_await WaitForTheScreenToSettle(dialogueCancellationToken);
        if (!self || !boxRef) co_return;
        system = System();
        if (!system || system->Box() != box) co_return;
    }
    if (ProfileOpen()) {
        // The profile's own buttons and the back key close it meanwhile: the box is not there to take the taps.
        if (box->InputBlocker) box->InputBlocker->SetActive(false);
        co_await Engine::WaitWhile([] { return ProfileOpen(); }, dialogueCancellationToken);
        if (!self || !boxRef) co_return;
        if (boxRef->InputBlocker) boxRef->InputBlocker->SetActive(true);
        system = System();
        if (!system || system->Box() != box) co_return;
    }
    const DialogueCharacter* speaker = FindSpeaker(*system);
    ChooseBox(*box, speaker, tookAKeptLine);
    switch (CurrentState) {
        case State::Tutorial:
            box->BodyText = box->TutorialBodyText;
            break;
        case State::Gameplay:
            co_await ShowCombatSpeakerAsync(system, boxRef, speaker);
            break;
        case State::Hub:
            co_await ShowHubSpeakerAsync(system, boxRef, speaker);
            break;
    }
    if (!self || !boxRef) co_return;
    LayOutBox(*box);
    if (speaker) {
        if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(SoundEvent::SfxPopupTalk);
    }
    Core::EventsBase::LogEvent(Core::EventType::DialogueBoxShow, 1,
                               Core::Events::DialogueBoxType(static_cast<DialogueBoxState>(CurrentState)));
    co_await box->Show();
    if (!self || !boxRef) co_return;
    const bool figure = CurrentState == State::Hub && ShowPortrait;
    box->BeginPlacing(figure ? std::optional<bool>(HorizontalOrientation == DialogueOrientation::Left) : std::nullopt,
                      speaker ? Character : std::string());
    box->KeepInSight(box->WhatMustShow());
}

const DialogueCharacter* ShowBoxAction::FindSpeaker(const DialogueSystem& system) const {
    const DialogueCharacterDatabase* database = system.CharacterDatabase();
    const DialogueCharacter* speaker = database ? database->GetCharacter(Character) : nullptr;
    if (const DynamicDialogueCharacterHandler* handler = speaker ? nullptr : system.FindCharacterHandler(Character)) {
        speaker = database ? database->GetDynamicCharacter(Character, handler->GetKey()) : nullptr;
    }
    return speaker;
}

void ShowBoxAction::ChooseBox(DialogueBox& box, const DialogueCharacter* speaker, bool inAKeptLinesPlace) {
    if (!speaker) {
        CurrentState = State::Tutorial;
    } else if (StateManagement::StateManager::CurrentState().IsGameplay()) {
        CurrentState = State::Gameplay;
    } else {
        CurrentState = State::Hub;
    }
    // A kept line skipped the hiding step that would have put its speaker's figure away: the figure goes with the
    // line now, as it would have then, unless the new box's speaker stands in that very place and takes it over.
    if (inAKeptLinesPlace) {
        const bool left = box.HorizontalOrientation == DialogueOrientation::Left;
        const bool takenOver =
            CurrentState == State::Hub && (HorizontalOrientation == DialogueOrientation::Left) == left;
        if (const Engine::Ref<Engine::Image>& figure = left ? box.CharacterImageLeft : box.CharacterImageRight;
            figure && !takenOver) {
            figure->Color = box.CharacterInactive;
            SetActive(figure, false);
        }
    }
    SetActive(box.TutorialBox, CurrentState == State::Tutorial);
    SetActive(box.HubBox, CurrentState == State::Hub);
    SetActive(box.CombatBox, CurrentState == State::Gameplay);
}

void ShowBoxAction::ShowSpeakerName(DialogueBox& box, Engine::Ref<Engine::Text> name, Engine::Ref<Engine::Text> body,
                                    const DialogueCharacter& speaker) {
    box.NameText = std::move(name);
    box.BodyText = std::move(body);
    if (!box.NameText) return;
    SetActive(box.NameText, true);
    box.NameText->SetText(Presentation::Localised(speaker.InterfaceNameLocID));
}

Engine::Task<> ShowBoxAction::ShowCombatSpeakerAsync(DialogueSystem* system, Engine::Ref<DialogueBox> box,
                                                     const DialogueCharacter* speaker) {
    const Engine::Ref<ShowBoxAction> self(this);
    ShowSpeakerName(*box, box->CombatNameText, box->CombatBodyText, *speaker);
    auto thumb = co_await system->GetCharacterThumb(speaker);
    if (!self || !box) co_return;
    if (box->CharacterThumb) box->CharacterThumb->Sprite = std::move(thumb);
}

Engine::Task<> ShowBoxAction::ShowHubSpeakerAsync(DialogueSystem* system, Engine::Ref<DialogueBox> box,
                                                  const DialogueCharacter* speaker) {
    const Engine::Ref<ShowBoxAction> self(this);
    ShowSpeakerName(*box, box->HubNameText, box->HubBodyText, *speaker);
    const bool left = HorizontalOrientation == DialogueOrientation::Left;
    const Engine::Ref<Engine::Image> speaking = left ? box->CharacterImageLeft : box->CharacterImageRight;
    const Engine::Ref<Engine::Image> listening = left ? box->CharacterImageRight : box->CharacterImageLeft;
    const FacingDirection facing = speaker->Direction;
    auto sprite = co_await system->GetCharacterSprite(speaker);
    if (!self || !box) co_return;
    auto face = co_await system->GetCharacterThumb(speaker);
    if (!self || !box) co_return;
    if (box->HubFace) box->HubFace->Sprite = std::move(face);
    if (speaking) ShowPortraitOf(*speaking, std::move(sprite), left, facing);
    if (listening) listening->Color = box->CharacterInactive;
}

void ShowBoxAction::ShowPortraitOf(Engine::Image& speaking, std::shared_ptr<Engine::Sprite> sprite, bool left,
                                   FacingDirection facing) const {
    speaking.Sprite = std::move(sprite);
    speaking.Color = Engine::Color(1.0f);
    speaking.Owner().SetActive(ShowPortrait);
    const float reference = Core::Kernel::IsLowOnMemory() ? 512.0f : 1024.0f;
    Core::CoreExtensions::SetPivotFromSprite(speaking, {reference, reference});
    // Mirrored when the speaker would face away from the middle of the screen.
    const bool mirrored = left ? facing == FacingDirection::Left : facing == FacingDirection::Right;
    speaking.Owner().SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
}

void ShowBoxAction::LayOutBox(DialogueBox& box) const {
    if (box.BodyText) {
        box.BodyText->SetText("");
        box.BodyText->MaxVisibleCharacters = 0;
    }
    SetActive(box.BG, ShowBackground);
    box.HorizontalOrientation = HorizontalOrientation;
    box.VerticalOrientation = VerticalOrientation;
    box.ApplyOrientation(box.HorizontalOrientation);
    box.ApplyOrientation(box.VerticalOrientation);
    if (box.TutorialBoxTransform) {
        const int y = VerticalOrientation == DialogueOrientation::Top ? -VerticalOffset : VerticalOffset;
        box.TutorialBoxTransform->SetLocalPosition({0, static_cast<float>(y), 0});
    }
}

void HideBoxAction::Describe(Engine::Type<HideBoxAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("KeepCharacter", &HideBoxAction::KeepCharacter);
    type.Field("KeepBG", &HideBoxAction::KeepBG);
    type.Field("KeepUnread", &HideBoxAction::KeepUnread);
}

bool HideBoxAction::LeftBeforeRead(const DialogueSystem& system) const {
    const Dialogue* dialogue = system.CurrentDialogue();
    if (!dialogue) return false;
    // Back to the line that the box shows: a tap on the box, or a line's own time, went on from it once read; the
    // game's event that ends a wait came of what the line asked for, which the player may do at its first word.
    bool waitedForTheGame = false;
    for (int index = std::min(system.CurrentActionIdx(), static_cast<int>(dialogue->Actions.size())) - 1; index >= 0;
         --index) {
        const DialogueAction* step = dialogue->Actions[index].Get();
        if (!step || !step->Owner().ActiveInHierarchy()) continue;
        if (dynamic_cast<const TextAction*>(step) || dynamic_cast<const ShowBoxAction*>(step)) break;
        if (dynamic_cast<const WaitForInputAction*>(step) || dynamic_cast<const WaitForTimeAction*>(step)) return false;
        if (dynamic_cast<const EventWaitAction*>(step)) waitedForTheGame = true;
    }
    return waitedForTheGame;
}

Engine::Task<> HideBoxAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    if (!box) co_return;
    // A speaker's line whose step the player did at once, as by tapping what it names as soon as it was written out,
    // is still being read: it stays in sight while the dialogue and the game go on, until it has been read, the next
    // tap, or the next box said.
    if (const std::optional<double> readBy = box->LineReadBy();
        readBy && KeepUnread && Engine::Time().UnscaledTime() < *readBy && !KeepCharacter && !KeepBG &&
        !dialogueCancellationToken.IsCancellationRequested() && LeftBeforeRead(*system)) {
        box->LetTheLineBeRead(*readBy);
        co_return;
    }
    const Engine::Ref<Engine::Image> image =
        box->HorizontalOrientation == DialogueOrientation::Left ? box->CharacterImageLeft : box->CharacterImageRight;
    if (image) {
        image->Color = box->CharacterInactive;
        SetActive(image, KeepCharacter);
    }
    SetActive(box->BG, KeepBG);
    if (auto* audio = CoreManager::AudioManager()) audio->MuteGroup(SoundGroup::DialogueVO);
    co_await box->Hide();
    Core::EventsBase::LogEvent(Core::EventType::DialogueBoxHide, 1);
}

void TextAction::Describe(Engine::Type<TextAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("LocID", &TextAction::LocID, Engine::NameIn("Text"));
    type.Field("CharactersPerSecond", &TextAction::CharactersPerSecond);
    type.Field("Instant", &TextAction::Instant);
    type.Field("Alignment", &TextAction::Alignment);
    type.Field("DynamicInputs", &TextAction::DynamicInputs);
}

Engine::Task<> TextAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<TextAction> self(this);
    if (auto* voice = Owner().GetComponent<Presentation::AudioPlayOneShot>()) {
        voice->PlaySound();
        if (auto* audio = CoreManager::AudioManager()) audio->UnmuteGroup(SoundGroup::DialogueVO);
    }
    if (Instant) {
        co_await Engine::NextUpdate();
        if (self) Finish();
        co_return;
    }
    if (Finished_) co_return;
    SetText();
    DialogueSystem* system = System();
    const Engine::Ref<Engine::Text> body = system && system->Box() ? system->Box()->BodyText : nullptr;
    if (!body) co_return;
    // A speaker of the town begins once the town's overlay has made way, so that no word is written unseen; a tap
    // meanwhile writes the line out at once, as it would while it types.
    if (const Engine::Ref<DialogueBox> box(system->Box()); box->WaitsForTheTown()) {
        co_await Engine::WaitUntil([self, box] { return !self || self->Finished_ || !box || !box->WaitsForTheTown(); });
        if (!self || !body || Finished_) co_return;
    }
    const double delay = CharactersPerSecond > 0 ? static_cast<int>(1000.0f / CharactersPerSecond) / 1000.0 : 0.0;
    const Engine::CancellationToken own = CancellationToken;
    // Each letter is due one delay after the last, counted from the start of the line rather than from the frame
    // that showed the last: where a frame is longer than the delay, one frame shows every letter that came due in
    // it, so the line types at its own speed however slowly the screen is drawn.
    double due = Engine::Time().ScaledTime();
    Typing_ = true;
    for (int index = std::min(body->MaxVisibleCharacters, body->CharacterCount());
         body && index < body->CharacterCount(); ++index) {
        body->MaxVisibleCharacters = index + 1;
        // By laid-out character, not byte: a German or Spanish letter takes two bytes, and a sprite none.
        if (body->Layout().Characters[index].Style.Code != U' ') {
            due += delay;
            if (Engine::Time().ScaledTime() < due)
                co_await Engine::WaitUntil([due] { return Engine::Time().ScaledTime() >= due; });
        }
        if (!self) co_return;
        if (own.IsCancellationRequested() || dialogueCancellationToken.IsCancellationRequested()) {
            Finish();
            co_return;
        }
    }
    if (self) Typing_ = false;
    if (DialogueSystem* now = self ? System() : nullptr; now && now->Box()) now->Box()->LineWritten();
}

std::string TextAction::Line() const {
    std::string line = Presentation::Localised(LocID);
    if (auto* texts = CoreManager::Loc()) line = texts->ParseSpriteTag(line);
    if (line.find('{') != std::string::npos) {
        std::vector<std::string> values;
        for (const auto& handler : DynamicInputs) values.push_back(handler ? handler->Get() : "INVALID STRING HANDLER");
        while (std::ssize(values) < std::ranges::count(line, '{')) values.emplace_back("INVALID STRING HANDLER");
        line = Engine::FormatWith(line, values);
    }
    return line;
}

namespace {

/// A tip's panel keeps the height of its skip button, two lines of words: one line alone stands in its middle rather
/// than at its top over an empty line.
Engine::TextAlign InTheMiddleRow(Engine::TextAlign align) {
    switch (align) {
        case Engine::TextAlign::TopLeft:
            return Engine::TextAlign::Left;
        case Engine::TextAlign::Top:
            return Engine::TextAlign::Center;
        case Engine::TextAlign::TopRight:
            return Engine::TextAlign::Right;
        default:
            return align;
    }
}

}  // namespace

void TextAction::SetText() {
    DialogueSystem* system = System();
    const DialogueBox* box = system ? system->Box() : nullptr;
    const Engine::Ref<Engine::Text> body = box ? box->BodyText : nullptr;
    if (!body) return;
    const std::string line = Line();
    body->SetAlignment(body == box->TutorialBodyText ? InTheMiddleRow(Alignment) : Alignment);
    body->SetText(body->GetText() + line);
    HasSetText = true;
}

void TextAction::Finish() {
    Finished_ = true;
    if (!HasSetText) SetText();
    DialogueSystem* system = System();
    // Only what is there now, so that a line that comes later is typed on from its end.
    if (system && system->Box() && system->Box()->BodyText) {
        system->Box()->BodyText->MaxVisibleCharacters = system->Box()->BodyText->CharacterCount();
    }
}

bool TextAction::Skip() {
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    const Engine::Text* body = box ? box->BodyText.Get() : nullptr;
    // The last letter shows a letter's time before the line counts as written: a tap in that time still ends it.
    const bool typing = !Instant && !Finished_ &&
                        (Typing_ || !HasSetText || !body || body->MaxVisibleCharacters < body->CharacterCount());
    CancellationTokenSource.Cancel();
    Finish();
    if (typing && box) box->LineWritten(true);
    return true;
}

}  // namespace Studio::Dialogue
