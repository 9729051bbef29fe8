#include "combat/hud/controls/held_note_taps.h"

#include <glm/geometric.hpp>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/end_turn_refusal.h"
#include "combat/hud/controls/pause_button.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/scene/battle_note_tap.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/note_call.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/control.h"
#include "presentation/audio/i_audio_manager.h"

namespace Korvex::Combat {

void HeldNoteTaps::Describe(Engine::Type<HeldNoteTaps>& type) {
    type.Field("Note", &HeldNoteTaps::Note, Engine::Required);
    type.Field("Text", &HeldNoteTaps::Text, Engine::NameIn("Text"));
    type.Field("TapSeconds", &HeldNoteTaps::TapSeconds);
    type.Field("TapDistance", &HeldNoteTaps::TapDistance);
}

bool HeldNoteTaps::Swallowed(Engine::Vec2 screenPoint) {
    const auto* presenter = Engine::Scenes().FindComponent<CombatVisualiser>();
    if (!presenter || !presenter->NoteAsksForATap()) return false;
    // While the heroes fight alone the note goes by itself, and auto-play's own note says how to stop it.
    if (const auto* input = Engine::Scenes().FindComponent<CombatUIInputSystem>(); input && input->AutoPlay)
        return false;
    const Engine::PointerTarget target = Engine::InputSystem::Pick(screenPoint);
    // A hero who waits for orders takes the field's taps, whatever note is up.
    if (!target.IsInterface) {
        const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
        const auto* acting = battle ? battle->CurrentCombatEntity.Get() : nullptr;
        const auto* control = acting ? dynamic_cast<const BehaviourPlayerControl*>(acting->Behaviour.get()) : nullptr;
        if (control && control->IsWaitingForInput()) return false;
    }
    for (const Engine::SceneObject* object = target.Hit; object; object = object->Parent()) {
        // These answer the tap themselves: the note goes on, End turn and the pause say why they wait.
        if (object->GetComponent<BattleNoteTap>() || object->GetComponent<EndTurnRefusal>() ||
            object->GetComponent<PauseButton>())
            return false;
        const auto* control = object->GetComponent<Engine::Control>();
        if (control && control->IsInteractable()) return false;
    }
    return true;
}

void HeldNoteTaps::OnUpdate() {
    const Engine::InputSystem& input = Engine::Input();
    if (!input.WasPressed()) {
        // A release that came while this was not updated leaves no press behind.
        if (!input.IsPointerDown()) Down_ = false;
        return;
    }
    const double now = Engine::Time().UnscaledTime();
    if (input.IsPointerDown()) {
        Down_ = true;
        DownAt_ = input.PointerPosition();
        DownSince_ = now;
        return;
    }
    // Down and up within one frame, the press left no frame of its own.
    if (!std::exchange(Down_, false)) {
        DownAt_ = input.PointerPosition();
        DownSince_ = now;
    }
    // A paused battle's clock stands still, and the pause screen's buttons are not the battle's.
    if (Engine::Time().DeltaTime() <= 0) return;
    const float reach = TapDistance * static_cast<float>(Engine::App().ScreenSize().y);
    if (now - DownSince_ > TapSeconds || glm::distance(input.PointerPosition(), DownAt_) > reach) return;
    if (!Note || !Swallowed(input.PointerPosition())) return;
    Note->Show(Studio::Presentation::Localised(Text));
    if (auto* call = Engine::Scenes().FindComponent<NoteCall>()) call->Call();
    auto* audio = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::AudioManager();
    if (audio) audio->PlayOneShot(audio->SystemInputNegativeSoundEvent());
}

}  // namespace Korvex::Combat
