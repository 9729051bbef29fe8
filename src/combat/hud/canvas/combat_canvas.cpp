/*
 * Runs the battle's pause menu and the canvas that shows, hides and locks the combat interface.
 * The menu's effect hangs on its being enabled and disabled: `OnEnable` stops time and touch
 * input, and `OnDisable` restores them, so an action that leaves the pause deactivates the menu
 * before it calls the simulator. The canvas decides whether a pause may open, and turns interface
 * commands into locks on its faders followed by a fade.
 */
#include "combat/hud/canvas/combat_canvas.h"

#include "combat/scene/ui_vignette_controller.h"
#include "combat/scene/vignette_3d.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/core_manager.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;
using Studio::Presentation::SoundEvent;

void PauseMenu::Describe(Engine::Type<PauseMenu>& type) {
    type.Field("TouchInstance", &PauseMenu::TouchInstance);
    // An authored value does not last, since `OnEnable` overwrites it at each pause.
    type.Field("TimeScaleAtPause", &PauseMenu::TimeScaleAtPause);
    type.Field("Window", &PauseMenu::Window);
    type.Field("GiveUpQuestion", &PauseMenu::GiveUpQuestion);
    type.Field("GiveUpButton", &PauseMenu::GiveUpButton);
    type.Action("Resume", &PauseMenu::Resume);
    type.Action("Replay", &PauseMenu::Replay);
    type.Action("AskGiveUp", &PauseMenu::AskGiveUp);
    type.Action("KeepFighting", &PauseMenu::KeepFighting);
    type.Action("GiveUp", &PauseMenu::GiveUp);
}

namespace {

// Searches the scenes on every call, so no pointer to a finished battle is kept. Null when there
// is no battle, which callers must check.
CombatSimulator* Battle() {
    return Engine::Scenes().FindComponent<CombatSimulator>();
}

}  // namespace

void PauseMenu::Resume() {
    // Time and touch are not restored here but in `OnDisable`, which follows from the
    // deactivation.
    Owner().SetActive(false);
}

void PauseMenu::Replay() {
    // Closing first puts the time scale back before the simulator begins the replay.
    Resume();
    if (auto* simulator = Battle()) simulator->StartReplayFromPause();
}

void PauseMenu::AskGiveUp() {
    const CombatSimulator* simulator = Battle();
    // Asked again here and not inferred from the button, which was only set when the pause began.
    if (simulator && simulator->CanGiveUp()) ShowQuestion(true);
}

void PauseMenu::KeepFighting() {
    ShowQuestion(false);
}

// The pause is closed first, so that the move under way plays out at the time scale it began with.
void PauseMenu::GiveUp() {
    Resume();
    if (auto* simulator = Battle()) simulator->GiveUpFromPause();
}

// Question and window trade places, so one is hidden whenever the other is shown.
void PauseMenu::ShowQuestion(bool shown) {
    if (GiveUpQuestion) GiveUpQuestion->SetActive(shown);
    if (Window) Window->SetActive(!shown);
}

void PauseMenu::OnEnable() {
    // Must be read before the scale is set to zero. A battle running at 0.5 saves 0.5, stops at 0
    // and gets 0.5 back in `OnDisable`; in the other order it would stay stopped.
    TimeScaleAtPause = Engine::Time().Scale;
    Engine::Time().Scale = 0.0f;
    // Remembers which touch input was switched off, so that `OnDisable` switches the same one back
    // on even if `TouchInstance` has changed meanwhile.
    HeldTouch_ = TouchInstance;
    if (HeldTouch_) HeldTouch_->SetEnabled(false);
    // Asked at each pause: the tutorial's battle, and one whose room is already decided, cannot be given up.
    const CombatSimulator* simulator = Battle();
    if (GiveUpButton) GiveUpButton->SetActive(simulator && simulator->CanGiveUp());
    // `GiveUp` closes the menu with the question still showing, so each pause has to return to the
    // window.
    ShowQuestion(false);
}

void PauseMenu::OnDisable() {
    Engine::Time().Scale = TimeScaleAtPause;
    if (HeldTouch_) HeldTouch_->SetEnabled(true);
    HeldTouch_ = nullptr;
}

void CombatCanvas::Describe(Engine::Type<CombatCanvas>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("PauseModal", &CombatCanvas::PauseModal, Engine::Required);
    type.Field("CombatCanvasFaderGroup", &CombatCanvas::CombatCanvasFaderGroup, Engine::Required);
    type.Field("HealthbarFader", &CombatCanvas::HealthbarFader);
    type.Field("PlayerHealthbaFader", &CombatCanvas::PlayerHealthbaFader);
    type.Field("EnemyHealthbarFader", &CombatCanvas::EnemyHealthbarFader);
    type.Field("FixedHealthbarFader", &CombatCanvas::FixedHealthbarFader);
    type.Field("AbilityCardFader", &CombatCanvas::AbilityCardFader);
    type.Field("AbilityToggleFader", &CombatCanvas::AbilityToggleFader);
    type.Field("TurnIndicatorFader", &CombatCanvas::TurnIndicatorFader);
    type.Field("AlignmentFader", &CombatCanvas::AlignmentFader);
    type.Field("TurnEndFader", &CombatCanvas::TurnEndFader);
    type.Field("MissionDetailsFader", &CombatCanvas::MissionDetailsFader);
    type.Field("FlyingTextFader", &CombatCanvas::FlyingTextFader);
    type.Field("Combat3DVignetteController", &CombatCanvas::Combat3DVignetteController);
    type.Field("CombatVignetteController", &CombatCanvas::CombatVignetteController);
    type.Action("ShowPauseMenu", &CombatCanvas::ShowPauseMenu);
}

