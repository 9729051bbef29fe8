#include <fmt/format.h>
#include <array>
#include <functional>
#include <numeric>
#include <set>

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/inspector/combat_inspect_combatant.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/tooltip/held_cell_tip.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/commands/scene_commands.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/rectangles.h"
#include "engine/input/finger.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "support/battle_hud_fixture.h"
#include "support/fake_texts.h"
#include "support/screen_boxes.h"
#include "support/stand_in_dialogue.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec2;
using Engine::Vec2i;
using Engine::Vec3;

constexpr const char* Content = R"(
Test/Hero: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Behaviours/Player}
Test/Sentry: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Test/Wait}
Test/Rat: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Test/Wait}
Test/Rage: !KorvexCEGeneratorData
  GenerateConditions: [TurnEnd, GeneratorMatch]
  Effect:
    Modifiers: {Modifier: !PiercingModifier {}, Value: 3, ApplyOnReceived: true, Lifetime: 99, LifetimePhases: [TurnEnd, ReceiverMatch]}
Test/Caster:
  !TestFighter
  Health: 30
  Look: Test/Look
  BehaviourOverride: Behaviours/Player
  AbilityRecord: !CharacterAbilityData {AICategory: Negative, Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/Bolt}], Uses: 1}]}
Test/Rager: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Behaviours/Player, TurnEnd: Test/Rage}
Test/Post: !TestFighter {Health: 900, Look: Test/Look, BehaviourOverride: Test/Idle}
Test/Paladin: !ScriptableCharacterInitData {Class: Class_Paladin, Ability: Ability_Taunt, BehaviourOverride: Behaviours/Player}
)";

/// A post that only stands, two cells before the hero, and an empty far corner.
constexpr const char* PostBeforeTheHero =
    "Legend: {p: Test/Post}\nMap: |\n  . . . . .\n  . p . . .\n  . . . . .\n  . 1 . . .";

/// The battlefield as a finger meets it, in the shown battle with its HUD.
class CombatTouch : public Testing::BattleHudFixture {
protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        Define(Content);
    }

    /// The first hero at (2, 1), the second at (3, 1), the rat at (2, 3); (5, 4) and (5, 3) lie beyond three steps.
    void LoadField(const std::vector<std::string>& team = {"Test/Hero"}) {
        LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . . . .\n  . r . . .\n  . . . . .\n  . 1 2 . .", team);
    }

    BehaviourPlayerControl& Control() const { return static_cast<BehaviourPlayerControl&>(*Hero().Behaviour); }

    void WaitForInput() {
        PlayToTurnOf(Hero());
        StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 60);
        // With no room intro to run them onto the field, the heroes' figures wait where their run would begin.
        Hero().SetPositionAndRotation(Hero().Owner().Position(), Hero().Owner().Rotation(), true);
    }

    Engine::SceneObject& Touch() const {
        return Engine::Ref(Engine::Scenes().FindComponent<CombatTouchFingerHeld>())->Owner();
    }

    Vec2 OnScreen(Vec3 world) {
        const Engine::Camera* camera = Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f);
        const Vec3 point = Engine::Ref(camera)->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    Vec2 OnScreen(const KorvexEntityBase& entity) { return OnScreen(entity.Owner().Position()); }

    /// A hit on the entity's figure, or on its cell's tile for a tile, at that point.
    static Engine::RaycastHit HitOn(const KorvexEntityBase& entity, Vec3 point) {
        auto* collider = entity.VisualEntity->VisualObject().GetComponentInChildren<Engine::Collider>();
        return {.Collider = Engine::Ref(collider).Get(), .Point = point};
    }
    KorvexEntityBase& TileAt(int x, int y) const { return *Cell(x, y).Tile; }

    void Post(Engine::InputEvent::Kind kind, Vec2 point) {
        App().Post({.Type = kind, .Position = point});
        Step();
    }
    /// Presses, and moves there in a few frames.
    void Press(Vec2 point) {
        Post(Engine::InputEvent::Kind::PointerMove, point);
        Post(Engine::InputEvent::Kind::PointerDown, point);
        Finger_ = point;
    }
    void MoveTo(Vec2 point) {
        for (int frame = 1; frame <= 6; ++frame)
            Post(Engine::InputEvent::Kind::PointerMove, Finger_ + (point - Finger_) * (static_cast<float>(frame) / 6));
        Finger_ = point;
    }
    void Lift() { Post(Engine::InputEvent::Kind::PointerUp, Finger_); }

    /// Uses the acting hero's ability on the foe at each of the hero's turns until its uses are spent, each use ending
    /// a turn, and waits for the hero's next turn, where the button is spent.
    void SpendTheAbility() {
        WaitForInput();
        while (Hero().AbilityGenerator->CurrentAbilityUseCount > 0) {
            const int uses = Hero().AbilityGenerator->CurrentAbilityUseCount;
            Control().HandleAbilityToggleChanged(true);
            Control().SelectEntity(&Enemy());
            Step();
            Control().SelectEntity(&Enemy());
            StepUntil(
                "the ability to be used", [&] { return Hero().AbilityGenerator->CurrentAbilityUseCount < uses; }, 10);
            const int round = Simulator->RoundCount;
            StepUntil("the hero's next round", [&] { return Simulator->RoundCount > round; }, 60);
            WaitForInput();
        }
    }

    Vec2 Finger_;
};

TEST_F(CombatTouch, ATapChoosesAFoesFigureThenTheActingHeroOccupantsAndReachableCellsThenTheNearest) {
    LoadField();
    WaitForInput();
    CombatTouchSelect& select = *Touch().GetComponent<CombatTouchSelect>();
    select.CombatSimulator = Simulator;
    KorvexEntityBase& rat = Enemy();
    const Vec3 far{100, 0, 100};
    struct Case {
        const char* What;
        std::vector<Engine::RaycastHit> Hits;
        const KorvexEntityBase* Chosen;
    };
    const Vec3 unreachable = TileAt(5, 4).Owner().Position();
    const Vec3 head = rat.Owner().Position() + Vec3{0, 1.8f, 0};
    for (const Case& row : {
             Case{"the hero before a reachable cell farther from the point",
                  {HitOn(TileAt(3, 2), far), HitOn(Hero(), Hero().Owner().Position())},
                  &Hero()},
             Case{"a foe's cell is read as the foe", {HitOn(TileAt(2, 3), far)}, &rat},
             // A finger on a foe's head: the ray comes down on a cell beyond it, nearer that cell's middle.
             Case{"a foe's figure before a reachable cell at the point",
                  {HitOn(rat, head), HitOn(TileAt(3, 3), TileAt(3, 3).Owner().Position())},
                  &rat},
             Case{"a foe's figure before an unreachable cell at the point",
                  {HitOn(TileAt(5, 4), unreachable), HitOn(rat, head)},
                  &rat},
             Case{"a foe's figure behind the hero's",
                  {HitOn(Hero(), Hero().Owner().Position()), HitOn(rat, head)},
                  &rat},
             Case{"the hero's cell is read as the hero", {HitOn(TileAt(2, 1), far)}, &Hero()},
             Case{"a reachable cell before an unreachable one at the point",
                  {HitOn(TileAt(5, 4), unreachable), HitOn(TileAt(3, 2), far)},
                  &TileAt(3, 2)},
             Case{"of two unreachable cells, the one nearer the point",
                  {HitOn(TileAt(5, 3), far), HitOn(TileAt(5, 4), unreachable)},
                  &TileAt(5, 4)},
             Case{"nothing hit", {}, nullptr},
         }) {
        const Engine::SceneObject* chosen = select.SelectFromRaycastHits(row.Hits);
        EXPECT_EQ(chosen, row.Chosen ? &row.Chosen->VisualEntity.As<EntityVisualBase>()->Owner() : nullptr) << row.What;
    }

    // In anyone else's turn a tap chooses nothing.
    Control().HandleEndTurnClicked();
    PlayToTurnOf(rat);
    EXPECT_EQ(select.SelectFromRaycastHits({HitOn(rat, rat.Owner().Position())}), nullptr);
}

// The attack card's cursor over a foe means the foe, even where the ray through it comes down on a cell beyond it.
TEST_F(CombatTouch, TheAttackCardsCursorChoosesAFoesCellOrFigureBeforeTheCellBeyondIt) {
    LoadField();
    WaitForInput();
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    auto& card = *Engine::Ref(input.AttackCard->Owner().GetComponentInParent<CombatTouchDragTranslatePlane>());
    card.CombatSimulator = Simulator;
    KorvexEntityBase& rat = Enemy();
    const Vec3 head = rat.Owner().Position() + Vec3{0, 1.8f, 0};
    const Vec3 beyond = TileAt(2, 4).Owner().Position();
    struct Case {
        const char* What;
        std::vector<Engine::RaycastHit> Hits;
        const KorvexEntityBase* Chosen;
    };
    for (const Case& row : {
             Case{"a foe's cell is read as the foe", {HitOn(TileAt(2, 3), beyond)}, &rat},
             Case{"a foe's head before the cell beyond it", {HitOn(rat, head), HitOn(TileAt(2, 4), beyond)}, &rat},
             Case{"a foe behind the acting hero's figure",
                  {HitOn(Hero(), Hero().Owner().Position()), HitOn(rat, head), HitOn(TileAt(2, 4), beyond)},
                  &rat},
             Case{"an empty cell, with nobody in the way",
                  {HitOn(TileAt(3, 3), TileAt(3, 3).Owner().Position())},
                  &TileAt(3, 3)},
         }) {
        const Engine::SceneObject* chosen = card.SelectFromRaycastHits(row.Hits);
        EXPECT_EQ(chosen, row.Chosen ? &row.Chosen->VisualEntity.As<EntityVisualBase>()->Owner() : nullptr) << row.What;
    }
}

// So is the ability card's over a foe that the ability reaches only after a walk: the cleave is dropped where its
// cross lies, on the foe's chest rather than at its feet.
TEST_F(CombatTouch, TheAbilityCardsCursorChoosesTheFigureOfAFoeThatAWalkBringsInReach) {
    // Three rows apart: the cleave reaches the next cell, after a walk.
    Define(
        "Test/Cleaver: !ScriptableCharacterInitData {Class: Class_Mercenary, Ability: Ability_Cleave, "
        "BehaviourOverride: Behaviours/Player}");
    LoadRoom("Legend: {p: Test/Post}\nMap: |\n  . . . . .\n  . p . . .\n  . . . . .\n  . . . . .\n  . 1 . . .",
             {"Test/Cleaver"});
    WaitForInput();
    KorvexEntityBase& post = Enemy();
    ASSERT_TRUE(Control().ReachableAbilityPickablesByTarget.Contains(Engine::Ref(&post)));
    ASSERT_TRUE(std::ranges::none_of(Control().AbilityPickables, [&](const auto& pickable) {
        return pickable.Get() == post.OccupiedCell()->Tile.Get();
    }));
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    auto& card = *Engine::Ref(input.AbilityCard->Owner().GetComponentInParent<CombatTouchDragTranslatePlane>());
    card.CombatSimulator = Simulator;
    const Vec3 chest = post.Owner().Position() + Vec3{0, 1.2f, 0};
    const Vec3 beyond = TileAt(2, 5).Owner().Position();
    EXPECT_EQ(card.SelectFromRaycastHits({HitOn(post, chest), HitOn(TileAt(2, 5), beyond)}),
              &post.VisualEntity.As<EntityVisualBase>()->Owner());
}

// Over a foe that the ability does not reach, even after a walk, the cursor on the foe's figure still means that foe,
// not the cell behind it that the ray comes down on: let go there, the button says why the foe is out of reach.
TEST_F(CombatTouch, TheAbilityCardsCursorOnAFoeOutOfReachChoosesThatFoe) {
    Define(
        "Test/Cleaver: !ScriptableCharacterInitData {Class: Class_Mercenary, Ability: Ability_Cleave, "
        "BehaviourOverride: Behaviours/Player}");
    LoadRoom(
        "Legend: {p: Test/Post}\nMap: |\n  . . . . .\n  . p . . .\n  . . . . .\n  . . . . .\n  . . . . .\n  . . . . "
        ".\n  . . . . .\n  . 1 . . .",
        {"Test/Cleaver"});
    WaitForInput();
    KorvexEntityBase& post = Enemy();
    ASSERT_FALSE(Control().ReachableAbilityPickablesByTarget.Contains(Engine::Ref(&post)));
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    auto& card = *Engine::Ref(input.AbilityCard->Owner().GetComponentInParent<CombatTouchDragTranslatePlane>());
    card.CombatSimulator = Simulator;
    auto* figure = post.VisualEntity.As<EntityVisualBase>();
    const Vec3 chest = post.Owner().Position() + Vec3{0, 1.2f, 0};
    EXPECT_EQ(
        card.SelectFromRaycastHits({HitOn(post, chest), HitOn(TileAt(2, 8), TileAt(2, 8).Owner().Position())}, figure),
        &figure->Owner());
}

// A hero standing in front of the foe's lit frame hides part of it: the ability's button let go over that hero's
// figure, where the ray comes down on the foe's cell behind, means the foe whose frame the player sees there.
TEST_F(CombatTouch, TheAbilityCardOverAHeroInFrontOfALitFrameChoosesTheFoeBehind) {
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . . . .\n  . r . . .\n  . 2 . . .\n  . 1 . . .",
             {"Test/Caster", "Test/Hero"});
    WaitForInput();
    KorvexEntityBase& rat = Enemy();
    ASSERT_TRUE(std::ranges::any_of(Control().AbilityPickables, [&](const auto& p) { return p.Get() == &rat; }));
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    auto& card = *Engine::Ref(input.AbilityCard->Owner().GetComponentInParent<CombatTouchDragTranslatePlane>());
    card.CombatSimulator = Simulator;
    auto* inFront = Hero(1).VisualEntity.As<EntityVisualBase>();
    const Vec3 head = Hero(1).Owner().Position() + Vec3{0, 1.2f, 0};
    const Vec3 frame = TileAt(2, 3).Owner().Position();
    EXPECT_EQ(card.SelectFromRaycastHits({HitOn(Hero(1), head), HitOn(TileAt(2, 3), frame)}, inFront),
              &rat.VisualEntity.As<EntityVisualBase>()->Owner());
    // The hero's figure over a cell that holds nobody the ability takes is still that hero, to say why.
    EXPECT_EQ(card.SelectFromRaycastHits({HitOn(Hero(1), head), HitOn(TileAt(2, 4), TileAt(2, 4).Owner().Position())},
                                         inFront),
              &inFront->Owner());
}

/// A presenter that keeps the cells of the last frames drawn for an ability's targets.
class FrameNotingPresenter : public CombatVisualiserStub {
public:
    void OutlineCellRange(const std::vector<KorvexGridCell*>& cells, TileEdgeHighlightType style) override {
        if (style == TileEdgeHighlightType::NegativePlacement) Framed = {cells.begin(), cells.end()};
    }
    std::set<const KorvexGridCell*> Framed;
};

// The cleave's aim frames whom it strikes, the target and the foes straight beside it, and no other foe that it could
// have been aimed at: the foes across the target's corners stay unframed, as the blow leaves them untouched.
TEST_F(CombatTouch, TheCleavesAimFramesWhomItStrikesAndNoOneElse) {
    Define(
        "Test/Cleaver: !ScriptableCharacterInitData {Class: Class_Mercenary, Ability: Ability_Cleave, "
        "BehaviourOverride: Behaviours/Player}");
    LoadRoom("Legend: {p: Test/Post}\nMap: |\n  . . . . .\n  . p . p .\n  . p p p .\n  . . 1 . .", {"Test/Cleaver"});
    WaitForInput();
    auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<FrameNotingPresenter>();
    Control().CombatVisualiser = &presenter;
    const auto foeOn = [&](int x, int y) -> KorvexEntityBase& {
        return *Engine::Ref(Cell(x, y).GetOccupyingEntityByCategory(GridEntityCategory::Enemy));
    };
    const auto HealthOf = [](const KorvexEntityBase& foe) { return foe.GetCEComponent<KorvexCEHealth>()->Value(); };
    Control().HandleAbilityToggleChanged(true);
    EXPECT_EQ(presenter.Framed.size(), 5u) << "every foe that a walk brings in reach is framed before the aim";
    Control().SelectEntity(&foeOn(3, 2));
    Step();
    const std::set<const KorvexGridCell*> struck{&Cell(2, 2), &Cell(3, 2), &Cell(4, 2)};
    EXPECT_EQ(presenter.Framed, struck);
    Control().SelectEntity(&foeOn(3, 2));
    StepUntil("the cleave", [&] { return HealthOf(foeOn(3, 2)) < 900; }, 120);
    for (int x = 2; x <= 4; ++x) EXPECT_LT(HealthOf(foeOn(x, 2)), 900) << "beside the target at " << x;
    EXPECT_EQ(HealthOf(foeOn(2, 3)), 900);
    EXPECT_EQ(HealthOf(foeOn(4, 3)), 900);
}

TEST_F(CombatTouch, DraggingTheHeroReportsEachNewTargetOnceAndTheWayBackCancelsThePath) {
    LoadField();
    WaitForInput();
    std::vector<const KorvexGridCell*> snapped;
    CombatTouchDragTranslatePlane::PositionSnapped().Subscribe(
        &Touch(), [&](Vec3 position) { snapped.push_back(Grid().GetGridCell(position)); });
    const Vec2 screen(App().ScreenSize());

    Press(OnScreen(Hero()));
    MoveTo(OnScreen(Cell(2, 2).WorldPosition));
    EXPECT_EQ(Control().CurrentDraggedPath.size(), 1u);
    MoveTo(OnScreen(Enemy()));
    EXPECT_EQ(Control().CurrentlyPathedEnemy.Get(), &Enemy());
    // Off the battlefield the target is lost once; and the way back to the hero's own cell takes the path away.
    MoveTo({screen.x * 0.02f, screen.y * 0.98f});
    MoveTo({screen.x * 0.04f, screen.y * 0.96f});
    MoveTo(OnScreen(Hero()));
    EXPECT_TRUE(Control().CurrentDraggedPath.empty());
    Lift();
    Step(5);
    // The way back crosses other cells: each target is reported once, as the finger reaches it.
    ASSERT_GE(snapped.size(), 4u);
    EXPECT_EQ(snapped[0], &Cell(2, 2));
    EXPECT_EQ(snapped[1], &Cell(2, 3));
    EXPECT_EQ(std::ranges::count(snapped, nullptr), 1);
    EXPECT_EQ(snapped.back(), &Cell(2, 1));
    EXPECT_EQ(std::ranges::adjacent_find(snapped), snapped.end());
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1)) << "released where it began, the hero stays";
    EXPECT_TRUE(Control().IsWaitingForInput());
    CombatTouchDragTranslatePlane::PositionSnapped().UnsubscribeAll(&Touch());
}

