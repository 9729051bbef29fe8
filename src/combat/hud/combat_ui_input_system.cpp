#include "combat/hud/combat_ui_input_system.h"

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/scene/combat_visualiser.h"
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/toggle.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

void CombatUIInputSystem::Describe(Engine::Type<CombatUIInputSystem>& type) {
    type.Field("TurnEndActionButton", &CombatUIInputSystem::TurnEndActionButton);
    type.Field("AbilityToggle", &CombatUIInputSystem::AbilityToggle);
    type.Field("AutoPlayToggle", &CombatUIInputSystem::AutoPlayToggle);
    type.Field("AttackCard", &CombatUIInputSystem::AttackCard);
    type.Field("AbilityCard", &CombatUIInputSystem::AbilityCard);
    type.Field("AutoPlayNote", &CombatUIInputSystem::AutoPlayNote);
    type.Field("PutAwayKey", &CombatUIInputSystem::PutAwayKey);
    type.Action("OnEndTurn", &CombatUIInputSystem::OnEndTurn);
    type.Action("OnShowRange", &CombatUIInputSystem::OnShowRange);
    type.Action("OnAutoPlay", &CombatUIInputSystem::OnAutoPlay);
}

namespace {

bool InFullSight(const Studio::Presentation::CanvasGroupFaderGroup& group) {
    return group.Visible() && !group.FadingIn() && !group.FadingOut();
}

}  // namespace

bool CombatUIInputSystem::EndTurnInSight() const {
    // Without the battle's canvas there is nothing that could hide the controls.
    const auto* canvas = Engine::Scenes().FindComponent<CombatCanvas>();
    if (!canvas) return true;
    if (canvas->CombatCanvasFaderGroup && !InFullSight(*canvas->CombatCanvasFaderGroup)) return false;
    const auto* own = canvas->TurnEndFader.Get();
    return !own || (own->Alpha() > 0.99f && !own->FadingIn && !own->FadingOut);
}

// A press on a control that is hidden or still coming into sight, as between two rooms, is no press: the next hero
// to act would otherwise lose the turn to a finger meant for the room before.
void CombatUIInputSystem::OnEndTurn() {
    if (EndTurnEvent.HasSubscribers() && EndTurnInSight()) EndTurnEvent.Raise();
}

void CombatUIInputSystem::OnShowRange() {
    if (ShowRangeEvent.HasSubscribers()) ShowRangeEvent.Raise();
}

void CombatUIInputSystem::OnAutoPlay() {
    AutoPlay = !AutoPlay;
    if (AutoPlayEvent.HasSubscribers()) AutoPlayEvent.Raise();
    // A subscriber may have switched it back.
    Engine::Time().Scale = AutoPlay ? AutoPlayTimeScale : 1.0f;
    // The toggle shows what is in force, not merely that it was pressed.
    if (AutoPlayToggle && AutoPlayToggle->IsOn() != AutoPlay) AutoPlayToggle->SetIsOnWithoutNotify(AutoPlay);
    SayWhatAutoPlayDoes();
}

void CombatUIInputSystem::SayWhatAutoPlayDoes() {
    // The heroes go on acting with no finger on them, which a player must not take for a fault, nor for a faster game.
    const std::string note = AutoPlay ? Studio::Presentation::Localised(AutoPlayOnText) : std::string();
    if (AutoPlayNote) {
        if (AutoPlay) {
            AutoPlayNote->Show(note);
        } else {
            AutoPlayNote->Hide();
        }
    } else if (auto* presenter = AutoPlay ? Engine::Scenes().FindComponent<CombatVisualiser>() : nullptr) {
        presenter->ShowInfoText(note);
    }
}

void CombatUIInputSystem::OnStart() {
    if (PutAwayKey) PutAwayKey->BackButtonPressed.Subscribe(this, &CombatUIInputSystem::PutAwayWhatIsUp);
}

// Asked every frame, so that whatever brought a preview up or took it down, the key follows what the board shows.
void CombatUIInputSystem::OnUpdate() {
    if (!PutAwayKey) return;
    const bool up = WaitingControl && WaitingControl->IsWaitingForInput() && WaitingControl->HasSomethingUp();
    if (PutAwayKey->Enabled() != up) PutAwayKey->SetEnabled(up);
}

void CombatUIInputSystem::PutAwayWhatIsUp() {
    if (WaitingControl && WaitingControl->IsWaitingForInput()) WaitingControl->PutAwayWhatIsUp();
    if (PutAwayKey) PutAwayKey->SetEnabled(false);
}

void CombatUIInputSystem::OnEnable() {
    if (auto* refused = Studio::Core::EventSystemSingleton::PressRefused())
        refused->Subscribe(this, &CombatUIInputSystem::HandlePressRefused);
}

void CombatUIInputSystem::OnDisable() {
    if (auto* refused = Studio::Core::EventSystemSingleton::PressRefused())
        refused->Unsubscribe(this, &CombatUIInputSystem::HandlePressRefused);
}

bool CombatUIInputSystem::IsOnAControl(const Engine::SceneObject& touched) const {
    const Engine::Component* controls[] = {TurnEndActionButton.Get(), AbilityToggle.Get(), AutoPlayToggle.Get(),
                                           AttackCard.Get(), AbilityCard.Get()};
    for (const Engine::SceneObject* object = &touched; object; object = object->Parent()) {
        if (std::ranges::any_of(
                controls, [&](const Engine::Component* control) { return control && &control->Owner() == object; }))
            return true;
    }
    return false;
}

void CombatUIInputSystem::HandlePressRefused(Engine::SceneObject& touched) {
    if (!IsOnAControl(touched)) return;
    auto* presenter = Engine::Scenes().FindComponent<CombatVisualiser>();
    // Said as the finger lifts, ahead of a note that is being read, such as what the ground beside the hero does:
    // behind it the word would come seconds later, when the player has looked away. The note stays under it.
    if (presenter) presenter->ShowRefusal(HeldBackWords());
    auto* audio = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::AudioManager();
    if (audio) audio->PlayOneShot(audio->SystemInputNegativeSoundEvent());
}

std::string CombatUIInputSystem::HeldBackWords() {
    const auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    return Studio::Presentation::Localised(dialogue ? dialogue->HeldBackKey() : "INFO_GUIDE_FIRST");
}

void CombatUIInputSystem::SwitchAutoPlayOff() {
    if (AutoPlay) OnAutoPlay();
    if (AutoPlayToggle) AutoPlayToggle->SetIsOnWithoutNotify(false);
}

void CombatUIInputSystem::SpendAbilityUse() {
    if (AbilityToggle) AbilityToggle->SpendUse();
}

}  // namespace Korvex::Combat