// Locks are settled before any fade starts. With no groups named, every fader in the group is
// unlocked; with `LockOnly` as well, that is all the command does. The fades are started and not
// awaited, so the command does not last for `FadeTime`.
Engine::Task<> CombatCanvas::RunVisualisation(std::shared_ptr<CESCShowCombatUI> command, Engine::CancellationToken) {
    const auto groups = static_cast<int>(command->GroupsToLock);
    if (groups != 0) {
        // Locking adds: what is already locked stays locked.
        if (groups & static_cast<int>(CombatFaderGroups::AbilityCard)) SetAbilityCardCanvasGroupLocked(true);
        // The two tests are independent, so one command can lock both groups.
        if (groups & static_cast<int>(CombatFaderGroups::Healthbars)) SetHealthbarCanvasGroupLocked(true);
    } else {
        SetAllLocked(false);
    }
    if (!command->LockOnly) {
        // The canvas is the caller, so a dialogue lock keeps its parts where they are.
        if (command->Show)
            ShowCombatUIAsync(this, command->FadeTime).Forget();
        else
            HideCombatUIAsync(this, command->FadeTime).Forget();
    }
    return {};
}

Engine::Task<> CombatCanvas::ShowHealthBarsAsync(Engine::Object* callingObject, float seconds) {
    // Both sides fade at the same time, and the task ends when the slower one has finished.
    return Engine::WhenAll(ShowPlayerHealthBarsAsync(callingObject, seconds),
                           ShowEnemyHealthBarsAsync(callingObject, seconds));
}

Engine::Task<> CombatCanvas::HideHealthBars(Engine::Object* callingObject, float seconds) {
    return Engine::WhenAll(HidePlayerHealthBarsAsync(callingObject, seconds),
                           HideEnemyHealthBarsAsync(callingObject, seconds));
}

// Faders that `Describe` does not mark as required may be unassigned, and are passed over here so
// that callers need no check.
void CombatCanvas::Lock(const Engine::Ref<Fader>& fader, bool locked) {
    if (fader) fader->Locked = locked;
}

void CombatCanvas::SetHealthbarCanvasGroupLocked(bool locked) {
    // The flying text is locked along with the four health bar faders. The list holds addresses,
    // so the references themselves are not copied.
    for (const auto* fader :
         {&HealthbarFader, &PlayerHealthbaFader, &EnemyHealthbarFader, &FixedHealthbarFader, &FlyingTextFader})
        Lock(*fader, locked);
}

void CombatCanvas::SetAbilityToggleCanvasGroupLocked(bool locked) {
    Lock(AbilityToggleFader, locked);
}
void CombatCanvas::SetAbilityCardCanvasGroupLocked(bool locked) {
    Lock(AbilityCardFader, locked);
}
void CombatCanvas::SetTurnIndicatorCanvasGroupLocked(bool locked) {
    Lock(TurnIndicatorFader, locked);
}
void CombatCanvas::SetAlignmentCanvasGroupLocked(bool locked) {
    Lock(AlignmentFader, locked);
}
void CombatCanvas::SetTurnEndCanvasGroupLocked(bool locked) {
    Lock(TurnEndFader, locked);
}
void CombatCanvas::SetMissionDetailsCanvasGroupLocked(bool locked) {
    Lock(MissionDetailsFader, locked);
}

void CombatCanvas::SetAllLocked(bool locked) {
    if (!CombatCanvasFaderGroup) return;
    // Walks the group's own list and not the named fields, so a fader that is missing from that
    // list is not affected.
    for (const auto& fader : CombatCanvasFaderGroup->Faders) Lock(fader, locked);
}

void CombatCanvas::SetCombatCanvasLockState(bool locked) {
    // Uses the group's dialogue lock, where `SetAllLocked` sets the `Locked` flag of each fader.
    if (CombatCanvasFaderGroup) CombatCanvasFaderGroup->SetDialogueLocked(locked);
}

// Once a room is decided the pause has nothing left to hold: its restart would replay a battle already lost in place of
// its defeat. So neither the back key nor the button pauses then, though the heroes' last turn may still be closing.
bool CombatCanvas::CanPause() const {
    if (!PauseModal || !CombatCanvasFaderGroup || !CombatCanvasFaderGroup->Visible()) return false;
    const CombatSimulator* battle = Battle();
    // A canvas without a battle can still be paused.
    return !battle || !battle->IsRoomEnding();
}

void CombatCanvas::ShowPauseMenu() {
    // A refused pause makes no sound, and past this check `PauseModal` is known to be set.
    if (!CanPause()) return;
    PauseModal->SetActive(true);
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(SoundEvent::SfxBtnAlt);
}

}  // namespace Korvex::Combat