// The back key puts away what is up on the board before it pauses: a first tap's preview of a blow, a tapped way, a
// way drawn by a finger still on the hero, the attack card held over a foe. Put away, it does nothing more: the finger
// that lifts after it walks and strikes nothing, and a tap on the foe is a first tap again. With nothing up, the key
// pauses, and the pause's own answer to it resumes.
TEST_F(CombatTouch, TheBackKeyPutsAwayWhatIsUpOnTheBoardBeforeItPauses) {
    LoadField();
    WaitForInput();
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    const CombatCanvas& canvas = *Engine::Scenes().FindComponent<CombatCanvas>();
    const auto back = [&] {
        Studio::Core::SystemButtonEventHandlerStack::Instance()->CallBackButtonPressed();
        Step();
    };
    const auto tap = [&](Vec2 at) {
        Press(at);
        Lift();
    };
    const Vec2 card = Testing::ScreenRectOf(input.AttackCard->CanvasDrag->Owner()).Center();
    struct Case {
        const char* What;
        std::function<void()> PutUp, AfterTheKey;
    };
    const Case cases[] = {
        {"a first tap's preview of a blow", [&] { tap(OnScreen(Enemy())); }, [&] {}},
        {"a tapped way", [&] { tap(OnScreen(Cell(3, 2).WorldPosition)); }, [&] {}},
        {"a way drawn by a finger still down",
         [&] {
             Press(OnScreen(Hero()));
             MoveTo(OnScreen(Cell(2, 2).WorldPosition));
         },
         [&] {
             MoveTo(OnScreen(Cell(3, 2).WorldPosition));
             EXPECT_TRUE(Control().CurrentDraggedPath.empty()) << "the drag put away still draws a way";
             Lift();
         }},
        {"the attack card held over the foe",
         [&] {
             Press(card);
             MoveTo(OnScreen(Enemy()));
         },
         [&] {
             EXPECT_FALSE(input.AttackCard->CanvasDrag->Dragging()) << "the card stays in the hand";
             Lift();
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.What);
        row.PutUp();
        Step();
        ASSERT_TRUE(Control().HasSomethingUp());
        back();
        EXPECT_FALSE(canvas.IsPaused()) << "the key paused over what was up";
        EXPECT_FALSE(Control().HasSomethingUp());
        EXPECT_FALSE(Control().CurrentlyPathedEnemy || Control().CurrentlyTappedPath);
        row.AfterTheKey();
        Step(30);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1)) << "the hero walked";
        EXPECT_EQ(Health(Enemy()), 30) << "the foe was struck";
        ASSERT_TRUE(Control().IsWaitingForInput());
        back();
        EXPECT_TRUE(canvas.IsPaused()) << "with nothing up the key did not pause";
        back();
        ASSERT_FALSE(canvas.IsPaused());
    }
    // The preview put away is gone for good: the next tap on the foe previews the blow again, and deals none.
    tap(OnScreen(Enemy()));
    Step(30);
    EXPECT_TRUE(Control().HasSomethingUp());
    EXPECT_EQ(Health(Enemy()), 30);
}

// Over a hero's figure a drag of the hero means the cell on the ground there: the hero's own head is drawn over the
// cell in front of it, where the player means to walk. A foe's figure still means the foe.
TEST_F(CombatTouch, ADragOfTheHeroReadsTheGroundBehindAHerosFigureButAFoesFigureAsTheFoe) {
    LoadField({"Test/Hero", "Test/Hero"});
    WaitForInput();
    auto& drag = *Touch().GetComponent<CombatTouchDragTranslatePlane>();
    drag.CombatSimulator = Simulator;
    KorvexEntityBase& rat = Enemy();
    KorvexEntityBase& other = Hero(1);
    const auto head = [](const KorvexEntityBase& entity) { return entity.Owner().Position() + Vec3{0, 1.8f, 0}; };
    const auto ground = [&](int x, int y) { return TileAt(x, y).Owner().Position() + Vec3{0, 0, 0.6f}; };
    const auto figure = [](KorvexEntityBase& entity) { return entity.VisualEntity.As<EntityVisualBase>(); };
    struct Case {
        const char* What;
        std::vector<Engine::RaycastHit> Hits;
        KorvexEntityBase* Drawn;
        const KorvexEntityBase* Chosen;
    };
    for (const Case& row : {
             Case{"the hero's own head over the cell in front",
                  {HitOn(Hero(), head(Hero())), HitOn(TileAt(2, 2), ground(2, 2))},
                  &Hero(),
                  &TileAt(2, 2)},
             Case{"the other hero's head over the cell behind him",
                  {HitOn(other, head(other)), HitOn(TileAt(3, 2), ground(3, 2))},
                  &other,
                  &TileAt(3, 2)},
             Case{"the other hero's feet: his cell, which the drop then calls taken",
                  {HitOn(other, other.Owner().Position()), HitOn(TileAt(3, 1), ground(3, 1))},
                  nullptr,
                  &TileAt(3, 1)},
             Case{"a foe's head before the cell beyond",
                  {HitOn(rat, head(rat)), HitOn(TileAt(2, 4), ground(2, 4))},
                  &rat,
                  &rat},
         }) {
        const Engine::SceneObject* chosen =
            drag.SelectFromRaycastHits(row.Hits, row.Drawn ? figure(*row.Drawn) : nullptr);
        EXPECT_EQ(chosen, &figure(const_cast<KorvexEntityBase&>(*row.Chosen))->Owner()) << row.What;
    }
}

// The exit's row lies just beyond the heroes, whose figures are drawn over it. A drag from the hero's feet to its own
// head, over the exit cell in front of it, walks it in; the other hero's drop on that cell then says who stands there.
TEST_F(CombatTouch, ADragOntoTheExitCellThatTheHerosFigureCoversWalksItThere) {
    // Seen as steeply as the game's camera looks, the figure's head stands over its own cell: a flatter camera lays it
    // over the next.
    CameraPitch = 52.0f;
    LoadRoom(R"(Legend: {r: Test/Post, e: }
Map: |
  . . r . .
  . e e e .
  . 1 2 . .
Victory: {Exit: e, KillAll: false})",
             {"Test/Paladin", "Test/Paladin"});
    WaitForInput();
    const Vec3 headTop = Hero().Owner().Position() + Vec3{0, 1.5f, 0};
    const Engine::Camera& camera = *Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f);
    const Engine::Ray ray = camera.ScreenPointToRay(OnScreen(headTop));
    const float along = -ray.Origin.y / ray.Direction.y;
    ASSERT_EQ(Grid().GetGridCell(ray.Origin + ray.Direction * along), &Cell(2, 2))
        << "the ground under the hero's head lies in the exit cell in front";
    ASSERT_EQ(FrontFigureOnRay(ray, Touch().GetComponent<CombatTouchSelect>()->LayerMask),
              Hero().VisualEntity.As<EntityVisualBase>())
        << "and the hero's figure is drawn over it";
    const RoomVictoryConditions& exit = *Simulator->CurrentRoomInstance->VictoryConditions;
    EXPECT_EQ(exit.HeroesShortOfTheExit(), 2);

    Press(OnScreen(Hero()));
    MoveTo(OnScreen(headTop));
    Lift();
    StepUntil("the walk into the exit", [&] { return Hero().OccupiedCell() == &Cell(2, 2); }, 240);
    EXPECT_EQ(exit.HeroesShortOfTheExit(), 1);

    // The second hero's turn: a drop on the first one's cell is refused, and says so.
    StepUntil("the hero to wait for input again", [&] { return Control().IsWaitingForInput(); }, 240);
    Control().HandleEndTurnClicked();
    PlayToTurnOf(Hero(1));
    auto& second = static_cast<BehaviourPlayerControl&>(*Hero(1).Behaviour);
    StepUntil("the second hero to wait for input", [&] { return second.IsWaitingForInput(); }, 60);
    Hero(1).SetPositionAndRotation(Hero(1).Owner().Position(), Hero(1).Owner().Rotation(), true);
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    ASSERT_TRUE(view.InfoText);
    Press(OnScreen(Hero(1)));
    MoveTo(OnScreen(Cell(2, 2).WorldPosition));
    Lift();
    const std::string name = Hero().CharacterInstanceData->Name;
    StepUntil("the reason", [&] { return view.InfoText->GetText().find(name) != std::string::npos; }, 240);
    EXPECT_EQ(Hero(1).OccupiedCell(), &Cell(3, 1));
}

// A finger that drags the hero and lets go where no walk can end is told why, as a player's hand meets it: a drag too
// short to leave the hero's cell, one let go beside the field, or over the HUD, where the finger lies on a control and
// not on the cell hidden behind it, which the hero does not walk to.
TEST_F(CombatTouch, AHeroLetGoWhereNoWalkEndsSaysWhy) {
    LoadField();
    Testing::ProvideTexts({{"INFO_DROP_STAYS", "Stays"},
                           {"INFO_DROP_OFFFIELD", "Off the field"},
                           {"INFO_DROP_TOOFAR", "Too far"},
                           {"INFO_DROP_NOMOVE", "No move left"}});
    WaitForInput();
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    ASSERT_TRUE(view.InfoText);
    const Vec2 screen(App().ScreenSize());
    // Each case's note differs from the one before it. A short drag moves twice a tap's wobble, on the hero's figure.
    const Vec2 nudge(0, 2 * Engine::Finger::TapMovement / Engine::Finger::ScalingFactor());
    struct Case {
        const char* What;
        std::vector<Vec2> Moves;
        const char* Said;
        bool Covered = false;
    };
    const Case cases[] = {
        {"a short drag", {OnScreen(Hero()) + nudge}, "Stays"},
        {"beside the field",
         {OnScreen(Cell(2, 2).WorldPosition), {screen.x * 0.02f, screen.y * 0.98f}},
         "Off the field"},
        {"beyond the walk", {OnScreen(Cell(5, 4).WorldPosition)}, "Too far"},
        // A panel of the HUD comes over the cell in reach under the finger before it lifts.
        {"over the HUD", {OnScreen(Cell(3, 2).WorldPosition)}, "Off the field", true},
    };
    for (const Case& c : cases) {
        view.WithdrawInfoText(view.InfoText->GetText());
        Wait(1);
        ASSERT_EQ(view.InfoText->GetText().find(c.Said), std::string::npos) << c.What << ": the last note says it";
        Press(OnScreen(Hero()));
        for (const Vec2& point : c.Moves) MoveTo(point);
        Engine::SceneObject* panel =
            c.Covered ? &Build("Rect: {}\nCanvas: {}\nChildren: {Cover: {Rect: {}, Image: {}}}") : nullptr;
        if (panel) ASSERT_TRUE(Engine::InputSystem::Pick(Finger_).IsInterface) << "the panel takes the finger";
        Lift();
        if (panel) panel->Destroy();
        StepUntil(
            c.What,
            [&] {
                return view.InfoText->Owner().ActiveInHierarchy() &&
                       view.InfoText->GetText().find(c.Said) != std::string::npos;
            },
            30);
        Wait(1);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1)) << c.What << ": the hero stays";
        EXPECT_TRUE(Control().IsWaitingForInput()) << c.What;
    }
}

// A drop where the walk cannot end says why as the finger lifts, also while a note is being read, as what the ground
// under the drawn way does is: behind it the reason would come when the player has looked away. The note that it cut
// short is read again after it.
TEST_F(CombatTouch, ADropBeyondTheWalkSaysSoAtOnceWhileANoteIsRead) {
    LoadField();
    Testing::ProvideTexts({{"INFO_DROP_TOOFAR", "Too far"}, {"INFO_TURNEND", "Turn over"}});
    WaitForInput();
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    ASSERT_TRUE(view.InfoText);
    const std::string note = "Rough ground: a step onto it costs two";
    view.ShowNote(note);
    Step();
    ASSERT_EQ(view.InfoText->GetText(), note);
    Press(OnScreen(Hero()));
    MoveTo(OnScreen(Cell(5, 4).WorldPosition));
    Lift();
    Step(2);
    EXPECT_EQ(view.InfoText->GetText(), "Too far") << "the reason waits behind the note";
    StepUntil("the note to be read again", [&] { return view.InfoText->GetText() == note; }, 20);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
    // The turn's end takes the refusal back at once, though it is still being read: it said what this turn could not
    // do.
    WaitForInput();
    Press(OnScreen(Hero()));
    MoveTo(OnScreen(Cell(5, 4).WorldPosition));
    Lift();
    Step(2);
    ASSERT_EQ(view.InfoText->GetText(), "Too far");
    Control().HandleEndTurnClicked();
    Step(2);
    EXPECT_NE(view.InfoText->GetText(), "Too far") << "the refusal outlived the turn";
}

// A finger that rests on the hero a moment and then sets off slowly, just as a hold would fire, is starting a drag:
// it opens no profile, and the hero walks where it lifts.
TEST_F(CombatTouch, AFingerThatSetsOffAsTheHoldIsDueDragsTheHero) {
    LoadField();
    WaitForInput();
    Build("EventSystemSingleton: {}");
    const auto& held = *Touch().GetComponent<CombatTouchFingerHeld>();
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    const Vec2 from = OnScreen(Hero());
    const Vec2 to = OnScreen(Cell(2, 2).WorldPosition);
    Press(from);
    Wait(held.MinimumAge - 0.1);
    // A scaled pixel and a half in each frame: the finger is still well short of a hold's wobble when the hold is due.
    const Vec2 step = glm::normalize(to - from) * (1.5f / Engine::Finger::ScalingFactor());
    for (int frame = 1; frame <= 20; ++frame) Post(Engine::InputEvent::Kind::PointerMove, from + step * float(frame));
    EXPECT_FALSE(view.InspectModal->ActiveSelf()) << "the drag's slow start opened the profile";
    Finger_ = from + step * 20.0f;
    MoveTo(to);
    Lift();
    StepUntil("the walk", [&] { return Hero().OccupiedCell() == &Cell(2, 2); }, 240);
    EXPECT_FALSE(view.InspectModal->ActiveSelf());
}

// A mouse that starts a drag slowly is still dragging: only a finger held still inspects.
TEST_F(CombatTouch, ASlowDragOfTheHeroWalksItAndInspectsNothing) {
    LoadField();
    WaitForInput();
    Build("EventSystemSingleton: {}");
    const Vec2 from = OnScreen(Hero());
    const Vec2 to = OnScreen(Cell(2, 2).WorldPosition);
    // Twenty-two scaled pixels in the first second: less than a tap may move, but no finger held still, and clear of
    // the most that a hold lets it move by half a second, where twenty would lie at the edge of it.
    const Vec2 creep = glm::normalize(to - from) * (22.0f / Engine::Finger::ScalingFactor());
    Press(from);
    for (int tenth = 1; tenth <= 10; ++tenth) {
        Wait(0.1);
        Post(Engine::InputEvent::Kind::PointerMove, from + creep * (static_cast<float>(tenth) / 10));
    }
    Finger_ = from + creep;
    MoveTo(to);
    Lift();
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    EXPECT_FALSE(view.InspectModal->ActiveSelf()) << "a drag opens no profile";
    StepUntil("the walk", [&] { return Hero().OccupiedCell() == &Cell(2, 2); }, 240);
}

// Every figure of the act's court, the arbiter's two cells by two among them, is drawn over its own cells, and a tap
// on its body picks it; so it stays after the arbiter has turned and walked.
TEST_F(CombatTouch, EveryFigureStandsOverItsCellsAndATapOnItsBodyPicksIt) {
    Define("Test/Court: !Encounter {RoomInstanceSets: [Rooms/Act1/Court]}");
    LoadBattle("Test/Court", {"Test/Paladin", "Test/Paladin", "Test/Paladin"});
    CombatTouchSelect& select = *Touch().GetComponent<CombatTouchSelect>();
    const Engine::Camera& camera = *Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f);
    const auto look = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<Combatant*> figures;
        for (const auto& hero : Simulator->Players) figures.push_back(hero.Get());
        for (const auto& foe : Simulator->Enemies) {
            if (foe && foe->InSimulation() && !foe->Parent) figures.push_back(foe.Get());
        }
        for (Combatant* entity : figures) {
            // The middle of the cells that it takes, found from the cells alone.
            Vec3 middle = entity->OccupiedCell()->WorldPosition;
            int cells = 1;
            for (const auto& part : entity->GridChildren()) {
                if (!part || !part->OccupiedCell()) continue;
                middle += part->OccupiedCell()->WorldPosition;
                ++cells;
            }
            middle /= static_cast<float>(cells);
            const float cellOnScreen = glm::distance(OnScreen(middle), OnScreen(middle + Vec3{2, 0, 0}));
            const auto& visual = *entity->VisualEntity.As<EntityVisualBase>();
            const std::optional<Engine::Rect> drawn = DrawnOnScreen(visual, camera);
            ASSERT_TRUE(drawn) << entity->Name();
            EXPECT_LT(std::abs(drawn->Center().x - OnScreen(middle).x), 0.3f * cellOnScreen)
                << entity->Name() << " is drawn beside its cells";
            const Vec2 body{drawn->Center().x, drawn->Min.y + drawn->Size.y * 0.4f};
            EXPECT_EQ(select.TryGetComponent(body), &visual.Owner()) << "a tap on " << entity->Name() << "'s body";
        }
    };
    WaitForInput();
    for (const auto& hero : Simulator->Players)
        hero->SetPositionAndRotation(hero->Owner().Position(), hero->Owner().Rotation(), true);
    look("as the room begins");

    const std::function<bool()> aHeroWaits = [&] {
        auto* acting = Simulator->CurrentCombatEntity.Get();
        auto* control = acting ? dynamic_cast<BehaviourPlayerControl*>(acting->Behaviour.get()) : nullptr;
        return control && control->IsWaitingForInput();
    };
    KorvexEntityBase* arbiter = nullptr;
    for (const auto& foe : Simulator->Enemies) {
        if (foe && !foe->Parent && !foe->GridChildren().empty()) arbiter = foe.Get();
    }
    ASSERT_TRUE(arbiter);
    const KorvexGridCell* court = arbiter->OccupiedCell();
    for (int turn = 0; turn < 12 && arbiter->OccupiedCell() == court; ++turn) {
        StepUntil("a hero to wait for input", aHeroWaits, 600);
        static_cast<BehaviourPlayerControl&>(*Simulator->CurrentCombatEntity->Behaviour).HandleEndTurnClicked();
    }
    ASSERT_NE(arbiter->OccupiedCell(), court) << "the arbiter never walked";
    StepUntil("a hero to wait for input", aHeroWaits, 600);
    Wait(1);
    look("after the arbiter has walked");
}

