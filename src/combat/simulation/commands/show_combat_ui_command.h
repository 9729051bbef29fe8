// The command by which an effect shows or hides the battle HUD in step with itself, and holds chosen parts in view.
#pragma once

#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/reflect/enum_table.h"

namespace Korvex::Combat {

/// Parts of the HUD that a command can hold in place.
ENGINE_FLAGS(CombatFaderGroups, None = 0, AbilityCard = 1, Healthbars = 2);

/// Always played by the scene's handlers, whatever entities it was resolved against.
class CESCShowCombatUI : public VisualCommand<CESCShowCombatUI, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCShowCombatUI>& type);

    CESCShowCombatUI() { CommandExecutorEntityUID = SceneExecutorUID; }

    CombatFaderGroups GroupsToLock = CombatFaderGroups::None;
    /// Fades in when true, out when false.
    bool Show = false;
    /// Changes the locks and fades nothing.
    bool LockOnly = false;
    float FadeTime = 0.2f;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase*, KorvexEntityBase&, KorvexEntityBase&) override {
        CommandExecutorEntityUID = SceneExecutorUID;
    }
};

}  // namespace Korvex::Combat
