#include "combat/hud/panels/stays_in_sight.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "presentation/ui/canvas_group_fader.h"

namespace Korvex::Combat {

void StaysInSight::Describe(Engine::Type<StaysInSight>& type) {
    type.Field("Input", &StaysInSight::Input, Engine::Required);
    type.Field("Group", &StaysInSight::Group, Engine::Required);
    type.Field("Always", &StaysInSight::Always);
    type.Field("WhileAutoPlay", &StaysInSight::WhileAutoPlay);
    type.Field("WhileFoesAct", &StaysInSight::WhileFoesAct);
    type.Field("AwayWhileAutoPlay", &StaysInSight::AwayWhileAutoPlay);
}

bool StaysInSight::RoomDecided() {
    // Looked for once: the HUD alone, as in its preview, has no battle behind it.
    if (!Searched_) Simulator_ = Engine::Scenes().FindComponent<CombatSimulator>();
    Searched_ = true;
    // Between a room's decision and the next room's first turn the parts have nothing true to say.
    return Simulator_ && Simulator_->IsRoomOver();
}

void StaysInSight::OnLateUpdate() {
    // The HUD is in sight as it is made, before the battle's load hides it: only a showing after that counts.
    if (Group && !Group->Visible()) HudWasAway_ = true;
    const bool free = Group && !Group->DialogueLocked() && !RoomDecided();
    Hold(Always, free, HoldingAlways_);
    const bool autoPlay = free && Input && Input->AutoPlay;
    const bool foes = free && TurnBanner::IsFoe(TurnIndicatorEntry::CurrentCombatant().Get());
    // A part of both lists that one lets go and the other holds is let go first, so that it is not faded for a frame.
    if (autoPlay) {
        Hold(WhileFoesAct, foes, HoldingForFoes_);
        Hold(WhileAutoPlay, autoPlay, HoldingForAutoPlay_);
    } else {
        Hold(WhileAutoPlay, autoPlay, HoldingForAutoPlay_);
        Hold(WhileFoesAct, foes, HoldingForFoes_);
    }
    // A scripted scene that holds the HUD shows what it means to, auto-play or not.
    KeepAway(Group && !Group->DialogueLocked() && Input && Input->AutoPlay);
}

void StaysInSight::KeepAway(bool wanted) {
    if (wanted) {
        // After the frame's fades, which go on underneath and are undone here until auto-play ends.
        for (const auto& part : AwayWhileAutoPlay)
            if (part && part->CanvasGroup) {
                part->CanvasGroup->Alpha = 0.0f;
                part->CanvasGroup->BlocksRaycasts = false;
            }
    } else if (KeptAway_) {
        // Back with the rest of the HUD, and under the finger again as far as it is in sight.
        for (const auto& part : AwayWhileAutoPlay)
            if (part && part->CanvasGroup && !part->Locked && !part->DialogueLocked) {
                part->CanvasGroup->Alpha = Group ? Group->Alpha : 1.0f;
                part->CanvasGroup->BlocksRaycasts = part->CanvasGroup->Alpha > 0.0f;
            }
    }
    KeptAway_ = wanted;
}

void StaysInSight::Hold(const Parts& parts, bool wanted, bool& holding) {
    // Taken up only from a HUD in sight, so that what the room's start keeps hidden is not shown early.
    const bool holds = wanted && (holding || (HudWasAway_ && Group->Visible()));
    if (holds) {
        // After the frame's fades, which go on underneath and are undone here until the hold ends.
        for (const auto& part : parts)
            if (part && part->CanvasGroup) part->CanvasGroup->Alpha = 1.0f;
    } else if (holding) {
        // Back with the rest of the HUD, wherever its fades have brought it meanwhile.
        for (const auto& part : parts)
            if (part && part->CanvasGroup && !part->Locked && !part->DialogueLocked)
                part->CanvasGroup->Alpha = Group ? Group->Alpha : 1.0f;
    }
    holding = holds;
}

}  // namespace Korvex::Combat