// The arbiter stands over the middle of his four cells. A hero whose blow reaches only the one of them nearest to it,
// and not the one that the rules count him standing on, strikes him with two taps on his body, as on any foe.
TEST_F(CombatTouch, TwoTapsOnALargeFoesBodyStrikeItAtTheCellInReach) {
    LoadRoom(R"(Legend: {A: {Use: Combat/LargeEnemy, With: {Record: Enemies/Arbiter}, Name: Arbiter}, '+': }
Map: |
  . A + .
  . + + .
  # 1 # .
  . # . .)",
             {"Test/Paladin"});
    WaitForInput();
    KorvexEntityBase& arbiter = Enemy();
    // Walled in, the hero reaches the cell before it and no other.
    ASSERT_FALSE(Control().ReachableEnemies.Find(Engine::Ref(&arbiter)));
    ASSERT_FALSE(Control().ReachableEnemies.empty());
    const Engine::Camera& camera = *Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f);
    const std::optional<Engine::Rect> drawn = DrawnOnScreen(*arbiter.VisualEntity.As<EntityVisualBase>(), camera);
    ASSERT_TRUE(drawn);
    const Vec2 body{drawn->Center().x, drawn->Min.y + drawn->Size.y * 0.4f};
    const int before = arbiter.GetCEComponent<KorvexCEHealth>()->Value();
    CombatTouchSelect& select = *Touch().GetComponent<CombatTouchSelect>();
    select.TapAt(body);
    Step();
    select.TapAt(body);
    StepUntil("the blow", [&] { return arbiter.GetCEComponent<KorvexCEHealth>()->Value() < before; }, 600);
}

// Only the near row of the foe's four cells lies within the shot's three: the frame goes round all four, as round the
// one figure that the player sees, before the aim and once aimed; a tap on the body, which stands over all four, aims
// at the foe as a tap on a small foe's body does, and the second tap shoots.
TEST_F(CombatTouch, TwoTapsOnALargeFoesBodyShootItWhenOnlyPartOfItIsInTheAbilitysReach) {
    Define(
        "Test/Gunslinger: !ScriptableCharacterInitData {Class: Class_Gunslinger, Ability: Ability_Quickdraw, "
        "BehaviourOverride: Behaviours/Player}");
    LoadRoom(R"(Legend: {A: {Use: Combat/LargeEnemy, With: {Record: Enemies/Arbiter}, Name: Arbiter}, '+': }
Map: |
  . A + .
  . + + .
  . . . .
  . # . .
  # 1 # .
  . # . .)",
             {"Test/Gunslinger"});
    WaitForInput();
    KorvexEntityBase& arbiter = Enemy();
    auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<FrameNotingPresenter>();
    Control().CombatVisualiser = &presenter;
    Control().HandleAbilityToggleChanged(true);
    ASSERT_TRUE(Control().AbilityModeActive);
    std::set<const KorvexGridCell*> footprint{arbiter.OccupiedCell()};
    for (const auto& part : arbiter.GridChildren()) footprint.insert(part->OccupiedCell());
    ASSERT_EQ(footprint.size(), 4u);
    EXPECT_EQ(presenter.Framed, footprint) << "the frame is not the foe's whole footprint";
    const Engine::Camera& camera = *Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f);
    const std::optional<Engine::Rect> drawn = DrawnOnScreen(*arbiter.VisualEntity.As<EntityVisualBase>(), camera);
    ASSERT_TRUE(drawn);
    const Vec2 body{drawn->Center().x, drawn->Min.y + drawn->Size.y * 0.4f};
    CombatTouchSelect& select = *Touch().GetComponent<CombatTouchSelect>();
    const Engine::SceneObject* picked = select.TryGetComponent(body);
    EXPECT_EQ(picked, &arbiter.VisualEntity.As<EntityVisualBase>()->Owner())
        << "a tap on the body aims at " << (picked ? picked->Path() : "nothing");
    const int before = arbiter.GetCEComponent<KorvexCEHealth>()->Value();
    presenter.Framed.clear();
    select.TapAt(body);
    Step();
    EXPECT_EQ(presenter.Framed, footprint) << "the aimed shot frames a piece of the foe";
    select.TapAt(body);
    StepUntil("the shot", [&] { return arbiter.GetCEComponent<KorvexCEHealth>()->Value() < before; }, 600);
}

// Dragged onto the body of a foe of several cells, of which only one cell is in reach, the hero and the ability's card
// come down on that cell as on a small foe's body: the blow is struck, and the shot fired.
class CombatTouchLargeFoe : public CombatTouch {
protected:
    void DragOntoTheBody(const std::string& hero, bool ability, const std::string& map) {
        Define(
            "Test/Gunslinger: !ScriptableCharacterInitData {Class: Class_Gunslinger, Ability: Ability_Quickdraw, "
            "BehaviourOverride: Behaviours/Player}");
        LoadRoom(
            "Legend: {A: {Use: Combat/LargeEnemy, With: {Record: Enemies/Arbiter}, Name: Arbiter}, '+': }\nMap: |\n" +
                map,
            {hero});
        WaitForInput();
        KorvexEntityBase& arbiter = Enemy();
        const Engine::Camera& camera = *Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f);
        const std::optional<Engine::Rect> drawn = DrawnOnScreen(*arbiter.VisualEntity.As<EntityVisualBase>(), camera);
        ASSERT_TRUE(drawn);
        const Vec2 body{drawn->Center().x, drawn->Min.y + drawn->Size.y * 0.4f};
        const int before = arbiter.GetCEComponent<KorvexCEHealth>()->Value();
        const CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
        Press(ability ? Testing::ScreenRectOf(input.AbilityCard->CanvasDrag->Owner()).Center() : OnScreen(Hero()));
        MoveTo(body);
        Step(10);
        Lift();
        StepUntil("the blow", [&] { return arbiter.GetCEComponent<KorvexCEHealth>()->Value() < before; }, 600);
    }
};

TEST_F(CombatTouchLargeFoe, TheHeroDraggedOntoItsBodyStrikesTheCellBeforeIt) {
    // Walled in, the paladin reaches the cell before the foe and no other.
    DragOntoTheBody("Test/Paladin", false, "  . A + .\n  . + + .\n  # 1 # .\n  . # . .");
}

TEST_F(CombatTouchLargeFoe, TheAbilitysCardDroppedOnItsBodyShootsTheNearRow) {
    // Walled in, the shot reaches the near row of the foe's cells only.
    DragOntoTheBody("Test/Gunslinger", true, "  . A + .\n  . + + .\n  . . . .\n  . # . .\n  # 1 # .\n  . # . .");
}

TEST_F(CombatTouch, AHoldFillsItsImageOverWhatATapWouldChooseAndThenInspectsIt) {
    LoadField();
    WaitForInput();
    auto& held = *Touch().GetComponent<CombatTouchFingerHeld>();
    held.MinimumAge = 1;
    held.MinimumHeldTimeForImage = 0.2f;
    Engine::Component& cameraDrag = Build("{}").AddComponent<Engine::Component>();
    held.CombatCameraDrag = &cameraDrag;
    const Engine::Image& image = *held.HeldTimeImage;

    Press(OnScreen(Enemy()));
    Wait(0.1);
    EXPECT_FALSE(image.Enabled()) << "not before 0.2 seconds";
    Wait(0.2);
    EXPECT_TRUE(image.Enabled());
    // The fill runs on the whole age over the time between the two thresholds.
    EXPECT_NEAR(image.FillAmount, 0.3f / 0.8f, 0.1f);
    EXPECT_FALSE(cameraDrag.Enabled());
    Wait(0.55);
    EXPECT_FALSE(image.Enabled()) << "full at 0.8 seconds, and put away";
    EXPECT_TRUE(cameraDrag.Enabled());
    Lift();

    // A finger that wanders is no hold.
    Press(OnScreen(Enemy()));
    Wait(0.4);
    ASSERT_TRUE(image.Enabled());
    MoveTo(Finger_ + Vec2(0, 200));
    EXPECT_FALSE(image.Enabled());
    EXPECT_TRUE(cameraDrag.Enabled());
    Lift();

    // Held to the end, the foe's cell, off its figure, shows the foe in the inspector.
    Build("EventSystemSingleton: {}");
    Press(OnScreen(Enemy().OccupiedCell()->WorldPosition + Vec3(0.9f, 0, -0.9f)));
    Wait(1.2);
    Lift();
    Step(2);
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    auto& inspector =
        *Engine::Ref(view.InspectModal->GetComponentInChildren<CombatInspectCombatant>(Engine::Inactive::Include));
    EXPECT_TRUE(view.InspectModal->ActiveSelf());
    EXPECT_EQ(inspector.Character, Enemy().CharacterInstanceData);
    inspector.Close();
    view.InspectModal->SetActive(false);

    // Nothing under the finger is what a tap would choose in the foe's turn.
    Control().HandleEndTurnClicked();
    PlayToTurnOf(Enemy());
    Press(OnScreen(Enemy()));
    Wait(0.4);
    EXPECT_FALSE(image.Enabled());
    Lift();
}

// On a loaded machine a frame can last longer than the whole hold, and the release can come in the first frame that
// sees the hold's time pass: the foe held that long is inspected, and the press is no tap that aims at it.
TEST_F(CombatTouch, AFoeHeldThroughAStalledFrameIsInspectedAndNotAimedAt) {
    struct TapCount : Engine::Component {
        void Seen(Engine::Component&, const Engine::Finger*) { ++Taps; }
        int Taps = 0;
    };
    LoadField();
    WaitForInput();
    Build("EventSystemSingleton: {}");
    auto& taps = Build("{}").AddComponent<TapCount>();
    CombatTouchSelect::SelectableSelected().Subscribe(&taps, &TapCount::Seen);
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    Press(OnScreen(Enemy()));
    const double frame = FrameSeconds;
    FrameSeconds = 1.2;
    Lift();
    FrameSeconds = frame;
    Step(2);
    CombatTouchSelect::SelectableSelected().UnsubscribeAll(&taps);
    EXPECT_EQ(taps.Taps, 0) << "the hold was read as a tap";
    EXPECT_TRUE(view.InspectModal->ActiveSelf()) << "the hold opened no profile";
}

// With the battle's own timings, the ring that fills under a held finger is gone by the time the profile that the
// hold opens shows, and stays gone while the finger stays down on it: it would stand over the profile's stats.
TEST_F(CombatTouch, TheHoldsRingIsGoneOnceTheProfileThatItOpensShows) {
    LoadField();
    WaitForInput();
    Build("EventSystemSingleton: {}");
    const Engine::Image& ring = *Touch().GetComponent<CombatTouchFingerHeld>()->HeldTimeImage;
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    bool filled = false;
    Press(OnScreen(Enemy()));
    for (int frame = 0; frame < 240 && !view.InspectModal->ActiveInHierarchy(); ++frame) {
        filled = filled || ring.IsActiveAndEnabled();
        Step();
    }
    ASSERT_TRUE(view.InspectModal->ActiveInHierarchy()) << "the hold opened no profile";
    EXPECT_TRUE(filled) << "no ring filled under the finger";
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_FALSE(ring.IsActiveAndEnabled()) << "the ring shows over the profile " << frame << " frames after it";
        Post(Engine::InputEvent::Kind::PointerMove, Finger_);
    }
    Lift();
    EXPECT_FALSE(ring.IsActiveAndEnabled());
}

/// The box of words that a cell held brings up beside it.
HeldCellTip& HeldTip() {
    return *Engine::Ref(Engine::Scenes().FindComponent<HeldCellTip>());
}

// Ground held, or a stone on it, says what it does there, as a figure held is inspected: every piece of the board that
// changes the rules, in the note's own words, and as often as it is held. Plain floor says what its marks mean.
TEST_F(CombatTouch, AHeldPieceOfTheBoardSaysWhatItDoes) {
    Testing::ProvideTexts({{"COMBAT_NOTE_TELEPORT", "Pads leap."},
                           {"COMBAT_NOTE_ROUGH", "Rubble is slow."},
                           {"COMBAT_NOTE_EMBERS", "Embers burn."},
                           {"COMBAT_NOTE_WARD", "Stones shield."},
                           {"COMBAT_NOTE_VANTAGE", "Heights aim."},
                           {"COMBAT_HELD_WALK", "Walk here."}});
    LoadRoom(
        "Legend: {r: Test/Rat, T: [Combat/Teleport, Combat/TeleportLook]}\nTeleports: T\nMap: |\n"
        "  . . . . . . . . r\n  1 T . ~ ^ & ! T .",
        {"Test/Hero"});
    WaitForInput();
    const std::pair<int, const char*> cells[] = {{2, "Pads leap."},   {3, "Walk here."},     {4, "Rubble is slow."},
                                                 {5, "Embers burn."}, {6, "Stones shield."}, {7, "Heights aim."},
                                                 {8, "Pads leap."}};
    for (const auto& [x, note] : cells) {
        HeldTip().Hide();
        Press(OnScreen(Cell(x, 1).WorldPosition));
        Wait(1.2);
        Lift();
        EXPECT_EQ(HeldTip().Shown(), note) << "held at " << x;
    }
}

// One hold, one telling: a pad held while the room's own note on it stands in the line of notes says it in the box
// beside the pad alone. The line neither keeps it, nor says it again, nor then teaches the hold just made.
TEST_F(CombatTouch, APadHeldWhileTheRoomSaysItIsToldOnceBesideIt) {
    Testing::ProvideTexts({{"COMBAT_NOTE_TELEPORT", "Pads leap."}, {"COMBAT_NOTE_HOLD", "Hold to learn."}});
    LoadRoom(
        "Legend: {r: Test/Rat, T: [Combat/Teleport, Combat/TeleportLook]}\nTeleports: T\nMap: |\n"
        "  . . . . . . . r\n  1 . T . . . T .",
        {"Test/Hero"});
    WaitForInput();
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    ASSERT_TRUE(view.InfoText);
    const auto onTheLine = [&](const char* words) {
        return view.InfoText->GetText() == words && Engine::CanvasGroup::Opacity(view.InfoText->Owner()) > 0.1f;
    };
    StepUntil("the room's note on its pads", [&] { return onTheLine("Pads leap."); }, 600);
    HeldTip().Hide();
    Press(OnScreen(Cell(3, 1).WorldPosition));
    Wait(1.2);
    Lift();
    ASSERT_EQ(HeldTip().Shown(), "Pads leap.");
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        ASSERT_FALSE(onTheLine("Pads leap.")) << "the line says the held words too, " << frame << " frames on";
        ASSERT_FALSE(onTheLine("Hold to learn.")) << "the hold was taught after it was made";
    }
}

// The hint on holding promises that a cell held says what it is: plain floor says what its marks mean as they are
// drawn, a cell to walk to, one that a blow reaches only after a walk (hatched red), or open ground; and in a foe's
// turn, with nothing drawn, open ground.
TEST_F(CombatTouch, PlainGroundHeldSaysWhatItsMarksMean) {
    Testing::ProvideTexts({{"COMBAT_HELD_WALK", "Walk here."},
                           {"COMBAT_HELD_REACH", "Struck after a walk."},
                           {"COMBAT_HELD_GROUND", "Open ground."}});
    LoadRoom("Legend: {r: Test/Sentry}\nMap: |\n  1 . . . . . . . . . . . r", {"Test/Hero"});
    WaitForInput();
    int farthest = 1;
    for (const auto& [tile, path] : Control().ReachableTiles)
        farthest = std::max(farthest, path->FinalCell->Coordinates.x);
    ASSERT_LT(farthest + 2, 12) << "the corridor is too short for this hero's walk";
    const auto heldAt = [&](int x) {
        HeldTip().Hide();
        Press(OnScreen(Cell(x, 1).WorldPosition));
        Wait(1.2);
        Lift();
        Wait(0.5);
        return HeldTip().Shown();
    };
    EXPECT_EQ(heldAt(farthest), "Walk here.");
    EXPECT_EQ(heldAt(farthest + 1), "Struck after a walk.");
    EXPECT_EQ(heldAt(farthest + 2), "Open ground.");
    Control().HandleEndTurnClicked();
    PlayToTurnOf(Enemy());
    Wait(1);
    EXPECT_EQ(heldAt(farthest), "Open ground.");
}

/// The battlefield at the screen's size, so that the battle's camera sees it as a screen of that shape does.
class CombatTouchOnScreen : public CombatTouch, public testing::WithParamInterface<Vec2i> {
protected:
    CombatTouchOnScreen() { Options.Application.Size = GetParam(); }
};

// A pad is held wherever the finger lands on what is seen of it: on its cell's ground, to the cell's edges, and on its
// ring and stones, which stand above the ground and so are seen over the cell behind it. The cells around it are in
// the hero's reach, as those beside a pad in front of the heroes are.
TEST_P(CombatTouchOnScreen, APadIsExplainedWhereverItIsHeld) {
    Testing::ProvideTexts({{"COMBAT_NOTE_TELEPORT", "Pads leap."}});
    LoadRoom(
        "Legend: {r: Test/Rat, T: [Combat/Teleport, Combat/TeleportLook]}\nTeleports: T\nMap: |\n"
        "  . . . . . . r\n  . . . . . T .\n  . . . . . . .\n  . . T . . . .\n  . . . . . . .\n  . . 1 . . . .",
        {"Test/Hero"});
    WaitForInput();
    const Vec3 pad = Cell(3, 3).WorldPosition;
    std::vector<std::pair<std::string, Vec3>> points;
    for (const float x : {-0.85f, 0.0f, 0.85f}) {
        for (const float z : {-0.85f, 0.0f, 0.85f})
            points.emplace_back(fmt::format("ground {},{}", x, z), Vec3(x, 0, z));
    }
    // The ring of light over the dais, its far rim, and a rune stone at a far corner.
    points.emplace_back("ring", Vec3(0, 0.32f, 0));
    points.emplace_back("ring's far rim", Vec3(0, 0.32f, 0.7f));
    points.emplace_back("far stone", Vec3(0.72f, 0.24f, 0.72f));
    for (const auto& [what, offset] : points) {
        HeldTip().Hide();
        Press(OnScreen(pad + offset));
        Wait(1.2);
        Lift();
        EXPECT_EQ(HeldTip().Shown(), "Pads leap.") << "held on the " << what;
        Wait(0.5);
    }
    // A cell beside it is not the pad.
    HeldTip().Hide();
    Press(OnScreen(Cell(4, 3).WorldPosition));
    Wait(1.2);
    Lift();
    EXPECT_EQ(HeldTip().Shown(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, CombatTouchOnScreen,
                         testing::Values(Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(CombatTouch, TheCardsAnswerNoDragBeforeAHeroWaitsForThePlayer) {
    // The sentry, a hero of the game's own, acts first and never ends its turn.
    LoadField({"Test/Sentry", "Test/Hero"});
    Simulator->Run();
    StepUntil("the sentry's turn", [&] { return Simulator->CurrentCombatEntity.Get() == &Hero(0); });
    Wait(2);
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    const std::vector<DragableCard*> cards{input.AttackCard.Get(), input.AbilityCard.Get()};
    int pickedUp = 0;
    for (DragableCard* card : cards) card->CanvasDrag->DragStart.Subscribe(&Touch(), [&pickedUp] { ++pickedUp; });

    for (const DragableCard* card : cards) {
        Press(Testing::ScreenRectOf(card->CanvasDrag->Owner()).Center());
        MoveTo(OnScreen(Enemy()));
        Lift();
    }
    Engine::Toggle& toggle = *input.AbilityToggle->Toggle;
    Press(Testing::ScreenRectOf(toggle.Owner()).Center());
    Lift();
    EXPECT_EQ(pickedUp, 0);
    EXPECT_FALSE(toggle.IsOn());
}

// The attack card is lit by a crate in reach as by a foe, so what it strikes is said when the player takes it up: on a
// tap, as a player does who has not yet learnt to drag it, and on a drop on nothing. A turn that begins says nothing of
// it in the note, with a crate in reach or not: the player has not asked; but the card lit for a crate alone says so on
// its face, so that a player who sees it lit does not take the foes for in reach.
TEST_F(CombatTouch, TheAttackCardSaysWhatItStrikesWhenOnlyACrateIsInReachAndWhenTapped) {
    struct Case {
        const char* Room;
        const char* Said;
        const char* OnTheCard;
    };
    const Case cases[] = {
        {"Legend: {r: Test/Rat}\nMap: |\n  . . . . .\n  . r . . .\n  . . . . .\n  . 1 . . .", "Drag Attack onto a foe",
         ""},
        {"Legend: {r: Test/Rat, c: Combat/Prop}\nMap: |\n  . r . . .\n  . . . . .\n  . . . . .\n  . . . . .\n"
         "  . . . . .\n  . . . . .\n  . c . . .\n  . 1 . . .",
         "No foe in reach", "Objects only"},
    };
    // As the game's heroes strike, a crate as well as a foe, so that the crate is among what the strike reaches.
    Define(R"(
Test/StrikeAnything: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Adjacent, Include: [Opponent, Damageable]}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true}, Value: 100}
Test/Smasher: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Behaviours/Player, Attack: Test/StrikeAnything}
)");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Room);
        LoadRoom(test.Room, {"Test/Smasher"});
        Testing::ProvideTexts({{"INFO_ONLYOBJECTSINREACH", "No foe in reach"},
                               {"INFO_ATTACK_DRAG", "Drag Attack onto a foe"},
                               {"HUD_ATTACK_OBJECTSONLY", "Objects only"}});
        WaitForInput();
        auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
        ASSERT_TRUE(view.InfoText);
        const auto says = [&](const char* words) {
            return view.InfoText->Owner().ActiveInHierarchy() &&
                   view.InfoText->GetText().find(words) != std::string::npos;
        };
        Wait(0.5);
        EXPECT_FALSE(says("No foe in reach") || says("Drag Attack")) << view.InfoText->GetText();
        CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
        ASSERT_TRUE(input.AttackCard->CanvasDrag->IsActiveAndEnabled()) << "the card is lit";
        const Engine::Text& note = *Engine::Ref(input.AttackCard->ReachNote);
        EXPECT_EQ(note.Owner().ActiveInHierarchy() ? note.GetText() : std::string(), test.OnTheCard);
        const Vec2 at = Testing::ScreenRectOf(input.AttackCard->CanvasDrag->Owner()).Center();
        Press({at.x, at.y});
        Lift();
        StepUntil("the card's note on a tap", [&] { return says(test.Said); }, 5);
        EXPECT_FALSE(Control().CurrentlyPathedEnemy) << "a tap strikes nothing";
        view.WithdrawInfoText(view.InfoText->GetText());
        Wait(1);
        // Dragged onto the empty cell beside the hero and let go there.
        Press({at.x, at.y});
        MoveTo(OnScreen(Cell(3, 1).WorldPosition));
        Lift();
        StepUntil("the card's note on a drop on nothing", [&] { return says(test.Said); }, 5);
        EXPECT_EQ(Health(Enemy()), 30) << "the drop strikes nothing";
        UnloadBattle();
    }
}

