#include "combat/hud/panels/shown_while_auto_play.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "presentation/ui/canvas_group_fader.h"

namespace Korvex::Combat {

void ShownWhileAutoPlay::Describe(Engine::Type<ShownWhileAutoPlay>& type) {
    type.Field("Input", &ShownWhileAutoPlay::Input, Engine::Required);
    type.Field("Group", &ShownWhileAutoPlay::Group, Engine::Required);
    type.Field("Parts", &ShownWhileAutoPlay::Parts);
}

bool ShownWhileAutoPlay::RoomDecided() {
    // Looked for once: the HUD alone, as in its preview, has no battle behind it.
    if (!Searched_) Simulator_ = Engine::Scenes().FindComponent<CombatSimulator>();
    Searched_ = true;
    // Between a room's decision and the next room's first turn the strip has nothing true to say.
    return Simulator_ && Simulator_->IsRoomOver();
}

void ShownWhileAutoPlay::OnLateUpdate() {
    const bool wanted = Input && Input->AutoPlay && Group && !Group->DialogueLocked() && !RoomDecided();
    // Taken up only from a HUD in sight, so that what the room's start keeps hidden is not shown early.
    const bool holding = wanted && (Holding_ || Group->Visible());
    if (holding) {
        // After the frame's fades, which go on underneath and are undone here until auto-play stops.
        for (const auto& part : Parts)
            if (part && part->CanvasGroup) part->CanvasGroup->Alpha = 1.0f;
    } else if (Holding_) {
        // Back with the rest of the HUD, wherever its fades have brought it meanwhile.
        for (const auto& part : Parts)
            if (part && part->CanvasGroup && !part->Locked && !part->DialogueLocked)
                part->CanvasGroup->Alpha = Group ? Group->Alpha : 1.0f;
    }
    Holding_ = holding;
}

}  // namespace Korvex::Combat
