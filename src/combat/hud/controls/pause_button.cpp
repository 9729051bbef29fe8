#include "combat/hud/controls/pause_button.h"

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"

namespace Korvex::Combat {

void PauseButton::Describe(Engine::Type<PauseButton>& type) {
    type.Field("Canvas", &PauseButton::Canvas, Engine::Required);
    type.Field("Look", &PauseButton::Look, Engine::Required);
    type.Field("Mark", &PauseButton::Mark);
    type.Field("Waiting", &PauseButton::Waiting);
    type.Field("WaitingWord", &PauseButton::WaitingWord);
    type.Field("GivesWayTo", &PauseButton::GivesWayTo);
    type.Field("Note", &PauseButton::Note);
    type.Field("WaitingText", &PauseButton::WaitingText, Engine::NameIn("Text"));
    type.Field("FoesWaitingText", &PauseButton::FoesWaitingText, Engine::NameIn("Text"));
    type.Field("WaitingAlpha", &PauseButton::WaitingAlpha);
    type.Action("Press", &PauseButton::Press);
}

bool PauseButton::CanPause() const {
    // The canvas's own test, so that the look never promises what the press will not do.
    return Canvas && Canvas->CanPause();
}

void PauseButton::Press() {
    if (!Canvas) return;
    if (CanPause()) {
        Canvas->ShowPauseMenu();
    } else if (Note) {
        // The foes' moves come one after another, and a player who waits for "this move" sees the next one begin.
        const bool foes = TurnBanner::IsFoe(TurnIndicatorEntry::CurrentCombatant().Get());
        const std::string& key = foes && !FoesWaitingText.empty() ? FoesWaitingText : WaitingText;
        if (!key.empty()) Note->Show(Studio::Presentation::Localised(key));
    }
}

void PauseButton::OnLateUpdate() {
    const auto* group = Canvas ? Canvas->CombatCanvasFaderGroup.Get() : nullptr;
    if (!group || !Look) return;
    // Looked for once: the HUD alone, as in its preview, has no battle behind it.
    if (!Searched_) Simulator_ = Engine::Scenes().FindComponent<CombatSimulator>();
    Searched_ = true;
    // Between a room's decision and the next room's first turn the HUD goes as a whole, and the button with it.
    const bool decided = Simulator_ && Simulator_->IsRoomOver();
    // The HUD is in sight as it is made, before the battle's load hides it: only a showing after that counts.
    if (!group->Visible()) HudWasAway_ = true;
    Shown_ = !decided && (Shown_ || (HudWasAway_ && group->Visible()));
    const bool canPause = CanPause();
    // Until the battle's load has hidden the HUD, the HUD is only being made: the rest of it waits behind faders of its
    // own, and the button, which has none, would stand alone over what plays meanwhile, as the prologue. Alone, as in
    // the preview, it shows as the HUD does.
    float alpha = HudWasAway_ || !Simulator_ ? group->Alpha : 0.0f;
    if (Shown_ && !group->DialogueLocked()) alpha = canPause ? 1.0f : WaitingAlpha;
    ShowsWaiting_ = alpha > 0.0f && !canPause;
    Look->Alpha = alpha;
    // Out of sight, it lets the finger through to the battle, as the HUD's other parts do.
    Look->BlocksRaycasts = alpha > 0.0f;
    if (Mark) Mark->SetActive(!ShowsWaiting_);
    if (Waiting) Waiting->SetActive(ShowsWaiting_);
    if (WaitingWord) WaitingWord->SetActive(ShowsWaiting_ && !(GivesWayTo && GivesWayTo->ActiveInHierarchy()));
}

}  // namespace Korvex::Combat