/// A healer whose mend gives a friend within three cells a third of their health back.
constexpr const char* Healer = R"(
Test/Mend: !KorvexCEGeneratorData
  GenerateConditions: [Ability, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Ally}
    UsePickedTargetDistributor: true
    Modifiers:
      - Modifier: !HealModifier {ValueType: PercentageOfMaxHealth}
        Value: 35
        Receivers: !ReceiverTargets_GridRangeBased {Range: Ranges/Picked, Include: Ally}
Test/Healer:
  !TestFighter
  Health: 30
  Look: Test/Look
  BehaviourOverride: Behaviours/Player
  AbilityRecord: !CharacterAbilityData
    AICategory: Positive
    Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/Mend}], Uses: 1}]
)";

// A mend with a friend in its reach but no one there hurt would give back nothing: its button is dim as any that can do
// nothing now, says why beside it, and a press on it arms nothing and says it whole. Once a friend in reach is hurt it
// is lit and says nothing.
TEST_F(CombatTouch, AMendWithNoOneHurtInReachIsDimAndSaysWhy) {
    Define(Healer);
    for (const bool hurt : {false, true}) {
        SCOPED_TRACE(hurt ? "a friend hurt" : "no one hurt");
        LoadField({"Test/Healer", "Test/Hero"});
        Testing::ProvideTexts(
            {{"HUD_ABILITY_NOONEHURT", "No ally hurt"}, {"INFO_ABILITY_NOONEHURT", "{0}: no one in reach hurt"}});
        if (hurt) Engine::Ref(Hero(1).GetCEComponent<KorvexCEHealth>())->SetValue(20);
        WaitForInput();
        AbilityToggle& ability = *Engine::Ref(Engine::Scenes().FindComponent<CombatUIInputSystem>()->AbilityToggle);
        ASSERT_FALSE(Control().AbilityPickables.empty() && Control().ReachableAbilityPickablesByTarget.empty())
            << "the friend is out of the mend's reach";
        EXPECT_EQ(ability.Toggle->ShowsState, hurt) << "lit or dim";
        EXPECT_EQ(ability.CanvasGroup->Alpha < 1.0f, !hurt) << "faded as the other dim buttons are";
        const Engine::Text& line = *Engine::Ref(ability.DimReason);
        // Said as the pass begins, while the HUD may still be on its way in.
        EXPECT_EQ(line.Owner().ActiveSelf() ? line.GetText() : std::string(), hurt ? "" : "No ally hurt");
        if (!hurt) {
            auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
            Control().HandleAbilityToggleChanged(true);
            Step();
            EXPECT_FALSE(ability.Toggle->IsOn() || Control().AbilityModeActive) << "a mend for no one is armed";
            EXPECT_NE(view.InfoText->GetText().find("no one in reach hurt"), std::string::npos)
                << view.InfoText->GetText();
        }
        UnloadBattle();
    }
}

/// A presenter that keeps the frames drawn round a friendly ability's targets, and what the player was answered.
class FriendFrameNotingPresenter : public CombatVisualiserStub {
public:
    void OutlineCellRange(const std::vector<KorvexGridCell*>& cells, TileEdgeHighlightType style) override {
        if (style == TileEdgeHighlightType::PositivePlacement) Framed = {cells.begin(), cells.end()};
    }
    void AnswerThePlayer(const std::string& text) override { Answered = text; }
    std::set<const KorvexGridCell*> Framed;
    std::string Answered;
};

// Armed beside one friend who is hurt and one who is not, the mend frames the hurt one only: a frame round the other
// would promise a heal that gives nothing. A tap on the unhurt friend takes nothing and says why; on the hurt one, it
// aims there.
TEST_F(CombatTouch, AMendFramesOnlyTheFriendsItWouldHeal) {
    Define(Healer);
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . . . .\n  . r . . .\n  . . . . .\n  3 1 2 . .",
             {"Test/Healer", "Test/Hero", "Test/Hero"});
    Testing::ProvideTexts({{"INFO_ABILITY_ALLY_UNHURT", "{0}: no wound there"}});
    Engine::Ref(Hero(1).GetCEComponent<KorvexCEHealth>())->SetValue(20);
    WaitForInput();
    auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<FriendFrameNotingPresenter>();
    Control().CombatVisualiser = &presenter;
    Control().HandleAbilityToggleChanged(true);
    ASSERT_TRUE(Control().AbilityModeActive) << "a friend in reach is hurt";
    EXPECT_EQ(presenter.Framed, std::set<const KorvexGridCell*>{Hero(1).OccupiedCell()});

    Control().SelectEntity(&Hero(2));
    Step();
    EXPECT_FALSE(Control().CurrentlySelectedAbilityCell) << "the unhurt friend is taken as the mend's target";
    EXPECT_NE(presenter.Answered.find("no wound there"), std::string::npos) << presenter.Answered;

    Control().SelectEntity(&Hero(1));
    Step();
    EXPECT_EQ(Control().CurrentlySelectedAbilityCell.Get(), Hero(1).OccupiedCell());
}

// Attack dim in the hero's turn says why beside it from the turn's start, in the ability's way: with no foe in reach,
// and with the weapon knocked aside by the foe beside the hero. A press elsewhere puts the line aside; lit with a foe
// in reach, the card says nothing.
TEST_F(CombatTouch, ADimAttackSaysWhyBesideItFromTheTurnsStart) {
    Define(R"(
Test/Disarming: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Adjacent, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers:
      - {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true}, Value: 10}
      - Modifier: !AttackActionCountModifier {SetValue: true}
        Value: 0
        ApplicationPhase: [TurnStart, ReceiverMatch]
        Lifetime: 1
        LifetimePhases: [TurnEnd, ReceiverMatch]
        Receivers: Receivers/Picked
Test/Disarmer: !TestFighter {Health: 60, Look: Test/Look, Attack: Test/Disarming, BehaviourOverride: Test/Charge}
)");
    struct Case {
        const char* What;
        const char* Room;
        const char* Note;
    };
    const Case cases[] = {
        {"a foe beside", "Legend: {r: Test/Rat}\nMap: |\n  . . .\n  . r .\n  . 1 .", ""},
        {"no foe in reach",
         "Legend: {r: Test/Rat}\nMap: |\n  . r . . .\n  . . . . .\n  . . . . .\n  . . . . .\n  . . . . .\n"
         "  . . . . .\n  . . . . .\n  . . . . .\n  . 1 . . .",
         "No foe in reach"},
        {"disarmed", "Legend: {x: Test/Disarmer}\nMap: |\n  . . .\n  . x .\n  . 1 .", "Weapon knocked aside"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        LoadRoom(test.Room, {"Test/Hero"});
        Testing::ProvideTexts({{"HUD_ATTACK_DIM_NOFOE", "No foe in reach"},
                               {"HUD_ATTACK_DIM_DISARMED", "Weapon knocked aside"},
                               {"HUD_ATTACK_DIM_SPENT", "No attack left"},
                               {"HUD_ATTACK_OBJECTSONLY", "Objects only"}});
        WaitForInput();
        for (int turn = 0; *test.Note == 'W' && Control().AttackActionCount_ >= 1; ++turn) {
            ASSERT_LT(turn, 3) << "the blow never knocked the weapon aside";
            Control().HandleEndTurnClicked();
            WaitForInput();
        }
        CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
        EXPECT_EQ(input.AttackCard->CanvasDrag->IsActiveAndEnabled(), !*test.Note) << "lit or dim";
        const Engine::Text& note = *Engine::Ref(input.AttackCard->ReachNote);
        const auto shown = [&] {
            return note.Owner().ActiveInHierarchy() && input.AttackCard->ReachNotePlate->ActiveInHierarchy()
                       ? note.GetText()
                       : std::string();
        };
        EXPECT_EQ(shown(), test.Note);
        if (*test.Note) {
            Press({8.0f, static_cast<float>(App().ScreenSize().y) * 0.5f});
            Lift();
            EXPECT_EQ(shown(), "") << "a press elsewhere leaves the line standing";
        }
        UnloadBattle();
    }
}

// "Turn over" answers the press on End turn; it speaks of the hero's turn, and is gone before the foe acts.
TEST_F(CombatTouch, TurnOverIsSaidAtTheTurnsEndAndGoneOnceAFoeActs) {
    Define("Test/Charger: !TestFighter {Health: 300, Look: Test/Look}");
    LoadRoom(
        "Legend: {c: Test/Charger}\nMap: |\n  . . c . .\n  . . . . .\n  . . . . .\n  . . . . .\n  . . . . .\n"
        "  . . . . .\n  . . 1 . .",
        {"Test/Hero"});
    Testing::ProvideTexts({{"INFO_TURNEND", "Turn over"}});
    WaitForInput();
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    const auto seen = [&] {
        return view.InfoText->PlainText() == "Turn over" &&
               Engine::CanvasGroup::Opacity(view.InfoText->Owner()) * view.InfoText->Color.a > 0.01f;
    };
    const KorvexGridCell* start = Enemy().OccupiedCell();
    Control().HandleEndTurnClicked();
    EXPECT_EQ(view.InfoText->PlainText(), "Turn over") << "the press is answered";
    // Over the foe's whole turn, which begins with its walk.
    bool overTheFoe = false, foesTurn = false;
    StepUntil(
        "the end of the foe's turn",
        [&] {
            const bool acting = Simulator->CurrentCombatEntity.Get() == &Enemy();
            foesTurn = foesTurn || acting;
            overTheFoe = overTheFoe || (acting && Enemy().OccupiedCell() != start && seen());
            return foesTurn && !acting;
        },
        30);
    EXPECT_NE(Enemy().OccupiedCell(), start) << "the foe walked";
    EXPECT_FALSE(overTheFoe) << "\"Turn over\" stood while the foe acted";
}

// The card dragged onto a foe covers the foe, and the hit chance beside it must still be read: it is drawn over the
// HUD's cards, on a canvas above theirs.
TEST_F(CombatTouch, TheHitChanceIsDrawnOverTheCardsDraggedOntoTheTarget) {
    LoadField();
    WaitForInput();
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    const CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    ASSERT_TRUE(view.AttackPercentageText);
    const auto* label = view.AttackPercentageText->Owner().GetComponentInParent<Engine::Canvas>();
    ASSERT_TRUE(label);
    for (const DragableCard* card : {static_cast<const DragableCard*>(input.AttackCard.Get()),
                                     static_cast<const DragableCard*>(input.AbilityCard.Get())}) {
        const auto* under = Engine::Ref(card->GhostAbilityCardTransform)->GetComponentInParent<Engine::Canvas>();
        ASSERT_TRUE(under);
        EXPECT_GT(label->SortOrder, under->SortOrder) << card->Owner().Path();
    }
}

TEST_F(CombatTouch, TheToggleAndEndTurnStayDimWhileTheAIPlaysAHero) {
    LoadRoom("Legend: {p: Test/Post}\nMap: |\n  . . p\n  . . .\n  1 . .", {"Test/Paladin"});
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    input.AutoPlay = true;
    Simulator->Run();
    const AbilityToggle& toggle = *input.AbilityToggle;
    const EndTurnButton& endTurn = *input.TurnEndActionButton;

    // Dim, they catch no touch and the button clicks no more. Over two of the paladin's turns, the second after the
    // toggle has started: the AI plays each.
    int turns = 0;
    bool shown = false;
    std::vector<std::string> lit;
    const KorvexEntityBase* previous = nullptr;
    for (int frame = 0; frame < 3000 && turns < 3; ++frame) {
        const KorvexEntityBase* acting = Simulator->CurrentCombatEntity.Get();
        if (acting == &Hero() && previous != &Hero()) ++turns;
        previous = acting;
        if (acting == &Hero() && toggle.Owner().ActiveInHierarchy() && endTurn.Owner().ActiveInHierarchy()) {
            shown = true;
            if (toggle.CanvasGroup->Alpha > 0.5f || toggle.RaycastImage->RaycastTarget)
                lit.push_back(fmt::format("the toggle in turn {}", turns));
            if (endTurn.CanvasGroup->Alpha > 0.5f || endTurn.Button->Interactable)
                lit.push_back(fmt::format("the end-turn button in turn {}", turns));
        }
        Step();
    }
    EXPECT_EQ(turns, 3);
    EXPECT_TRUE(shown);
    lit.erase(std::unique(lit.begin(), lit.end()), lit.end());
    EXPECT_THAT(lit, testing::IsEmpty());

    // The turn's own showing of them leaves them dim too, however long it takes.
    CombatVisualiser& view = *Engine::Scenes().FindComponent<CombatVisualiser>();
    auto card = std::make_shared<CESCAbilityCard>();
    auto button = std::make_shared<CESCEndTurnButton>();
    card->SetEntities(Hero(), Hero(), Hero(), &Hero(), nullptr);
    button->SetEntities(Hero(), Hero(), Hero(), &Hero(), nullptr);
    Await(view.RunVisualisation(card, {}));
    Await(view.RunVisualisation(button, {}));
    EXPECT_TRUE(toggle.Owner().ActiveSelf());
    EXPECT_TRUE(endTurn.Owner().ActiveSelf());
    EXPECT_FALSE(toggle.RaycastImage->RaycastTarget);
    EXPECT_FALSE(endTurn.Button->Interactable);
}

TEST_F(CombatTouch, TheLitEndTurnButtonEndsTheTurnAndLetsItsEndingFire) {
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . . . r\n  . . . . .\n  . . . . .\n  . 1 . . .", {"Test/Rager"});
    WaitForInput();
    // A walk away from the rat leaves nothing to do but end the turn, so the button is lit.
    Control().SelectEntity(&TileAt(1, 1));
    Control().SelectEntity(&TileAt(1, 1));
    StepUntil("the next step", [&] { return Control().IsWaitingForInput(); }, 30);
    ASSERT_TRUE(Control().GetHasOnlyEndTurnActionToTake());
    // As the button does; the test's fighters are no heroes of the game's, whose button the HUD shows.
    Engine::Ref(Engine::Scenes().FindComponent<CombatUIInputSystem>())->EndTurnEvent.Raise();
    PlayToTurnOf(Enemy());
    EXPECT_EQ(Hero().GetCEComponent<KorvexCEArmourPiercing>()->Value(), 3) << "the hero's end-of-turn ability";
}

// A hero who stands in the embers is dragged from its cell as from any other: the fire drawn about its feet is part of
// its cell, not a figure in front of it.
TEST_F(CombatTouch, AHeroInTheEmbersIsDraggedFromItsCell) {
    // A hero of the game, whose figure is drawn.
    LoadRoom("Legend: {p: Test/Post}\nMap: |\n  . . . . p\n  . . . . .\n  . ^ . . .\n  . 1 . . .", {"Test/Paladin"});
    WaitForInput();
    // The first turn walks into the embers and ends there.
    Control().SelectEntity(&TileAt(2, 2));
    Control().SelectEntity(&TileAt(2, 2));
    StepUntil("the walk", [&] { return Control().IsWaitingForInput(); }, 30);
    ASSERT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    Engine::Ref(Engine::Scenes().FindComponent<CombatUIInputSystem>())->EndTurnEvent.Raise();
    PlayToTurnOf(Enemy());
    WaitForInput();
    ASSERT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    // Pressed at its feet, in the fire's middle, and higher up its figure.
    for (const float height : {0.05f, 0.5f}) {
        SCOPED_TRACE(height);
        Press(OnScreen(Hero().Owner().Position() + Vec3(0, height, 0)));
        MoveTo(OnScreen(Cell(3, 2).WorldPosition));
        EXPECT_EQ(Control().CurrentDraggedPath.size(), 1u) << "the drag drew no way";
        MoveTo(OnScreen(Hero()));
        Lift();
        Step(5);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    }
}

