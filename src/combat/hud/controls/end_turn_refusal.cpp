#include "combat/hud/controls/end_turn_refusal.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/note_call.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

void EndTurnRefusal::Describe(Engine::Type<EndTurnRefusal>& type) {
    type.Field("Button", &EndTurnRefusal::Button, Engine::Required);
    type.Field("Note", &EndTurnRefusal::Note, Engine::Required);
    type.Field("NoteText", &EndTurnRefusal::NoteText, Engine::NameIn("Text"));
    type.Field("FoesActText", &EndTurnRefusal::FoesActText, Engine::NameIn("Text"));
    type.Field("WaitText", &EndTurnRefusal::WaitText, Engine::NameIn("Text"));
}

void EndTurnRefusal::OnPointerDown(const Engine::PointerEvent&) {
    LitAtPress_ = Button && Button->IsInteractable();
}

void EndTurnRefusal::OnPointerClick(const Engine::PointerEvent&) {
    if (!Button || LitAtPress_ || Button->IsInteractable() || !Note) return;
    // A button out of sight says nothing either: the finger went for something else.
    if (Engine::CanvasGroup::Opacity(Owner()) <= 0.0f) return;
    // While the heroes fight alone the button is away on purpose, and auto-play's own note says how to stop it.
    if (const auto* input = Engine::Scenes().FindComponent<CombatUIInputSystem>(); input && input->AutoPlay) return;
    // A battle held for its note goes on only once the note is tapped away: the foes' words would read as a battle
    // that goes on by itself, and the player would wait for it.
    const auto* presenter = Engine::Scenes().FindComponent<CombatVisualiser>();
    const bool held = presenter && presenter->NoteHoldsPlay() && !NoteText.empty();
    const bool foes = !held && TurnBanner::IsFoe(TurnIndicatorEntry::CurrentCombatant().Get());
    const std::string said = Studio::Presentation::Localised(held ? NoteText : foes ? FoesActText : WaitText);
    Note->Show(said);
    // The note that the battle waits for shows itself, as at any other tap that it swallows.
    if (auto* call = held ? Engine::Scenes().FindComponent<NoteCall>() : nullptr) call->Call();
    SaidFoesAct_ = foes ? said : std::string();
    auto* audio = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::AudioManager();
    if (audio) audio->PlayOneShot(audio->SystemInputNegativeSoundEvent());
}

void EndTurnRefusal::OnUpdate() {
    if (SaidFoesAct_.empty()) return;
    const bool stillSaid = Note && Note->IsShown() && Note->Text && Note->Text->GetText() == SaidFoesAct_;
    if (stillSaid && TurnBanner::IsFoe(TurnIndicatorEntry::CurrentCombatant().Get())) return;
    if (stillSaid) Note->Hide();
    SaidFoesAct_.clear();
}

}  // namespace Korvex::Combat
