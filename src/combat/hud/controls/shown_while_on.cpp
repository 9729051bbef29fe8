#include "combat/hud/controls/shown_while_on.h"

#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "presentation/ui/canvas_group_fader.h"

namespace Korvex::Combat {

void ShownWhileOn::Describe(Engine::Type<ShownWhileOn>& type) {
    type.Field("Toggle", &ShownWhileOn::Toggle, Engine::Required);
    type.Field("Look", &ShownWhileOn::Look, Engine::Required);
    type.Field("Group", &ShownWhileOn::Group, Engine::Required);
    type.Field("FadeTime", &ShownWhileOn::FadeTime);
}

float ShownWhileOn::Wanted() const {
    const float hud = Group ? Group->Alpha : 1.0f;
    // A scripted scene that holds the HUD decides alone what shows.
    if (Group && Group->DialogueLocked()) return hud;
    // On, it stays for the room as the pause's button does: from the HUD's first showing until the room is decided.
    // Past that the screen fades to the next room, where a lone button over the dark would stand for no battle.
    if (Toggle && Toggle->IsOn() && ShownInRoom_) return 1.0f;
    if (HoldingForFoes_) return 1.0f;
    return std::max(hud, Lingering_);
}

bool ShownWhileOn::HeldForFoes() {
    if (!Group) return false;
    // Looked for once: the HUD alone, as in its preview, has no battle behind it.
    if (!Searched_) Simulator_ = Engine::Scenes().FindComponent<CombatSimulator>();
    Searched_ = true;
    // The HUD is in sight as it is made, before the battle's load hides it: only a showing after that counts.
    if (!Group->Visible()) HudWasAway_ = true;
    // As the pause's button: from the HUD's first showing in a room until the room is decided.
    const bool decided = Simulator_ && Simulator_->IsRoomOver();
    ShownInRoom_ = !decided && (ShownInRoom_ || (HudWasAway_ && Group->Visible()));
    const bool foes = TurnBanner::IsFoe(TurnIndicatorEntry::CurrentCombatant().Get());
    return ShownInRoom_ && foes && !Group->DialogueLocked();
}

void ShownWhileOn::OnLateUpdate() {
    HoldingForFoes_ = HeldForFoes();
    if ((Toggle && Toggle->IsOn() && ShownInRoom_) || HoldingForFoes_) {
        Lingering_ = 1.0f;
    } else if (Lingering_ > 0) {
        Lingering_ = FadeTime > 0 ? std::max(0.0f, Lingering_ - Engine::Time().UnscaledDeltaTime() / FadeTime) : 0.0f;
    }
    if (!Look) return;
    const float alpha = Wanted();
    // Faded out, it lets the finger through to the battle, as the HUD's other parts do.
    Look->BlocksRaycasts = alpha > 0.0f;
    Look->Alpha = alpha;
}

}  // namespace Korvex::Combat