// An ability that the hero can only use from the embers walks it there, as the battle's reach found the way; the
// preview says so before the second tap: the embers are marked, and the hero's bar shows what they take.
TEST_F(CombatTouch, AnAbilitysWalkIntoTheEmbersShowsTheirHarmFirst) {
    // The shot reaches three cells; five rows apart, the foe is in reach only from the embers or past them.
    Define(
        "Test/Gunslinger: !ScriptableCharacterInitData {Class: Class_Gunslinger, Ability: Ability_Quickdraw, "
        "BehaviourOverride: Behaviours/Player}");
    LoadRoom(
        "Legend: {p: Test/Post}\nMap: |\n  . . p . .\n  . . . . .\n  . . . . .\n  . . ^ . .\n  . . . . .\n  . . 1 . .",
        {"Test/Gunslinger"});
    WaitForInput();
    const auto* hazard = Cell(3, 3).GetOccupyingEntityByCategory(GridEntityCategory::HazardTile);
    ASSERT_TRUE(hazard && hazard->VisualEntity);
    const Engine::SceneObject& ring = *Engine::Ref(hazard->VisualEntity->VisualObject().FindChild("Danger"));
    const auto& health = *Hero().GetCEComponent<KorvexCEHealth>();
    Control().HandleAbilityToggleChanged(true);
    EXPECT_FALSE(ring.ActiveSelf());
    Control().SelectEntity(&Enemy());
    const auto* entry = Control().ReachableAbilityPickablesByTarget.Find(Engine::Ref<KorvexEntityBase>(&Enemy()));
    ASSERT_TRUE(entry && entry->PathPair);
    ASSERT_TRUE(std::ranges::count(entry->PathPair->Path, Engine::Ref(&Cell(3, 3)))) << "the walk avoids the embers";
    EXPECT_TRUE(ring.ActiveSelf()) << "the embers on the way are not marked";
    EXPECT_LT(health.SimulatedValue(), health.Value()) << "the hero's bar shows no harm";
    // Put away, the preview goes with it.
    Control().HandleAbilityToggleChanged(false);
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_EQ(health.SimulatedValue(), health.Value());
}

class CombatTouchQuick : public CombatTouch, public testing::WithParamInterface<bool> {};

// A quick hand reaches its target and lifts in one frame: the drop is read where the finger lifts, not where it was a
// frame before. The hero walks to the cell that the finger left him on, and the ability card is let go on the foe.
TEST_P(CombatTouchQuick, ADragActsWhereTheFingerLifts) {
    const bool card = GetParam();
    Define(
        "Test/Cleaver: !ScriptableCharacterInitData {Class: Class_Mercenary, Ability: Ability_Cleave, "
        "BehaviourOverride: Behaviours/Player}");
    LoadField({"Test/Cleaver"});
    WaitForInput();
    // The HUD fades in with the first turn.
    Wait(1);
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    const Vec2 from =
        card ? Engine::RectTransform::Of(input.AbilityCard->Owner()).ScreenRect().Center() : OnScreen(Hero());
    const Vec2 to = card ? OnScreen(Enemy()) : OnScreen(Cell(3, 3).WorldPosition);
    Press(from);
    // Held over the foe, the ability's button stays lit with its name and what to do with it, though the rest of the
    // HUD fades.
    if (card) {
        MoveTo(to);
        Step(15);
        const Engine::CanvasGroup* look = input.AbilityToggle->CanvasGroup.Get();
        ASSERT_TRUE(look);
        EXPECT_GT(Engine::CanvasGroup::Opacity(look->Owner()), 0.9f) << "the held button is dimmed";
    }
    // On its way the finger passes over a cell that the drop must not be taken for.
    MoveTo(OnScreen(Cell(card ? 4 : 2, card ? 4 : 2).WorldPosition));
    App().Post({.Type = Engine::InputEvent::Kind::PointerMove, .Position = to});
    Post(Engine::InputEvent::Kind::PointerUp, to);
    if (card) {
        StepUntil("the ability to land on the foe", [&] { return Health(Enemy()) < 30; }, 10);
    } else {
        StepUntil("the hero to walk", [&] { return Hero().OccupiedCell() != &Cell(2, 1); }, 10);
        Step(60);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(3, 3));
    }
}

INSTANTIATE_TEST_SUITE_P(HeroAndCard, CombatTouchQuick, testing::Bool());

TEST_F(CombatTouch, AnAbilityCardDropThatTheTutorialRefusesCanBeTriedAgain) {
    LoadField({"Test/Caster"});
    WaitForInput();
    const CombatTouchCanvasDrag& drag =
        *Engine::Ref(Engine::Scenes().FindComponent<CombatUIInputSystem>())->AbilityCard->CanvasDrag;
    ASSERT_TRUE(drag.Enabled());
    Grid().TileConstraints = {{.TileIndex = Cell(5, 4).Index, .Ability = true}};
    Control().HandleAbilityCardDragStart();
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    ASSERT_TRUE(Control().CurrentlySelectedAbilityCell);
    Control().HandleDragEnd();
    Step(5);
    EXPECT_EQ(Health(Enemy()), 30);
    EXPECT_TRUE(Control().IsWaitingForInput());
    EXPECT_TRUE(drag.Enabled());
}

}  // namespace

namespace {

TEST_F(CombatTouch, AutoPlayIsOfferedToAnIdlePlayerOnlyWhileNoDialogueHoldsTheTaps) {
    LoadField();
    WaitForInput();
    auto& dialogue = Build("{}").AddComponent<Testing::StandInDialogue>();
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(&dialogue);
    const Engine::Animator& offer =
        *Engine::Ref(Engine::Ref(Engine::Scenes().FindComponent<CombatVisualiser>())->AutoplayAnimator);
    const auto offered = [&offer] { return offer.CurrentState().Name == "Offered"; };
    bool seen = false;
    for (int tenth = 0; tenth < 250; ++tenth) {
        Wait(0.1);
        seen = seen || offered();
    }
    EXPECT_FALSE(seen) << "offered under a dialogue";

    dialogue.Running = false;
    for (int tenth = 0; tenth < 120 && !seen; ++tenth) {
        Wait(0.1);
        seen = offered();
    }
    EXPECT_TRUE(seen) << "offered once the dialogue is over";
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(nullptr);
}

}  // namespace

namespace {

/// A foe beside the acting hero in a room of the tutorial's size, among the tutorial's heroes, seen through the
/// battle's own camera as it frames the hero's turn.
class CombatTouchBeside : public Testing::ShownBattleFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    CombatTouchBeside() {
        Options.Application.Size = GetParam();
        Theme = "Themes/Village";
    }

    void SetUp() override {
        ShownBattleFixture::SetUp();
        Define("Test/Deserter: !ScriptableCharacterInitData {Class: Class_Pikeman, BehaviourOverride: Test/Idle}");
        Define("Test/Guard: !ScriptableCharacterInitData {Class: Class_Sentry, BehaviourOverride: Test/Idle}");
        Define("Test/Hexer: !ScriptableCharacterInitData {Class: Class_Hexer, BehaviourOverride: Test/Idle}");
        // Too slow to dodge, so that the blow at the end of a test always lands.
        Define(R"(Test/Cutthroat: !ScriptableCharacterInitData
  Class: Class_Cutthroat
  BehaviourOverride: Test/Idle
  ConstantEffects: [{ModifierDataAsset: Heroes/Stats/Dexterity, Value: -12, ApplicationPhase: PostStatsCalculate}])");
    }

    BehaviourPlayerControl& Control() const { return static_cast<BehaviourPlayerControl&>(*Hero().Behaviour); }

