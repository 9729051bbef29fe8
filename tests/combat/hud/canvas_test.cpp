#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "engine/async/clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Studio::Presentation::CanvasGroupFader;
using Studio::Presentation::IDialogueFadeCaller;

struct DialogueStep : Engine::Component, IDialogueFadeCaller {};

/// A HUD of three parts under one fader group, and a pause screen.
class Canvas : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::SceneObject& root = Build(R"(
            CombatCanvas:
              PauseModal: Pause
              CombatCanvasFaderGroup: Hud
              PlayerHealthbaFader: Bars
              FlyingTextFader: Texts
              TurnEndFader: EndTurn
            CombatUIInputSystem: {}
            Children:
              Hud:
                CombatCanvasFaderGroup: {}
                Children:
                  Bars: {CanvasGroup: {}, CanvasGroupFader: {CanvasGroup: Bars}}
                  Texts: {CanvasGroup: {}, CanvasGroupFader: {CanvasGroup: Texts}}
                  EndTurn: {CanvasGroup: {}, CanvasGroupFader: {CanvasGroup: EndTurn}}
              Pause: {Active: false, PauseMenu: {}}
        )");
        Hud = root.GetComponent<CombatCanvas>();
        Input = root.GetComponent<CombatUIInputSystem>();
        Step(2);
    }

    void TearDown() override {
        Engine::Time().Scale = 1.0f;
        GameFixture::TearDown();
    }

    float Alpha(const Engine::Ref<CanvasGroupFader>& fader) const { return fader->Alpha(); }

    void Play(CombatFaderGroups groups, bool show, bool lockOnly) {
        auto command = std::make_shared<CESCShowCombatUI>();
        command->GroupsToLock = groups;
        command->Show = show;
        command->LockOnly = lockOnly;
        Await(Hud->RunVisualisation(command, {}));
    }

    CombatCanvas* Hud = nullptr;
    CombatUIInputSystem* Input = nullptr;
};

TEST_F(Canvas, AHideThatHoldsTheHealthBarsFadesTheRestOverTheDefaultTime) {
    Play(CombatFaderGroups::Healthbars, false, false);
    EXPECT_TRUE(Hud->PlayerHealthbaFader->Locked && Hud->FlyingTextFader->Locked);
    EXPECT_FALSE(Hud->TurnEndFader->Locked);
    Wait(0.1);
    EXPECT_GT(Alpha(Hud->TurnEndFader), 0.2f);
    EXPECT_LT(Alpha(Hud->TurnEndFader), 0.8f);
    Wait(0.2);
    EXPECT_EQ(Alpha(Hud->TurnEndFader), 0.0f);
    EXPECT_EQ(Alpha(Hud->PlayerHealthbaFader), 1.0f);
    EXPECT_EQ(Alpha(Hud->FlyingTextFader), 1.0f);

    // Locking the card leaves the bars' locks; clearing every lock fades nothing.
    Play(CombatFaderGroups::AbilityCard, false, true);
    EXPECT_TRUE(Hud->PlayerHealthbaFader->Locked);
    Play(CombatFaderGroups::None, true, true);
    EXPECT_FALSE(Hud->PlayerHealthbaFader->Locked || Hud->FlyingTextFader->Locked);
    Wait(0.3);
    EXPECT_EQ(Alpha(Hud->TurnEndFader), 0.0f);
}

// An ability hides the HUD and shows it again through commands for the scene; the canvas must be the one that hears
// them.
TEST_F(Canvas, ShowAndHideCommandsForTheSceneReachTheCanvasOnceItIsInitialised) {
    auto runner = std::make_shared<SimulationCommandVisualiser>();
    Hud->CommandVisualisation = runner;
    Await(Hud->Initialise(SceneExecutorUID, nullptr, nullptr, nullptr, true));
    const auto send = [&](bool show) {
        auto command = std::make_shared<CESCShowCombatUI>();
        command->Show = show;
        Await(runner->RunCommandsAsync({command}, {}));
        Wait(0.3);
    };
    send(false);
    EXPECT_EQ(Alpha(Hud->TurnEndFader), 0.0f);
    send(true);
    EXPECT_EQ(Alpha(Hud->TurnEndFader), 1.0f);
}

