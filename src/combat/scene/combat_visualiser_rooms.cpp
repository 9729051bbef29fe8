// CombatVisualiser: the flow of rooms as the player sees it: pans, intros, the heroes' run-on, fades, the turn-start
// framing, the music and ambience, and the results screen.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/inspector/combat_inspect_combatant.h"
#include "combat/hud/results/end_of_mission_screen.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/probe_texture.h"
#include "combat/scene/vignette_3d.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/block_commands.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/rooms/room_layout.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/commands/effect_commands.h"
#include "combat/visuals/effects/grid_blood.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/records/shown_records.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/timeline_asset.h"
#include "engine/application/application.h"
#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/ui/canvas_group_fader.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/state_manager.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Data::Database::ShownKind;
namespace ShownRecords = Studio::Data::Database::ShownRecords;
using Studio::Presentation::SoundEvent;

namespace {

/// Seconds of game time, as whole milliseconds.
Task<> DelayMilliseconds(float seconds) {
    co_await Engine::Delay(Engine::Round(static_cast<double>(seconds) * 1000.0) / 1000.0);
}

/// The figures kept with the heroes' include a room's reinforcements, and one that outlives its room is still in the
/// fight; only a hero runs onto the next room's start cells.
bool RunsOntoField(const KorvexEntityBase* entity) {
    return entity && entity->InSimulation() && entity->HasCategory(GridEntityCategory::Player);
}

}  // namespace

void CombatVisualiser::SetCurrentRoomInstance(RoomInstance& room) {
    CurrentRoomInstance_ = room;
    ShowBossBarIn(room);
}

// The boss's bar stands in the HUD's own place rather than over its figure, so nothing else keeps it out of the rooms
// before the boss's. In the boss's room an entrance fades it in, and the pan there does not show it first.
void CombatVisualiser::ShowBossBarIn(const RoomInstance& room) {
    const CanvasHealthBarController* bar = BossHealthBarController.Get();
    if (!bar || !bar->HealthbarRoot) return;
    const bool bossHere = BossRoom_.Get() == &room;
    bar->HealthbarRoot->Owner().SetActive(bossHere);
    if (bossHere && room.IntroTimeline && BossHealthBarsCanvasGroup) BossHealthBarsCanvasGroup->SetAlpha(0.0f);
}

Task<> CombatVisualiser::PanCamera(Ref<Engine::SceneObject> toTransform, Engine::CancellationToken token) {
    PanCameraCompleteWaitHandle.Reset();
    // The next room does not wait for a note on the room's last blow: it is read while the last foe falls, and goes
    // as the camera flies on (see `LeaveTheRoomsNote`). A round's title names a round of the room left behind.
    if (ShownIsTitle_ && InfoTextFader && InfoText) {
        InfoTextFader->Stop();
        InfoTextFader->Clear();
        InfoText->SetText("");
    }
    co_await UntilReadAsync(token);
    auto* audio = CoreManager::IsNull() ? nullptr : CoreManager::AudioManager();
    if (CurrentRoomInstance_ && CurrentRoomInstance_->RuntimeRoomIndex != 0) {
        // The room's last blow is seen to land: the camera stays until its foe lies on the ground.
        co_await UntilFallsSeenAsync(token);
        if (audio) audio->PlayOneShot(SoundEvent::SfxRoomComplete);
        co_await DelayMilliseconds(DelayAtEndOfRoom);
    }
    if (audio) audio->PlayOneShot(SoundEvent::SfxRoomTransition);
    LeaveTheRoomsNote();
    co_await CombatCamera->PanToAsync(toTransform, token);
    PanCameraCompleteWaitHandle.Set();
}