    void LoadBeside(const std::string& map,
                    const std::vector<std::string>& team = {"Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Gunslinger",
                                                            "Tutorial/Heroes/Mayoress"}) {
        LoadRoom("Legend: {d: Test/Deserter, g: Test/Guard, c: Test/Cutthroat, h: Test/Hexer}\nMap: |\n" + map, team);
        PlayToTurnOf(Hero());
        StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 600);
        // The camera's close-up of the hero.
        Wait(2);
    }

    void Tap(Vec2 point) {
        for (const auto kind : {Engine::InputEvent::Kind::PointerMove, Engine::InputEvent::Kind::PointerDown,
                                Engine::InputEvent::Kind::PointerUp}) {
            App().Post({.Type = kind, .Position = point});
            Step();
        }
        Step(2);
    }
    /// The name of what a tap there chooses, with nothing chosen before it.
    std::string ChosenAfterTap(Vec2 point) {
        Control().SelectEntity(nullptr);
        Tap(point);
        const KorvexEntityBase* chosen = Control().CurrentlySelectedEntity();
        return chosen ? chosen->Name() : std::string("nothing");
    }
    static const CanvasHealthBarController& BarOf(const KorvexEntityBase& figure) {
        return *Engine::Ref(figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get());
    }
    /// The share of the figure's pixels that its sieve leaves out now, the least over its parts: 0 when it is whole.
    static float SieveOf(const KorvexEntityBase& entity) {
        const std::vector<Engine::Renderer*> body = entity.VisualEntity.As<EntityVisualBase>()->OpaqueRenderers();
        float least = body.empty() ? 0.0f : 1.0f;
        for (const Engine::Renderer* renderer : body) {
            const Engine::Material& look = *renderer->SharedMaterial();
            least = std::min(least, look.IsKeywordEnabled("SEE_THROUGH") ? look.GetVector("_SeeThrough").x : 0.0f);
        }
        return least;
    }
    /// Holds every figure in its pose, so that the points seen in a picture stay on their figures for the taps after
    /// it.
    static void HoldPoses(bool held) {
        for (Engine::Animator* animator : Engine::Scenes().FindComponents<Engine::Animator>())
            animator->SetEnabled(!held);
    }

    /// A finger that goes down there and slides further than a tap allows before it lifts.
    void Slide(Vec2 from, Vec2 by) {
        App().Post({.Type = Engine::InputEvent::Kind::PointerMove, .Position = from});
        App().Post({.Type = Engine::InputEvent::Kind::PointerDown, .Position = from});
        Step();
        for (int frame = 1; frame <= 6; ++frame) {
            App().Post({.Type = Engine::InputEvent::Kind::PointerMove, .Position = from + by * (frame / 6.0f)});
            Step();
        }
        App().Post({.Type = Engine::InputEvent::Kind::PointerUp, .Position = from + by});
        Step(3);
    }

    /// Which pixels of the screen a set of parts changes: those that change when they are drawn black.
    struct Pixels {
        Engine::Vec2i Size;
        std::vector<bool> Set;
        bool At(int x, int y) const {
            return x >= 0 && y >= 0 && x < Size.x && y < Size.y && Set[static_cast<size_t>(y * Size.x + x)];
        }
        /// How many of the pixels that lie up to `by` from the point are set, of how many.
        std::pair<int, int> Around(Vec2 point, int by) const {
            int set = 0;
            for (int dy = -by; dy <= by; ++dy)
                for (int dx = -by; dx <= by; ++dx)
                    set += At(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy);
            return {set, (2 * by + 1) * (2 * by + 1)};
        }
        bool AllAround(Vec2 point, int by) const {
            const auto [set, all] = Around(point, by);
            return set == all;
        }
    };
    /// The pixels that `parts` change, with `hidden` left out of the picture.
    Pixels Changed(const std::vector<Engine::Renderer*>& parts, const std::vector<Engine::Renderer*>& hidden = {}) {
        const Engine::Camera& camera = *Engine::Ref(Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f));
        for (Engine::Renderer* renderer : hidden) renderer->SetEnabled(false);
        const Engine::Bitmap shown = Engine::TakePicture(camera, App().ScreenSize());
        std::vector<Engine::Color> colours;
        for (Engine::Renderer* renderer : parts) colours.push_back(std::exchange(renderer->Color, {0, 0, 0, 1}));
        const Engine::Bitmap black = Engine::TakePicture(camera, App().ScreenSize());
        for (size_t index = 0; index < parts.size(); ++index) parts[index]->Color = colours[index];
        for (Engine::Renderer* renderer : hidden) renderer->SetEnabled(true);
        Pixels pixels{shown.Size, std::vector<bool>(shown.Pixels.size())};
        for (size_t index = 0; index < shown.Pixels.size(); ++index)
            pixels.Set[index] = shown.Pixels[index] != black.Pixels[index];
        return pixels;
    }
    static std::vector<Engine::Renderer*> BodyOf(const KorvexEntityBase& figure) {
        return figure.VisualEntity.As<EntityVisualBase>()->OpaqueRenderers();
    }
    /// The pixels where the figure's flat shape is drawn over what stands before it: those that change both as every
    /// shape is taken away and as its body leaves its side's layer for the plain one, which draws neither its shape
    /// nor its edge.
    Pixels ShapeOf(const KorvexEntityBase& figure) {
        const Engine::Camera& camera = *Engine::Ref(Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f));
        const Engine::Bitmap drawn = Engine::TakePicture(camera, App().ScreenSize());
        std::vector<std::pair<Engine::Material*, Engine::Color>> shapes;
        for (const char* layer : {"HeroSide", "FoeSide", "Outlined"}) {
            Engine::Material& shape = *Engine::StockMaterial(std::string("Materials/Silhouettes/") + layer);
            shapes.emplace_back(&shape, shape.GetColor("_BaseColor"));
            shape.SetColor("_BaseColor", Engine::Color(0.0f));
        }
        const Engine::Bitmap shapeless = Engine::TakePicture(camera, App().ScreenSize());
        for (const auto& [shape, colour] : shapes) shape->SetColor("_BaseColor", colour);
        std::vector<std::string> layers;
        for (Engine::Renderer* renderer : BodyOf(figure)) {
            layers.push_back(renderer->Owner().Layer());
            renderer->Owner().SetLayer(NormalLayer);
        }
        const Engine::Bitmap plain = Engine::TakePicture(camera, App().ScreenSize());
        for (size_t index = 0; Engine::Renderer * renderer : BodyOf(figure))
            renderer->Owner().SetLayer(layers[index++]);
        Pixels pixels{drawn.Size, std::vector<bool>(drawn.Pixels.size())};
        for (size_t index = 0; index < drawn.Pixels.size(); ++index)
            pixels.Set[index] =
                drawn.Pixels[index] != plain.Pixels[index] && drawn.Pixels[index] != shapeless.Pixels[index];
        return pixels;
    }
    /// The foe's figure and the floor of its cell.
    static std::vector<Engine::Renderer*> FoeAndCell(const KorvexEntityBase& foe) {
        std::vector<Engine::Renderer*> parts = BodyOf(foe);
        for (Engine::Renderer* floor :
             foe.OccupiedCell()->Tile->VisualEntity->VisualObject().GetComponentsInChildren<Engine::Renderer>())
            parts.push_back(floor);
        return parts;
    }
    /// The box on the screen around what the parts draw, which a finger reaches for a figure and its cell by.
    Engine::Rect DrawnBoxOf(const std::vector<Engine::Renderer*>& parts) {
        const Engine::Camera& camera = *Engine::Ref(Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f));
        std::optional<Engine::Rect> box;
        for (const Engine::Renderer* renderer : parts)
            if (const std::optional<Engine::Rect> part = DrawnOnScreen(*renderer, camera))
                box = box ? Engine::Union(*box, *part) : *part;
        return box.value_or(Engine::Rect{});
    }
    /// The renderers of every figure of the battle but `entity`, that are drawn now.
    std::vector<Engine::Renderer*> OthersThan(const KorvexEntityBase& entity) const {
        std::vector<Engine::Renderer*> others;
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
            for (const auto& other : *side)
                if (other && other.Get() != &entity && other->VisualEntity)
                    for (Engine::Renderer* renderer : BodyOf(*other))
                        if (renderer && renderer->Enabled()) others.push_back(renderer);
        return others;
    }
    /// The pixels that the figure changes where it is drawn whole and alone on the field.
    Pixels Alone(const KorvexEntityBase& entity) {
        const std::vector<Engine::Renderer*> body = BodyOf(entity);
        std::vector<Engine::Renderer*> sieved;
        for (Engine::Renderer* renderer : body)
            if (renderer->SharedMaterial()->IsKeywordEnabled("SEE_THROUGH")) sieved.push_back(renderer);
        for (Engine::Renderer* renderer : sieved) renderer->OwnMaterial().SetKeyword("SEE_THROUGH", false);
        const Pixels whole = Changed(body, OthersThan(entity));
        for (Engine::Renderer* renderer : sieved) renderer->OwnMaterial().SetKeyword("SEE_THROUGH", true);
        return whole;
    }
    /// Those of the pixels whose neighbours are all among them too. The pictures are smoothed, so a pixel on a figure's
    /// edge takes some of its colour where it does not cover the pixel's middle, which is where the finger's ray goes.
    static Pixels Inside(const Pixels& whole) {
        Pixels inside{whole.Size, std::vector<bool>(whole.Set.size())};
        for (int y = 0; y < whole.Size.y; ++y)
            for (int x = 0; x < whole.Size.x; ++x)
                inside.Set[static_cast<size_t>(y * whole.Size.x + x)] =
                    whole.At(x, y) && whole.AllAround({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, 1);
        return inside;
    }
    /// For each place of the sieve's tile of four by four pixels, the share of the figure's pixels there that are not
    /// drawn, of those inside its outline that no other figure tints.
    std::array<float, 16> LeftOutByPlace(const KorvexEntityBase& entity) {
        const Pixels inside = Inside(Alone(entity));
        const Pixels own = Changed(BodyOf(entity));
        const Pixels theirs = Changed(OthersThan(entity));
        std::array<int, 16> all{}, drawn{};
        for (int y = 0; y < own.Size.y; ++y) {
            for (int x = 0; x < own.Size.x; ++x) {
                if (!inside.At(x, y) || theirs.At(x, y)) continue;
                const size_t place = static_cast<size_t>(y % 4 * 4 + x % 4);
                ++all[place];
                drawn[place] += own.At(x, y);
            }
        }
        std::array<float, 16> leftOut{};
        for (size_t place = 0; place < 16; ++place)
            leftOut[place] =
                all[place] ? 1.0f - static_cast<float>(drawn[place]) / static_cast<float>(all[place]) : 0.0f;
        return leftOut;
    }
    /// Points where the figure is seen, and nothing else: inside its outline, where it is drawn and no other figure
    /// tints the pixel, through a sieve's hole or on its own sieve's pixels alike, and not under another figure's bar;
    /// about `count` of them, spread over it.
    std::vector<Vec2> SeenOf(const KorvexEntityBase& entity, size_t count) {
        std::vector<Engine::Rect> bars;
        std::vector<const KorvexEntityBase*> others;
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
            for (const auto& other : *side)
                if (other && other.Get() != &entity) others.push_back(other.Get());
        for (const KorvexEntityBase* other : others) {
            const auto* visual = other->VisualEntity ? other->VisualEntity.As<EntityVisualBase>() : nullptr;
            const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
            if (bar && bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Standard &&
                bar->Owner().ActiveInHierarchy())
                bars.push_back(bar->HealthbarRoot->ScreenRect());
        }
        const Pixels inside = Inside(Alone(entity));
        // A black body changes the figure's own pixels, and not its shadow's.
        const Pixels own = Changed(BodyOf(entity));
        const Pixels theirs = Changed(OthersThan(entity));
        std::vector<Vec2> seen;
        for (int y = 0; y < own.Size.y; ++y) {
            for (int x = 0; x < own.Size.x; ++x) {
                const Vec2 middle(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (inside.At(x, y) && own.At(x, y) && !theirs.At(x, y) &&
                    std::ranges::none_of(bars, [&](const Engine::Rect& bar) { return bar.Contains(middle); }))
                    seen.push_back(middle);
            }
        }
        std::vector<Vec2> spread;
        for (size_t index = 0; index < seen.size(); index += std::max<size_t>(1, seen.size() / count))
            spread.push_back(seen[index]);
        return spread;
    }
};

// The tutorial teaches a tap on a foe to see the attack and a second to strike, and a foe beside the hero is where the
// fingers go most: the hero's figure overlaps it, its spear reaches over the next cell, and neither may take the tap.
TEST_P(CombatTouchBeside, ATapOnAnyPartOfAFoesFigureChoosesTheFoeAndOnTheHerosTheHero) {
    struct Case {
        const char* Where;
        const char* Map;
    };
    for (const Case& row : {
             Case{"behind the hero",
                  "  . . . . . . .\n  . . . . . . .\n  . . . d . . .\n  . . . 1 2 3 .\n"
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . ."},
             Case{"in front of the hero",
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . .\n  . . . 1 2 3 .\n"
                  "  . . . d . . .\n  . . . . . . .\n  . . . . . . ."},
             Case{"beside the hero",
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . .\n  . . d 1 2 3 .\n"
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . ."},
             // As the first mission's walk leaves the first foe: the hero's head before its legs, its crest above.
             Case{"a cutthroat behind the hero",
                  "  . . . . . . .\n  . . . . . . .\n  . . . c . . .\n  . . . 1 . . .\n"
                  "  . . . . 2 3 .\n  . . . . . . .\n  . . . . . . ."},
         }) {
        LoadBeside(row.Map);
        HoldPoses(true);
        KorvexEntityBase& foe = Enemy();
        const KorvexGridCell* start = Hero().OccupiedCell();
        std::vector<std::string> wrong;
        const std::vector<Vec2> onFoe = SeenOf(foe, 60);
        ASSERT_GT(onFoe.size(), 10u) << row.Where;
        for (const Vec2& point : onFoe) {
            Control().SelectEntity(nullptr);
            Tap(point);
            const KorvexEntityBase* chosen = Control().CurrentlySelectedEntity();
            if (chosen != &foe || Hero().OccupiedCell() != start)
                wrong.push_back(fmt::format("{},{} chose {}", point.x, point.y, chosen ? chosen->Name() : "nothing"));
        }
        EXPECT_THAT(wrong, testing::IsEmpty()) << "taps on the foe " << row.Where;

        // What a tap on the hero's own figure would choose: the hero, though the foe's box may lie behind it. Where he
        // lies over the foe and its cell, the foe's shape is drawn over him, and the foe is meant.
        CombatTouchSelect& select = *Engine::Ref(Engine::Scenes().FindComponent<CombatTouchSelect>());
        const Pixels hero = Changed(BodyOf(Hero()));
        const Engine::Rect foeBox = DrawnBoxOf(FoeAndCell(foe));
        std::vector<Vec2> whole = SeenOf(Hero(), 1000000);
        std::erase_if(whole, [&](Vec2 point) { return !hero.AllAround(point, 1) || foeBox.Contains(point); });
        ASSERT_GT(whole.size(), 12u) << row.Where;
        wrong.clear();
        for (size_t index = 0; index < whole.size(); index += whole.size() / 12) {
            const Vec2 point = whole[index];
            const Engine::SceneObject* chosen = select.TryGetComponent(point);
            if (chosen != &Hero().VisualEntity.As<EntityVisualBase>()->Owner())
                wrong.push_back(fmt::format("{},{} chose {}", point.x, point.y, chosen ? chosen->Name() : "nothing"));
        }
        EXPECT_THAT(wrong, testing::IsEmpty()) << "taps on the hero with the foe " << row.Where;

        // A finger that lands on the foe and slips picks up no hero: only a finger on the hero's own figure drags it.
        // The taps have aimed at the foe and moved the camera, so the foe is looked for again.
        wrong.clear();
        const std::vector<Vec2> slips = SeenOf(foe, 60);
        ASSERT_GT(slips.size(), 10u) << row.Where;
        const int unhurt = Health(foe);
        for (size_t index = 0; index < slips.size(); index += 10) {
            Control().SelectEntity(nullptr);
            Slide(slips[index], {0, -0.06f * static_cast<float>(App().ScreenSize().y)});
            for (int frame = 0;
                 frame < 600 && Simulator->CurrentCombatEntity == &Hero() && !Control().IsWaitingForInput(); ++frame)
                Step();
            if (Simulator->CurrentCombatEntity != &Hero() || Hero().OccupiedCell() != start || Health(foe) != unhurt) {
                wrong.push_back(fmt::format("{},{}", slips[index].x, slips[index].y));
                break;
            }
        }
        EXPECT_THAT(wrong, testing::IsEmpty()) << "the hero acted after a slip from the foe " << row.Where;
        if (!wrong.empty()) return;

        // The second tap strikes, from where the hero stands.
        HoldPoses(false);
        Control().SelectEntity(nullptr);
        const int health = Health(foe);
        Tap(onFoe.front());
        Tap(onFoe.front());
        StepUntil("the blow", [&] { return Health(foe) < health; }, 600);
        EXPECT_EQ(Hero().OccupiedCell(), start) << row.Where;
        UnloadBattle();
    }
}

// A foe between two heroes in one column, as the tutorial's second room leaves the deserter: the hero in front covers
// its feet, and its head and its bar are seen over the hero behind it. A finger on either means the foe.
TEST_P(CombatTouchBeside, ATapOnAFoesHeadOrItsBarChoosesTheFoeOverTheFiguresAroundIt) {
    LoadBeside(
        "  . . . . . . .\n  . . . 2 . . .\n  . . . d . . .\n  . . . 1 . 3 .\n"
        "  . . . . . . .\n  . . . . . . .\n  . . . . . . .");
    HoldPoses(true);
    Step(2);
    KorvexEntityBase& foe = Enemy();
    std::vector<std::string> wrong;
    // The upper third of what is seen of the foe: its head and shoulders, above the hero in front. The gunslinger's
    // shape drawn over him there is a veil: he is the figure drawn in front, and his head is his.
    std::vector<Vec2> onFoe = SeenOf(foe, 200);
    ASSERT_GT(onFoe.size(), 10u);
    const float top = std::ranges::max(onFoe, {}, &Vec2::y).y, bottom = std::ranges::min(onFoe, {}, &Vec2::y).y;
    std::erase_if(onFoe, [&](Vec2 point) { return point.y < top - (top - bottom) / 3; });
    ASSERT_GT(onFoe.size(), 3u);
    // He is drawn as a sieve over the hero behind him, and a sieve's pixel on his outline may lie where no ray meets
    // any figure: a finger there touches nobody, which chooses no one else either.
    CombatTouchSelect& select = *Engine::Ref(Engine::Scenes().FindComponent<CombatTouchSelect>());
    const Engine::Camera& camera = *Engine::Ref(Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f));
    int tapped = 0;
    for (const Vec2& point : onFoe) {
        if (!FrontFigureOnRay(camera.ScreenPointToRay(point), select.LayerMask)) continue;
        ++tapped;
        if (const std::string chosen = ChosenAfterTap(point); chosen != foe.Name())
            wrong.push_back(fmt::format("head {},{} chose {}", point.x, point.y, chosen));
    }
    EXPECT_GT(tapped, 3) << "too few points of his head meet him";

    // Its bar, at the middle and near both ends, wherever it has been lifted to; and what a tap on the bar of the hero
    // behind it would choose.
    for (const KorvexEntityBase* figure : {&foe, static_cast<KorvexEntityBase*>(&Hero(1))}) {
        const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
        ASSERT_TRUE(visual->HealthbarController && visual->HealthbarController->Owner().ActiveInHierarchy())
            << figure->Name();
        const Engine::Rect bar = visual->HealthbarController->HealthbarRoot->ScreenRect();
        for (const float along : {0.1f, 0.5f, 0.9f}) {
            const Vec2 point{bar.Min.x + bar.Size.x * along, bar.Min.y + bar.Size.y * 0.5f};
            const Engine::SceneObject* picked = select.TryGetComponent(point);
            const std::string chosen = figure == &foe ? ChosenAfterTap(point)
                                       : picked       ? picked->Name()
                                                      : std::string("nothing");
            const std::string meant = figure == &foe ? foe.Name() : visual->Owner().Name();
            if (chosen != meant)
                wrong.push_back(fmt::format("{}'s bar {},{} chose {}", figure->Name(), point.x, point.y, chosen));
        }
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
    UnloadBattle();
}

// Three figures in one column, as the tutorial's second room leaves the deserter between the acting hero and the
// gunslinger: each of them is drawn whole, with nothing of it left out, and what one hides of another is drawn over it
// as that one's shape; sieves there read as one heap of ghosts. With nothing aimed, each takes the taps on all that is
// seen of it, the shapes of those behind it laid over it or not, and the foe on its bar too, which no other bar covers
// and which is drawn whole in the player's turn; only the acting hero gives way where a shape is drawn over her. A hold
// on any of the three shows its profile by the same rule.
TEST_P(CombatTouchBeside, InAColumnOfThreeEachIsDrawnWholeAndTakesItsOwnTapsAndHolds) {
    constexpr int Foe = -1;
    struct Case {
        const char* Where;
        const char* Map;
        bool Holds = false;
        /// How far the gunslinger's figure is drawn towards the one behind her, as in the middle of a step: the camera
        /// looks down steeply enough that one right behind another overlaps it only then.
        float Closer = 0;
    };
    for (const Case& row : {
             Case{"between the acting hero behind and the gunslinger in front",
                  "  . . . . . . .\n  . . . 1 . . .\n  . . . d . . .\n  . . . 2 . 3 .\n"
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . .",
                  true},
             Case{"behind the acting hero, the gunslinger in front of him",
                  "  . . . . . . .\n  . . . d . . .\n  . . . 1 . . .\n  . . . 2 . 3 .\n"
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . ."},
             Case{"in front of the gunslinger, who stands before the acting hero",
                  "  . . . . . . .\n  . . . 1 . . .\n  . . . 2 . . .\n  . . . d . 3 .\n"
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . ."},
             Case{"between the gunslinger behind and the acting hero in front",
                  "  . . . . . . .\n  . . . 2 . . .\n  . . . d . . .\n  . . . 1 . 3 .\n"
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . ."},
             // A healer between the acting hero and a spearman behind her once lost her taps to his shape.
             Case{"behind the gunslinger, who stands behind the acting hero",
                  "  . . . . . . .\n  . . . d . . .\n  . . . 2 . . .\n  . . . 1 . 3 .\n"
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . .",
                  true, 1.0f},
         }) {
        LoadBeside(row.Map);
        HoldPoses(true);
        if (row.Closer > 0) {
            Engine::SceneObject& figure = Hero(1).VisualEntity.As<EntityVisualBase>()->Owner();
            figure.SetPosition(figure.Position() + Vec3(0, 0, row.Closer));
        }
        Step(30);
        KorvexEntityBase& foe = Enemy();
        const std::vector<std::pair<int, const KorvexEntityBase*>> column{{0, &Hero(0)}, {1, &Hero(1)}, {Foe, &foe}};
        // None of them leaves out any of its pixels, where no other figure lies over it.
        for (const auto& [who, figure] : column) {
            EXPECT_EQ(SieveOf(*figure), 0.0f) << who << " is a sieve, the foe " << row.Where;
            const std::array<float, 16> leftOut = LeftOutByPlace(*figure);
            EXPECT_LT(std::accumulate(leftOut.begin(), leftOut.end(), 0.0f) / 16.0f, 0.05f)
                << who << " leaves pixels out, the foe " << row.Where;
        }

        // The foe's bar: no other bar lies on it, and it is drawn whole, whoever stands behind it.
        const CanvasHealthBarController& bar = BarOf(foe);
        const Engine::Rect across = bar.HealthbarRoot->ScreenRect();
        for (const auto& [who, figure] : column) {
            const CanvasHealthBarController* other =
                figure->VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
            if (figure == &foe || !other || !other->OverFigure()) continue;
            EXPECT_FALSE(Engine::Overlap(across, other->OverFigure()->HealthbarRoot->ScreenRect(), 0))
                << "hero " << who << "'s bar lies on the foe's, the foe " << row.Where;
        }
        const auto* look = bar.HealthbarBaseRect->Owner().GetComponent<Engine::CanvasGroup>();
        ASSERT_TRUE(look);
        EXPECT_EQ(look->Alpha, 1.0f) << "the foe's bar is faint, the foe " << row.Where;

        // Where another's shape is drawn over the acting hero, a finger means that one; on anyone else, the figure
        // drawn there.
        std::vector<std::pair<const KorvexEntityBase*, Pixels>> shapes;
        for (const auto& [who, figure] : column) shapes.emplace_back(figure, ShapeOf(*figure));
        const auto meantAt = [&](const KorvexEntityBase& figure, Vec2 point) {
            std::vector<const KorvexEntityBase*> meant;
            for (const auto& [other, shape] : shapes)
                if (&figure == &Hero(0) && other != &figure &&
                    shape.At(static_cast<int>(point.x), static_cast<int>(point.y)))
                    meant.push_back(other);
            if (meant.empty()) meant.push_back(&figure);
            return meant;
        };

        // Taps on what is seen of each, and on the foe's bar.
        std::vector<std::string> wrong;
        CombatTouchSelect& select = *Engine::Ref(Engine::Scenes().FindComponent<CombatTouchSelect>());
        int underAShape = 0;
        for (const auto& [who, figure] : column) {
            std::vector<Vec2> on = SeenOf(*figure, 16);
            ASSERT_GT(on.size(), 6u) << who << ", the foe " << row.Where;
            // Where the shapes of those behind lie over it, most of all.
            if (figure == &Hero(1)) {
                std::vector<Vec2> all = SeenOf(*figure, 1000000);
                for (const auto& [other, shape] : shapes)
                    if (other != figure)
                        for (size_t index = 0; index < all.size(); index += 7)
                            if (shape.At(static_cast<int>(all[index].x), static_cast<int>(all[index].y)))
                                on.push_back(all[index]), ++underAShape;
            }
            const size_t ofItsFigure = on.size();
            if (figure == &foe)
                for (const float along : {0.1f, 0.5f, 0.9f})
                    on.emplace_back(across.Min.x + across.Size.x * along, across.Min.y + across.Size.y * 0.5f);
            for (size_t index = 0; index < on.size(); ++index) {
                const Vec2 point = on[index];
                const std::vector<const KorvexEntityBase*> meant =
                    index < ofItsFigure ? meantAt(*figure, point) : std::vector<const KorvexEntityBase*>{&foe};
                const Engine::SceneObject* chosen = select.TryGetComponent(point);
                if (std::ranges::none_of(meant, [&](const KorvexEntityBase* one) {
                        return chosen == &one->VisualEntity.As<EntityVisualBase>()->Owner();
                    }))
                    wrong.push_back(fmt::format("{},{} on {} chose {}", point.x, point.y, figure->Name(),
                                                chosen ? chosen->Name() : "nothing"));
            }
        }
        EXPECT_THAT(wrong, testing::IsEmpty()) << "taps in the column, the foe " << row.Where;
        // The foe behind the gunslinger, who stands behind the acting hero: his shape lies over her.
        if (std::string_view(row.Where).starts_with("behind the gunslinger"))
            EXPECT_GT(underAShape, 3) << "the foe's shape lies over little of the gunslinger";

        if (row.Holds) {
            Build("EventSystemSingleton: {}");
            auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
            auto& inspector = *Engine::Ref(
                view.InspectModal->GetComponentInChildren<CombatInspectCombatant>(Engine::Inactive::Include));
            wrong.clear();
            for (const auto& [who, figure] : column) {
                const std::vector<Vec2> seen = SeenOf(*figure, 3);
                ASSERT_FALSE(seen.empty()) << figure->Name();
                for (const Vec2& point : seen) {
                    const std::vector<const KorvexEntityBase*> meant = meantAt(*figure, point);
                    Control().SelectEntity(nullptr);
                    for (const auto kind :
                         {Engine::InputEvent::Kind::PointerMove, Engine::InputEvent::Kind::PointerDown}) {
                        App().Post({.Type = kind, .Position = point});
                        Step();
                    }
                    Wait(1.2);
                    App().Post({.Type = Engine::InputEvent::Kind::PointerUp, .Position = point});
                    Step(3);
                    const bool shown = view.InspectModal->ActiveSelf() && inspector.Character.get();
                    if (!shown || std::ranges::none_of(meant, [&](const KorvexEntityBase* one) {
                            return inspector.Character == dynamic_cast<const Combatant&>(*one).CharacterInstanceData;
                        }))
                        wrong.push_back(fmt::format("{},{} on {} showed {}", point.x, point.y, figure->Name(),
                                                    shown ? inspector.Character->Name : std::string("nothing")));
                    if (shown) inspector.Close();
                    view.InspectModal->SetActive(false);
                    Step(2);
                }
            }
            EXPECT_THAT(wrong, testing::IsEmpty()) << "holds in the column, the foe " << row.Where;
        }
        UnloadBattle();
    }
}

// A foe two cells behind the acting hero with the gunslinger between them: her bar, over her head, lies across the
// foe's legs and lets them show through, and a finger on them, under the bar or not, or on his feet, means the foe and
// not her.
TEST_P(CombatTouchBeside, ATapOnAFoesLegsBehindAHerosBarChoosesTheFoe) {
    LoadBeside(
        "  . . . . . . .\n  . . . d . . .\n  . . . 2 . . .\n  . . . . . . .\n"
        "  . . . 1 . . .\n  . . . . . . 3\n  . . . . . . .");
    HoldPoses(true);
    Step(2);
    KorvexEntityBase& foe = Enemy();
    const std::vector<Vec2> onFoe = SeenOf(foe, 400);
    ASSERT_GT(onFoe.size(), 20u);
    // What a tap would choose on his legs and feet: up to the middle of what is seen of him.
    const float bottom = std::ranges::min(onFoe, {}, &Vec2::y).y, top = std::ranges::max(onFoe, {}, &Vec2::y).y;
    CombatTouchSelect& select = *Engine::Ref(Engine::Scenes().FindComponent<CombatTouchSelect>());
    const Engine::SceneObject& meant = foe.VisualEntity.As<EntityVisualBase>()->Owner();
    std::vector<std::string> wrong;
    for (const Vec2& point : onFoe) {
        if (point.y > (bottom + top) * 0.5f) continue;
        const Engine::SceneObject* chosen = select.TryGetComponent(point);
        if (chosen != &meant)
            wrong.push_back(fmt::format("{},{} chose {}", point.x, point.y, chosen ? chosen->Name() : "nothing"));
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
    UnloadBattle();
}

// The hero's figure stands over the cell behind it, where the ray through its head and shoulders comes down, and the
// gunslinger in front covers its feet and its ring: a finger pressed on any part of the hero that is seen picks it up,
// and the drag draws the way to the cell it is slid to. Its box here reaches only its knees, as a figure with a raised
// blade or a tall hat outgrows its box, so that what the finger meets is the figure as drawn.
TEST_P(CombatTouchBeside, APressOnAnyPartOfTheHerosFigurePicksItUp) {
    LoadBeside(
        "  . . . . . . d\n  . . . . . . .\n  # # # # . . .\n  . . . 1 . . .\n"
        "  . . . 2 . . .\n  . . . . . . .\n  . . . . . 3 .");
    HoldPoses(true);
    auto* box = dynamic_cast<Engine::BoxCollider*>(Hero().VisualEntity.As<EntityVisualBase>()->Collider.Get());
    ASSERT_TRUE(box);
    box->Center.y = 0.3f;
    box->Size.y = 0.6f;
    const KorvexGridCell* start = Hero().OccupiedCell();
    const KorvexGridCell& side = Cell(start->Coordinates.x - 1, start->Coordinates.y);
    const Vec2 screen(App().ScreenSize());
    const auto slide = [&](Vec2 to) {
        for (int frame = 1; frame <= 4; ++frame) {
            App().Post({.Type = Engine::InputEvent::Kind::PointerMove, .Position = to});
            Step();
        }
    };
    const Engine::Camera& camera = *Engine::Ref(Engine::Camera::At(screen * 0.5f));
    const Vec3 sideOnScreen = camera.WorldToScreenPoint(side.WorldPosition);
    std::vector<Vec2> onHero = SeenOf(Hero(), 80);
    ASSERT_GT(onHero.size(), 10u);
    const float top = std::ranges::max(onHero, {}, &Vec2::y).y;
    std::vector<std::string> wrong;
    for (const Vec2& point : onHero) {
        App().Post({.Type = Engine::InputEvent::Kind::PointerMove, .Position = point});
        App().Post({.Type = Engine::InputEvent::Kind::PointerDown, .Position = point});
        Step();
        slide({sideOnScreen.x, sideOnScreen.y});
        const bool picked = Control().CurrentDraggedPath.size() == 1 && Control().CurrentDraggedPath[0] == &side;
        // Off the battlefield the drawn way is let go, and the release walks nowhere.
        slide({screen.x * 0.02f, screen.y * 0.5f});
        App().Post({.Type = Engine::InputEvent::Kind::PointerUp, .Position = {screen.x * 0.02f, screen.y * 0.5f}});
        Step(3);
        if (!picked) wrong.push_back(fmt::format("{},{} ({:.0f} below the top)", point.x, point.y, top - point.y));
    }
    EXPECT_THAT(wrong, testing::IsEmpty()) << "presses on the hero that picked nothing up";
    EXPECT_EQ(Hero().OccupiedCell(), start);
    EXPECT_TRUE(Control().IsWaitingForInput());
    UnloadBattle();
}

// An aim at a foe who stands behind another: the one before him is drawn whole, before, during and after the aim, as
// any figure that hides one behind it.
TEST_P(CombatTouchBeside, AFigureBeforeTheAimedFoeIsDrawnWholeWhileTheAimShows) {
    LoadBeside(
        "  . . . . . . .\n  . . . d . . .\n  . . . d . . .\n  . . . . . . .\n"
        "  . . . . . . .\n  . . . 1 2 3 .\n  . . . . . . .");
    Step(30);
    const bool firstBehind = Enemy(0).OccupiedCell()->Coordinates.y > Enemy(1).OccupiedCell()->Coordinates.y;
    const Combatant& back = firstBehind ? Enemy(0) : Enemy(1);
    const Combatant& front = firstBehind ? Enemy(1) : Enemy(0);
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    EXPECT_EQ(SieveOf(front), 0.0f) << "the front foe is a sieve before any aim";
    view.ShowAttackArc(Hero().OccupiedCell()->WorldPosition, back.Owner().Position(), 90);
    Step(30);
    EXPECT_EQ(SieveOf(front), 0.0f) << "the foe before the aimed one is a sieve";
    EXPECT_EQ(SieveOf(back), 0.0f) << "the aimed foe himself is a sieve";
    view.HideAttackArc();
    Step(30);
    EXPECT_EQ(SieveOf(front), 0.0f) << "the front foe is a sieve after the aim";
    UnloadBattle();
}

// A foe in the cell before the acting hero covers his legs and the ring at his feet, and a hero before a foe covers the
// foe's: each of them is drawn whole wherever it stands, what it hides drawn over it as a shape, so that a column of
// two reads as two people and not as two ghosts.
TEST_P(CombatTouchBeside, AFigureBeforeTheActingHeroOrAFoeIsDrawnWhole) {
    struct Case {
        const char* Where;
        const char* Map;
    };
    for (const Case& row : {
             Case{
                 "behind the hero",
                 "  . . . . . . .\n  . . . . . . .\n  . . . d . . .\n  . . . 1 2 3 .\n"
                 "  . . . . . . .\n  . . . . . . .\n  . . . . . . .",
             },
             Case{
                 "in front of the hero",
                 "  . . . . . . .\n  . . . . . . .\n  . . . . . . .\n  . . . 1 2 3 .\n"
                 "  . . . d . . .\n  . . . . . . .\n  . . . . . . .",
             },
             Case{
                 "beside the hero",
                 "  . . . . . . .\n  . . . . . . .\n  . . . . . . .\n  . . d 1 2 3 .\n"
                 "  . . . . . . .\n  . . . . . . .\n  . . . . . . .",
             },
             Case{
                 "away, a hero in front of the acting one",
                 "  . . . . . . .\n  . d . . . . .\n  . . . . . . .\n  . . . 1 . 3 .\n"
                 "  . . . 2 . . .\n  . . . . . . .\n  . . . . . . .",
             },
         }) {
        LoadBeside(row.Map);
        Step(30);
        EXPECT_EQ(SieveOf(Enemy()), 0.0f) << "the foe " << row.Where;
        for (int hero = 0; hero < 3; ++hero)
            EXPECT_EQ(SieveOf(Hero(hero)), 0.0f) << "hero " << hero << ", the foe " << row.Where;
        UnloadBattle();
    }
}

// A stump in the cell behind a figure is hidden by it, and the player meets it only as a walk refused: while someone
// acts, a figure whose body hides much of an obstacle is drawn as a sieve, the acting hero as well as any other, and
// its bar fades with it, so that the stump shows. One beside the stump or behind it hides nothing and stays whole, and
// one off to the side of the close-up, whose head reaches only the foot of the stump, may stay whole where the stump
// shows over it all the same.
TEST_P(CombatTouchBeside, AFigureBeforeAStumpIsDrawnAsASieveSoThatTheStumpShows) {
    // A stump is lower and narrower than a figure; the forest's other obstacle, a boulder, is wider and shows beside.
    Define(
        "Test/Stumps: !EncounterTheme {TileSet: [Combat/Themes/Forest/Tile], OneByOneBlockers: "
        "[Combat/Themes/Forest/Stump], LightingSettings: Combat/Themes/Forest/Light, MidRooms: [{LeftSurrounds: "
        "[Combat/Themes/Forest/Grove], RightSurrounds: [Combat/Themes/Forest/GroveRight], RearSurrounds: "
        "[Combat/Themes/Forest/FarWood], FrontSurrounds: [Combat/Themes/Forest/Near]}]}");
    Theme = "Test/Stumps";
    struct Case {
        const char* Where;
        const char* Map;
        /// The figure before the stump, by side and slot; none when the stump shows whole.
        std::optional<std::pair<bool, size_t>> Hider;
        /// Whether the hider may stay whole, where the stump shows over it at some screens.
        bool MayStayWhole = false;
    };
    constexpr bool HeroSide = true, FoeSide = false;
    for (const Case& row : {
             Case{"behind the acting hero",
                  "  . . . . . . .\n  . . . . . . .\n  . . . # . . .\n  . . . 1 . . .\n"
                  "  . . . . 2 . .\n  . . . . . . 3\n  d . . . . . .",
                  std::pair(HeroSide, 0)},
             Case{"behind the gunslinger",
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . # .\n  . . 1 . . 2 .\n"
                  "  . . . . . . .\n  . . . . . . 3\n  d . . . . . .",
                  std::pair(HeroSide, 1), true},
             Case{"behind a foe",
                  "  . . . . . . .\n  . # . . . . .\n  . d . . . . .\n  . . . 1 . . .\n"
                  "  . . . . 2 . .\n  . . . . . . 3\n  . . . . . . .",
                  std::pair(FoeSide, 0)},
             Case{"beside the acting hero",
                  "  . . . . . . .\n  . . . . . . .\n  . . . . . . .\n  . . # 1 . . .\n"
                  "  . . . . 2 . .\n  . . . . . . 3\n  d . . . . . .",
                  std::nullopt},
             Case{"before the acting hero",
                  "  . . . . . . .\n  . . . . . . .\n  . . . 1 . . .\n  . . . # . . .\n"
                  "  . . . . 2 . .\n  . . . . . . 3\n  d . . . . . .",
                  std::nullopt},
         }) {
        LoadBeside(row.Map);
        HoldPoses(true);
        Step(2);
        // The room's one obstacle, by its own pieces.
        const EntityVisualBase* stump = nullptr;
        for (const EntityVisualBase* visual : Engine::Scenes().FindComponents<EntityVisualBase>()) {
            const KorvexEntityBase* entity = visual->SimulationEntity.Get();
            if (entity && !dynamic_cast<const Tile*>(entity) && !entity->HasCategory(GridEntityCategory::Combatant) &&
                entity->HasCategory(GridEntityCategory::BlocksPlayerMovement))
                stump = visual;
        }
        ASSERT_TRUE(stump) << row.Where;
        std::vector<Engine::Renderer*> pieces = stump->Owner().GetComponentsInChildren<Engine::Renderer>();
        std::erase_if(pieces, [](const Engine::Renderer* piece) {
            return dynamic_cast<const Engine::ContactShadow*>(piece) != nullptr;
        });
        ASSERT_FALSE(pieces.empty()) << row.Where;

        // How many pixels of the screen as the player sees it, bars and all, are the stump's: those that change when
        // it is drawn black. Then the same with no figure and no bar on the field, where all of it shows.
        Engine::TemporaryFolder folder;
        const auto screen = [&] {
            App().SaveScreenshot(folder.Path() / "screen.png");
            return Engine::Bitmap::Decode(Engine::ReadFile(folder.Path() / "screen.png").value()).value();
        };
        const auto stumpPixels = [&] {
            const Engine::Bitmap shown = screen();
            std::vector<Engine::Color> colours;
            for (Engine::Renderer* piece : pieces) colours.push_back(std::exchange(piece->Color, {0, 0, 0, 1}));
            const Engine::Bitmap black = screen();
            for (size_t index = 0; index < pieces.size(); ++index) pieces[index]->Color = colours[index];
            size_t count = 0;
            for (size_t index = 0; index < shown.Pixels.size(); ++index)
                count += shown.Pixels[index] != black.Pixels[index];
            return count;
        };
        const size_t seen = stumpPixels();
        std::vector<Engine::Renderer*> bodies;
        std::vector<Engine::SceneObject*> bars;
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies}) {
            for (const auto& figure : *side) {
                const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
                for (Engine::Renderer* body : visual->OpaqueRenderers()) bodies.push_back(body);
                if (const CanvasHealthBarController* bar = visual->HealthbarController->OverFigure())
                    bars.push_back(&bar->HealthbarRoot->Owner());
            }
        }
        // The bars are moved off the screen, where nothing of the field lies.
        const Vec3 away(10.0f * static_cast<float>(App().ScreenSize().x), 0.0f, 0.0f);
        for (Engine::Renderer* body : bodies) body->SetEnabled(false);
        for (Engine::SceneObject* bar : bars) bar->SetPosition(bar->Position() + away);
        const size_t whole = stumpPixels();
        for (Engine::Renderer* body : bodies) body->SetEnabled(true);
        for (Engine::SceneObject* bar : bars) bar->SetPosition(bar->Position() - away);
        ASSERT_GT(whole, 100u) << row.Where;
        // Drawn whole, the figure and its bar hide a quarter to a third of it here, the stump's cut among it.
        EXPECT_GE(static_cast<float>(seen), 0.82f * static_cast<float>(whole))
            << "of the stump " << row.Where << ", " << seen << " pixels of " << whole << " show";

        for (const bool heroes : {HeroSide, FoeSide}) {
            const auto& side = heroes ? Simulator->Players : Simulator->Enemies;
            for (size_t slot = 0; slot < side.size(); ++slot) {
                const std::string who = fmt::format("{} {}, the stump {}", heroes ? "hero" : "foe", slot, row.Where);
                if (row.Hider != std::pair(heroes, slot))
                    EXPECT_EQ(SieveOf(*side.at(slot)), 0.0f) << who;
                else if (!row.MayStayWhole || SieveOf(*side.at(slot)) > 0.0f)
                    EXPECT_GT(SieveOf(*side.at(slot)), heroes ? 0.4f : 0.15f) << who;
            }
        }
        UnloadBattle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CombatTouchBeside,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// The same room with a foe right behind the acting hero, at 4:3, 16:9 and 21:9.
/// A figure right behind another, which the game's camera looks down on too steeply for the front one to hide: a
/// flatter camera stages it.
class CombatTouchBehind : public CombatTouchBeside {
protected:
    CombatTouchBehind() { CameraPitch = 52.0f; }
};

// On the road the gunslinger comes up to the hexer, who stands right behind her on the far row, right of the middle:
// the battle looks down steeply, so that a hero hides little of a foe behind her, but there her hat covers some of his
// legs and the near half of his cell. She is drawn whole, and what she hides of his body is drawn over her as his
// shape, in his side's colour; a finger there means the foe. Where she hides only his cell, or the air around his legs,
// the player sees her, and a finger there means her, as it does on the rest of her figure, by which she is still
// dragged.
TEST_P(CombatTouchBehind, AFoeRightBehindTheActingHeroShowsOverHerAndTakesTheTapsWhereHisShapeIs) {
    Theme = "Themes/Forest";
    LoadBeside("  . . . . . h .\n  . . . . . 1 .\n  . . . . . . .\n  . . . . . . .\n  . . . . . . .\n  . 2 . 3 . . .",
               {"Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Mayoress"});
    HoldPoses(true);
    Step(2);
    KorvexEntityBase& foe = Enemy();
    EXPECT_EQ(SieveOf(Hero()), 0.0f) << "the hero in front of the foe is drawn as a sieve";
    EXPECT_EQ(SieveOf(foe), 0.0f);
    for (const size_t other : {1u, 2u}) EXPECT_EQ(SieveOf(Hero(other)), 0.0f) << "hero " << other;

    // Where the hero is seen over the foe and his cell, as they would be drawn with nobody before them.
    const Pixels foeAlone = Changed(FoeAndCell(foe), BodyOf(Hero()));
    const Pixels hero = Changed(BodyOf(Hero()));
    std::vector<Vec2> over;
    for (const Vec2& point : SeenOf(Hero(), 1000000))
        if (foeAlone.AllAround(point, 1)) over.push_back(point);
    ASSERT_GT(over.size(), 20u) << "the hero covers little of the foe here";
    // Over his body his shape is drawn over her: those pixels change as he is taken away.
    const Pixels foeBody = Changed(BodyOf(foe), BodyOf(Hero()));
    const Engine::Camera& eye = *Engine::Ref(Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f));
    const Engine::Bitmap with = Engine::TakePicture(eye, App().ScreenSize());
    for (Engine::Renderer* renderer : BodyOf(foe)) renderer->SetEnabled(false);
    const Engine::Bitmap without = Engine::TakePicture(eye, App().ScreenSize());
    for (Engine::Renderer* renderer : BodyOf(foe)) renderer->SetEnabled(true);
    int shown = 0, all = 0;
    for (const Vec2& point : over) {
        if (!foeBody.At(static_cast<int>(point.x), static_cast<int>(point.y))) continue;
        const size_t i = static_cast<size_t>(static_cast<int>(point.y) * with.Size.x + static_cast<int>(point.x));
        ++all;
        shown += with.Pixels[i] != without.Pixels[i];
    }
    EXPECT_GT(all, 10) << "the hero covers little of the foe's body here";
    EXPECT_GT(shown, all * 3 / 4) << "the foe's shape is not drawn over the hero";

    // Of where she lies over him and his cell, where his shape is drawn over her, and where she is drawn as she is.
    const Pixels foeShape = ShapeOf(foe);
    std::vector<Vec2> shape, plain;
    for (const Vec2& point : over) {
        const auto [set, around] = foeShape.Around(point, 1);
        if (set == around) shape.push_back(point);
        if (set == 0) plain.push_back(point);
    }
    ASSERT_GT(shape.size(), 4u) << "the foe's shape is drawn over little of the hero";
    ASSERT_GT(plain.size(), 10u) << "the hero is seen whole over little of the foe's cell";
    std::vector<std::string> wrong;
    const KorvexGridCell* start = Hero().OccupiedCell();
    for (size_t index = 0; index < shape.size(); index += std::max<size_t>(1, shape.size() / 30))
        if (const std::string chosen = ChosenAfterTap(shape[index]); chosen != foe.Name())
            wrong.push_back(fmt::format("{},{} on his shape chose {}", shape[index].x, shape[index].y, chosen));
    CombatTouchSelect& select = *Engine::Ref(Engine::Scenes().FindComponent<CombatTouchSelect>());
    const Engine::SceneObject& meant = Hero().VisualEntity.As<EntityVisualBase>()->Owner();
    // With nothing aimed at him: the taps on his shape have left a blow at him shown.
    Control().SelectEntity(nullptr);
    for (size_t index = 0; index < plain.size(); index += std::max<size_t>(1, plain.size() / 30))
        if (const Engine::SceneObject* chosen = select.TryGetComponent(plain[index]); chosen != &meant)
            wrong.push_back(fmt::format("{},{} on her alone chose {}", plain[index].x, plain[index].y,
                                        chosen ? chosen->Name() : "nothing"));
    EXPECT_THAT(wrong, testing::IsEmpty()) << "taps where the hero lies over the foe and his cell";
    EXPECT_EQ(Hero().OccupiedCell(), start);

    // Away from the foe and his cell, she is the hero.
    const Engine::Rect foeBox = DrawnBoxOf(FoeAndCell(foe));
    std::vector<Vec2> whole;
    for (int y = 0; y < hero.Size.y; ++y)
        for (int x = 0; x < hero.Size.x; ++x)
            if (hero.AllAround(Vec2(x, y), 1) && !foeBox.Contains(Vec2(x, y))) whole.emplace_back(x, y);
    ASSERT_GT(whole.size(), 10u);
    std::vector<Vec2> spread;
    for (size_t index = 0; index < whole.size(); index += std::max<size_t>(1, whole.size() / 40))
        spread.push_back(whole[index]);
    whole = spread;
    wrong.clear();
    for (const Vec2& point : whole) {
        const Engine::SceneObject* chosen = select.TryGetComponent(point);
        if (chosen != &meant)
            wrong.push_back(fmt::format("{},{} chose {}", point.x, point.y, chosen ? chosen->Name() : "nothing"));
    }
    EXPECT_THAT(wrong, testing::IsEmpty()) << "taps on the hero away from the foe";

    // A drag from there walks her to the cell beside her.
    const KorvexGridCell& side = Cell(start->Coordinates.x + 1, start->Coordinates.y);
    const Engine::Camera& camera = *Engine::Ref(Engine::Camera::At(Vec2(App().ScreenSize()) * 0.5f));
    const Vec3 sideOnScreen = camera.WorldToScreenPoint(side.WorldPosition);
    const Vec2 from = whole[whole.size() / 2];
    Control().SelectEntity(nullptr);
    HoldPoses(false);
    Slide(from, Vec2(sideOnScreen.x, sideOnScreen.y) - from);
    StepUntil("the hero to walk beside", [&] { return Hero().OccupiedCell() == &side; }, 600);
    UnloadBattle();
}

// A foe in the back row stands up into the row behind his cell, where a finger goes for his figure first. Wherever it
// lands on what is seen of him, the tap answers as a tap on the floor of his cell does: out of reach is said, or the
// shot at him is shown.
TEST_P(CombatTouchBehind, ATapAnywhereOnABackRowFoeAnswersAsHisCellDoes) {
    Theme = "Themes/Dungeon";
    Testing::ProvideTexts({{"INFO_OUTOFREACH", "Out of reach"}});
    struct Case {
        const char* Who;
        const char* Map;
        std::vector<std::string> Team;
        bool InReach;
    };
    for (const Case& row : {
             Case{"a hexer out of a blade's reach",
                  "  # . h . . #\n  . . . . . .\n  . . . . . .\n  . . 2 . . .\n  . . . 1 . .",
                  {"Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Gunslinger"},
                  false},
             Case{"a cutthroat in a gun's reach",
                  "  # . c . . #\n  . . . . . .\n  . . . . . .\n  . . 2 . . .\n  . . . 1 . .",
                  {"Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mercenary"},
                  true},
         }) {
        LoadBeside(row.Map, row.Team);
        HoldPoses(true);
        Step(2);
        KorvexEntityBase& foe = Enemy();
        auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
        // What a tap there shows: the note, or what it chose.
        const auto answer = [&](Vec2 point) {
            view.WithdrawInfoText(view.InfoText->GetText());
            Step(2);
            Control().SelectEntity(nullptr);
            Tap(point);
            const KorvexEntityBase* chosen = Control().CurrentlySelectedEntity();
            if (chosen) return chosen->Name();
            return view.InfoText->Owner().ActiveInHierarchy() ? view.InfoText->GetText() : std::string("nothing");
        };
        // The floor of his cell, where neither he nor anyone else is drawn over it.
        const Pixels floor = Changed(FoeAndCell(foe), BodyOf(foe));
        const Pixels figures = Changed(BodyOf(foe));
        std::optional<Vec2> onCell;
        for (int y = 0; y < floor.Size.y && !onCell; ++y)
            for (int x = 0; x < floor.Size.x && !onCell; ++x)
                if (floor.AllAround(Vec2(x, y), 3) && figures.Around(Vec2(x, y), 3).first == 0) onCell = Vec2(x, y);
        ASSERT_TRUE(onCell) << row.Who;
        const std::string meant = answer(*onCell);
        ASSERT_EQ(meant, row.InReach ? foe.Name() : std::string("Out of reach")) << row.Who;
        const std::vector<Vec2> onFoe = SeenOf(foe, 40);
        ASSERT_GT(onFoe.size(), 20u) << row.Who;
        std::vector<std::string> wrong;
        for (const Vec2& point : onFoe)
            if (const std::string said = answer(point); said != meant)
                wrong.push_back(fmt::format("{},{} answered {}", point.x, point.y, said));
        EXPECT_THAT(wrong, testing::IsEmpty()) << row.Who;
        UnloadBattle();
    }
}

// A hero stands right before a foe and hides most of his cell. While the ability is armed, or a blow at the foe is
// shown, the foe's cell is framed as what a tap takes, and a finger on the hero over that frame or over the foe means
// the foe: the hero is nothing that the aim can take. With nothing aimed, the hero in front keeps the taps on him.
TEST_P(CombatTouchBehind, WhileAnAimWaitsATapOnAFigureOverAFramedFoeTakesTheFoe) {
    struct Case {
        const char* What;
        std::vector<std::string> Team;
        /// The hero whose figure stands before the foe.
        size_t Front;
        bool Ability;
    };
    for (const Case& row : {
             Case{"the gunslinger's ability armed, another hero before the foe",
                  {"Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Mayoress"},
                  1,
                  true},
             Case{"a blow shown, the acting hero before the foe",
                  {"Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mayoress"},
                  0,
                  false},
         }) {
        // Whoever is first acts; the figure in front stands on the second row, the foe right behind it.
        LoadBeside(row.Front == 0
                       ? "  . . . c . . .\n  . . . 1 . . .\n  . . . . . . .\n  . 2 . . . 3 .\n  . . . . . . ."
                       : "  . . . c . . .\n  . . . 2 . . .\n  . . . . . . .\n  . . . 1 . 3 .\n  . . . . . . .",
                   row.Team);
        HoldPoses(true);
        Step(2);
        KorvexEntityBase& foe = Enemy();
        const KorvexEntityBase& front = Hero(row.Front);
        const Engine::SceneObject& foeFigure = foe.VisualEntity.As<EntityVisualBase>()->Owner();
        const Engine::SceneObject& frontFigure = front.VisualEntity.As<EntityVisualBase>()->Owner();
        CombatTouchSelect& select = *Engine::Ref(Engine::Scenes().FindComponent<CombatTouchSelect>());

        // Where the figure in front is seen over the foe and his cell; and of those, where it is seen as it is, with
        // no shape of his drawn over it.
        const Pixels foeAlone = Changed(FoeAndCell(foe), BodyOf(front));
        const Pixels shape = ShapeOf(foe);
        std::vector<Vec2> over, plain;
        for (const Vec2& point : SeenOf(front, 1000000)) {
            if (!foeAlone.AllAround(point, 1)) continue;
            over.push_back(point);
            if (shape.Around(point, 1).first == 0) plain.push_back(point);
        }
        ASSERT_GT(plain.size(), 10u) << row.What << ": the figure covers little of the foe's cell";
        std::vector<std::string> wrong;
        const auto expect = [&](const std::vector<Vec2>& points, const Engine::SceneObject& meant, const char* when) {
            for (size_t index = 0; index < points.size(); index += std::max<size_t>(1, points.size() / 30))
                if (const Engine::SceneObject* chosen = select.TryGetComponent(points[index]); chosen != &meant)
                    wrong.push_back(fmt::format("{} {},{} chose {}", when, points[index].x, points[index].y,
                                                chosen ? chosen->Name() : "nothing"));
        };
        expect(plain, frontFigure, "with nothing aimed");

        if (row.Ability) {
            Control().HandleAbilityToggleChanged(true);
        } else {
            const std::vector<Vec2> onFoe = SeenOf(foe, 10);
            ASSERT_FALSE(onFoe.empty());
            Tap(onFoe.front());
            ASSERT_EQ(Control().CurrentlySelectedEntity(), &foe) << row.What << ": the blow is not shown";
        }
        Step(2);
        expect(over, foeFigure, "aimed");
        EXPECT_THAT(wrong, testing::IsEmpty()) << row.What;

        // A tap there shows the aim at him, and the next one lets it loose.
        const int health = Health(foe);
        const Vec2 point = plain[plain.size() / 2];
        if (row.Ability) {
            Tap(point);
            EXPECT_EQ(Control().CurrentlySelectedAbilityCell.Get(), foe.OccupiedCell()) << row.What;
        }
        Tap(point);
        HoldPoses(false);
        StepUntil("the blow", [&] { return Health(foe) < health; }, 600);
        UnloadBattle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CombatTouchBehind,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace

namespace {

using Korvex::Combat::RaycastDrawn;

class DrawnFigures : public Testing::GameFixture {};

// A quad two units across, five units ahead: met from either side, missed beside it and while it is not drawn; and
// the same where its corners are shared between bones, which is placed vertex by vertex rather than by its bone.
TEST_F(DrawnFigures, ARayMeetsTheTrianglesAsDrawnFromEitherSide) {
    Engine::MeshRenderer& rigid = *Build("{Position: [0, 0, 5], Scale: 2, MeshRenderer: {Mesh: Primitives/Quad}}")
                                       .GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer& bent =
        *Build("{Position: [0, 0, 5], Scale: 2, MeshRenderer: {}}").GetComponent<Engine::MeshRenderer>();
    Engine::MeshData shared = rigid.Mesh->Geometry();
    for (Engine::Vertex& vertex : shared.Vertices) {
        vertex.Joints = {0, 1, 0, 0};
        vertex.Weights = {0.5f, 0.5f, 0.0f, 0.0f};
    }
    bent.Mesh = Engine::Mesh::Create(shared);
    struct Case {
        const char* What;
        Engine::Ray Ray;
        std::optional<float> Distance;
    };
    for (Engine::MeshRenderer* renderer : {&rigid, &bent}) {
        const std::string kind = renderer == &rigid ? "rigid" : "bent";
        (renderer == &rigid ? bent : rigid).SetEnabled(false);
        renderer->SetEnabled(true);
        for (const Case& row : {
                 Case{"ahead", {{0.5f, 0.5f, 0}, {0, 0, 1}}, 5.0f},
                 Case{"from behind", {{-0.5f, 0, 9}, {0, 0, -1}}, 4.0f},
                 Case{"beside it", {{1.5f, 0, 0}, {0, 0, 1}}, std::nullopt},
                 Case{"turned away", {{0, 0, 0}, {0, 0, -1}}, std::nullopt},
             }) {
            const std::optional<float> distance = RaycastDrawn(*renderer, row.Ray);
            ASSERT_EQ(distance.has_value(), row.Distance.has_value()) << kind << ": " << row.What;
            if (distance) EXPECT_NEAR(*distance, *row.Distance, 1e-4f) << kind << ": " << row.What;
        }
        renderer->SetEnabled(false);
        EXPECT_FALSE(RaycastDrawn(*renderer, {{0, 0, 0}, {0, 0, 1}})) << kind << ": not drawn";
    }
}

}  // namespace

namespace {

// A spent ability comes back when its room ends, not at the hero's next turn: through a battle of two rooms, its
// button says so in every room, as the hero page does, and a press on it names the next room while a later room is
// left, and the next battle in the last room, where no room's end is left to give a use back.
TEST_F(CombatTouch, ASpentAbilitySaysWhatBringsItBack) {
    Define(R"(
Test/Yard: !Room
  Legend: {r: Test/Post}
  Map: |
    . r . . .
    . . . . .
    . 1 . . .
  Victory: {Round: 3}
Test/Keep: !Room
  Legend: {r: Test/Post}
  Map: |
    . r . . .
    . . . . .
    . 1 . . .
Test/YardAndKeep: !Encounter {RoomInstanceSets: [Test/Yard, Test/Keep]}
)");
    LoadBattle("Test/YardAndKeep", {"Test/Caster"});
    Testing::ProvideTexts({{"HUD_ABILITY_DIM_SPENT", "once per room"},
                           {"INFO_ABILITY_SPENT", "{0} back next room"},
                           {"INFO_ABILITY_SPENT_LASTROOM", "{0} back next battle"}});
    AbilityToggle& ability = *Engine::Ref(Engine::Scenes().FindComponent<CombatUIInputSystem>()->AbilityToggle);
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    const auto useTheAbility = [&] {
        WaitForInput();
        ASSERT_EQ(Hero().AbilityGenerator->CurrentAbilityUseCount, 1) << "no use to spend";
        Control().HandleAbilityToggleChanged(true);
        Control().SelectEntity(&Enemy());
        Step();
        Control().SelectEntity(&Enemy());
        StepUntil("the ability to be used", [&] { return Hero().AbilityGenerator->CurrentAbilityUseCount == 0; }, 10);
    };
    const auto spentSays = [&](const std::string& line, const std::string& note) {
        const int round = Simulator->RoundCount;
        StepUntil("the hero's next round", [&] { return Simulator->RoundCount > round; }, 60);
        WaitForInput();
        const Engine::Text& dim = *Engine::Ref(ability.DimReason);
        EXPECT_EQ(dim.Owner().ActiveSelf() ? dim.GetText() : std::string(), line);
        if (ability.DepletedPressEvent.HasSubscribers()) ability.DepletedPressEvent.Raise();
        EXPECT_EQ(view.InfoText->GetText(), note);
    };
    useTheAbility();
    {
        SCOPED_TRACE("the first room");
        spentSays("once per room", ability.AbilityName->GetText() + " back next room");
    }
    // A room is decided after an action: each turn in hand is ended until the next room begins.
    StepUntil(
        "the next room",
        [&] {
            if (Simulator->CurrentRoomIndex == 0 && Control().IsWaitingForInput()) Control().HandleEndTurnClicked();
            return Simulator->CurrentRoomIndex == 1;
        },
        60);
    // The room's end gave the use back.
    useTheAbility();
    {
        SCOPED_TRACE("the last room");
        spentSays("once per room", ability.AbilityName->GetText() + " back next battle");
    }
    UnloadBattle();
}

// The spent button says the rule as the hero page does, for one use and for more, in every room.
TEST_F(CombatTouch, ASpentAbilitysButtonSaysItsUsesPerRoom) {
    Define(R"(
Test/TwiceCaster:
  !TestFighter
  Health: 30
  Look: Test/Look
  BehaviourOverride: Behaviours/Player
  AbilityRecord: !CharacterAbilityData {AICategory: Negative, Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/Bolt}], Uses: 2}]}
)");
    struct Case {
        const char* Hero;
        const char* Says;
    } cases[] = {{"Test/Caster", "Used: once per room"}, {"Test/TwiceCaster", "Used: 2 times per room"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Hero);
        fprintf(stderr, "CASE %s\n", test.Hero);
        LoadRoom(PostBeforeTheHero, {test.Hero});
        Testing::ProvideTexts({{"HUD_ABILITY_DIM_SPENT", "Used: once per room"},
                               {"HUD_ABILITY_DIM_SPENT_PLURAL", "Used: {0} times per room"},
                               {"HUD_ABILITY_DIM_SPENT_NOREFILL", "Back next battle"}});
        SpendTheAbility();
        const Engine::Text& line =
            *Engine::Ref(Engine::Ref(Engine::Scenes().FindComponent<CombatUIInputSystem>()->AbilityToggle)->DimReason);
        EXPECT_EQ(line.Owner().ActiveSelf() ? line.GetText() : std::string(), test.Says);
        UnloadBattle();
    }
}

// The spent button's plate stands over the field's edge: it stays while the player presses the button itself, and goes
// once the player presses anywhere else, until the next hero's turn shows it again.
TEST_F(CombatTouch, ASpentAbilitysPlateStepsAsideOnceThePlayerActsElsewhere) {
    Define(
        "Test/Gunslinger: !ScriptableCharacterInitData {Class: Class_Gunslinger, Ability: Ability_Quickdraw, "
        "BehaviourOverride: Behaviours/Player}");
    LoadRoom(PostBeforeTheHero, {"Test/Gunslinger"});
    Testing::ProvideTexts({{"HUD_ABILITY_DIM_SPENT", "Used: once per room"}});
    SpendTheAbility();
    AbilityToggle& ability = *Engine::Ref(Engine::Scenes().FindComponent<CombatUIInputSystem>()->AbilityToggle);
    const Engine::SceneObject& plate = *Engine::Ref(ability.DimReasonPlate);
    const auto shown = [&] { return plate.ActiveInHierarchy() && ability.DimReason->Owner().ActiveInHierarchy(); };
    ASSERT_TRUE(shown()) << "the spent button says nothing";
    Press(Testing::ScreenRectOf(ability.Owner()).Center());
    Lift();
    EXPECT_TRUE(shown()) << "a press on the button put its words away";
    Press(OnScreen(Cell(4, 3).WorldPosition));
    Lift();
    EXPECT_FALSE(shown()) << "the plate stays after a press on the field";
    // Written again as the turn's board is lit again, the same words stay aside.
    Control().ShowWhyTheAbilityIsDim();
    EXPECT_FALSE(shown());
    const int round = Simulator->RoundCount;
    Control().HandleEndTurnClicked();
    StepUntil("the hero's next round", [&] { return Simulator->RoundCount > round; }, 60);
    WaitForInput();
    EXPECT_TRUE(shown()) << "the next turn says nothing of the spent ability";
}

// The ability's card dragged out and let go on nothing puts the ability away, and the turn's controls are as they were
// before it was taken up: End turn, the attack card and the ability's button lit and taking presses as before.
TEST_F(CombatTouch, AnAbilityDragLetGoOnNothingLeavesTheTurnsControlsAsTheyWere) {
    Define(
        "Test/Gunslinger: !ScriptableCharacterInitData {Class: Class_Gunslinger, Ability: Ability_Quickdraw, "
        "BehaviourOverride: Behaviours/Player}");
    LoadRoom(PostBeforeTheHero, {"Test/Gunslinger"});
    WaitForInput();
    CombatUIInputSystem& input = *Engine::Scenes().FindComponent<CombatUIInputSystem>();
    const EndTurnButton& endTurn = *input.TurnEndActionButton;
    const auto controls = [&] {
        Wait(1);
        const AbilityToggle& ability = *input.AbilityToggle;
        return fmt::format("end turn {:.2f} {:.2f} {}, attack {:.2f}, ability {:.2f} {:.2f} {} {}",
                           Engine::CanvasGroup::Opacity(endTurn.Owner()), endTurn.CanvasGroup->Alpha,
                           endTurn.Button->Interactable, Engine::CanvasGroup::Opacity(input.AttackCard->Owner()),
                           Engine::CanvasGroup::Opacity(ability.Owner()), ability.CanvasGroup->Alpha,
                           ability.RaycastImage->RaycastTarget, ability.Toggle->Interactable);
    };
    const std::string before = controls();
    ASSERT_TRUE(input.AbilityCard->CanvasDrag->IsActiveAndEnabled()) << "the ability has nothing in reach";
    // Over the post first, which shows the aim, and on to an empty cell.
    Press(Testing::ScreenRectOf(input.AbilityCard->CanvasDrag->Owner()).Center());
    MoveTo(OnScreen(Enemy()));
    Step(10);
    MoveTo(OnScreen(Cell(4, 3).WorldPosition));
    Step(10);
    Lift();
    EXPECT_FALSE(input.AbilityToggle->Toggle->IsOn()) << "the ability stays armed";
    EXPECT_EQ(Hero().AbilityGenerator->CurrentAbilityUseCount, 1) << "the ability was used";
    EXPECT_EQ(controls(), before);
    EXPECT_TRUE(Control().IsWaitingForInput());
}

}  // namespace
