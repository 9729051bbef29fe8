// The relay between the HUD's buttons and whoever acts on them: the player's control of a hero subscribes while it
// waits for input, and the presenter listens for auto-play. Found by type in the combat scene.
#pragma once

#include "combat/simulation/battle/i_combat_input.h"
#include "engine/scene/component.h"

namespace Engine {
class Toggle;
struct Finger;
}  // namespace Engine

namespace Studio::Core {
class SystemButtonEventsHandler;
}

namespace Korvex::Combat {

class AbilityCard;
class BehaviourPlayerControl;
class AbilityToggle;
class AttackCard;
class EndTurnButton;
class LastingNote;

class CombatUIInputSystem : public Engine::Component, public ICombatInput {
public:
    static void Describe(Engine::Type<CombatUIInputSystem>& type);

    /// Bound to the end-turn button; a press while it is not in full sight is none.
    void OnEndTurn();
    /// Bound to the show-range control.
    void OnShowRange();
    /// Bound to the auto-play toggle. Auto-play also speeds the game up.
    void OnAutoPlay();

    /// When it is on: toggles it as the player would, then sets the toggle off without notifying.
    void SwitchAutoPlayOff() override;
    /// The words for a press that the running guide holds back, which speak of what is on the screen.
    static std::string HeldBackWords();
    /// The ability toggle spends one use.
    void SpendAbilityUse() override;
    Engine::Ref<CombatUIInputSystem> InputSystem() override { return this; }
    /// Bound to the battlefield's select and deselect events; the player's control acts on them instead.
    void HandleSelectableSelected(Engine::Component& /*selectable*/, const Engine::Finger* /*finger*/) {}
    void HandleSelectableDeselected(Engine::Component& /*selectable*/) {}

    Engine::Ref<EndTurnButton> TurnEndActionButton;
    Engine::Ref<Combat::AbilityToggle> AbilityToggle;
    Engine::Ref<Engine::Toggle> AutoPlayToggle;
    /// The cards that the player drags onto the battlefield, where the HUD has them.
    Engine::Ref<Combat::AttackCard> AttackCard;
    Engine::Ref<Combat::AbilityCard> AbilityCard;
    /// Where the HUD says what auto-play does, while it is on.
    Engine::Ref<LastingNote> AutoPlayNote;
    /// The key of what it says there as auto-play comes on.
    static constexpr const char* AutoPlayOnText = "INFO_AUTOPLAY_ON";
    /// The back key's handler that puts away what the waiting hero's control has up on the board, a preview, a drag or
    /// an aim, ahead of the pause: enabled only while something is up, so that it then lies above the HUD's own.
    Engine::Ref<Studio::Core::SystemButtonEventsHandler> PutAwayKey;
    /// The control of the hero that waits for the player, while it does.
    Engine::Ref<BehaviourPlayerControl> WaitingControl;
    bool AutoPlay = false;
    Engine::Event<> EndTurnEvent;
    Engine::Event<> AutoPlayEvent;
    Engine::Event<> ShowRangeEvent;

    static constexpr float AutoPlayTimeScale = 1.5f;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void PutAwayWhatIsUp();

    /// Whether the end turn control stands in full sight: the HUD and its own part neither hidden nor fading.
    bool EndTurnInSight() const;
    /// The note says that the heroes now act by themselves, and how to take them back; it goes with auto-play.
    void SayWhatAutoPlayDoes();
    /// A press on one of the controls that a guide's step keeps back is answered in words, not lost in silence.
    void HandlePressRefused(Engine::SceneObject& touched);
    bool IsOnAControl(const Engine::SceneObject& touched) const;
};

}  // namespace Korvex::Combat