void CombatVisualiser::LeaveTheRoomsNote() {
    // A note belongs to the room that raised it: carried on into the next one, it stood over that room's field as the
    // player placed and moved the heroes there, read as if of it. One already read is only what is left of its fade.
    // The ground's notes speak of the cells left behind, and a mark's of a mark gone with them: a later room or
    // battle that has them says them.
    const double now = Engine::Time().ScaledTime();
    if (!SaidGroundText_.empty()) {
        if (ShowsNote(SaidGroundText_)) WithdrawInfoText(SaidGroundText_);
        SaidGround_ = {};
        SaidGroundText_.clear();
    }
    const bool shown = InfoText && !ShownNote_.empty() && InfoText->GetText() == ShownNote_;
    if (shown && InfoTextFader) {
        const std::optional<std::string> unread = NoteBeingRead();
        const bool mark = ShownIsMark_;
        const std::string markKey = ShownMarkKey_;
        WithdrawInfoText(ShownNote_);
        InfoTextFader->Stop();
        InfoTextFader->Clear();
        InfoText->SetText("");
        if (unread && mark && !KeptAsRead(*unread)) {
            MayTellAgain(*unread) ? ForgetTold(markKey) : TellNoMore(*unread);
        } else if (unread && !mark && *unread != HeldNote_) {
            OweTheRoomsNote(*unread, true);
        }
    }
    // Those that still wait their turn were asked for in the room left behind too.
    const std::deque<WaitingText> waiting = std::exchange(WaitingTexts_, {});
    for (const WaitingText& text : waiting) {
        const bool keep = !text.Note || text.Text == HeldForNote_ || FallNotes_.contains(text.Text);
        if (keep)
            WaitingTexts_.push_back(text);
        else
            OweTheRoomsNote(text.Text, false);
    }
    NoteReadBy_ = std::min(NoteReadBy_, now);
    NoteHeld_.reset();
    HeldNote_.clear();
    if (!WaitingTexts_.empty() && !std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
}

void CombatVisualiser::OweTheRoomsNote(const std::string& note, bool cutShort) {
    if (KeptAsRead(note)) return;
    // Who fell is told in the next room too: the hero is missed there.
    if (FallNotes_.contains(note)) return TellAgainLater(note);
    // Said by its key, a note is owed again, and what says it in the first place, the blow, the mark or the preview
    // that it speaks of, says it when it comes again: not a quiet moment of the next room. Cut short on its last
    // telling it is done with, as any note is. Any other note spoke of what has passed.
    const auto key = NoteKeys_.find(note);
    if (key == NoteKeys_.end()) return;
    if (cutShort && !MayTellAgain(note)) return TellNoMore(note);
    ForgetTold(key->second);
}

bool CombatVisualiser::BetweenRooms() const {
    return CombatCamera && CombatCamera->CameraRoomPanning;
}

void CombatVisualiser::HandleCameraPanHalfWay() {
    SwitchRoomHeroLighting(CombatSimulator->CurrentRoomIndex);
    PreparePlayersToRunOnField();
    PrepareForRoomIntro();
    const int room = CurrentRoomInstance_ ? CurrentRoomInstance_->RuntimeRoomIndex : -1;
    if (room >= 0 && room < static_cast<int>(ProbeTextures.size()) && ProbeTextures[static_cast<size_t>(room)] &&
        ProbeTextures[static_cast<size_t>(room)]->BloodManager)
        ProbeTextures[static_cast<size_t>(room)]->BloodManager->ResetBlood();
}

void CombatVisualiser::PreparePlayersToRunOnField() {
    if (CombatCanvasComponent) CombatCanvasComponent->HideHealthBars(nullptr, 0.0f).Forget();
    const RoomInstance* room = CurrentRoomInstance_.Get();
    if (room && room->IntroTimeline && room->IntroTiming == RoomInstance::IntroRunTiming::PreventRunOn) return;
    const RoomLayout* layout = CombatSimulator->CurrentRoomLayout.Get();
    if (!layout) return;
    for (size_t slot = 0; slot < PlayerVisuals_.size(); ++slot) {
        EntityVisualBase* visual = PlayerVisuals_[slot].Get();
        const KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
        if (!RunsOntoField(entity) || slot >= layout->PlayerStartCells.size()) continue;
        const PlayerStartPath* path =
            slot < layout->PlayerStartPaths.size() ? &layout->PlayerStartPaths[slot] : nullptr;
        if (path && !path->PathPoints.empty() && path->PathPoints.front()) {
            const Engine::SceneObject& first = *path->PathPoints.front();
            visual->Owner().SetPosition(first.Position());
            visual->Owner().SetRotation(first.Rotation());
            visual->FadeOut(true, 0.0f);
        } else if (const Ref<Engine::SceneObject>& start = layout->PlayerStartCells[slot]) {
            visual->Owner().SetPosition(start->Position());
            visual->Owner().SetRotation(start->Rotation());
        }
    }
}

Task<> CombatVisualiser::RunPlayersOntoFieldAsync(bool showHealthBars) {
    SimulationCommandSystem& buffer = *CombatSimulator->SimulationCommandSystem;
    // Every run and fade plays together.
    buffer.AddCommand(CESCContainerParallelStart(), 0, false);
    const RoomLayout* layout = CombatSimulator->CurrentRoomLayout.Get();
    for (size_t slot = 0; layout && slot < PlayerVisuals_.size(); ++slot) {
        EntityVisualBase* visual = PlayerVisuals_[slot].Get();
        KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
        if (!RunsOntoField(entity) || slot >= layout->PlayerStartCells.size()) continue;
        const PlayerStartPath* path =
            slot < layout->PlayerStartPaths.size() ? &layout->PlayerStartPaths[slot] : nullptr;
        if (path && !path->PathPoints.empty()) {
            entity->MoveOffGridPath(path->PathPoints);
            CESCEntityFadeIn fade;
            fade.FadeTime = 1.0f;
            fade.CommandExecutorEntityUID = entity->UID;
            buffer.AddCommand(fade, 0, false);
        } else {
            visual->FadeIn(true, 0.0f);
        }
    }
    buffer.AddCommand(CESCContainerParallelEnd(), 0, false);
    co_await buffer.Flush({});
    if (showHealthBars && CombatCanvasComponent) CombatCanvasComponent->ShowHealthBarsAsync(this, 1.0f).Forget();
}

void CombatVisualiser::RunPlayersOntoFieldAsyncVoid(bool showHealthBars) {
    RunPlayersOntoFieldAsync(showHealthBars).Forget();
}

void CombatVisualiser::PrepareForStartRoomIntro() {
    if (CombatSimulator->Rooms.empty()) return;
    const RoomInstance* first = CombatSimulator->Rooms.front().RoomInstance.Get();
    if (first && first->IntroTimeline && first->RuntimeRoomIndex == 0 && first->StartIntroFromBlack)
        FadeToBlackAsyncVoid(0.0f);
}

void CombatVisualiser::PrepareForRoomIntro() {
    const RoomInstance* room = CurrentRoomInstance_.Get();
    if (room && room->IntroTimeline && room->RuntimeRoomIndex != 0 && room->StartIntroFromBlack)
        FadeToBlackAsyncVoid(CombatCamera->CameraPanTime * 0.25f);
}

void CombatVisualiser::SetBlackAlpha(float alpha) {
    if (FadeToBlackImage) FadeToBlackImage->Color.a = alpha;
}

void CombatVisualiser::FadeToBlackAsyncVoid(float fadeTime) {
    FadeBlackAsync(fadeTime, true).Forget();
}

void CombatVisualiser::FadeFromBlackAsyncVoid(float fadeTime) {
    FadeBlackAsync(fadeTime, false).Forget();
}

Task<> CombatVisualiser::FadeBlackAsync(float fadeTime, bool toBlack) {
    if (fadeTime > 0.0f) {
        for (float t = 0.0f; t <= fadeTime;) {
            SetBlackAlpha(toBlack ? t / fadeTime : 1.0f - t / fadeTime);
            t += Engine::Time().DeltaTime();
            co_await Engine::NextUpdate();
        }
    }
    SetBlackAlpha(toBlack ? 1.0f : 0.0f);
}

Task<> CombatVisualiser::PlayIntroAsync(Ref<RoomInstance> room, bool cameraEnabled) {
    CombatCamera->SetEnabled(cameraEnabled);
    if (room->IntroCameraObject) room->IntroCameraObject->SetActive(true);
    co_await RunIntroTimelineAsync(room, false);
}

Task<> CombatVisualiser::RunIntroTimelineAsync(Ref<RoomInstance> room, bool showStatusBars) {
    auto* director =
        room->CutsceneDirector ? room->CutsceneDirector->GetComponent<Engine::PlayableDirector>() : nullptr;
    // Shared with the subscription, which may outlive this wait.
    const auto stopped = std::make_shared<bool>(false);
    if (director) {
        director->Stopped.Subscribe(this, [stopped] { *stopped = true; });
        director->PlayTimeline(std::dynamic_pointer_cast<Engine::TimelineAsset>(room->IntroTimeline));
    }
    if (showStatusBars) {
        for (const Ref<EntityVisualBase>& visual : PlayerVisuals_) {
            if (visual) visual->ShowStatusbar(true);
        }
    }
    if (!director) co_return;
    const Ref<Engine::PlayableDirector> held = director;
    co_await Engine::WaitUntil([stopped, held] { return *stopped || !held; });
    if (held) held->Stopped.UnsubscribeAll(this);
}

void CombatVisualiser::CloseIntro(RoomInstance& room) {
    if (room.IntroCameraObject) room.IntroCameraObject->SetActive(false);
    CombatCamera->SetEnabled(true);
}

Task<> CombatVisualiser::PlayRoomInstanceIntroAsync() {
    co_await PanCameraCompleteWaitHandle.WaitAsync();
    const Ref<RoomInstance> room = CurrentRoomInstance_;
    if (!room || !room->IntroTimeline) {
        co_await RunPlayersOntoFieldAsync(true);
        co_return;
    }
    using enum RoomInstance::IntroRunTiming;
    switch (room->IntroTiming) {
        case PreRunOn:
            co_await PlayIntroAsync(room, !room->StartIntroFromBlack);
            CloseIntro(*room);
            co_await RunPlayersOntoFieldAsync(true);
            break;
        case WithRunOn:
            RunPlayersOntoFieldAsyncVoid(!room->StartIntroFromBlack);
            co_await PlayIntroAsync(room, false);
            CloseIntro(*room);
            break;
        case PostRunOn:
            co_await RunPlayersOntoFieldAsync(!room->StartIntroFromBlack);
            co_await PlayIntroAsync(room, false);
            CloseIntro(*room);
            break;
        case PreventRunOn:
            // The heroes stand where the intro puts them, and its own camera object is left as the timeline has it.
            CombatCamera->SetEnabled(false);
            co_await RunIntroTimelineAsync(room, true);
            CombatCamera->SetEnabled(true);
            break;
    }
}

Task<> CombatVisualiser::SetupNewRoomAsync(Ref<RoomInstance> room) {
    CurrentRoomInstance_ = room;
    if (TurnIndicator) co_await TurnIndicator->ResetTurnIndicatorAsyncVoid();
    auto* audio = CoreManager::IsNull() ? nullptr : CoreManager::AudioManager();
    if (audio && room->BGMOverride != SoundEvent::Invalid && room->BGMOverride != CurrentBGM) {
        audio->Stop(CurrentBGM, 1.0f);
        CurrentBGM = room->BGMOverride;
        audio->PlayLooping(CurrentBGM, 1.0f);
    }
    if (DebugText && CombatSimulator->Encounter) {
        DebugText->SetText(fmt::format("{} : {}", CombatSimulator->Encounter->Name(), room->RoomName));
    }
    // A battle fought again opens as the first attempt did, not where the camera was when that one ended.
    if (room->RuntimeRoomIndex == 0) CombatCamera->ReturnToStart();
    CombatCamera->SetNewRoom(CombatSimulator->GridSystem);
    // Once for the battle: a later room adds no second registration.
    if (!AutoPlayHooked_ && CombatSimulator->CombatInput) {
        CombatSimulator->CombatInput->AutoPlayEvent.Subscribe(this, &CombatVisualiser::HandleAutoPlayClicked);
        AutoPlayHooked_ = true;
    }
    if (Vignette3DController* vignette =
            CombatCanvasComponent ? CombatCanvasComponent->Combat3DVignetteController.Get() : nullptr) {
        vignette->ClearVignetteShapes();
        vignette->FindVignetteShapes();
    }
    co_return;
}

void CombatVisualiser::HandleAutoPlayClicked() {
    if (!CombatSimulator->CombatInput) return;
    if (CombatSimulator->CombatInput->AutoPlay) return CombatCamera->TurnStartFocusEnemy(nullptr).Forget();
    // Taken back in a hero's turn, the view comes back to that hero as at the start of a turn, rather than staying on
    // the overview that auto-play kept until the next hero's turn.
    const Ref<KorvexEntityBase> acting = CombatSimulator->CurrentCombatEntity;
    if (acting && acting->HasCategory(GridEntityCategory::Player) && !CombatCamera->CameraRoomPanning)
        CombatCamera->TurnStartFocusPlayer(acting).Forget();
}

Task<> CombatVisualiser::OnCombatantTurnStartAsync(Ref<KorvexEntityBase> currentCombatEntity) {
    ++TurnsBegun_;
    const bool foe = currentCombatEntity && currentCombatEntity->HasCategory(GridEntityCategory::Enemy) &&
                     !currentCombatEntity->HasCategory(GridEntityCategory::Player);
    // Whoever fell in the turn before is seen on the ground before the camera turns to the next one.
    co_await UntilFallsSeenAsync(DestroyToken());
    // A foe's turn is watched, not played: a blow struck while the player reads a note, often one that the blow
    // before brought up, or a speaker's lines, would be missed, and the hero found hurt with no sign of who did it.
    // The view stays on what the words speak of until they have been read, and only then turns to the foe.
    if (foe) co_await UntilWhatIsReadIsReadAsync(DestroyToken());
    if (currentCombatEntity && currentCombatEntity->HasCategory(GridEntityCategory::Player)) {
        co_await CombatCamera->TurnStartFocusPlayer(currentCombatEntity);
    } else {
        co_await CombatCamera->TurnStartFocusEnemy(currentCombatEntity);
    }
    // A foe that acts under "Turn over" reads as a turn that the player has lost.
    if (!TurnOver_.empty()) WithdrawInfoText(std::exchange(TurnOver_, {}));
    // What a hold asked for was about the turn it was asked in.
    if (!HeldNote_.empty()) WithdrawInfoText(std::exchange(HeldNote_, {}));
    // The camera may turn to whoever acts next, but the turn waits for the line that is being read.
    co_await UntilReadAsync(DestroyToken());
}

Task<> CombatVisualiser::UntilWhatIsReadIsReadAsync(Engine::CancellationToken token) {
    const Ref<CombatVisualiser> self(this);
    const double since = Engine::Time().ScaledTime();
    // Only the note on the screen: one that waits for room beside a speaker's box may wait on the battle itself. What
    // a hold asked for goes with the turn it was asked in. A speaker's or a guide's box holds the foe while its words
    // wait for the player alone, and never while its dialogue waits for the battle.
    const auto read = [self, since] {
        if (!self) return true;
        auto* dialogue = CoreManager::IsNull() ? nullptr : CoreManager::Dialogue();
        if (dialogue && dialogue->IsBoxBeingRead()) return false;
        // A note that passes says nothing of a tap, and the player who waited out the rest of its reading time, seconds
        // of a battle that stood still with no word of why, took it for a game that had hung. The foe comes a moment
        // later, under the note, which stays for the rest of its time.
        if (self->NotePasses() && Engine::Time().ScaledTime() >= since + self->PassingNoteHoldSeconds) return true;
        return !self->NoteToWaitFor();
    };
    if (read()) co_return;
    // Meanwhile the note says how to go on, as one that holds the next turn does.
    WaitForTheReader(true);
    co_await Engine::WaitUntil(read, token);
    if (self) WaitForTheReader(false);
}

Task<> CombatVisualiser::UntilReadAsync(Engine::CancellationToken token) {
    const Ref<CombatVisualiser> self(this);
    const auto read = [self] {
        if (!self) return true;
        const double now = Engine::Time().ScaledTime();
        const std::string& held = self->HeldForNote_;
        const bool noteShows =
            !held.empty() && self->InfoText && self->InfoText->GetText() == held && now < self->NoteFadesBy_;
        const bool noteWaits = !held.empty() && std::ranges::any_of(self->WaitingTexts_, [&](const WaitingText& text) {
            return text.Text == held;
        });
        if (!noteShows && !noteWaits) self->HeldForNote_.clear();
        return now >= self->LineReadBy_ && !noteShows && !noteWaits;
    };
    if (read()) co_return;
    // Meanwhile the note that holds the battle says how to go on.
    WaitForTheReader(true);
    co_await Engine::WaitUntil(read, token);
    if (self) WaitForTheReader(false);
}

bool CombatVisualiser::FallsSeen() const {
    const int death = StateHashOf(AnimationStates::death);
    for (const auto& [uid, visual] : InstantiatedEntitiesByUID_) {
        if (!visual || !visual->HasFlag(EntityVisualFlag::DeathAnimPlaying) || !visual->Owner().ActiveInHierarchy())
            continue;
        const Combat::AnimationAccessor* accessor = visual->AnimationAccessor.Get();
        const Engine::Animator* animator = accessor ? accessor->Animator.Get() : nullptr;
        if (!animator || !animator->IsActiveAndEnabled() || !animator->IsInitialized() || !animator->Controller ||
            !animator->Controller->FindState(StateName(AnimationStates::death)))
            continue;
        // A figure has fallen once its death has been played out: a corpse has left it, a look that stays in it has
        // come to its end.
        const Engine::AnimatorStateInfo now = animator->CurrentState();
        if (accessor->LastExitStateShortNameHash != death && (now.ShortNameHash != death || now.NormalizedTime < 1.0f))
            return false;
    }
    return true;
}

Task<> CombatVisualiser::UntilFallsSeenAsync(Engine::CancellationToken token) {
    const Ref<CombatVisualiser> self(this);
    // A look whose death never comes is not waited for beyond that.
    const double latest = Engine::Time().ScaledTime() + LongestFallSeconds;
    const auto seen = [self, latest] { return !self || self->FallsSeen() || Engine::Time().ScaledTime() >= latest; };
    if (seen()) co_return;
    co_await Engine::WaitUntil(seen, token);
}

Task<> CombatVisualiser::UntilTurnSeenAsync() {
    // Every blow of the turn is seen landing with its number or word: the next turn's camera, words and tips would
    // draw the eye away from it.
    co_await UntilBlowsSeenAsync(DestroyToken());
}

bool CombatVisualiser::BlowsSeen() const {
    for (const auto& [uid, visual] : InstantiatedEntitiesByUID_) {
        const FlyingTextGroup* texts = visual ? visual->FlyingTextGroup.Get() : nullptr;
        if (texts && texts->IsActiveAndEnabled() && !texts->AllShown()) return false;
    }
    return true;
}

Task<> CombatVisualiser::UntilBlowsSeenAsync(Engine::CancellationToken token) {
    const Ref<CombatVisualiser> self(this);
    const double latest = Engine::Time().ScaledTime() + LongestBlowSeconds;
    const auto seen = [self, latest] { return !self || self->BlowsSeen() || Engine::Time().ScaledTime() >= latest; };
    if (seen()) co_return;
    co_await Engine::WaitUntil(seen, token);
}

double CombatVisualiser::ReadingSeconds(int characters) const {
    const double reading =
        CharactersReadPerSecond > 0.0f ? characters / static_cast<double>(CharactersReadPerSecond) : 0.0;
    return std::max(static_cast<double>(ShortestReadingSeconds), reading);
}

Task<> CombatVisualiser::ReturnCameraToOverviewAsync() {
    return CombatCamera->TurnStartFocusEnemy(nullptr);
}

Task<> CombatVisualiser::RunEndOfEncounterVisualsAsync() {
    // The battle's last blow is seen to land, and a note on an earlier one is read to its end, before a dialogue or
    // the results take the screen: what is left of its fade does not stay under their words. The tutorial, whose
    // timeline goes on at once, waits for nothing more. A battle given up has no last blow, and the player who left it
    // waits for no note: the defeat follows at once, and a battle that stood still under a note read as a hung game.
    const bool givenUp = CombatSimulator && CombatSimulator->LostBy == DefeatCause::GaveUp;
    co_await UntilFallsSeenAsync(DestroyToken());
    if (givenUp) {
        LeaveTheBattlesNotesUnread();
        NoteReadBy_ = std::min(NoteReadBy_, Engine::Time().ScaledTime());
    }
    co_await UntilNoteReadAsync(DestroyToken());
    const bool noteShown = InfoText && !ShownNote_.empty() && InfoText->GetText() == ShownNote_;
    if (noteShown && InfoTextFader) {
        InfoTextFader->Stop();
        InfoTextFader->Clear();
        InfoText->SetText("");
    }
    if (givenUp || Studio::StateManagement::StateManager::IsState<State::FTUE>()) co_return;
    co_await DelayMilliseconds(DelayAtEndOfRoom);
}

Task<> CombatVisualiser::UntilNoteReadAsync(Engine::CancellationToken token) {
    const Ref<CombatVisualiser> self(this);
    // A note on its last telling waits for nobody, the battle's end included.
    const auto read = [self] {
        if (!self || Engine::Time().ScaledTime() >= self->NoteReadBy_) return true;
        const std::optional<std::string> note = self->NoteBeingRead();
        return note && self->ToldForTheLastTime(*note);
    };
    if (read()) co_return;
    co_await Engine::WaitUntil(read, token);
}

void CombatVisualiser::ShowMissionEnd(bool victory) {
    StopEncounterAudio();
    if (Camera) Camera->SetEnabled(false);
    if (PostBattleRoot) PostBattleRoot->SetActive(true);
    if (CombatCanvasComponent) CombatCanvasComponent->Owner().SetActive(false);
    // The battle's last note does not fade on under the results, which say each hero's fate themselves.
    LeaveTheBattlesNotesUnread();
    if (InfoTextFader) InfoTextFader->Stop();
    if (InfoText) InfoText->SetText("");
    if (PostCombatCanvas) PostCombatCanvas->SetActive(true);
    if (auto* results = ResultsScreen()) results->Populate(victory);
}

void CombatVisualiser::CloseMissionEnd(bool reenableCombat) {
    if (reenableCombat) {
        if (Camera) Camera->SetEnabled(true);
        if (CombatCanvasComponent) CombatCanvasComponent->Owner().SetActive(true);
    }
    if (PostBattleRoot) PostBattleRoot->SetActive(false);
    if (PostCombatCanvas) PostCombatCanvas->SetActive(false);
    if (auto* results = ResultsScreen()) results->Cleanup();
}

EndOfMissionScreen* CombatVisualiser::ResultsScreen() const {
    return PostCombatCanvas ? PostCombatCanvas->GetComponentInChildren<EndOfMissionScreen>(Engine::Inactive::Include)
                            : nullptr;
}

bool CombatVisualiser::TextHeld() const {
    return Engine::Time().ScaledTime() < NoteReadBy_ || !WaitingTexts_.empty();
}

void CombatVisualiser::ShowInfoText(const std::string& text) {
    // The next round's or room's title does not cut a note short: it comes once the note has been read.
    if (TextHeld()) return WaitForTurn(text, false);
    ShowInfoTextNow(text);
    ShownIsNote_ = false;
}

void CombatVisualiser::ShowTitle(const std::string& text) {
    // The newest title says what an older one that still waits would have said too late.
    std::erase_if(WaitingTexts_, [](const WaitingText& waiting) { return waiting.Title; });
    if (TextHeld()) {
        const int room = CombatSimulator ? CombatSimulator->CurrentRoomIndex : 0;
        WaitingTexts_.push_back({text, false, true, room, TurnsBegun_});
        if (!std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
        return;
    }
    ShowInfoTextNow(text);
    ShownIsNote_ = false;
    ShownIsTitle_ = true;
    ShownTitle_ = text;
}

void CombatVisualiser::ShowTurnOver(const std::string& text) {
    ShowInfoText(text);
    TurnOver_ = text;
}

bool CombatVisualiser::IsPast(const WaitingText& waiting) const {
    const int room = CombatSimulator ? CombatSimulator->CurrentRoomIndex : 0;
    return waiting.Title && (waiting.Room != room || waiting.Turn != TurnsBegun_);
}

void CombatVisualiser::WithdrawInfoText(const std::string& text) {
    std::erase_if(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Text == text; });
    if (!InfoText || InfoText->GetText() != text) return;
    if (InfoTextFader) {
        InfoTextFader->Stop();
        InfoTextFader->Clear();
    }
    // The texts behind it need not wait for its reading time.
    if (ShownNote_ != text) return;
    NoteReadBy_ = std::min(NoteReadBy_, Engine::Time().ScaledTime());
    NoteHeld_.reset();
}

void CombatVisualiser::ShowInfoTextNow(const std::string& text) {
    ShownIsTitle_ = false;
    ShownIsMark_ = false;
    ShownIsRefusal_ = false;
    NoteUnderRefusal_.clear();
    // Any other text fades as authored; only a note is held for its reading time.
    if (InfoTextFader && !AuthoredInfoFade_) AuthoredInfoFade_.emplace(InfoTextFader->TweenTime, InfoTextFader->Curve);
    if (InfoTextFader) std::tie(InfoTextFader->TweenTime, InfoTextFader->Curve) = *AuthoredInfoFade_;
    if (InfoText) InfoText->SetText(text);
    if (InfoTextFader) InfoTextFader->Restart();
}

void CombatVisualiser::WaitForTurn(const std::string& text, bool note) {
    WaitingTexts_.push_back({text, note});
    if (!std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
}

/// Each waiting text in its turn, held for its reading time as a note is: else the next one behind it would replace
/// it at once, unread.
Task<> CombatVisualiser::ShowWaitingTextsAsync() {
    const Ref<CombatVisualiser> self(this);
    while (self && !WaitingTexts_.empty()) {
        // A note waits, with the texts behind it, until it finds room by a speaker's box; not the one that the battle
        // itself waits for.
        co_await Engine::WaitUntil(
            [self] {
                return !self || (Engine::Time().ScaledTime() >= self->NoteReadBy_ && !self->BetweenRooms() &&
                                 (self->WaitingTexts_.empty() || !self->WaitingTexts_.front().Note ||
                                  self->WaitingTexts_.front().Text == self->HeldForNote_ ||
                                  (self->NoteHasRoom(self->WaitingTexts_.front().Text) &&
                                   !self->SubjectOutOfSight(self->WaitingTexts_.front().Text))));
            },
            DestroyToken());
        if (!self || WaitingTexts_.empty()) break;
        const WaitingText next = std::move(WaitingTexts_.front());
        WaitingTexts_.pop_front();
        if (IsPast(next)) continue;
        ShowNoteNow(next.Text);
        ShownIsNote_ = next.Note;
        ShownIsTitle_ = next.Title;
        if (next.Title) ShownTitle_ = next.Text;
        // The note that the battle waits for is said as a note said at once is, by a speaker's box if need be: else
        // the battle and the box would wait for each other.
        ShownAtOnce_ = next.Note && next.Text == HeldForNote_;
    }
    if (self) ShowingWaitingTexts_ = false;
}

bool CombatVisualiser::BattleDecided() const {
    const RoomInstance* room = CombatSimulator ? CombatSimulator->CurrentRoomInstance.Get() : nullptr;
    const int last = CombatSimulator ? static_cast<int>(CombatSimulator->Rooms.size()) - 1 : 0;
    if (!room || !CombatSimulator->IsRunning() || CombatSimulator->CurrentRoomIndex < last) return false;
    return CombatSimulator->IsRoomOver() || (room->VictoryConditions && room->VictoryConditions->CheckForVictory()) ||
           (room->DefeatConditions && room->DefeatConditions->CheckForDefeat());
}

void CombatVisualiser::ShowNote(const std::string& text) {
    // Behind the texts that wait, so that every one is said, in the order it was asked for.
    // Beside a speaker's box that leaves it no room off the field, it waits until there is.
    if (TextHeld() || BetweenRooms() || !NoteHasRoom(text) || SubjectOutOfSight(text)) return WaitForTurn(text, true);
    ShowNoteNow(text);
    ShownIsNote_ = true;
}

void CombatVisualiser::ShowNoteAtOnce(const std::string& text) {
    // Marks, falls, the ground and the battle's own words all come this way: none takes away a note being read that
    // would not be told again before it could be read. It comes next.
    const std::optional<std::string> reading = NoteBeingRead();
    if (reading && *reading != text && (LostIfCutNow(*reading) || ReadUnderTheBlows(*reading, text)))
        return ShowNoteNext(text);
    CutIn(text);
}

void CombatVisualiser::AnswerThePlayer(const std::string& text) {
    CutIn(text);
}

void CombatVisualiser::CutIn(const std::string& text) {
    // Said as it happens, ahead of every text that waits. A note that it cuts short is told again after it; a title
    // such as the turn's end or the next round's is not, since by then it would say what is past.
    const bool beingRead = Engine::Time().ScaledTime() < NoteReadBy_ && InfoText && InfoText->GetText() == ShownNote_;
    // A held cell's note was asked for: cut short, it is not said again unasked, turns later.
    const bool asked = !HeldNote_.empty() && ShownNote_ == HeldNote_;
    // A refusal is not said again once the press is past; the note under its words is.
    const std::string cut = ShownIsRefusal_ ? NoteUnderRefusal_ : ShownNote_;
    if (beingRead && ShownIsNote_ && !cut.empty() && cut != text && !asked) TellAgainLater(cut);
    if (HeldNote_ != text) HeldNote_.clear();
    ShowNoteNow(text);
    ShownIsNote_ = true;
    ShownAtOnce_ = true;
    if (!WaitingTexts_.empty() && !std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
}

void CombatVisualiser::ShowFallNote(const std::string& text) {
    if (text.empty()) return;
    FallNotes_.insert(text);
    ShowNoteAtOnce(text);
}

bool CombatVisualiser::LostIfCutNow(const std::string& note) const {
    // Another note cuts one short, which is told again after it: all but the note on what stays in sight, which is
    // told once, and a note on its last telling. Cut before they could be read, those were gone before their last
    // lines, and in their place stood a note of something else.
    if (note == HeldNote_ || NoteRead(note)) return false;
    // A mark's note speaks of the mark while it shows: told again after another, it came once the mark had gone, and
    // the word that it explained was first seen with no note beside it.
    if (ShownIsMark_ && note == ShownNote_) return true;
    const auto key = NoteKeys_.find(note);
    return (key != NoteKeys_.end() && NeverOwed_.contains(key->second)) || ToldForTheLastTime(note);
}

void CombatVisualiser::ShowNoteNext(const std::string& text) {
    if (!NoteBeingRead()) return CutIn(text);
    std::erase_if(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Text == text; });
    WaitingTexts_.push_front({text, true});
    if (!std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
}

void CombatVisualiser::ShowHeldNote(const std::string& text) {
    HeldNote_ = text;
    // The note that the hold takes the place of was put away by the player, who turned to the field: told again after
    // the next blow, it was taken for the same note come twice. One that the battle waits on a tap for keeps its rule.
    if (const std::optional<std::string> reading = NoteBeingRead(); reading && *reading != text && !NoteAsksForATap())
        ActedUnder_.insert(*reading);
    CountTheGroundsNoteTold(text);
    AnswerThePlayer(text);
}

void CombatVisualiser::PutAwayHeldNote() {
    if (HeldNote_.empty()) return;
    const std::string held = std::exchange(HeldNote_, {});
    const bool onTheLine = InfoText && InfoText->GetText() == held;
    WithdrawInfoText(held);
    if (onTheLine) InfoText->SetText("");
}

void CombatVisualiser::CountTheGroundsNoteTold(const std::string& text) {
    // Asked for, the ground's note is told: said again by its cells once the hold's words had gone, it came back to a
    // player who had just read it.
    std::erase_if(GroundNotesToSay_, [&](const GroundNote& ground) {
        if (Studio::Presentation::Localised(ground.Key) != text) return false;
        RecordTold(ground.Key);
        return true;
    });
}

void CombatVisualiser::ShowRefusal(const std::string& words) {
    if (const std::optional<std::string> note = NoteBeingRead()) {
        std::string said = words + "\n" + *note;
        try {
            said = fmt::format(fmt::runtime(RefusalOverNote), words, *note);
        } catch (const fmt::format_error& error) {
            Engine::Log::Error("The refusal over a note, \"{}\", cannot be written out: {}", RefusalOverNote,
                               error.what());
        }
        RefusalWords_ = words;
        ShowNoteNow(said);
        ShownIsNote_ = true;
        ShownIsRefusal_ = true;
        NoteUnderRefusal_ = *note;
        return;
    }
    AnswerThePlayer(words);
    ShownIsRefusal_ = true;
}

bool CombatVisualiser::ShowsNote(const std::string& note) const {
    if (!InfoText || note.empty()) return false;
    return InfoText->GetText() == note ||
           (ShownIsRefusal_ && NoteUnderRefusal_ == note && InfoText->GetText() == ShownNote_);
}

std::optional<std::string> CombatVisualiser::NoteBeingRead() const {
    if (!InfoText || ShownNote_.empty() || InfoText->GetText() != ShownNote_ || !ShownIsNote_) return std::nullopt;
    if (Engine::Time().ScaledTime() >= NoteReadBy_) return std::nullopt;
    if (ShownIsRefusal_) return NoteUnderRefusal_.empty() ? std::nullopt : std::optional(NoteUnderRefusal_);
    return ShownNote_;
}

void CombatVisualiser::ShowNoteNow(const std::string& text) {
    // Told now, it no longer waits its turn: a copy left in the line came back once this telling had been read, or put
    // away by the player.
    std::erase_if(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Note && waiting.Text == text; });
    ShowInfoTextNow(text);
    ShownNote_ = text;
    ShownAtOnce_ = false;
    ShownPassing_ = PassingNotes_.contains(text);
    FormSettlesBy_ = -1;
    if (!InfoTextFader || !InfoText) return;
    // A note comes and goes as quickly as any text, and is held fully in sight for its reading time between: a fade
    // stretched over that time would leave a long rule dim for seconds at either end. The fader only brings it in;
    // its fade keeps a smoothed pace of its own, which runs ahead of the frames or behind them when they come
    // unevenly, so the hold is counted here, on the battle's clock, from the frame it is seen in full.
    constexpr double Spare = 1.05;
    // The player reads at one pace whatever the battle's clock: auto-play's faster clock would cut every note short.
    const double reading = ReadingSeconds(InfoText->CharacterCount()) * Spare * std::max(1.0f, Engine::Time().Scale);
    const double fadeIn = std::max(0.0f, NoteFadeInSeconds), fadeOut = std::max(0.0f, NoteFadeOutSeconds);
    InfoTextFader->TweenTime = static_cast<float>(fadeIn);
    InfoTextFader->Curve = Engine::Curve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    // Until it is seen, a first guess for whoever asks how long it will stand; it comes some frames late.
    const double now = Engine::Time().ScaledTime();
    NoteReadBy_ = now + fadeIn + reading;
    NoteFadesBy_ = NoteReadBy_ + fadeOut;
    NoteHeld_ = NoteHold{reading, fadeOut};
}

void CombatVisualiser::HideCombatUI(Engine::Object* callingObject, float timeToHide) {
    if (CombatCanvasComponent) CombatCanvasComponent->HideCombatUIAsync(callingObject, timeToHide).Forget();
}

void CombatVisualiser::ShowCombatantInspector(Combatant& combatant) {
    PopulateCombatInspectorAsyncVoid(combatant).Forget();
}

Task<> CombatVisualiser::PopulateCombatInspectorAsyncVoid(Ref<Combatant> combatant) {
    auto* panel = InspectModal ? InspectModal->GetComponentInChildren<CombatInspectCombatant>(Engine::Inactive::Include)
                               : nullptr;
    if (panel) panel->Populate(combatant.Get());
    co_await Engine::NextUpdate();
    if (InspectModal) InspectModal->SetActive(true);
}

void CombatVisualiser::PlayEncounterAudio(RoomInstance& room) {
    if (!EncounterTheme) return;
    CurrentBGM = room.BGMOverride != SoundEvent::Invalid ? room.BGMOverride : EncounterTheme->BGMusic;
    CurrentAmbientLoop = EncounterTheme->BGAmbientLoop;
    auto* audio = CoreManager::IsNull() ? nullptr : CoreManager::AudioManager();
    if (!audio) return;
    audio->PlayLooping(CurrentBGM, 1.0f);
    audio->PlayLooping(CurrentAmbientLoop, 1.0f);
    RandomAmbientHandles = {};
    for (const SoundEvent ev : EncounterTheme->BGAmbientEvents) PlayRandomSound(ev);
}

void CombatVisualiser::PlayRandomSound(SoundEvent ev) {
    auto* audio = CoreManager::IsNull() ? nullptr : CoreManager::AudioManager();
    if (!audio) return;
    // Its timer has just fired: the first call after the music starts only schedules.
    if (RandomAmbientHandles.Contains(ev)) audio->PlayOneShot(ev);
    RandomAmbientHandles.Remove(ev);
    const double delay = audio->GetRandomTime(ev);
    RandomAmbientHandles[ev] =
        Studio::Core::TimerManager::AddTimer(delay, 1, this, [this, ev] { PlayRandomSound(ev); }, false);
}

void CombatVisualiser::ClearRandomAmbientTimers() {
    for (const auto& [ev, handle] : RandomAmbientHandles) Studio::Core::TimerManager::ClearTimer(handle);
    RandomAmbientHandles = {};
}

void CombatVisualiser::StopEncounterAudio() {
    ClearRandomAmbientTimers();
    auto* audio = CoreManager::IsNull() ? nullptr : CoreManager::AudioManager();
    if (!EncounterTheme || !audio) return;
    audio->Stop(CurrentBGM, 1.0f);
    audio->Stop(CurrentAmbientLoop, 1.0f);
}

}  // namespace Korvex::Combat