TEST_F(Canvas, UnderTheDialogueLockOnlyADialogueStepFadesTheHud) {
    Await(Hud->HideCombatUIAsync(nullptr, 0));
    Hud->SetCombatCanvasLockState(true);
    Await(Hud->ShowCombatUIAsync(nullptr, 0.2f));
    EXPECT_EQ(Alpha(Hud->TurnEndFader), 0.0f);

    auto& step = Engine::SceneObject::Create("Step").AddComponent<DialogueStep>();
    Hud->CombatCanvasFaderGroup->SetDialogueLocked(false);
    Hud->TurnEndFader->DialogueLocked = true;
    Await(Hud->ShowEndTurnAsync(nullptr, 0.2f));
    EXPECT_EQ(Alpha(Hud->TurnEndFader), 0.0f);
    Await(Hud->ShowEndTurnAsync(&step, 0.2f));
    EXPECT_EQ(Alpha(Hud->TurnEndFader), 1.0f);
}

TEST_F(Canvas, PausingKeepsTheAutoPlaySpeedForLaterAndIsRefusedWhileTheHudFades) {
    Input->OnAutoPlay();
    Step();
    Hud->ShowPauseMenu();
    EXPECT_TRUE(Hud->IsPaused());
    EXPECT_EQ(Engine::Time().Scale, 0.0f);
    Hud->PauseModal->SetActive(false);
    EXPECT_EQ(Engine::Time().Scale, 1.5f);

    Input->OnAutoPlay();
    EXPECT_FALSE(Input->AutoPlay);
    EXPECT_EQ(Engine::Time().Scale, 1.0f);

    Hud->HideCombatUIAsync(nullptr, 0.4f).Forget();
    Wait(0.1);
    Hud->ShowPauseMenu();
    EXPECT_FALSE(Hud->IsPaused());
}

TEST_F(Canvas, TheAutoPlayToggleShowsWhetherAutoPlayIsOn) {
    Engine::SceneObject& toggleObject = Build("Toggle: {}");
    auto* toggle = toggleObject.GetComponent<Engine::Toggle>();
    Input->AutoPlayToggle = toggle;
    toggle->ValueChanged.Subscribe(Hud, std::function<void(bool)>([this](bool) { Input->OnAutoPlay(); }));

    // Switched on by the battle itself, with the toggle left as it was: a press then switches it off.
    Input->AutoPlay = true;
    toggle->SetIsOn(true);
    EXPECT_FALSE(Input->AutoPlay);
    EXPECT_FALSE(toggle->IsOn());

    toggle->SetIsOn(true);
    EXPECT_TRUE(Input->AutoPlay);
    EXPECT_TRUE(toggle->IsOn());
    Input->SwitchAutoPlayOff();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Engine::Time().Scale, 1.0f);
}

TEST_F(Canvas, TheEndTurnPressReachesOnlyWhoListens) {
    int presses = 0;
    Input->OnEndTurn();
    Input->EndTurnEvent.Subscribe(Hud, [&presses] { ++presses; });
    Input->OnEndTurn();
    EXPECT_EQ(presses, 1);
}

// Between two rooms the HUD goes and comes back while the next hero already waits: a press on the button then, hidden
// or fading in, is dropped, and only one on the button in full sight ends the turn.
TEST_F(Canvas, TheEndTurnPressCountsOnlyWhileTheButtonIsInFullSight) {
    int presses = 0;
    Input->EndTurnEvent.Subscribe(Hud, [&presses] { ++presses; });
    const auto press = [&](const char* when, int expected) {
        Input->OnEndTurn();
        EXPECT_EQ(presses, expected) << when;
    };
    auto hiding = Hud->HideCombatUIAsync(nullptr, 0.4f);
    Wait(0.1);
    press("fading out", 0);
    Await(std::move(hiding));
    press("hidden", 0);
    auto showing = Hud->ShowCombatUIAsync(nullptr, 0.4f);
    Wait(0.3);
    press("fading in", 0);
    Await(std::move(showing));
    press("in sight", 1);

    // The button's own part, faded out for a step of the guide, hides it too.
    Await(Hud->TurnEndFader->FadeOutAsync(nullptr, 0));
    press("its own part faded out", 1);
}

}  // namespace
