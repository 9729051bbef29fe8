#include "combat/hud/controls/shown_while_on.h"

#include "engine/async/clock.h"
#include "engine/reflect/type.h"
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
    if (Toggle && Toggle->IsOn()) return 1.0f;
    return std::max(hud, Lingering_);
}

void ShownWhileOn::OnLateUpdate() {
    if (Toggle && Toggle->IsOn()) {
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
