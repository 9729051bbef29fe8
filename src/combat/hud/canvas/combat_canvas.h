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

/// On the pause screen: game time and battlefield touches stop while it is active.
class PauseMenu : public Engine::Component {
public:
    static void Describe(Engine::Type<PauseMenu>& type);

    /// Bound to the pause screen's buttons.
    void Resume();
    /// Closes the pause screen and has the battle start over.
    void Replay();

    /// The battlefield's touch input, switched off while paused.
    Engine::Ref<Engine::Component> TouchInstance;
    float TimeScaleAtPause = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Component> HeldTouch_;
};

class CombatCanvas : public SimulationCommandVisualiserGenericOneCommand<CESCShowCombatUI> {
public:
    using Fader = Studio::Presentation::CanvasGroupFader;

    static void Describe(Engine::Type<CombatCanvas>& type);

    /// Plays a show-combat-UI command at once; its fade is not awaited.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCShowCombatUI> command,
                                    Engine::CancellationToken token) override;

    // Fades: each completes when its fade has ended, or at once when the fader ignores it.
    Engine::Task<> ShowCombatUIAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideCombatUIAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> ShowPlayerHealthBarsAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HidePlayerHealthBarsAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> ShowEnemyHealthBarsAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideEnemyHealthBarsAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> ShowBossHealthBarAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideBossHealthBarAsync(Engine::Object* callingObject, float seconds);
    /// Player and enemy bars together.
    Engine::Task<> ShowHealthBarsAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideHealthBars(Engine::Object* callingObject, float seconds);
    Engine::Task<> ShowAbilityCardAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideAbilityCardAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> ShowAbilityToggleAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideAbilityToggleAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> ShowEndTurnAsync(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideEndTurnAsyncVoid(Engine::Object* callingObject, float seconds);
    Engine::Task<> ShowAlignmentGuideAsyncVoid(Engine::Object* callingObject, float seconds);
    Engine::Task<> HideAlignmentGuideAsyncVoid(Engine::Object* callingObject, float seconds);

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

    /// Bound to the HUD's pause control. Ignored while the HUD is hidden or fading.
    void ShowPauseMenu();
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
    static Engine::Task<> FadeIn(const Engine::Ref<Fader>& fader, Engine::Object* callingObject, float seconds);
    static Engine::Task<> FadeOut(const Engine::Ref<Fader>& fader, Engine::Object* callingObject, float seconds);
    static void Lock(const Engine::Ref<Fader>& fader, bool locked);
};

}  // namespace Korvex::Combat
