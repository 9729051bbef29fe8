// The root of the battle HUD. It draws nothing: it holds the faders of the HUD's parts and the pause screen, and every
// part of the game that wants the HUD shown, hidden or held goes through it. Lives in the combat scene's HUD.
#pragma once

#include "combat/simulation/commands/show_combat_ui_command.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "presentation/ui/canvas_group_fader.h"

namespace Korvex::Combat {

class UIVignetteController;
class Vignette3DController;

/// The fader group over the whole HUD.
class CombatCanvasFaderGroup : public Studio::Presentation::CanvasGroupFaderGroup {};

/// On the pause screen: game time and battlefield touches stop while it is active. Giving up asks first, in a
/// question that stands in the place of the pause's own window.
class PauseMenu : public Engine::Component {
public:
    static void Describe(Engine::Type<PauseMenu>& type);

    /// Bound to the pause screen's buttons.
    void Resume();
    /// Closes the pause screen and has the battle start over.
    void Replay();
    /// Puts the question whether to give up in the pause's place.
    void AskGiveUp();
    /// Back from the question to the pause.
    void KeepFighting();
    /// Closes the pause screen and ends the battle as lost.
    void GiveUp();

    /// The battlefield's touch input, switched off while paused.
    Engine::Ref<Engine::Component> TouchInstance;
    float TimeScaleAtPause = 1.0f;
    /// The pause's own window, away while the question shows.
    Engine::Ref<Engine::SceneObject> Window;
    /// The question, and the button that asks it: shown only where the battle can be given up.
    Engine::Ref<Engine::SceneObject> GiveUpQuestion;
    Engine::Ref<Engine::SceneObject> GiveUpButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowQuestion(bool shown);

    Engine::Ref<Engine::Component> HeldTouch_;
};

class CombatCanvas : public SimulationCommandVisualiserGenericOneCommand<CESCShowCombatUI> {
public:
    using Fader = Studio::Presentation::CanvasGroupFader;

    static void Describe(Engine::Type<CombatCanvas>& type);

    /// Plays a show-combat-UI command at once; its fade is not awaited.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCShowCombatUI> command,
                                    Engine::CancellationToken token) override;

    // Fades: each completes when its fade has ended, or at once when the fader is unset or ignores it. One row for
    // each part of the HUD: its pair of fades and its fader.
#define MORVANE_HUD_FADES(Show, Hide, fader)                            \
    Engine::Task<> Show(Engine::Object* callingObject, float seconds) { \
        return Fade(fader, true, callingObject, seconds);               \
    }                                                                   \
    Engine::Task<> Hide(Engine::Object* callingObject, float seconds) { \
        return Fade(fader, false, callingObject, seconds);              \
    }
    MORVANE_HUD_FADES(ShowCombatUIAsync, HideCombatUIAsync, CombatCanvasFaderGroup)
    MORVANE_HUD_FADES(ShowPlayerHealthBarsAsync, HidePlayerHealthBarsAsync, PlayerHealthbaFader)
    MORVANE_HUD_FADES(ShowEnemyHealthBarsAsync, HideEnemyHealthBarsAsync, EnemyHealthbarFader)
    MORVANE_HUD_FADES(ShowBossHealthBarAsync, HideBossHealthBarAsync, FixedHealthbarFader)
    MORVANE_HUD_FADES(ShowAbilityCardAsync, HideAbilityCardAsync, AbilityCardFader)
    MORVANE_HUD_FADES(ShowAbilityToggleAsync, HideAbilityToggleAsync, AbilityToggleFader)
    MORVANE_HUD_FADES(ShowEndTurnAsync, HideEndTurnAsyncVoid, TurnEndFader)
    MORVANE_HUD_FADES(ShowAlignmentGuideAsyncVoid, HideAlignmentGuideAsyncVoid, AlignmentFader)
#undef MORVANE_HUD_FADES
    /// Player and enemy bars together.
    Engine::Task<> ShowHealthBarsAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideHealthBars(Engine::Object* callingObject, float seconds);

    // Plain locks: a locked fader ignores every fade until it is unlocked.
    void SetHealthbarCanvasGroupLocked(bool locked);
    void SetAbilityToggleCanvasGroupLocked(bool locked);
    void SetAbilityCardCanvasGroupLocked(bool locked);
    void SetTurnIndicatorCanvasGroupLocked(bool locked);
    void SetAlignmentCanvasGroupLocked(bool locked);
    void SetTurnEndCanvasGroupLocked(bool locked);
    void SetMissionDetailsCanvasGroupLocked(bool locked);
    void SetAllLocked(bool locked);
    /// The dialogue lock of the whole HUD: while it is on, only dialogue steps fade it.
    void SetCombatCanvasLockState(bool locked);

    /// Bound to the HUD's pause control and the back key. Ignored where `CanPause` is false.
    void ShowPauseMenu();
    /// While the HUD is in sight and the room is not yet decided.
    bool CanPause() const;
    bool IsPaused() const { return PauseModal && PauseModal->ActiveSelf(); }

    Engine::Ref<Engine::SceneObject> PauseModal;
    Engine::Ref<Combat::CombatCanvasFaderGroup> CombatCanvasFaderGroup;
    Engine::Ref<Fader> HealthbarFader;
    Engine::Ref<Fader> PlayerHealthbaFader;
    Engine::Ref<Fader> EnemyHealthbarFader;
    Engine::Ref<Fader> FixedHealthbarFader;
    Engine::Ref<Fader> AbilityCardFader;
    Engine::Ref<Fader> AbilityToggleFader;
    Engine::Ref<Fader> TurnIndicatorFader;
    Engine::Ref<Fader> AlignmentFader;
    Engine::Ref<Fader> TurnEndFader;
    Engine::Ref<Fader> MissionDetailsFader;
    Engine::Ref<Fader> FlyingTextFader;
    /// For other parts of the game to frame scripted moments with.
    Engine::Ref<Combat::Vignette3DController> Combat3DVignetteController;
    Engine::Ref<Combat::UIVignetteController> CombatVignetteController;

private:
    template <class AnyFader>
    static Engine::Task<> Fade(const Engine::Ref<AnyFader>& fader, bool in, Engine::Object* callingObject,
                               float seconds) {
        if (!fader) return {};
        return in ? fader->FadeInAsync(callingObject, seconds) : fader->FadeOutAsync(callingObject, seconds);
    }
    static void Lock(const Engine::Ref<Fader>& fader, bool locked);
};

}  // namespace Korvex::Combat
