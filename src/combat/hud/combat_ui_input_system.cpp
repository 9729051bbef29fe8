#include "combat/hud/combat_ui_input_system.h"

#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/scene/combat_visualiser.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/toggle.h"

namespace Korvex::Combat {

void CombatUIInputSystem::Describe(Engine::Type<CombatUIInputSystem>& type) {
    type.Field("TurnEndActionButton", &CombatUIInputSystem::TurnEndActionButton);
    type.Field("AbilityToggle", &CombatUIInputSystem::AbilityToggle);
    type.Field("AutoPlayToggle", &CombatUIInputSystem::AutoPlayToggle);
    type.Field("AttackCard", &CombatUIInputSystem::AttackCard);
    type.Field("AbilityCard", &CombatUIInputSystem::AbilityCard);
    type.Action("OnEndTurn", &CombatUIInputSystem::OnEndTurn);
    type.Action("OnShowRange", &CombatUIInputSystem::OnShowRange);
    type.Action("OnAutoPlay", &CombatUIInputSystem::OnAutoPlay);
}

void CombatUIInputSystem::OnEndTurn() {
    if (EndTurnEvent.HasSubscribers()) EndTurnEvent.Raise();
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
    if (AutoPlay) SayAutoPlayIsOn();
}

void CombatUIInputSystem::SayAutoPlayIsOn() {
    // The heroes go on acting with no finger on them, which a player must not take for a fault.
    if (auto* presenter = Engine::Scenes().FindComponent<CombatVisualiser>())
        presenter->ShowInfoText(Studio::Presentation::Localised("INFO_AUTOPLAY_ON"));
}

void CombatUIInputSystem::SwitchAutoPlayOff() {
    if (AutoPlay) OnAutoPlay();
    if (AutoPlayToggle) AutoPlayToggle->SetIsOnWithoutNotify(false);
}

void CombatUIInputSystem::SpendAbilityUse() {
    if (AbilityToggle) AbilityToggle->SpendUse();
}

}  // namespace Korvex::Combat
