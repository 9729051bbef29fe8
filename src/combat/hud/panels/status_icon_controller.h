// The status icons over a combatant's figure. Several effects can show one status at once, so each icon counts its
// shows and hides. Driven by the status-icon visual commands and by the figure's reset.
#pragma once

#include "combat/effects/effect_rules.h"
#include "combat/simulation/stats/damage_types.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class StatusIconController : public Engine::Component {
public:
    struct StatusToIcon {
        static void Describe(Engine::Type<StatusToIcon>& type);

        Combat::StatusType StatusType = StatusType::None;
        CombatEffects::ModifierEffectCategory Category = CombatEffects::ModifierEffectCategory::Neutral;
        Engine::Ref<Engine::SceneObject> SpriteObject;
        /// Shows not yet matched by hides.
        int RefCount = 0;
    };

    static void Describe(Engine::Type<StatusIconController>& type);

    /// A status without an icon is ignored, and so is anything before the controller has started.
    void EnableIcon(StatusType type);
    void DisableIcon(StatusType type);
    void DisableAllNegativeIcons();
    void DisableAllIcons();

    const StatusToIcon* Icon(StatusType type) const;

    std::vector<StatusToIcon> StatusIcons;

protected:
    void OnStart() override;

private:
    void Check(Engine::Problems& found) const;
    static void Hide(StatusToIcon& icon);

    /// Indices into `StatusIcons`, built at start.
    Engine::OrderedMap<StatusType, size_t> Statuses;
};

}  // namespace Korvex::Combat
