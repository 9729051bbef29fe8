#include <functional>
#include <set>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/panels/mission_info.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/path_visualizer.h"
#include "combat/scene/ui_vignette_controller.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/rooms/room_entity_spawner.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/rooms/room_layout.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "engine/application/application.h"
#include "engine/assets/asset_store.h"
#include "engine/async/clock.h"
#include "engine/base/rectangles.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_tree.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/ui/canvas_group_fader.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"
#include "support/guide_steps.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "support/stand_in_dialogue.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec3;

constexpr const char* Content = R"(
Test/Look:
  CombatantVisual: {Collider: Body, StatusbarObject: Bar}
  Children: {Body: {BoxCollider: {Size: [1, 1, 1]}}, Bar: {Active: false}}
Test/Rat: !TestFighter {Health: 6, Strength: 2, Look: Test/Look}
Test/Knight: !TestFighter {Health: 200, Strength: 30, Movement: 6, Look: Test/Look}
Test/Gate: !Room
  Legend: {r: Test/Rat}
  Map: |
    . r . #
    . . . .
    1 . . .
Test/Court: !Room
  Legend: {r: Test/Rat}
  Map: |
    r . = +
    . . . .
    . 1 . .
Test/Hall: !Room
  Legend: {r: Test/Rat}
  Map: |
    . . r .
    # . . .
    . . 1 .
Test/ThreeRooms: !Encounter {RoomInstanceSets: [Test/Gate, Test/Court, Test/Hall]}
Test/ShrineLook: {EnvironmentVisual: {}}
Test/DuneLook: {EnvironmentVisual: {}}
Test/Shrine:
  Use: Combat/Wall
  Environment:
    ThemedVisualAssetReferences:
      - {EncounterThemeAssetReference: Themes/Desert, VisualAssetReference: Test/DuneLook}
      - {EncounterThemeAssetReference: Themes/Forest, VisualAssetReference: Test/ShrineLook}
)";

class Presenter : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        Define(Content);
    }

    /// A watcher hero who lingers through each turn, and a foe beside it whose blow is shown.
    void DefineTheBiter() {
        for (const char* file : {"combat/effects.yaml", "combat/visuals/sets.yaml"}) UseSource(file);
        Define(R"(
Test/ShownStrike: !KorvexCEGeneratorData {Use: Test/Strike, VisualCommandSet: Visuals/Sets/MeleeAttack}
Test/Watcher: !TestFighter {Health: 200, Look: Visuals/Paladin, BehaviourOverride: Test/Linger}
Test/Biter: !TestFighter {Health: 200, Strength: 3, Look: Visuals/Guard, Attack: Test/ShownStrike}
Test/Biting: !Room
  Legend: {b: Test/Biter}
  Map: |
    . b .
    . 1 .
)");
    }

    /// The watcher against the biter, in a battle of that one room.
    CombatVisualiser& LoadTheBiter() {
        DefineTheBiter();
        LoadBattleOfRooms({"Test/Biting"}, {"Test/Watcher"});
        return View();
    }

    static constexpr const char* WeakSpotRule =
        "Weak spot: this target takes more damage from blows of this kind than others do.";

    /// What the first hero's next blow from the biter found: whether it fell while `note` was being read, and whether
    /// the note held play or said to tap it on the way.
    struct BlowUnderNote {
        bool StruckUnderIt = false;
        bool HeldPlay = false;
    };
    BlowUnderNote StepToTheBlowUnder(CombatVisualiser& view, const std::string& note) {
        const int before = Health(Hero(0));
        BlowUnderNote seen;
        StepUntil(
            "the foe's blow",
            [&] {
                seen.HeldPlay = seen.HeldPlay || view.NoteHoldsPlay() || view.NoteGoOn->ActiveSelf();
                seen.StruckUnderIt = Health(Hero(0)) < before && view.NoteBeingRead() == note;
                return Health(Hero(0)) < before;
            },
            20);
        return seen;
    }

    /// Loads the team into a battle of those rooms, in that order.
    void LoadBattleOfRooms(const std::vector<std::string>& rooms, const std::vector<std::string>& team) {
        const std::string encounter = fmt::format("Test/Rooms{}", ++EncountersDefined_);
        Define(fmt::format("{}: !Encounter {{RoomInstanceSets: [{}]}}", encounter, Engine::Join(rooms, ", ")));
        LoadBattle(encounter, team);
    }

    /// Loads a hero of that strength, whose blows are seen to land, into rooms drawn with `v` for foes of that health
    /// who stand idle, in that order.
    void LoadShownStrikes(int strength, int foeHealth, const std::vector<std::string>& maps) {
        for (const char* file : {"combat/effects.yaml", "combat/visuals/sets.yaml"}) UseSource(file);
        std::string rooms;
        std::vector<std::string> names;
        for (const std::string& map : maps) {
            names.push_back(fmt::format("Test/Struck{}", names.size() + 1));
            rooms += fmt::format("{}: !Room\n  Legend: {{v: Test/Struck}}\n  Map: |\n    {}\n", names.back(),
                                 Engine::ReplaceAll(map, "\n", "\n    "));
        }
        // The test strike, shown with the game's own melee visuals.
        Define(fmt::format(R"(
Test/ShownStrike: !KorvexCEGeneratorData {{Use: Test/Strike, VisualCommandSet: Visuals/Sets/MeleeAttack}}
Test/Striker: !TestFighter {{Health: 200, Strength: {}, Movement: 6, Look: Visuals/Paladin, Attack: Test/ShownStrike}}
Test/Struck: !TestFighter {{Health: {}, Look: Visuals/Guard, BehaviourOverride: Test/Idle}}
{})",
                           strength, foeHealth, rooms));
        LoadBattleOfRooms(names, {"Test/Striker"});
    }

    CombatVisualiser& View() const { return *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>()); }
    CombatCamera& Camera() const { return *Engine::Ref(View().CombatCamera); }
    Vec3 CameraRoot() const { return Camera().Owner().Position(); }

    /// How much of that text the info line shows: none while it shows another.
    float InfoTextShown(const std::string& text) const {
        const Engine::Text& info = *View().InfoText;
        return info.PlainText() == text ? Engine::CanvasGroup::Opacity(info.Owner()) * info.Color.a : 0.0f;
    }

    std::vector<size_t> PointCounts(const CombatVisualiser::LineRenderers& pool) const {
        std::vector<size_t> counts;
        for (const auto& line : pool) counts.push_back(line->Points.size());
        return counts;
    }

    std::vector<KorvexGridCell*> Cells(std::initializer_list<Engine::Vec2i> at) const {
        std::vector<KorvexGridCell*> cells;
        for (const Engine::Vec2i& cell : at) cells.push_back(&Cell(cell.x, cell.y));
        return cells;
    }

private:
    int EncountersDefined_ = 0;
};

TEST_F(Presenter, AThreeRoomBattleIsDressedShownRoomByRoomAndReleased) {
    const int themeHolds = Engine::Assets().HoldCount(Theme);
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    EXPECT_GT(Engine::Assets().HoldCount(Theme), themeHolds);

    for (const CombatSimulator::RoomData& room : Simulator->Rooms) {
        EXPECT_EQ(room.RoomInstance->SurroundVisRoot->ChildCount(), 4) << "one piece of scenery on each side";
        for (const Engine::Ref<KorvexEntityBase>& entity : room.RoomLayout->Entities) {
            if (!entity || entity->CurrentCell->Deadzone() || entity->PlayableDeadzone) continue;
            EntityVisualBase* visual = View().GetEntityVisual(entity->UID);
            ASSERT_NE(visual, nullptr) << entity->Name();
            EXPECT_EQ(visual->SimulationEntity, entity);
            if (entity.As<Tile>()) EXPECT_NE(dynamic_cast<TileVisual*>(visual), nullptr) << entity->Name();
            if (entity.As<Environment>()) EXPECT_NE(dynamic_cast<EnvironmentVisual*>(visual), nullptr);
        }
    }
    EXPECT_EQ(CameraRoot(), Simulator->RoomRoots[0]->Position()) << "the first room needs no pan";

    int halfWays = 0;
    std::vector<Vec3> rootsAtHalfWay;
    Camera().CameraPanHalfWayEvent.Subscribe(&Simulator->Owner(), [&] {
        ++halfWays;
        rootsAtHalfWay.push_back(CameraRoot());
    });
    EXPECT_TRUE(PlayToEnd());
    EXPECT_EQ(halfWays, 2) << "once in each pan between rooms";
    ASSERT_EQ(rootsAtHalfWay.size(), 2u);
    EXPECT_GT(rootsAtHalfWay[0].z, Simulator->RoomRoots[0]->Position().z);
    EXPECT_LT(rootsAtHalfWay[0].z, Simulator->RoomRoots[1]->Position().z);
    // The last turn may have framed a hero, which moves the root within the room.
    EXPECT_LT(glm::distance(CameraRoot(), Simulator->RoomRoots[2]->Position()), 10.0f) << "at the last room";

    Await(Simulator->UnloadAsync());
    EXPECT_TRUE(View().InstantiatedEntities.empty());
    EXPECT_TRUE(View().InstantiatedEntitiesByUID()->empty());
    EXPECT_TRUE(View().PlayerVisuals().empty());
    EXPECT_TRUE(View().RandomAmbientHandles.empty());
    EXPECT_EQ(Engine::Assets().HoldCount(Theme), themeHolds) << "the theme is let go";
}

// The results' level-up rewrites the roster's view of a hero, which the battle shares. Fought again, the battle fields
// the hero as that view stands, in the simulation and on its bar, and opens where the first attempt did, not in the
// last room where the camera was left.
TEST_F(Presenter, ABattleFoughtAgainOpensAsTheFirstAttemptDidWithTheHeroAsTheRosterHoldsItNow) {
    Define("Test/Squire: !TestFighter {Health: 200, Strength: 30, Movement: 6, Look: Visuals/Paladin}");
    Testing::ProvideTexts({{"HEALTHBAR_LEVEL_CLASS", "Lvl. {0} {1}"}, {"HEALTHBAR_NO_CLASS", "Squire"}});
    LoadBattle("Test/ThreeRooms", {"Test/Squire"});
    const Vec3 root = CameraRoot();
    const Vec3 node = Camera().ActualCameraTransform->LocalPosition();
    const CanvasHealthBarController& bar =
        *Engine::Ref(Engine::Ref(Hero().VisualEntity.As<EntityVisualBase>())->HealthbarController);
    ASSERT_TRUE(bar.LevelClassText);
    EXPECT_EQ(bar.LevelClassText->GetText(), "Lvl. 1 Squire");
    ASSERT_TRUE(PlayToEnd());
    ASSERT_GT(glm::distance(CameraRoot(), root), 10.0f);

    Korvex::Characters::CharacterInstanceData& record = *Hero().CharacterInstanceData;
    ++record.Level;
    record.Health = 260;
    Await(Simulator->CompleteResetAsync());
    EXPECT_EQ(Health(Hero()), 260);
    EXPECT_EQ(bar.MaxHealth, 260);
    EXPECT_EQ(bar.Health, 260);
    EXPECT_EQ(bar.LevelClassText->GetText(), "Lvl. 2 Squire");
    EXPECT_EQ(CameraRoot(), root);
    EXPECT_EQ(Camera().ActualCameraTransform->LocalPosition(), node);
    EXPECT_TRUE(PlayToEnd());
}

TEST_F(Presenter, AnEntityTakesTheLookGivenForTheBattlesThemeInPlaceOfOneDrawnFromIt) {
    LoadRoom("{Map: '1 . s #', Legend: {s: Test/Shrine}}");
    const auto lookOf = [&](int x) -> std::string {
        for (const auto& [uid, visual] : *View().InstantiatedEntitiesByUID()) {
            const KorvexEntityBase* entity = visual->SimulationEntity.Get();
            if (dynamic_cast<const Environment*>(entity) && entity->CurrentCell == &Cell(x, 1))
                return visual->Owner().Source ? visual->Owner().Source->Address() : std::string();
        }
        return "no visual";
    };
    EXPECT_EQ(lookOf(3), "Test/ShrineLook");
    EXPECT_NE(lookOf(4), "no visual") << "a plain wall draws its look from the theme";
    EXPECT_NE(lookOf(4), "Test/ShrineLook");
}

TEST_F(Presenter, OutlinesReuseTheirLinesPerIslandAndHoleAndTheExitStays) {
    LoadRoom("Map: |\n  . . . . .\n  . . . . .\n  . . . . .\n  1 . . . .");
    CombatVisualiser& view = View();

    // Two islands, one of them a ring round a hole.
    view.OutlineCellRange(Cells({{1, 1}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}}),
                          TileEdgeHighlightType::Move);
    EXPECT_EQ(PointCounts(view.MoveRangeLineRenderers), (std::vector<size_t>{4, 12}));
    EXPECT_EQ(PointCounts(view.MoveRangeHoleLineRenderers), (std::vector<size_t>{4}));

    view.OutlineCellRange(Cells({{1, 1}}), TileEdgeHighlightType::Move);
    EXPECT_EQ(view.MoveRangeLineRenderers.size(), 2u) << "a pool only grows";
    EXPECT_EQ(PointCounts(view.MoveRangeLineRenderers), (std::vector<size_t>{4, 0}));
    EXPECT_EQ(PointCounts(view.MoveRangeHoleLineRenderers), (std::vector<size_t>{0}));

    view.OutlineCellRange(Cells({{2, 2}}), TileEdgeHighlightType::Neutral);
    view.OutlineCellRange(Cells({{2, 2}, {2, 3}}), TileEdgeHighlightType::Exit);
    EXPECT_EQ(PointCounts(view.ExitAreaLineRenderers), (std::vector<size_t>{6}));
    view.UnhighlightAllOutlines();
    EXPECT_EQ(PointCounts(view.MoveRangeLineRenderers), (std::vector<size_t>{0, 0}));
    EXPECT_EQ(PointCounts(view.ExitAreaLineRenderers), (std::vector<size_t>{6})) << "the exit outline stays";
    view.UnhighlightExitAreaOutlines();
    EXPECT_EQ(PointCounts(view.ExitAreaLineRenderers), (std::vector<size_t>{0}));
}

TEST_F(Presenter, APathThroughATeleportIsDrawnInTwoPiecesTheSecondWithItsStart) {
    LoadRoom("{Map: '1 . T # T . .', Legend: {T: Combat/Teleport}, Teleports: T}");
    CombatVisualiser& view = View();
    const CellPath path{Cell(2, 1), Cell(6, 1), Cell(7, 1)};

    const auto pieces = view.SeperatePaths(path);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].front(), Cell(2, 1).WorldPosition);
    EXPECT_EQ(pieces[1].back(), Cell(7, 1).WorldPosition);

    ASSERT_EQ(view.MovementPathVisualisers.size(), 1u);
    view.HighlightPath(path);
    ASSERT_EQ(view.MovementPathVisualisers.size(), 2u) << "a second line for the second piece";
    EXPECT_FALSE(view.MovementPathVisualisers[0]->PathStartObject->ActiveSelf());
    EXPECT_TRUE(view.MovementPathVisualisers[1]->PathStartObject->ActiveSelf());
    EXPECT_EQ(view.MovementPathVisualisers[1]->PathRenderer->Points.size(), pieces[1].size());
    // Without its start mark a line begins a whole unit in; with it, by the mark's own cut-off.
    for (const size_t piece : {0u, 1u}) {
        const PathVisualizer& line = *view.MovementPathVisualisers[piece];
        const Vec3 start = pieces[piece].front() + Vec3(0, line.PathHeight, 0);
        EXPECT_NEAR(glm::distance(line.PathRenderer->Points.front(), start),
                    piece == 0 ? 1.0f : line.StartPointCutoffDistance, 1e-4f);
    }

    view.UnhighlightPath();
    for (const auto& line : view.MovementPathVisualisers) EXPECT_FALSE(line->PathRenderer->Enabled());
}

// A walk keeps to the ground and ends at the mark of where the hero will stand; the aim rises over the cells between
// in dashes, as many more as it is longer, and comes down on a sight at the target's feet.
TEST_F(Presenter, AWalkEndsWhereTheHeroWillStandAndAnAimFliesOverTheCellsToItsTarget) {
    LoadRoom("Map: |\n  . . . . .\n  1 . . . .");
    CombatVisualiser& view = View();
    const PathVisualizer& walk = *view.MovementPathVisualisers.front();
    view.HighlightPath({Cell(1, 1), Cell(2, 1), Cell(2, 2)});
    view.HighlightDestination(Cell(2, 2));
    for (const Vec3& point : walk.PathRenderer->Points)
        EXPECT_FLOAT_EQ(point.y, Cell(1, 1).WorldPosition.y + walk.PathHeight);
    Engine::SceneObject& stand = *Engine::Ref(view.DestinationIndicator);
    EXPECT_TRUE(stand.ActiveInHierarchy());
    EXPECT_EQ(stand.Position(), Cell(2, 2).WorldPosition);
    view.UnhighlightPath();
    EXPECT_FALSE(stand.ActiveInHierarchy()) << "the mark outlived the walk";

    const PathVisualizer& arc = *view.AttackVisualizer;
    const auto dashes = [&] { return arc.PathRenderer->ShaderValue("_Dashes").x; };
    view.ShowAttackArc(Cell(1, 1).WorldPosition, Cell(2, 1).WorldPosition, 85);
    const float near = dashes();
    view.ShowAttackArc(Cell(1, 1).WorldPosition, Cell(5, 2).WorldPosition, 85);
    EXPECT_GT(dashes(), near + 2);
    const std::vector<Vec3>& line = arc.PathRenderer->Points;
    ASSERT_GT(line.size(), 2u);
    EXPECT_GT(line[line.size() / 2].y, std::max(line.front().y, line.back().y) + 0.5f) << "the aim does not rise";
    const Engine::SceneObject& sight = *Engine::Ref(arc.PathEndObject->FindChild("Sight"));
    EXPECT_TRUE(sight.ActiveInHierarchy());
    EXPECT_LT(glm::distance(Vec3(sight.Position().x, 0, sight.Position().z),
                            Vec3(Cell(5, 2).WorldPosition.x, 0, Cell(5, 2).WorldPosition.z)),
              1e-4f);
    EXPECT_NEAR(sight.Position().y, Cell(5, 2).WorldPosition.y, 0.1f) << "the sight floats over the ground";
}

TEST_F(Presenter, TheAttackArcCarriesItsHitChanceAndFollowsItsEndOnScreen) {
    LoadRoom("Map: 1 . . .");
    CombatVisualiser& view = View();
    view.ShowAttackArc(Cell(1, 1).WorldPosition, Cell(4, 1).WorldPosition, 85);
    EXPECT_TRUE(view.AttackIndicatorActive);
    const PathVisualizer& arc = *view.AttackVisualizer;
    EXPECT_TRUE(arc.PathEndObject->ActiveSelf());
    const Vec3 end = arc.PathEndObject->Position();
    EXPECT_EQ(end, Cell(4, 1).WorldPosition + Vec3(0, arc.PathHeight, 0)) << "the mark stands at the true end";
    EXPECT_LT(glm::distance(arc.PathRenderer->Points.back(), end), arc.EndPointCutoffDistance + 1e-4f);
    EXPECT_GT(glm::distance(arc.PathRenderer->Points.back(), end), arc.EndPointCutoffDistance - 1e-4f);

    view.HideAttackArc();
    EXPECT_FALSE(view.AttackIndicatorActive);
    EXPECT_FALSE(arc.PathRenderer->Enabled());
}

TEST_F(Presenter, ATrackerStaysOverItsAnchorThroughWhicheverCameraDrawsUnlessItIsPlacedOnce) {
    LoadRoom("Map: 1 . . .");
    CombatVisualiser& view = View();
    Engine::SceneObject& root = Build(R"(
Children:
  Anchor: {Position: [4, 1, 2]}
  Once: {Rect: {}, WorldToCanvasTransformTracker: {WorldSpaceAnchor: Anchor}}
  Follows: {Rect: {}, WorldToCanvasTransformTracker: {WorldSpaceAnchor: Anchor, DynamicAnchor: true}})");
    const Engine::SceneObject& anchor = root.Child(0);
    Engine::SceneObject& once = root.Child(1);
    Engine::SceneObject& follows = root.Child(2);
    const auto overAnchor = [&](const Engine::Camera& camera) {
        Vec3 point = camera.WorldToScreenPoint(anchor.Position());
        point.z = 0.0f;
        return point;
    };
    Play("wait 0.1");
    EXPECT_EQ(once.Parent(), view.SafeUITransform.Get()) << "it moves under the safe area";
    EXPECT_EQ(once.Position(), overAnchor(*view.Camera));
    EXPECT_EQ(follows.Position(), overAnchor(*view.Camera));

    // A scripted shot: the combat camera is off and the rig's camera draws from elsewhere.
    const Vec3 placedOnce = once.Position();
    view.Camera->SetEnabled(false);
    view.VCSCamera->SetEnabled(true);
    view.VCSCamera->Owner().SetPosition(view.Camera->Owner().Position() + Vec3(3, 2, 0));
    Play("wait 0.1");
    EXPECT_EQ(follows.Position(), overAnchor(*view.VCSCamera));
    EXPECT_NE(follows.Position(), placedOnce);
    EXPECT_EQ(once.Position(), placedOnce) << "placed once, it stays put";
}

// A turn's actor that stands in view with all it can reach leaves the camera where it is, and the turn goes on at
// once; moved away from it, the camera frames it again, and a foe's turn out of view brings the overview back.
TEST_F(Presenter, TheCameraStaysPutWhileTheActorAndItsReachAreInView) {
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . r .\n  . . . .\n  1 . . .", {"Test/Knight"});
    CombatCamera& camera = Camera();
    const Engine::Ref<KorvexEntityBase> hero = &Hero();
    Await(camera.TurnStartFocusEnemy(nullptr));
    const Vec3 overview = CameraRoot();

    const double start = Engine::Time().ScaledTime();
    Await(camera.TurnStartFocusPlayer(hero));
    EXPECT_LT(Engine::Time().ScaledTime() - start, camera.TimeToMove / 2) << "the turn waits for no pan";
    EXPECT_EQ(CameraRoot(), overview);
    EXPECT_EQ(camera.CurrentCombatant.Get(), hero.Get());

    // Moved far off, the camera leans back over the room to the hero's own close-up, with the hero on the screen.
    camera.Owner().SetPosition(overview + Vec3(40, 0, 0));
    Await(camera.TurnStartFocusPlayer(hero));
    const Vec3 lean = CameraRoot();
    EXPECT_LT(glm::distance(lean, camera.CloseUpRoot(Hero())), 0.01f);
    EXPECT_LT(glm::distance(lean, overview), 6.5f) << "a few cells from the overview, not the 40 it was moved off";
    const Vec3 seen = camera.CombatCameraComponent->WorldToScreenPoint(Hero().Owner().Position());
    EXPECT_TRUE(seen.x > 0 && seen.y > 0 && seen.x < App().ScreenSize().x && seen.y < App().ScreenSize().y);

    // From the lean the foe is in view too, so its turn leaves the camera; a foe out of view brings the overview.
    Await(camera.TurnStartFocusEnemy(&Enemy()));
    EXPECT_LT(glm::distance(CameraRoot(), lean), 0.01f);
    camera.Owner().SetPosition(overview + Vec3(-40, 0, 0));
    Await(camera.TurnStartFocusEnemy(&Enemy()));
    EXPECT_EQ(CameraRoot(), overview);
}

// A room wide enough that the close-ups, which lean to its edges, stand farther back than the overview. A turn whose
// actor is in view with its reach keeps the view as it is, at the overview or at a close-up alike, or every round
// would draw back for the heroes and come near again for the foes.
TEST_F(Presenter, TurnsInViewKeepTheViewWhereverItStands) {
    LoadRoom(
        "Legend: {r: Test/Rat}\nMap: |\n  . . . . . . .\n  . . . . . . .\n  . . . r . . .\n  . . . . . . .\n"
        "  . . . . . . .\n  . . . . . . .\n  1 . . . . . .",
        {"Test/Knight"});
    CombatCamera& camera = Camera();
    camera.OverviewNearing = 1.0f;
    const auto node = [&] { return camera.ActualCameraTransform->LocalPosition(); };
    const auto still = [&](Vec3 wasNode, Vec3 wasRoot) {
        return glm::distance(node(), wasNode) < 0.01f && glm::distance(CameraRoot(), wasRoot) < 0.01f;
    };
    Await(camera.TurnStartFocusEnemy(nullptr));
    ASSERT_GT(glm::distance(camera.DefaultCameraPosition, camera.PlayerZoomCameraPosition), 0.5f)
        << "the overview stands nearer than the close-ups here";
    Vec3 wasNode = node(), wasRoot = CameraRoot();
    Await(camera.TurnStartFocusPlayer(&Hero()));
    EXPECT_TRUE(still(wasNode, wasRoot)) << "a hero's turn drew the overview back";
    Await(camera.TurnStartFocusEnemy(&Enemy()));
    EXPECT_TRUE(still(wasNode, wasRoot));

    // From the hero's close-up, which a turn out of view brings, the foe's turn keeps it too.
    camera.Owner().SetPosition(wasRoot + Vec3(40, 0, 0));
    Await(camera.TurnStartFocusPlayer(&Hero()));
    ASSERT_LT(glm::distance(node(), camera.PlayerZoomCameraPosition), 0.01f);
    wasNode = node(), wasRoot = CameraRoot();
    Await(camera.TurnStartFocusEnemy(&Enemy()));
    EXPECT_TRUE(still(wasNode, wasRoot)) << "a foe's turn drew the close-up in";
    Await(camera.TurnStartFocusPlayer(&Hero()));
    EXPECT_TRUE(still(wasNode, wasRoot));
}

// Auto-play keeps the overview; switched off in a hero's turn, it gives the view back to that hero, as the turn's start
// would have, rather than leaving the overview until the next hero's turn.
TEST_F(Presenter, AutoPlaySwitchedOffInAHerosTurnGivesTheViewBackToTheHero) {
    Define("Test/Watcher: !TestFighter {Look: Test/Look, BehaviourOverride: Test/Wait}");
    LoadRoom("Legend: {r: Test/Rat}\nMap: |\n  . . r .\n  . . . .\n  1 . . .", {"Test/Watcher"});
    CombatCamera& camera = Camera();
    camera.CalmFraming = false;
    PlayToTurnOf(Hero());
    Step(60);
    ASSERT_EQ(camera.CurrentCombatant.Get(), &Hero());
    CombatUIInputSystem& input = *Simulator->CombatInput;
    input.OnAutoPlay();
    Step(60);
    ASSERT_EQ(camera.CurrentCombatant.Get(), nullptr) << "auto-play keeps the overview";
    input.OnAutoPlay();
    Step(60);
    EXPECT_EQ(camera.CurrentCombatant.Get(), &Hero()) << "the view stayed on the overview";
    Engine::Time().Scale = 1;
    UnloadBattle();
}

// Auto-play's button stays while it runs as the rest of the HUD steps aside between turns, but only within a room: as
// the screen goes from one room to the next, the HUD goes whole, that button with it, and no lone button stands over
// the change.
TEST_F(Presenter, AutoPlaysButtonGoesWithTheHudBetweenRooms) {
    UseSource("combat/behaviours.yaml");
    Define(
        "Test/Player: !TestFighter {Health: 200, Strength: 30, Movement: 6, Look: Test/Look, BehaviourOverride: "
        "Behaviours/Player}");
    LoadBattle("Test/ThreeRooms", {"Test/Player"});
    CombatUIInputSystem& input = *Simulator->CombatInput;
    const Engine::SceneObject& button = input.AutoPlayToggle->Owner();
    const auto& parts = *Engine::Ref(
        input.Owner().FindDescendant("Parts")->GetComponent<Studio::Presentation::CanvasGroupFaderGroup>());
    bool switched = false;
    double decidedAt = -1;
    int betweenRooms = 0, seenWithTheHud = 0;
    EXPECT_TRUE(PlayToEnd([&] {
        const double now = Engine::Time().UnscaledTime();
        if (!switched && parts.Visible()) {
            input.OnAutoPlay();
            switched = true;
        }
        const bool decided = Simulator->IsRoomOver() && Simulator->CurrentRoomIndex + 1 < int(Simulator->Rooms.size());
        if (!decided) {
            decidedAt = -1;
            if (switched && Engine::CanvasGroup::Opacity(button) == 1.0f) ++seenWithTheHud;
            return;
        }
        if (decidedAt < 0) decidedAt = now;
        // It fades out as it would when switched off.
        if (now - decidedAt < 0.4 || parts.Alpha > 0.0f) return;
        ++betweenRooms;
        EXPECT_EQ(Engine::CanvasGroup::Opacity(button), 0.0f) << "auto-play's button stood alone between rooms";
    }));
    EXPECT_TRUE(input.AutoPlay);
    EXPECT_GT(betweenRooms, 0) << "the HUD never went between rooms";
    EXPECT_GT(seenWithTheHud, 0) << "the button never showed while it ran";
    Engine::Time().Scale = 1;
    UnloadBattle();
}

// A note belongs to the room that raised it. One on the room's last blow is read while the foe falls, but it does not
// fly on with the camera over the scenery, nor stand over the next room's field as if of it, and the next room does not
// wait for it; one that waited behind it goes too. Neither comes over the next room's first turn, as the player places
// the heroes there: each is said again, in full, when what it speaks of comes again. The texts asked for meanwhile come
// each in its turn and in the order asked for; other info texts fade as authored.
TEST_F(Presenter, ANoteOfARoomLeftUnreadIsSaidAgainOnlyWithWhatItSpeaksOf) {
    const std::string weak = "Weak: the target resists this kind of blow, which does less damage.";
    const std::string miss = "Miss: the blow went wide, as a blow under full accuracy may.";
    Testing::ProvideTexts({{"COMBAT_NOTE_WEAK", weak}, {"COMBAT_NOTE_MISS", miss}});
    // The second room's foe holds its turn for ever, so that the battle lasts while the texts come.
    Define(R"(
Test/Sitter: !TestFighter {Health: 500, Look: Test/Look, BehaviourOverride: Test/Wait}
Test/Den: !Room
  Legend: {s: Test/Sitter}
  Map: |
    . s . .
    . . . .
    . 1 . .
)");
    LoadBattleOfRooms({"Test/Gate", "Test/Den"}, {"Test/Knight"});
    CombatVisualiser& view = View();
    const float authored = view.InfoTextFader->TweenTime;
    double noted = -1, decided = -1, panned = -1;
    bool shownInFlight = false, saidUnasked = false;
    std::vector<std::string> after;  // each text that followed the notes
    if (!Simulator->IsRunning()) Simulator->Run();
    StepUntil(
        "the texts behind the notes, and the foe's turn in the next room",
        [&] {
            const double now = Engine::Time().ScaledTime();
            if (noted < 0 && Simulator->CurrentCombatEntity && Simulator->CurrentRoomIndex == 0) {
                view.ExplainOnce("COMBAT_NOTE_WEAK");
                // Asked for at once, the next three wait for the first note, in turn.
                view.ExplainOnce("COMBAT_NOTE_MISS");
                view.ShowInfoText("Round 2");
                view.ShowInfoText("Round 3");
                noted = now;
            }
            if (decided < 0 && noted >= 0 && Simulator->CurrentRoomIndex == 0 && Simulator->IsRoomOver()) decided = now;
            const bool flying = Camera().CameraRoomPanning;
            if (panned < 0 && noted >= 0 && flying) panned = now;
            if (flying && (InfoTextShown(weak) > 0.0f || InfoTextShown(miss) > 0.0f)) shownInFlight = true;
            if (panned >= 0 && !flying && (InfoTextShown(weak) > 0.0f || InfoTextShown(miss) > 0.0f))
                saidUnasked = true;
            const std::string text = view.InfoText->PlainText();
            if (noted >= 0 && text != weak && text != miss && !text.empty() && (after.empty() || after.back() != text))
                after.push_back(text);
            return after.size() >= 2 && Simulator->CurrentRoomIndex == 1 &&
                   Simulator->CurrentCombatEntity.Get() == &Enemy();
        },
        60);
    ASSERT_GE(noted, 0);
    ASSERT_GE(decided, 0) << "the first room was never decided";
    ASSERT_GE(panned, 0) << "the camera never flew on";
    const double reading = view.ReadingSeconds(static_cast<int>(weak.size()));
    // The knight wins the first room at a blow, long before such a note is read.
    ASSERT_LT(decided - noted, reading / 2);
    EXPECT_LT(panned - decided, reading / 2) << "the camera waited for the note of a room already decided";
    EXPECT_FALSE(shownInFlight) << "the note flew on with the camera over the scenery";
    EXPECT_FALSE(saidUnasked) << "a note of the room left behind stood over the next room's first turn";
    EXPECT_THAT(after, testing::ElementsAre("Round 2", "Round 3"))
        << "a text behind the notes was lost or came out of turn";

    // What they speak of comes again: each is said, in full sight for its reading time.
    for (const auto& [key, note] : {std::pair("COMBAT_NOTE_WEAK", weak), {"COMBAT_NOTE_MISS", miss}}) {
        SCOPED_TRACE(note);
        view.ExplainOnce(key);
        double shownFor = 0;
        for (int frame = 0; frame < 60 * 10; ++frame) {
            Step();
            if (InfoTextShown(note) > 0.99f) shownFor += Engine::Time().DeltaTime();
        }
        EXPECT_GE(shownFor, view.ReadingSeconds(static_cast<int>(note.size())) - 0.1) << "the note owed was not told";
    }
    view.ShowInfoText("Round 4");
    EXPECT_EQ(view.InfoTextFader->TweenTime, authored) << "another text kept the note's long fade";
    UnloadBattle();
}

// What the banner says of the round and the room agrees with the mission panel at every frame in which both are in
// sight: a title that had to wait behind a note is dropped once a turn has begun or the room has changed, so that no
// round of the first room is named over the second, and a title on screen gives way to the next one at once.
TEST_F(Presenter, TheBannerAndTheMissionPanelNameTheSameRoundAndRoom) {
    const std::string rule = "Weak: less damage.";
    Testing::ProvideTexts({{"MISSIONTRACKER_ROUND", "Round {0}"},
                           {"MISSIONTRACKER_ROOM", "Room {0}/{1}"},
                           {"INFO_ROOM", "Room {0} of {1}"},
                           {"COMBAT_NOTE_WEAK", rule}});
    // The post stands through several rounds of the knight's blows; the rat of the next room falls at the first.
    Define(R"(
Test/Post: !TestFighter {Health: 600, Look: Test/Look, BehaviourOverride: Test/Linger}
Test/Yard: !Room
  Legend: {p: Test/Post}
  Map: |
    . p . .
    . . . .
    . 1 . .
)");
    for (const bool notes : {false, true}) {
        SCOPED_TRACE(notes ? "a note every third round" : "no notes");
        LoadBattleOfRooms({"Test/Yard", "Test/Gate"}, {"Test/Knight"});
        CombatVisualiser& view = View();
        const MissionInfo& panel = *view.MissionInfo;
        const auto inSight = [](const Engine::Component& part, float alpha) {
            return part.Owner().ActiveInHierarchy() && Engine::CanvasGroup::Opacity(part.Owner()) > alpha;
        };
        const KorvexEntityBase* lastActor = nullptr;
        int turns = 0;
        std::vector<std::string> titles, disagreements, stale;
        bool panelOverFlight = false;
        PlayToEnd([&] {
            const KorvexEntityBase* actor = Simulator->CurrentCombatEntity.Get();
            if (actor && actor != lastActor && ++turns % 6 == 0 && notes) view.ShowNote(rule);
            lastActor = actor;
            // The panel steps aside with the HUD between the rooms, where its round and room are the last room's.
            if (Camera().CameraRoomPanning && inSight(panel, 0.01f)) panelOverFlight = true;
            const std::string said = view.InfoText->PlainText();
            const bool shown = inSight(*view.InfoText, 0.01f) && view.InfoText->Color.a > 0.01f;
            const bool title = said.starts_with("Round ") || said.starts_with("Room ");
            if (!shown || !title) return;
            if (titles.empty() || titles.back() != said) titles.push_back(said);
            // Nothing that a title could name holds while the camera flies from one room to the next.
            if (Camera().CameraRoomPanning && (stale.empty() || stale.back() != said)) stale.push_back(said);
            if (!inSight(panel, 0.5f)) return;
            const std::string round = panel.TurnNumber->GetText(), room = panel.RoomNumber->GetText();
            const bool agrees =
                said.starts_with("Round ") ? round == said : room == fmt::format("Room {}/{}", said[5], said.back());
            const std::string seen = fmt::format("'{}' over '{}', '{}'", said, round, room);
            if (!agrees && (disagreements.empty() || disagreements.back() != seen)) disagreements.push_back(seen);
        });
        EXPECT_THAT(disagreements, testing::IsEmpty());
        EXPECT_THAT(stale, testing::IsEmpty()) << "a title stood over the flight to the next room";
        EXPECT_FALSE(panelOverFlight) << "the mission panel stood over the flight to the next room";
        // Without notes every title is told; with them, some are still told between the notes.
        EXPECT_THAT(titles, testing::Contains("Round 2"));
        EXPECT_THAT(titles, testing::Contains("Room 2 of 2"));
        UnloadBattle();
    }
}

// A loaded save that holds only the player's record of what has been shown.
class ToldRecord : public Engine::Object, public Studio::Data::Database::IDatabaseManager {
public:
    ToldRecord() { Loaded.Set(); }
    Engine::AsyncManualResetEvent& PushDataWaitHandle() override { return Loaded; }
    Engine::AsyncManualResetEvent& LoadDataWaitHandle() override { return Loaded; }
    Engine::Task<> InitialiseAsync() override { return {}; }
    Engine::Task<> LoadDataAsync() override { return {}; }
    Engine::Task<bool> IsNewUser() override { co_return false; }
    Engine::Task<> GenerateDefaultSave() override { return {}; }
    Engine::Task<> ResetAll() override { return {}; }
    void PushDataChanges() override {}
    Engine::Task<> PushDataChangesAsync() override { return {}; }

    std::shared_ptr<Studio::Data::Database::DialogueData> Told =
        std::make_shared<Studio::Data::Database::DialogueData>();

protected:
    SaveObject GetObject(std::type_index type) const override {
        return type == typeid(Studio::Data::Database::DialogueData) ? Told : nullptr;
    }
    Engine::Task<SaveObject> AwaitObject(std::type_index type) override { co_return GetObject(type); }
    Engine::Task<SaveObject> ReadObject(std::type_index type) override { co_return GetObject(type); }
    Engine::Task<> ResetObject(std::type_index) override { return {}; }
    void ListenForAdds(std::type_index, Studio::Data::Database::ExternalAddHandler, const std::string&) override {}
    void StopListeningForAdds(std::type_index) override {}

private:
    Engine::AsyncManualResetEvent Loaded;
};

// A note explains a word to the player once, not once a battle: one that the save records as told is not said again,
// and one said now is recorded for the battles after.
TEST_F(Presenter, ANoteIsSaidOnceToThePlayerAndNotInEveryBattle) {
    Testing::ProvideTexts({{"COMBAT_NOTE_WEAK", "Weak: explained."}, {"COMBAT_NOTE_MISS", "Miss: explained."}});
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    ToldRecord database;
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(&database);
    const auto told = database.Told;
    told->ExplainedNotes_.AddAndWrap("COMBAT_NOTE_MISS");

    CombatVisualiser& view = View();
    view.ExplainOnce("COMBAT_NOTE_MISS");
    Step(2);
    EXPECT_NE(view.InfoText->PlainText(), "Miss: explained.") << "a note told in an earlier battle came again";
    view.ExplainOnce("COMBAT_NOTE_WEAK");
    Step(2);
    EXPECT_EQ(view.InfoText->PlainText(), "Weak: explained.");
    EXPECT_TRUE(told->ExplainedNotes_.ContainsValue("COMBAT_NOTE_WEAK")) << "the note said was not recorded";
    EXPECT_EQ(told->ExplainedNotes_.Count(), 2);
    UnloadBattle();
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(nullptr);
}

// Every note closes at a tap on its band, whether or not play waits for it, and counts as read then: the save records
// it as told, and it fades at once. A title on the same band lets the finger through to the field.
TEST_F(Presenter, ANoteThatHoldsNothingClosesAtATapOnItAndCountsAsRead) {
    Testing::ProvideTexts({{"COMBAT_NOTE_WEAK", "Weak: explained."}});
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    ToldRecord database;
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(&database);
    const auto told = database.Told;
    CombatVisualiser& view = View();
    PlayToTurnOf(Hero());
    Engine::SceneObject& band = Engine::Ref(view.InfoTextFader)->Owner();
    const auto bandTakesTheFinger = [&] {
        const Engine::Vec2 middle = Engine::RectTransform::Of(band).ScreenRect().Center();
        const Engine::PointerTarget under = Engine::InputSystem::Pick(middle);
        return under.Handler && under.Handler->IsChildOf(band);
    };

    view.ShowTitle("Room 1");
    Wait(0.5);
    EXPECT_FALSE(bandTakesTheFinger()) << "a title on the band keeps the finger from the field";

    view.ExplainOnce("COMBAT_NOTE_WEAK");
    Wait(0.5);
    ASSERT_EQ(view.NoteBeingRead(), std::optional<std::string>("Weak: explained."));
    ASSERT_FALSE(view.NoteHoldsPlay()) << "something waits for the note, which this case is not about";
    ASSERT_TRUE(bandTakesTheFinger()) << "the note being read does not take a tap";
    TapInOneFrame(Engine::RectTransform::Of(band).ScreenRect().Center());
    Step();
    EXPECT_EQ(view.NoteBeingRead(), std::nullopt) << "the tap on the note did not close it";
    Wait(1);
    EXPECT_LT(Engine::CanvasGroup::Opacity(band), 0.05f) << "the note closed by a tap still shows";
    EXPECT_FALSE(bandTakesTheFinger()) << "the band holds the finger once its note is gone";
    // A note left unread as the battle ends is owed to a later one; this one was read.
    UnloadBattle();
    EXPECT_TRUE(told->ExplainedNotes_.ContainsValue("COMBAT_NOTE_WEAK")) << "the note closed by a tap was not read";
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(nullptr);
}

// A mark's note is said while its mark shows: at once, ahead of a note being read, which comes again after it. While
// another mark's note is read, whose mark still shows, it does not cut that one short but comes right after it: left
// for a later mark, the word that it explains was first seen with no note.
TEST_F(Presenter, AMarksNoteIsSaidAtOnceOrRightAfterAnotherMarks) {
    Testing::ProvideTexts({{"COMBAT_NOTE_WEAK", "Weak: explained."},
                           {"COMBAT_NOTE_ABILITY_POINT", "Gold dot: explained."},
                           {"COMBAT_NOTE_MISS", "Miss: explained."}});
    // The hero holds its turn, so that the notes are said in the room that asked for them.
    LoadBattle("Test/ThreeRooms", {"Test/Waiter"});
    CombatVisualiser& view = View();
    PlayToTurnOf(Hero());
    view.ExplainOnce("COMBAT_NOTE_WEAK");
    Step(2);
    ASSERT_EQ(view.InfoText->PlainText(), "Weak: explained.");

    const std::optional<double> dot = view.ExplainMarkOnce("COMBAT_NOTE_ABILITY_POINT");
    Step(2);
    ASSERT_TRUE(dot) << "a mark's note waited behind another";
    EXPECT_EQ(view.InfoText->PlainText(), "Gold dot: explained.");
    EXPECT_GE(*dot, view.ReadingSeconds(static_cast<int>(std::string("Gold dot: explained.").size())));

    EXPECT_FALSE(view.ExplainMarkOnce("COMBAT_NOTE_MISS")) << "a mark's note cut short another mark's";
    EXPECT_EQ(view.InfoText->PlainText(), "Gold dot: explained.");
    EXPECT_FALSE(view.ExplainMarkOnce("COMBAT_NOTE_ABILITY_POINT")) << "a mark's note was said twice";

    std::vector<std::string> said;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        if (said.empty() || said.back() != view.InfoText->PlainText()) said.push_back(view.InfoText->PlainText());
    }
    const auto at = [&](const char* note) { return std::ranges::find(said, note) - said.begin(); };
    EXPECT_LT(at("Weak: explained."), std::ssize(said)) << "the note that the mark's cut short was not said again";
    EXPECT_LT(at("Miss: explained."), std::ssize(said)) << "the later mark's note was never said";
    EXPECT_LT(at("Gold dot: explained."), at("Miss: explained.")) << "the later mark's note cut the first short";
    EXPECT_FALSE(view.ExplainMarkOnce("COMBAT_NOTE_MISS")) << "the later mark's note is said again";
    UnloadBattle();
}

// A note on a blow is read to its end before the battle's last words or its results take the screen, and is gone when
// they come; a note on a word of the blow that decides the battle would be read under them, and waits, untold, for a
// later battle.
TEST_F(Presenter, TheBattleEndsOnceItsNoteIsReadAndTheDecidingBlowsWordIsExplainedLater) {
    const std::string weak = "Weak: the target resists this kind of blow, which does less damage.";
    Testing::ProvideTexts({{"COMBAT_NOTE_WEAK", weak}, {"COMBAT_NOTE_CRITICAL", "Critical: explained."}});
    LoadBattleOfRooms({"Test/Gate"}, {"Test/Knight"});
    ToldRecord database;
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(&database);
    CombatVisualiser& view = View();
    PlayToTurnOf(Hero());
    const double noted = Engine::Time().ScaledTime();
    view.ExplainOnce("COMBAT_NOTE_WEAK");
    double decided = -1;
    PlayToEnd([&] {
        if (decided >= 0 || !Simulator->IsRoomOver()) return;
        decided = Engine::Time().ScaledTime();
        view.ExplainOnce("COMBAT_NOTE_CRITICAL");
    });
    const double ended = Engine::Time().ScaledTime();
    const double reading = view.ReadingSeconds(static_cast<int>(weak.size()));
    ASSERT_GE(decided, 0);
    // The knight fells the rat at a blow, long before the note is read.
    ASSERT_LT(decided - noted, reading / 2);
    EXPECT_GE(ended - noted, reading) << "the battle ended while its note was being read";
    EXPECT_EQ(view.InfoText->PlainText(), "") << "the note stays under what follows the battle";
    EXPECT_TRUE(database.Told->ExplainedNotes_.ContainsValue("COMBAT_NOTE_WEAK"));
    EXPECT_FALSE(database.Told->ExplainedNotes_.ContainsValue("COMBAT_NOTE_CRITICAL"))
        << "the deciding blow's word is recorded as told, though nobody could read it";
    UnloadBattle();
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(nullptr);
}

// A note that still waits its turn as the battle ends, behind one being read, is not lost with the battle: the save
// does not count it as told, and the next battle says it once, at its own moment, and not at a quiet one where nothing
// that it speaks of is in sight; the battle after does not.
TEST_F(Presenter, ANoteLeftWaitingWhenTheBattleIsLeftIsToldOnceInTheNextBattle) {
    const std::string miss = "Miss: the blow went wide, as a blow under full accuracy may. " + std::string(80, '.');
    const std::string weak = "Weak: the target resists this kind of blow.";
    Testing::ProvideTexts({{"COMBAT_NOTE_MISS", miss}, {"COMBAT_NOTE_WEAK", weak}});
    ToldRecord database;
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(&database);
    LoadBattleOfRooms({"Test/Gate"}, {"Test/Knight"});
    PlayToTurnOf(Hero());
    View().ExplainOnce("COMBAT_NOTE_MISS");
    View().ExplainOnce("COMBAT_NOTE_WEAK");
    Step(2);
    UnloadBattle();
    EXPECT_FALSE(database.Told->ExplainedNotes_.ContainsValue("COMBAT_NOTE_WEAK"))
        << "a note that never came is saved as told";

    const auto tellings = [&] {
        int told = 0;
        bool shown = false;
        for (int frame = 0; frame < 60 * 25; ++frame) {
            Step();
            const bool now = View().InfoText->PlainText() == weak;
            told += now && !shown;
            shown = now;
        }
        return told;
    };
    for (const int expected : {1, 0}) {
        LoadBattleOfRooms({"Test/Gate"}, {"Test/Knight"});
        PlayToTurnOf(Hero());
        EXPECT_EQ(tellings(), 0) << "the note owed came at a quiet moment";
        View().ExplainOnce("COMBAT_NOTE_WEAK");
        EXPECT_EQ(tellings(), expected) << (expected ? "the note owed was not told" : "the note owed came twice");
        EXPECT_TRUE(database.Told->ExplainedNotes_.ContainsValue("COMBAT_NOTE_WEAK"));
        UnloadBattle();
    }
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(nullptr);
}

// A room's last blow and the battle's are seen to land: the camera flies on to the next room, and the battle ends, only
// once the foe it fells lies on the ground.
TEST_F(Presenter, TheLastBlowOfARoomAndOfTheBattleIsSeenToLand) {
    // Each foe falls at a blow: two in the first room, one in the last.
    LoadShownStrikes(40, 6, {". v v .\n. 1 . .", ". v . .\n. 1 . ."});
    // The wait for each blow's number outlasts a fall and would hold the camera too: without it, the fall alone must.
    View().LongestBlowSeconds = 0;
    std::vector<Engine::Ref<EntityVisualBase>> figures;
    for (const auto& [uid, entity] : Simulator->Entities) {
        if (entity && entity->VisualEntity && dynamic_cast<Combatant*>(entity.Get()) && entity.Get() != &Hero())
            figures.emplace_back(entity->VisualEntity.As<EntityVisualBase>());
    }
    ASSERT_EQ(figures.size(), 3u);
    const auto standing = [&] {
        std::vector<std::string> names;
        for (const auto& figure : figures) {
            const bool struck = figure && figure->HasFlag(EntityVisualFlag::DeathAnimPlaying);
            if (struck && figure->AnimationAccessor->LastExitStateShortNameHash != StateHashOf(AnimationStates::death))
                names.push_back(figure->Owner().Name());
        }
        return names;
    };
    std::vector<std::string> atPan;
    bool panned = false;
    PlayToEnd([&] {
        if (!panned && Camera().CameraRoomPanning) {
            panned = true;
            atPan = standing();
        }
    });
    EXPECT_TRUE(panned);
    EXPECT_THAT(atPan, testing::IsEmpty()) << "the camera flew on while a foe still fell";
    EXPECT_THAT(standing(), testing::IsEmpty()) << "the battle ended while its last foe still fell";
    UnloadBattle();
}

// The battle's last blow is seen whole before the results take the screen: its number has risen to its end, and the foe
// that it felled has been seen lying on the ground for a beat, not only reaching it.
TEST_F(Presenter, TheBattlesLastBlowItsNumberAndTheFallPlayBeforeTheResults) {
    LoadShownStrikes(40, 6, {". v .\n. 1 ."});
    Engine::Ref<EntityVisualBase> foe;
    for (const auto& [uid, entity] : Simulator->Entities) {
        if (entity && entity->VisualEntity && dynamic_cast<Combatant*>(entity.Get()) && entity.Get() != &Hero())
            foe = entity->VisualEntity.As<EntityVisualBase>();
    }
    ASSERT_TRUE(foe);
    const auto numberRising = [&] {
        const FlyingTextGroup* group = foe ? foe->FlyingTextGroup.Get() : nullptr;
        return group && group->IsActiveAndEnabled() && !group->AllShown();
    };
    const auto lying = [&] {
        return foe && foe->HasFlag(EntityVisualFlag::DeathAnimPlaying) &&
               foe->AnimationAccessor->LastExitStateShortNameHash == StateHashOf(AnimationStates::death);
    };
    double fellAt = -1;
    bool numberShown = false;
    PlayToEnd([&] {
        numberShown = numberShown || numberRising();
        if (fellAt < 0 && lying()) fellAt = Engine::Time().ScaledTime();
    });
    EXPECT_TRUE(numberShown) << "the blow showed no number";
    EXPECT_FALSE(numberRising()) << "the results came while the last blow's number still rose";
    ASSERT_GE(fellAt, 0) << "the results came while the last foe still fell";
    // A beat that a player sees: the results that cut in half a second after the fall read as a fight cut short.
    EXPECT_GE(Engine::Time().ScaledTime() - fellAt, 1.0) << "the fallen foe was not seen lying before the results";
    UnloadBattle();
}

// Every blow is seen landing with its number: the next one to act is not chosen, nor its camera, words or tips brought
// up, while the number of the turn before still rises.
TEST_F(Presenter, TheNextTurnWaitsForTheLastBlowsNumberToBeShown) {
    // The foe takes three blows to fall.
    LoadShownStrikes(8, 20, {". v . .\n. 1 . ."});
    const auto rising = [&] {
        std::vector<std::string> texts;
        for (const auto& [uid, visual] : *View().InstantiatedEntitiesByUID()) {
            const FlyingTextGroup* group = visual ? visual->FlyingTextGroup.Get() : nullptr;
            if (!group) continue;
            for (const auto& text : group->QueuedTexts)
                if (text) texts.push_back("waiting " + text->WorldText->GetText());
            for (const auto& text : group->FlyingTexts)
                if (text && text->IsActiveAndEnabled())
                    texts.push_back(fmt::format("{} at {:.2f} of {:.2f} s", text->WorldText->GetText(),
                                                text->CurrentTime, text->DisplayTime));
        }
        return texts;
    };
    const KorvexEntityBase* acting = nullptr;
    int turns = 0, numbers = 0;
    std::vector<std::string> cut;
    PlayToEnd([&] {
        const std::vector<std::string> now = rising();
        numbers = std::max(numbers, static_cast<int>(now.size()));
        if (Simulator->CurrentCombatEntity.Get() == acting) return;
        acting = Simulator->CurrentCombatEntity.Get();
        ++turns;
        for (const std::string& text : now) cut.push_back(fmt::format("turn {}: {}", turns, text));
    });
    EXPECT_GT(turns, 3) << "the hero struck more than once";
    EXPECT_GT(numbers, 0) << "the blows showed their numbers";
    EXPECT_THAT(cut, testing::IsEmpty()) << "a turn began while the number of a blow before it still rose";
    UnloadBattle();
}

// A foe's turn is watched: a foe does not strike while the player reads a note, which would draw the eye from the blow.
// A note is passing or held for the whole of its telling, as it first stands in full. Said while the hero acts, with
// nothing waiting for it, it passes: it never comes to say that a tap goes on, which read as the same words told twice,
// once passing and once held, and the foe's turn waits for it only a moment, not the rest of a long note's reading
// time, in which the battle stood still with no word of why. Cut short and told again while the foe waits, it passes
// still. Said while the foe's turn already waits, it is held from its first
// frame: it says how to go on, and the foe strikes only once it has been tapped. The hero's own turn waits for no note.
TEST_F(Presenter, ANoteIsPassingOrHeldForAllOfItsTelling) {
    CombatVisualiser& view = LoadTheBiter();
    const auto foesTurn = [&] { return Simulator->CurrentCombatEntity.Get() == &Enemy(0); };
    struct Case {
        const char* Name;
        bool CutWhileTheFoeWaits;
        bool SaidWhileTheFoeWaits;
    };
    for (const Case& each : {Case{"said as the hero acts", false, false}, Case{"cut and told again", true, false},
                             Case{"said as the foe waits", false, true}}) {
        SCOPED_TRACE(each.Name);
        // A note of its own in each case: one that has passed in the battle passes again.
        const std::string rule = fmt::format(
            "Weak spot ({}): this target takes more damage from such blows, and a hero who knows it strikes there "
            "first, before the foe can turn.",
            each.Name);
        PlayToTurnOf(Hero(0));
        const int before = Health(Hero(0));
        bool heroActedUnderIt = false, foeWaitedForIt = false, saidToTap = false, cut = false;
        if (each.SaidWhileTheFoeWaits) {
            // A line that the battle is to read holds the foe's turn, and the note comes while it waits.
            view.HoldForLine(Engine::Time().ScaledTime() + 60);
            StepUntil("the foe's turn", foesTurn, 20);
            view.ShowNote(rule);
            StepUntil("the held note to say how to go on", [&] { return view.NoteGoOn->ActiveSelf(); }, 3);
            // It waits for the tap that it asks for, past its reading time.
            Wait(12);
            EXPECT_EQ(Health(Hero(0)), before) << "the foe struck under the note that waits for a tap";
            ASSERT_EQ(view.NoteBeingRead(), rule);
            Play("tap note within 5");
            view.HoldForLine(0);
        } else {
            view.ShowNote(rule);
            Step();
            ASSERT_TRUE(view.NoteBeingRead()) << "the note did not stand on the line";
        }
        StepUntil(
            "the foe's blow",
            [&] {
                heroActedUnderIt = heroActedUnderIt || Simulator->CurrentCombatEntity.Get() == &Hero(0);
                foeWaitedForIt = foeWaitedForIt || (foesTurn() && view.NoteBeingRead() == rule);
                if (each.CutWhileTheFoeWaits && !cut && foeWaitedForIt) {
                    cut = true;
                    view.ShowNoteAtOnce("Cut.");
                }
                // The note that cut it came while the foe waited: it is held, and the player taps it to go on.
                if (view.NoteBeingRead() == "Cut." && view.NoteAsksForATap()) Play("tap note within 1");
                saidToTap = saidToTap || (view.NoteBeingRead() == rule && view.NoteGoOn->ActiveSelf());
                return Health(Hero(0)) < before;
            },
            40);
        if (each.SaidWhileTheFoeWaits)
            EXPECT_NE(view.NoteBeingRead(), rule) << "the foe struck while the held note was being read";
        else if (!each.CutWhileTheFoeWaits)
            EXPECT_EQ(view.NoteBeingRead(), rule) << "the foe waited out the passing note's reading time";
        if (!each.SaidWhileTheFoeWaits) {
            EXPECT_TRUE(heroActedUnderIt);
            EXPECT_TRUE(foeWaitedForIt) << "the foe did not wait for the note";
            EXPECT_FALSE(saidToTap) << "the passing note came to ask for a tap";
        }
        if (each.CutWhileTheFoeWaits) EXPECT_TRUE(cut);
        StepUntil("the note to have been read", [&] { return !view.NoteBeingRead(); }, 20);
    }
    UnloadBattle();
}

// A lesson's box that comes to wait for a passing note holds the tutorial until the note has been read: the note then
// says that a tap goes on, and the tap does. Left passing, a long note stood out its reading time with nothing on the
// screen that said why the tutorial waited.
TEST_F(Presenter, ALessonThatWaitsForAPassingNoteHoldsIt) {
    CombatVisualiser& view = LoadTheBiter();
    const std::string rule = WeakSpotRule;
    PlayToTurnOf(Hero(0));
    view.ShowNote(rule);
    // Nothing waits for it as it stands in full, in the hero's own turn: it passes.
    Wait(1.5);
    ASSERT_EQ(view.NoteBeingRead(), rule);
    ASSERT_FALSE(view.NoteAsksForATap()) << "the note came held, with nothing waiting for it";
    view.WaitForTheReaderOfAnyTelling(true);
    Step(2);
    EXPECT_TRUE(view.NoteAsksForATap()) << "the lesson waits for a note that does not say how to go on";
    EXPECT_TRUE(view.NoteGoOn->ActiveSelf()) << "the held note does not show how to go on";
    Play("tap note within 5");
    EXPECT_NE(view.NoteBeingRead(), rule) << "a tap on the held note did not go on";
    view.WaitForTheReaderOfAnyTelling(false);
    UnloadBattle();
}

// On auto-play the heroes fight hands off, and no note outside the tutorial stops them: a foe strikes under the note,
// which never says that a tap goes on. A blow's note comes after it rather than cut it short, to be told again turns
// later; who fell is said at once.
TEST_F(Presenter, OnAutoPlayTheBattleGoesOnUnderANote) {
    CombatVisualiser& view = LoadTheBiter();
    const std::string rule = WeakSpotRule;
    ASSERT_TRUE(Simulator->CombatInput);
    Simulator->CombatInput->AutoPlay = true;
    PlayToTurnOf(Hero(0));
    view.ShowNote(rule);
    const BlowUnderNote blow_seen = StepToTheBlowUnder(view, rule);
    EXPECT_TRUE(blow_seen.StruckUnderIt) << "auto-play waited for the note";
    EXPECT_FALSE(blow_seen.HeldPlay) << "on auto-play the note said to tap it";
    const std::string blow = "Missed: the blow went wide.", fall = "Fallen: the hero is out of the fight.";
    view.ShowNoteAtOnce(blow);
    Step();
    EXPECT_EQ(view.NoteBeingRead(), rule) << "a blow's note cut short the note being read";
    StepUntil("the blow's note, after it", [&] { return view.NoteBeingRead() == blow; }, 30);
    view.ShowFallNote(fall);
    Step();
    EXPECT_EQ(view.NoteBeingRead(), fall) << "who fell waited behind another note";
    Simulator->CombatInput->AutoPlay = false;
    UnloadBattle();
}

// A note told a second time, because the first was cut short before it could be read, is its last telling, and
// nothing waits for it: the foe strikes under it, and it never says how to go on.
TEST_F(Presenter, AFoeDoesNotWaitForANoteToldASecondTime) {
    DefineTheBiter();
    const std::string key = "COMBAT_NOTE_STRONG", rule = "Weak spot: this target takes more damage from such blows.";
    Testing::ProvideTexts({{key, rule}});
    ToldRecord database;
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(&database);
    LoadBattleOfRooms({"Test/Biting"}, {"Test/Watcher"});
    CombatVisualiser& view = View();
    PlayToTurnOf(Hero(0));
    view.ExplainOnce(key);
    StepUntil("the note's first telling", [&] { return view.NoteBeingRead() == rule; }, 3);
    view.ShowNoteAtOnce("Cut.");
    // The note that cut it holds the foe's turn, and the player taps it to go on.
    StepUntil(
        "the note's second telling",
        [&] {
            if (view.NoteAsksForATap()) Play("tap note within 1");
            return view.NoteBeingRead() == rule;
        },
        10);
    const BlowUnderNote blow_seen = StepToTheBlowUnder(view, rule);
    EXPECT_TRUE(blow_seen.StruckUnderIt) << "the foe waited for the note told again";
    EXPECT_FALSE(blow_seen.HeldPlay) << "the note told again held play";
    UnloadBattle();
    Studio::Core::CoreManager::Provide<Studio::Data::Database::IDatabaseManager>(nullptr);
}

// A passing text is gone once its fade has run, and goes at once when it is taken back, as a refusal is once the player
// has done what it asked; one taken back while it waits behind a note never comes.
TEST_F(Presenter, AnInfoTextGoesForGoodAfterItsFadeOrWhenItIsTakenBack) {
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    CombatVisualiser& view = View();
    const auto seen = [&](const std::string& text) { return InfoTextShown(text) > 0.01f; };
    view.ShowInfoText("Too far");
    Wait(0.5);
    EXPECT_TRUE(seen("Too far"));
    Wait(view.InfoTextFader->TweenTime + 1.0);
    EXPECT_FALSE(seen("Too far")) << "the text came back after its fade";

    view.ShowInfoText("Too far");
    Wait(0.5);
    view.WithdrawInfoText("Blocked");
    EXPECT_TRUE(seen("Too far")) << "another text's withdrawal hid it";
    view.WithdrawInfoText("Too far");
    Step();
    EXPECT_FALSE(seen("Too far"));

    const std::string rule = "Strong: the target is vulnerable to this kind of blow, which does more damage.";
    view.ShowNote(rule);
    view.ShowInfoText("Too far");
    view.WithdrawInfoText("Too far");
    bool came = false;
    StepUntil(
        "the note to be read",
        [&] {
            came = came || view.InfoText->PlainText() == "Too far";
            return !seen(rule);
        },
        60 * 30);
    Wait(1);
    EXPECT_FALSE(came || seen("Too far")) << "a text taken back while it waited came after all";
    UnloadBattle();
}

// A note's reading time runs from when it stands in full sight, which is some frames after it is asked for: the text
// waiting behind it does not take its place before then.
TEST_F(Presenter, ANoteStaysInFullSightForItsReadingTimeBeforeTheNextTakesItsPlace) {
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    CombatVisualiser& view = View();
    const std::string rule = "Weak: the target resists this kind of blow, and takes less damage from it.";
    const auto full = [&] { return InfoTextShown(rule) > 0.95f; };
    // On a slow device, whose few frames make the wait before the fade a good part of a second.
    const auto stepUntil = [](const std::function<bool()>& done) {
        for (int frame = 0; frame < 300 && !done(); ++frame) Engine::App().Step(0.1);
        return done();
    };
    view.ShowNote(rule);
    view.ShowNote("Hold your finger on a cell or a figure to learn what it is.");
    ASSERT_TRUE(stepUntil(full)) << "the note never stood in full sight";
    const double from = Engine::Time().ScaledTime();
    const double reading = static_cast<double>(view.InfoText->CharacterCount()) / view.CharactersReadPerSecond;
    ASSERT_TRUE(stepUntil([&] { return !full(); }));
    EXPECT_GE(Engine::Time().ScaledTime() - from, reading) << "the next note cut this one short";
    UnloadBattle();
}

// A hero's fall is said as it happens, ahead of the texts that wait; a note that it cuts short is told again after it,
// and a title that waited keeps its turn behind them.
TEST_F(Presenter, AHerosFallIsSaidAtOnceAheadOfTheTextsThatWait) {
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    CombatVisualiser& view = View();
    const std::string rule = "Strong: the target is vulnerable to this kind of blow, which does more damage.";
    view.ShowNote(rule);
    view.ShowInfoText("Turn over");
    Step(30);
    ASSERT_EQ(view.InfoText->PlainText(), rule);
    view.ShowNoteAtOnce("Brannoc has fallen");
    EXPECT_EQ(view.InfoText->PlainText(), "Brannoc has fallen");
    std::vector<std::string> after;
    StepUntil(
        "the texts behind the fall",
        [&] {
            const std::string text = view.InfoText->PlainText();
            if (!text.empty() && text != "Brannoc has fallen" && (after.empty() || after.back() != text))
                after.push_back(text);
            return after.size() >= 2;
        },
        30);
    EXPECT_EQ(after, (std::vector<std::string>{rule, "Turn over"}));
    UnloadBattle();
}

// What a hold on a cell asked for is said at once, but only for the turn it was asked in: a word that cuts it short
// does not bring it back unasked, and the next turn takes it away.
TEST_F(Presenter, AHeldCellsNoteGoesWithItsTurnAndIsNotSaidAgainUnasked) {
    Define("Test/Asker: !TestFighter {Health: 200, Look: Test/Look, BehaviourOverride: Test/Linger}");
    LoadBattle("Test/ThreeRooms", {"Test/Asker"});
    CombatVisualiser& view = View();
    const std::string pad = "Teleport pad: a step onto one lands beside its twin, in the same step. Foes use them too.";
    PlayToTurnOf(Hero(0));
    view.ShowHeldNote(pad);
    Step(10);
    ASSERT_EQ(view.InfoText->PlainText(), pad);
    view.ShowNoteAtOnce("Nothing in reach: tap End turn");
    std::vector<std::string> shown;
    const auto watch = [&] {
        const std::string text = view.InfoText->PlainText();
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    };
    for (int frame = 0; frame < 600; ++frame) {
        Step(1);
        watch();
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Nothing in reach: tap End turn");
    EXPECT_THAT(shown, testing::Not(testing::Contains(pad))) << "the held note came back unasked";

    PlayToTurnOf(Hero(0));
    view.ShowHeldNote(pad);
    Step(10);
    ASSERT_EQ(view.InfoText->PlainText(), pad);
    PlayToTurnOf(Enemy(0));
    Step(10);
    EXPECT_NE(view.InfoText->PlainText(), pad) << "the held note stayed into the next turn";
    UnloadBattle();
}

// What a hold asked for goes as the player's next press begins, a tap or a drag: it stayed under the next drag, and
// beside the speaker who came after it.
TEST_F(Presenter, AHeldNoteGoesWithTheNextPress) {
    Define("Test/Asker: !TestFighter {Health: 200, Look: Test/Look, BehaviourOverride: Test/Linger}");
    LoadBattle("Test/ThreeRooms", {"Test/Asker"});
    CombatVisualiser& view = View();
    const std::string said = "Sister Maud waits by the fire, out of the fight.";
    for (const char* press : {"drag 0.05 0.5 0.12 0.5 over 0.4", "tap at 0.05 0.5"}) {
        SCOPED_TRACE(press);
        PlayToTurnOf(Hero(0));
        view.ShowHeldNote(said);
        Step(10);
        ASSERT_EQ(view.InfoText->PlainText(), said);
        Play(press);
        Step(2);
        EXPECT_NE(view.InfoText->PlainText(), said) << "the held note outlived the next press";
    }
    UnloadBattle();
}

// A reinforcement's figure is kept with the heroes' figures, and one that outlives a room won by its rounds is still
// in the fight when the next room begins. The heroes alone run onto that room's start cells, however few they are.
TEST_F(Presenter, AFoesReinforcementThatOutlivesItsRoomTakesNoHerosStartInTheNext) {
    Define(R"(
Test/Still: !TestFighter {Health: 200, Look: Test/Look, BehaviourOverride: Test/Idle}
Test/Lookout: !TestFighter {Health: 200, Look: Test/Look, BehaviourOverride: Test/Idle}
Test/Watch: !Room
  Legend: {r: Test/Rat, t: }
  Map: |
    . . t . r
    1 . . . .
  Victory: {Round: 4, KillAll: false}
  Reinforcements: [{Enemy: Test/Lookout, Round: 2, At: t}]
Test/Yard: !Room
  Legend: {r: Test/Rat}
  Map: |
    . . . . r
    1 2 3 . .
)");
    LoadBattleOfRooms({"Test/Watch", "Test/Yard"}, {"Test/Still"});
    const Engine::Ref<Combatant> lookout =
        Simulator->Rooms[0].RoomInstance->EntitySpawners.at(0)->SpawnerData.at(0).SimulationEntity;
    ASSERT_TRUE(lookout);
    PlayToTurnOf(Hero());
    StepUntil(
        "the second room's first turn",
        [&] { return Simulator->CurrentRoomIndex == 1 && Simulator->CurrentCombatEntity == &Hero(); }, 120);
    ASSERT_TRUE(lookout->InSimulation()) << "the reinforcement came, and outlived its room";
    Step(60);
    const EntityVisualBase* figure = View().GetEntityVisual(lookout->UID);
    ASSERT_NE(figure, nullptr);
    for (const Engine::Ref<Engine::SceneObject>& start : Simulator->CurrentRoomLayout->PlayerStartCells) {
        EXPECT_GT(glm::distance(lookout->Owner().Position(), start->Position()), 0.5f) << start->Name();
        EXPECT_GT(glm::distance(figure->Owner().Position(), start->Position()), 0.5f) << start->Name();
    }
    UnloadBattle();
}

// The boss's bar stands in the HUD's own place, away from its figure: it shows in the boss's room alone, and not in the
// rooms that the heroes fight their way through first.
TEST_F(Presenter, TheBossBarShowsOnlyInTheBossesRoom) {
    LoadBattleOfRooms({"Test/Gate", "Rooms/Act1/Court"}, {"Test/Knight", "Test/Knight", "Test/Knight"});
    const Engine::Ref<CanvasHealthBarController> bar = View().BossHealthBarController;
    ASSERT_TRUE(bar && bar->HealthbarRoot) << "the arbiter carries the boss bar";
    const Engine::SceneObject& place = bar->HealthbarRoot->Owner();
    std::map<int, int> framesShown;
    EXPECT_TRUE(PlayToEnd([&] {
        const Engine::CanvasGroup* group = View().BossHealthBarsCanvasGroup->CanvasGroup.Get();
        if (place.ActiveInHierarchy() && group && group->Alpha > 0) ++framesShown[Simulator->CurrentRoomIndex];
    }));
    EXPECT_GE(Simulator->CurrentRoomIndex, 1) << "the battle reached the court";
    EXPECT_EQ(framesShown[0], 0) << "shown in the gate, where the boss is not";
    EXPECT_GT(framesShown[1], 0) << "not shown in the boss's own court";
}

// The plate under "Acting now" holds the acting one's name, level and bar; a boss's stay in the boss bar, so while the
// boss acts the plate is not shown, as an empty box. While the acting one's name and bar show there, from room to
// room, the plate is under them: they are one look.
TEST_F(Presenter, TheActingPlateShowsOnlyWithTheActingOnesBarOnIt) {
    LoadBattleOfRooms({"Test/Gate", "Rooms/Act1/Court"}, {"Test/Knight", "Test/Knight", "Test/Knight"});
    const TurnIndicatorEntry& current = *Engine::Ref(View().TurnIndicator)->CurrentEntry;
    ASSERT_TRUE(current.NamePlate);
    int withBar = 0, boss = 0, bare = 0;
    std::vector<std::string> empty;
    PlayToEnd([&] {
        const Combatant* shown = current.Combatant.Get();
        const auto* visual = shown && shown->VisualEntity ? shown->VisualEntity.As<EntityVisualBase>() : nullptr;
        const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
        if (bar && bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Boss) ++boss;
        if (bar && bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Current &&
            bar->Owner().ActiveInHierarchy() && !current.NamePlate->ActiveInHierarchy() &&
            current.Owner().ActiveInHierarchy())
            ++bare;
        if (!current.NamePlate->ActiveInHierarchy()) return;
        if (bar && bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Current) {
            ++withBar;
        } else if (const std::string who = shown ? shown->Owner().Name() : "nobody";
                   empty.empty() || empty.back() != who) {
            empty.push_back(who);
        }
    });
    EXPECT_GT(boss, 0) << "the boss acted";
    EXPECT_GT(withBar, 0) << "the plate showed the heroes' bars";
    EXPECT_THAT(empty, testing::IsEmpty()) << "the plate stood empty under them";
    EXPECT_EQ(bare, 0) << "the acting one's name and bar stood without their plate for " << bare << " frames";
}

TEST_F(Presenter, ThePanFromRoomToRoomKeepsABoardInView) {
    LoadBattleOfRooms({"Tutorial/Rooms/Road", "Tutorial/Rooms/Gate", "Tutorial/Rooms/Square"},
                      {"Test/Knight", "Test/Knight", "Test/Knight"});
    const Engine::Camera& view = *Camera().CombatCameraComponent;
    const Engine::Rect screen{{0, 0}, Engine::Vec2(App().ScreenSize())};
    std::map<int, std::vector<Vec3>> boards;
    int panned = 0;
    size_t fewest = std::numeric_limits<size_t>::max(), smallest = 0;
    EXPECT_TRUE(PlayToEnd([&] {
        const int room = Simulator->CurrentRoomIndex;
        if (!boards.contains(room)) {
            for (const auto& cell : Grid().Cells())
                if (!cell->InDeadzone()) boards[room].push_back(cell->WorldPosition);
        }
        if (!Camera().CameraRoomPanning || !boards.contains(room - 1)) return;
        ++panned;
        size_t shown = 0;
        for (const int board : {room - 1, room}) {
            for (const Vec3& cell : boards[board])
                if (const Vec3 seen = view.WorldToScreenPoint(cell); seen.z > 0 && screen.Contains(Engine::Vec2(seen)))
                    ++shown;
        }
        fewest = std::min(fewest, shown);
        smallest = std::min(boards[room - 1].size(), boards[room].size());
    }));
    EXPECT_GT(panned, 60) << "both pans were seen";
    EXPECT_GE(fewest * 4, smallest) << "at one step only " << fewest << " cells of boards of " << smallest << " showed";
}

// The turn strip shows the room that the heroes have entered from its first sight: once the HUD, hidden as the last
// room was left, comes back, no face of that room's fighters is left on it, and every face is of someone who fights in
// this room, until he falls in it.
TEST_F(Presenter, TheTurnStripShowsTheNewRoomsFightersFromItsFirstSight) {
    LoadBattleOfRooms({"Tutorial/Rooms/Road", "Tutorial/Rooms/Gate", "Tutorial/Rooms/Square"},
                      {"Test/Knight", "Test/Knight", "Test/Knight"});
    const TurnIndicator& strip = *Engine::Ref(View().TurnIndicator);
    int room = 0, roomsSeen = 0;
    bool hidden = false, looked = false;
    std::set<const KorvexEntityBase*> fighters;
    std::vector<std::string> stale;
    EXPECT_TRUE(PlayToEnd([&] {
        if (Simulator->CurrentRoomIndex != room) {
            room = Simulator->CurrentRoomIndex;
            hidden = looked = false;
            fighters.clear();
        }
        for (const auto& fighter : Simulator->TurnOrder) fighters.insert(fighter.Get());
        const float shown = Engine::CanvasGroup::Opacity(strip.Owner());
        hidden = hidden || shown <= 0;
        if (room == 0 || !hidden || shown <= 0) return;
        if (!looked) ++roomsSeen;
        looked = true;
        std::vector<const TurnIndicatorEntry*> entries{strip.CurrentEntry.Get()};
        for (const auto& slot : strip.EntryRoots) entries.push_back(slot->Entry.Get());
        for (const TurnIndicatorEntry* entry : entries) {
            if (entry && entry->Combatant && entry->Owner().ActiveInHierarchy() &&
                Engine::CanvasGroup::Opacity(entry->Owner()) > 0 && !fighters.contains(entry->Combatant.Get()))
                stale.push_back(fmt::format("room {}: {}", room + 1, entry->Combatant->Name()));
        }
    }));
    EXPECT_EQ(roomsSeen, 2) << "the strip was not seen in the second and third rooms";
    EXPECT_THAT(stale, testing::IsEmpty());
}

// The strip's round numbers count the rounds still to come in the room. Nothing else on the screen says so: the first
// time one is in sight, the battle's note tells what it counts, once. Once the room is decided, on the way to the next
// room or to the results, no number stands on the row: it would count rounds of a fight that is over.
TEST_F(Presenter, TheStripsRoundNumbersAreExplainedOnceAndGoWithTheDecidedRoom) {
    const std::string rounds = "Rounds: a gold number starts a new round.";
    Testing::ProvideTexts({{"HUD_TURN_ROUNDS_NOTE", rounds}});
    // Heroes who take some rounds over each foe, so that the rooms' rounds are seen.
    Define(R"(
Test/Poker: !TestFighter {Health: 200, Strength: 1, Movement: 6, Look: Test/Look}
Test/Stout: !TestFighter {Health: 30, Strength: 1, Look: Test/Look}
Test/Yard: !Room
  Legend: {s: Test/Stout}
  Map: |
    . s . .
    . . . .
    1 . . .
)");
    LoadBattleOfRooms({"Test/Yard", "Test/Court"}, {"Test/Poker", "Test/Poker", "Test/Poker"});
    const TurnIndicator& strip = *Engine::Ref(View().TurnIndicator);
    const auto numbered = [&] {
        return std::ranges::any_of(strip.EntryRoots, [](const auto& slot) {
            const TurnIndicatorEntry* entry = slot ? slot->Entry.Get() : nullptr;
            return entry && entry->RoundMark && entry->RoundMark->ActiveInHierarchy();
        });
    };
    double firstNumber = -1, firstNote = -1;
    int tellings = 0;
    bool noteShown = false;
    int decidedFor = 0;
    std::vector<std::string> late;
    // A round that begins at the row's first face, as when the last of a round acts: its number stands inside the
    // row's back, clear of its edge, as it does between faces.
    {
        TurnIndicatorEntry& first = *Engine::Ref(strip.EntryRoots.front()->Entry);
        const bool marked = first.RoundMark->ActiveSelf();
        first.RoundMark->SetActive(true);
        Step();
        Engine::SceneObject& badge = *Engine::Ref(first.RoundMark->FindChild("Badge"));
        const float drawn = Engine::RectTransform::Of(badge).ScreenRect().Min.x;
        const float back =
            Engine::RectTransform::Of(*Engine::Ref(strip.Owner().FindChild("Row/Back"))).ScreenRect().Min.x;
        EXPECT_GE(drawn, back + 20) << "the first face's round number is squeezed against the row's edge";
        first.RoundMark->SetActive(marked);
    }
    EXPECT_TRUE(PlayToEnd([&] {
        const double now = Engine::Time().ScaledTime();
        decidedFor = Simulator->IsRoomEnding() ? decidedFor + 1 : 0;
        if (decidedFor == 0 && firstNumber < 0 && numbered() && Engine::CanvasGroup::Opacity(strip.Owner()) > 0.5f)
            firstNumber = now;
        // A frame for the strip to see the decision.
        if (decidedFor > 1 && numbered()) late.push_back(fmt::format("room {}", Simulator->CurrentRoomIndex + 1));
        const bool shown = InfoTextShown(rounds) > 0.5f;
        if (shown && !noteShown) {
            ++tellings;
            if (firstNote < 0) firstNote = now;
        }
        noteShown = shown;
    }));
    Step(30);
    ASSERT_GE(firstNumber, 0) << "the rooms never showed a later round on the strip";
    ASSERT_GE(firstNote, 0) << "nothing said what the strip's numbers count";
    // After the room's first turn, which brings up its title.
    EXPECT_LT(firstNote - firstNumber, 10.0) << "the note came long after the first number";
    // Once, and once again in the next room when the first ended before it was read.
    EXPECT_LE(tellings, 2);
    EXPECT_TRUE(View().NoteTold("HUD_TURN_ROUNDS_NOTE"));
    EXPECT_FALSE(numbered()) << "a round's number stayed on the strip after the battle";
    late.erase(std::unique(late.begin(), late.end()), late.end());
    EXPECT_THAT(late, testing::IsEmpty()) << "a round's number stayed on the strip of a decided room";
}

// A note is there to be read: the shade that darkens the field around what a tutorial's hint points at is drawn under
// its band and its words, not over them.
TEST_F(Presenter, ANoteIsDrawnOverTheShadeOfAHint) {
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    const auto* shade = Engine::Scenes().FindComponent<UIVignetteController>();
    ASSERT_TRUE(shade && shade->VignetteImage);
    Engine::Ref(shade->VignetteImage)->SetEnabled(true);
    View().ShowNoteAtOnce("Weak spot: this target takes more damage from blows of this kind.");
    Step(2);
    const std::vector<Engine::ShownWidget> drawn = Engine::CollectWidgets();
    const auto place = [&](const Engine::Widget* widget) {
        return std::ranges::find(drawn, widget, &Engine::ShownWidget::Source) - drawn.begin();
    };
    const auto shadeAt = place(shade->VignetteImage.Get()), wordsAt = place(View().InfoText.Get());
    ASSERT_LT(shadeAt, static_cast<std::ptrdiff_t>(drawn.size())) << "the shade is not drawn";
    ASSERT_LT(wordsAt, static_cast<std::ptrdiff_t>(drawn.size())) << "the note is not drawn";
    EXPECT_GT(wordsAt, shadeAt) << "the note is drawn under the shade";
}

TEST_F(Presenter, TheCameraPansAndShakesWithoutDrifting) {
    LoadRoom("Map: 1 . . .");
    CombatCamera& camera = Camera();
    int halfWays = 0;
    camera.CameraPanHalfWayEvent.Subscribe(&Simulator->Owner(), [&] { ++halfWays; });

    // Already there: nothing moves and nothing is raised.
    Await(camera.PanToAsync(camera.Owner(), {}));
    EXPECT_EQ(halfWays, 0);
    EXPECT_FALSE(camera.CameraRoomPanning);

    const Vec3 start = camera.Owner().LocalPosition();
    Await(camera.ShakeCameraAsyncVoid(0.3f, 0.5f));
    EXPECT_FALSE(camera.Shaking);
    EXPECT_LT(glm::distance(camera.Owner().LocalPosition(), start), 1e-4f) << "the last offset is taken back";

    Engine::SceneObject& far = Build("Position: [0, 0, 40]");
    Await(camera.PanToAsync(far, {}));
    EXPECT_EQ(halfWays, 1);
    EXPECT_FALSE(camera.CameraRoomPanning);
    EXPECT_FALSE(camera.PreventClamping);
    EXPECT_LT(glm::distance(camera.Owner().Position(), far.Position()), 0.5f);

    // The grid of the first room stays, whatever a later room gives.
    const auto first = camera.GridSystem;
    camera.SetNewRoom(std::make_shared<KorvexArenaGrid>());
    EXPECT_EQ(camera.GridSystem, first);
    EXPECT_EQ(camera.InitialCameraRootPosition, camera.Owner().Position());
}

// The overview of the largest room keeps every cell a figure can stand on on screen, under the turn strip and over
// the controls at the bottom, on narrow and on wide screens.
TEST_F(Presenter, TheOverviewShowsEveryCellOfTheLargestRoomBetweenTheHudsEdges) {
    LoadRoom(R"(Map: |
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    . . . . . . . .
    1 . . . . . . .)");
    CombatCamera& camera = Camera();
    camera.ActualCameraTransform->SetLocalPosition(camera.DefaultCameraPosition);
    camera.CameraRootTransform->SetPosition(camera.InitialCameraRootPosition);
    const Engine::Camera& view = *camera.CombatCameraComponent;
    for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
        const Engine::Mat4 toClip = view.ProjectionMatrix(aspect) * view.ViewMatrix();
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone()) continue;
            for (const Vec3& corner : {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, -1), Vec3(1, 0, 1)}) {
                const Engine::Vec4 clip = toClip * Engine::Vec4(cell->Owner().Position() + corner, 1.0f);
                const float x = 0.5f + 0.5f * clip.x / clip.w;
                const float y = 0.5f + 0.5f * clip.y / clip.w;
                SCOPED_TRACE(testing::Message() << "aspect " << aspect << ", cell " << cell->GridIndex());
                EXPECT_GT(x, 0.0f);
                EXPECT_LT(x, 1.0f);
                EXPECT_GT(y, 0.24f) << "under the controls at the bottom";
                EXPECT_LT(y, 0.87f) << "under the turn strip";
            }
        }
    }
}

TEST_F(Presenter, AResetEndsAShotEvenUnderAutoPlayWhileOtherShotsWaitForThePlayer) {
    LoadRoom("Map: 1 . . .");
    CombatCamera& camera = Camera();
    Engine::Camera& view = *camera.CombatCameraComponent;
    ASSERT_TRUE(Simulator->CombatInput);

    Await(camera.RunVisualisation(std::make_shared<CESCCameraSet>(), {}));
    EXPECT_FALSE(view.Enabled()) << "the rig shows the shot";
    Simulator->CombatInput->AutoPlay = true;
    Await(camera.RunVisualisation(std::make_shared<CESCCameraReset>(), {}));
    EXPECT_TRUE(view.Enabled()) << "switching auto-play on during a shot must not leave both cameras off";

    // Under auto-play the shots themselves, shakes and zooms are left out.
    Await(camera.RunVisualisation(std::make_shared<CESCCameraFocusReceivers>(), {}));
    Await(camera.RunVisualisation(std::make_shared<CESCCameraShake>(), {}));
    Await(camera.RunVisualisation(std::make_shared<CESCCameraZoom>(), {}));
    EXPECT_TRUE(view.Enabled());
    EXPECT_FALSE(camera.Shaking);
    EXPECT_FALSE(camera.Zooming);
}

TEST_F(Presenter, AnIntroFadesTheScreenFromClearToBlackAndLeavesItSo) {
    LoadRoom("Map: 1 . . .");
    const Engine::Image& black = *View().FadeToBlackImage;
    EXPECT_EQ(black.Color.a, 0.0f);
    Build(R"(
PlayableDirector:
  PlayOnEnable: true
  Timeline: {Tracks: {Fade: [!CombatFadeToBlackAsset {Duration: 1, Keys: {Alpha: {0: 1, 1: 0}}}]}})");
    Play("wait 0.5");
    EXPECT_GT(black.Color.a, 0.2f);
    EXPECT_LT(black.Color.a, 0.8f);
    Play("wait 1");
    EXPECT_EQ(black.Color.a, 1.0f) << "fully black, and no code fades it back";
}

TEST_F(Presenter, AFirstRoomThatOpensOnBlackIsBlackFromTheLoadUntilItsIntroFadesIn) {
    Define(R"(
Test/FromBlack: !Timeline
  Tracks: {Fade: [!CombatFadeToBlackAsset {Duration: 1, Keys: {Alpha: {0: 0, 1: 1}}}]})");
    LoadRoom(R"(
Map: 1 . . r
Legend: {r: Test/Rat}
RoomInstance: {IntroTimeline: Test/FromBlack, CutsceneDirector: Director, StartIntroFromBlack: true}
Children: {Director: {PlayableDirector: {}}})");
    const Engine::Image& black = *View().FadeToBlackImage;
    EXPECT_EQ(black.Color.a, 1.0f) << "black at once, before anything is seen";

    Simulator->Run();
    Play("wait 0.2");
    EXPECT_FALSE(Camera().Enabled()) << "an intro from black plays without the combat camera";
    EXPECT_GT(black.Color.a, 0.0f);
    Play("wait 1.5");
    EXPECT_EQ(black.Color.a, 0.0f) << "the intro's own clip fades the black away";
    EXPECT_TRUE(Camera().Enabled());
}

// A boss's or a leader's room, whose intro starts from black, is hidden from the camera's flight to it until its heroes
// run onto it, and the intro's own clip brings it out of the black: it is never seen with its foes and none of the
// heroes.
TEST_F(Presenter, ABossOrLeadersRoomIsNotSeenBeforeItsHeroesRunOntoIt) {
    Define("Test/Runner: !TestFighter {Health: 200, Strength: 30, Movement: 6, Look: Visuals/Paladin}");
    for (const std::string timeline : {"Combat/BossIntroTimeline", "Combat/EntranceTimeline"}) {
        SCOPED_TRACE(timeline);
        const std::string name = timeline.substr(timeline.find('/') + 1);
        Define(fmt::format(R"(
Test/{0}: !Room
  Legend: {{r: Test/Rat}}
  Map: |
    . r . .
    . . . .
    . 1 . .
  RoomInstance: {{CutsceneDirector: Intro, IntroTimeline: {1}, IntroTiming: WithRunOn, StartIntroFromBlack: true}}
  Children: {{Intro: {{PlayableDirector: {{}}}}}}
)",
                           name, timeline));
        LoadBattleOfRooms({"Test/Gate", "Test/" + name}, {"Test/Runner"});
        const Engine::Image& black = *View().FadeToBlackImage;
        const Engine::SceneObject& figure = Engine::Ref(Hero().VisualEntity.As<EntityVisualBase>())->Owner();
        bool waitedAtEntrance = false, seenWithoutHeroes = false;
        PlayToEnd([&] {
            const RoomLayout* layout = Simulator->CurrentRoomLayout.Get();
            if (Simulator->CurrentRoomIndex != 1 || !layout || layout->PlayerStartPaths.empty()) return;
            const Vec3 entrance = layout->PlayerStartPaths[0].PathPoints.front()->Position();
            // Placed there half-way through the flight, the hero waits out of sight until the run onto the field.
            if (glm::distance(figure.Position(), entrance) > 0.01f) return;
            waitedAtEntrance = true;
            // The black comes over the second half of the flight; once the camera is there, nothing of the room shows.
            if (!Camera().CameraRoomPanning && black.Color.a < 0.99f) seenWithoutHeroes = true;
        });
        ASSERT_TRUE(waitedAtEntrance) << "the hero never ran onto the second room";
        EXPECT_FALSE(seenWithoutHeroes) << "the room was seen while its hero still waited to run onto it";
        EXPECT_EQ(black.Color.a, 0.0f) << "the intro left the screen black";
        UnloadBattle();
    }
}

TEST_F(Presenter, AnIntroThatPreventsTheRunOnLeavesTheHeroesWhereTheyStandAndTheIntroCameraAsItIs) {
    Define(R"(
Test/Still: !Timeline
  Tracks: {Fade: [!CombatFadeToBlackAsset {Duration: 1, Keys: {Alpha: {0: 1, 1: 1}}}]})");
    LoadRoom(R"(
Map: 1 . . r
Legend: {r: Test/Rat}
RoomInstance:
  {IntroTimeline: Test/Still, CutsceneDirector: Director, IntroTiming: PreventRunOn, IntroCameraObject: Shot}
Children: {Director: {PlayableDirector: {}}, Shot: {Active: false}})",
             {"Test/Knight"});
    const Engine::SceneObject& shot = *Simulator->Rooms.front().RoomInstance->IntroCameraObject;
    EntityVisualBase& hero = *View().PlayerVisuals().at(0);
    const Vec3 standing = hero.Owner().Position();

    Simulator->Run();
    Play("wait 0.3");
    EXPECT_FALSE(Camera().Enabled()) << "the intro has the screen";
    EXPECT_FALSE(shot.ActiveSelf()) << "the intro's camera object is the timeline's to switch";
    EXPECT_TRUE(hero.StatusbarObject->ActiveSelf()) << "the heroes' bars show while the intro plays";
    Play("wait 1.5");
    EXPECT_TRUE(Camera().Enabled());
    EXPECT_FALSE(shot.ActiveSelf());
    EXPECT_EQ(hero.Owner().Position(), standing) << "nobody runs on";
}

/// A battle of three rooms in the forest, started by hand as the game shows it, for the tests of its turn controls.
class BootedBattle : public Testing::HubFixture {
protected:
    void FightByHand() { Play("fight Dev/ThreeRoomFight Themes/Forest by hand"); }
    static CombatVisualiser& View() { return *Engine::Ref(Engine::Scenes().FindComponent<CombatVisualiser>()); }
    static CombatSimulator& Battle() { return *Engine::Ref(Engine::Scenes().FindComponent<CombatSimulator>()); }
    /// Until the turn of a hero, whose ability's button shows.
    void PlayToAHerosTurn() {
        StepUntil(
            "a hero's turn",
            [] {
                const CombatSimulator& battle = Battle();
                return std::ranges::any_of(battle.Players, [&](const Engine::Ref<Combatant>& hero) {
                    return hero && hero.Get() == battle.CurrentCombatEntity.Get();
                });
            },
            60);
    }
    /// The hero's ability card put up as at its turn's start, its words filled in.
    AbilityToggle& ShowTheAbilityCardOf(Combatant& hero) {
        auto ability = std::make_shared<CESCAbilityCard>();
        ability->SetEntities(hero, hero, hero, &hero, nullptr);
        ability->Combatant = hero;
        Await(View().RunVisualisation(ability, {}));
        return *View().AbilityToggle;
    }
};

TEST_F(BootedBattle, LeavingABattleStopsItsAmbienceTimers) {
    Play("fight Dev/ThreeRoomFight Themes/Forest");
    CombatVisualiser& view = View();
    std::vector<Studio::Core::TimerHandle> timers;
    for (const auto& [ev, handle] : view.RandomAmbientHandles) timers.push_back(handle);
    ASSERT_FALSE(timers.empty()) << "the theme has random ambience";
    ASSERT_TRUE(timers.front().IsValid());

    Await(Battle().UnloadAsync());
    EXPECT_TRUE(view.RandomAmbientHandles.empty());
    for (const Studio::Core::TimerHandle& timer : timers) EXPECT_FALSE(timer.IsValid());
}

// The ability card and the end-turn button are the player's own: a hero's class shows them, a foe never does, even one
// of a hero's class. The attack's button goes and comes back with them: left greyed beside nothing, it stood alone
// while a foe's turn waited for a note.
TEST_F(BootedBattle, TheTurnControlsShowForAHeroAndHideOnAFoesTurn) {
    FightByHand();
    CombatVisualiser& view = View();
    CombatSimulator& simulator = Battle();
    Combatant& hero = *simulator.Players.front();
    Combatant& foe = *simulator.Enemies.front();
    const Engine::SceneObject& card = view.AbilityToggle->Owner();
    const Engine::SceneObject& endTurn = view.EndTurn->Owner();
    ASSERT_EQ(view.AttackButton.Get(), Engine::Scenes().FindObject("Hud/SafeArea/Parts/Attack"));
    const Engine::SceneObject& attack = *view.AttackButton;

    const auto turnOf = [&](Combatant& acting) {
        auto ability = std::make_shared<CESCAbilityCard>();
        auto button = std::make_shared<CESCEndTurnButton>();
        for (ActingCharacterCommand* command : {static_cast<ActingCharacterCommand*>(ability.get()),
                                                static_cast<ActingCharacterCommand*>(button.get())}) {
            command->SetEntities(hero, hero, hero, &hero, nullptr);
            command->Combatant = acting;
        }
        Await(view.RunVisualisation(ability, {}));
        Await(view.RunVisualisation(button, {}));
    };
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "the hero's next turn" : "the hero's turn");
        turnOf(hero);
        EXPECT_TRUE(card.ActiveSelf());
        EXPECT_TRUE(endTurn.ActiveSelf());
        EXPECT_TRUE(attack.ActiveSelf());
        turnOf(foe);
        EXPECT_FALSE(card.ActiveSelf());
        EXPECT_FALSE(endTurn.ActiveSelf());
        EXPECT_FALSE(attack.ActiveSelf()) << "the attack's button stayed on a foe's turn";
    }
}

// Armed, the ability's button says what the ability does as well as how to aim it; put away, it says neither.
TEST_F(BootedBattle, TheArmedAbilitySaysWhatItDoesAndHowToAimIt) {
    FightByHand();
    Combatant& hero = *Battle().Players.front();
    AbilityToggle& toggle = ShowTheAbilityCardOf(hero);
    ASSERT_TRUE(toggle.AbilityEffectDescription && toggle.AbilityTargetingDescription);
    const auto& data = *hero.CharacterInstanceData->AbilityData;
    const std::string does = Studio::Presentation::Localised(data.AbilityName + "_TEXT");
    ASSERT_FALSE(does.empty());
    EXPECT_EQ(toggle.AbilityEffectDescription->GetText(), does);
    EXPECT_EQ(toggle.AbilityTargetingDescription->GetText(),
              Studio::Presentation::Localised(data.AbilityPlacementText));

    toggle.SetActive(true);
    toggle.Toggle->SetIsOn(true);
    EXPECT_TRUE(toggle.AbilityEffectDescription->Enabled());
    EXPECT_TRUE(toggle.AbilityTargetingDescription->Enabled());
    toggle.Toggle->SetIsOn(false);
    EXPECT_FALSE(toggle.AbilityEffectDescription->Enabled());
    EXPECT_FALSE(toggle.AbilityTargetingDescription->Enabled());
}

// A note said while the ability is armed, such as why its target is out of reach, stands clear of the armed plate that
// says what the ability does, at the screen's foot beside the button: neither covers the other's words.
TEST_F(BootedBattle, ANoteSaidWhileTheAbilityIsArmedStandsClearOfItsPlate) {
    FightByHand();
    CombatVisualiser& view = View();
    AbilityToggle& toggle = ShowTheAbilityCardOf(*Battle().Players.front());
    ASSERT_TRUE(toggle.ArmedPlate);
    toggle.SetActive(true);
    toggle.Toggle->SetIsOn(true);
    const std::string note = "No way round the embers: Vesna Quill steps into them and burns.";
    // Said as it happens, ahead of the first turn's own notes, such as the one on the strip's rounds.
    view.ShowNoteAtOnce(note);
    Step(30);
    ASSERT_EQ(view.InfoText->PlainText(), note);
    const Engine::Rect plate = Engine::RectTransform::Of(*toggle.ArmedPlate).ScreenRect();
    const Engine::Rect band = Engine::RectTransform::Of(view.InfoTextFader->Owner()).ScreenRect();
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    EXPECT_FALSE(Engine::Overlap(band, plate, 0.0f)) << "the note lies under the armed plate";
    EXPECT_TRUE(Engine::Within(band, screen)) << "the note leaves the screen";
    // Put away, the note comes home to the foot of the screen.
    toggle.Toggle->SetIsOn(false);
    Step(2);
    const Engine::Rect home = Engine::RectTransform::Of(view.InfoTextFader->Owner()).ScreenRect();
    EXPECT_NEAR(home.Center().x, screen.Center().x, 2.0f) << "the note stays aside with nothing armed";
}

// A note explains its word once. Cut short by notes said at once, it is told again once, not at every cut, turns
// later; the word met again on later turns, in later rooms, or in a battle after the game has written its save and
// read it back does not bring it again, though both of its tellings were cut short.
TEST_F(BootedBattle, ANoteOfAWordIsToldOnceAcrossCutsTurnsRoomsAndTheSave) {
    const std::string miss = Studio::Presentation::Localised("COMBAT_NOTE_MISS");
    ASSERT_FALSE(miss.empty());
    Play("fight Dev/ThreeRoomFight Themes/Forest by hand\nwait 12");
    int tellings = 0;
    bool shown = false;
    const auto look = [&] {
        const bool now = View().InfoText->PlainText() == miss;
        tellings += now && !shown;
        shown = now;
    };
    const auto watch = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            look();
        }
    };
    View().ExplainOnce("COMBAT_NOTE_MISS");
    watch(0.5);
    ASSERT_EQ(tellings, 1);
    // Each cut comes while the note is being read: the first as it is first told, the others once it has come back.
    for (const char* cut : {"First cut.", "Second cut.", "Third cut."}) {
        View().ShowNoteAtOnce(cut);
        for (int frame = 0; frame < 60 * 30 && !shown; ++frame) {
            Step();
            look();
        }
        watch(0.5);
    }
    watch(20);
    EXPECT_EQ(tellings, 2) << "a note cut short came back at every cut";

    // On auto-play to the battle's end, the word comes up again at every turn and in every room.
    Play("tap Hud/SafeArea/Parts/Corner/AutoPlay");
    const Engine::Ref<CombatSimulator> battle(&Battle());
    std::set<int> rooms;
    int turns = 0;
    for (int frame = 0, turn = -1; frame < 60 * 400 && battle && battle->IsRunning(); ++frame) {
        Step();
        if (!battle || !battle->IsRunning()) break;
        look();
        rooms.insert(battle->CurrentRoomIndex);
        if (const int now = battle->TotalTurnCount; now != turn) {
            turn = now;
            ++turns;
            View().ExplainOnce("COMBAT_NOTE_MISS");
        }
    }
    EXPECT_GE(rooms.size(), 2u);
    EXPECT_GE(turns, 4);
    EXPECT_EQ(tellings, 2) << "the note came again on a later turn or in a later room";

    // Cut short at both of its tellings, the note has had its two: the save read back counts it as told, and a later
    // battle does not tell it a third time.
    Play(
        "wait state PostBattle within 60\nwait 2\nrelaunch\nwait state Hub within 60\n"
        "fight Dev/ThreeRoomFight Themes/Forest by hand\nwait 12");
    EXPECT_TRUE(View().NoteTold("COMBAT_NOTE_MISS")) << "a note cut short at both of its tellings is owed a third";
    View().ExplainOnce("COMBAT_NOTE_MISS");
    shown = false;
    watch(2);
    EXPECT_EQ(tellings, 2) << "the note came a third time in a battle after the save was read back";
}

// Said while a speaker's box leaves it no room, or cut short by notes said at once, again and again as soon as it comes
// back, the word on who fell is told once it can be, until it has been read: any other note said at once is read as it
// comes or not at all, and is told again at most once.
TEST_F(BootedBattle, WhoFellIsToldUntilReadThoughABoxOrOtherNotesPutItOff) {
    FightByHand();
    CombatVisualiser& view = View();
    Studio::Dialogue::IDialogueSystem* own = Studio::Core::CoreManager::Dialogue();
    auto& box = Build("{}").AddComponent<Testing::StandInDialogue>();
    box.Running = false;
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(&box);
    for (const bool besideABox : {true, false}) {
        SCOPED_TRACE(besideABox ? "beside a box that leaves it no room" : "cut short at every coming");
        // Another hero each time: the note read once, by its words, is done with.
        const std::string fell = fmt::format("{} has fallen and gets no XP from this battle, even if it is won.",
                                             besideABox ? "Vesna" : "Kaito");
        // As wide and as high as the screen, the box leaves the note no room above or below it.
        if (besideABox) box.Panel = Engine::Rect{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
        view.ShowFallNote(fell);
        const auto shownOfIt = [&] {
            const Engine::Text& info = *view.InfoText;
            return info.PlainText() == fell ? Engine::CanvasGroup::Opacity(info.Owner()) * info.Color.a : 0.0f;
        };
        double namedFor = 0;
        int comings = 0;
        bool shown = false;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            Step();
            if (besideABox && frame == 60 * 8) box.Panel.reset();
            const bool now = shownOfIt() > 0.9f;
            if (!besideABox && now && !shown && ++comings <= 3) view.ShowNoteAtOnce(fmt::format("Cut {}.", comings));
            shown = now;
            if (now) namedFor += Engine::Time().UnscaledDeltaTime();
            if (besideABox && frame < 60 * 8) EXPECT_LT(shownOfIt(), 0.05f) << "the note stood under the box";
        }
        EXPECT_GE(namedFor, view.ReadingSeconds(static_cast<int>(fell.size())))
            << "who fell was said in full sight for only " << namedFor << " s";
    }
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(own);
}

// A use of the ability won at a turn's start rises over the hero as a gold dot and "+1", and the first one of the
// battle is said in words that name the hero and speak of what stays in sight, the dots under the button.
TEST_F(BootedBattle, AnAbilityUseWonIsShownAsItsDotAndExplainedOnce) {
    FightByHand();
    PlayToAHerosTurn();
    CombatVisualiser& view = View();
    CombatSimulator& simulator = Battle();
    ASSERT_TRUE(Engine::Assets().Contains("Icons/pip")) << "the dot that the risen text names";
    Combatant& hero = *simulator.Players.front();
    ASSERT_TRUE(hero.AbilityGenerator);
    // It names the hero who won it, and no "+1", which the turn strip also shows for another count.
    ASSERT_TRUE(hero.CharacterInstanceData);
    const std::string note =
        Studio::Presentation::Localised("COMBAT_NOTE_ABILITY_POINT", hero.CharacterInstanceData->Name);
    ASSERT_NE(note.find(hero.CharacterInstanceData->Name), std::string::npos) << note;
    EXPECT_EQ(note.find("+1"), std::string::npos) << note;
    hero.AbilityGenerator->AbilityPointChange = 1;
    view.AddStartOfTurnVisualCommands();
    EXPECT_EQ(hero.AbilityGenerator->AbilityPointChange, 0);
    // Played as a turn's start plays them.
    simulator.SimulationCommandSystem->Flush({}).Forget();
    // The word over the hero says what was won, and in the colour of a gain, as a stat gained: a bare "+1" over every
    // hero at a room's start, in whatever colour the word before it left, read as nothing in particular.
    const std::string word = "<sprite name=\"pip\">" + Studio::Presentation::Localised("COMBAT_TEXT_ABILITY_USE_UP", 1);
    bool said = false;
    const FlyingText* risen = nullptr;
    for (int frame = 0; frame < 240 && !(said && risen); ++frame) {
        Step();
        said = said || (view.InfoText && view.InfoText->PlainText() == note);
        for (const FlyingText* each : Engine::Scenes().FindComponents<FlyingText>())
            if (each->Enabled() && each->WorldText && each->WorldText->GetText() == word) risen = each;
    }
    EXPECT_TRUE(said) << "the note on the first use won";
    ASSERT_NE(risen, nullptr) << "no word says what was won";
    EXPECT_NE(word.find("+1"), std::string::npos) << word;
    const auto* group = risen->Owner().GetComponentInParent<FlyingTextGroup>();
    ASSERT_NE(group, nullptr);
    // Its alpha is its fade's.
    EXPECT_EQ(Engine::Vec3(risen->WorldText->Color), Engine::Vec3(group->Heal))
        << "the word is not in the colour of a gain";
}

// The ability's button, whose dots the note speaks of, shows on a hero's turn taken by hand only: a dot that rises as
// auto-play or a foe's turn begins goes unexplained, and the next one, on a hero's turn by hand, is explained.
TEST_F(BootedBattle, AnAbilityUseWonIsExplainedOnlyWhileItsButtonShows) {
    FightByHand();
    PlayToAHerosTurn();
    StepUntil(
        "the hero to wait for the finger",
        [&] {
            const auto* control =
                dynamic_cast<const BehaviourPlayerControl*>(Battle().CurrentCombatEntity->Behaviour.get());
            return control && control->IsWaitingForInput();
        },
        60);
    CombatVisualiser& view = View();
    CombatSimulator& simulator = Battle();
    Combatant& hero = *simulator.Players.front();
    ASSERT_TRUE(hero.AbilityGenerator && hero.CharacterInstanceData && simulator.CombatInput);
    ASSERT_FALSE(simulator.Enemies.empty());
    const std::string note =
        Studio::Presentation::Localised("COMBAT_NOTE_ABILITY_POINT", hero.CharacterInstanceData->Name);
    // The turn's start as the given one begins it, on auto-play or not; whether the note was said, and the dot rose.
    const auto gainAt = [&](KorvexEntityBase* turn, bool autoPlay) {
        const Engine::Ref<KorvexEntityBase> playing = simulator.CurrentCombatEntity;
        simulator.CurrentCombatEntity = turn;
        simulator.CombatInput->AutoPlay = autoPlay;
        hero.AbilityGenerator->AbilityPointChange = 1;
        view.AddStartOfTurnVisualCommands();
        simulator.CombatInput->AutoPlay = false;
        simulator.CurrentCombatEntity = playing;
        // Played as the turn's start plays its commands, while the hero waits for the finger.
        Await(simulator.SimulationCommandSystem->Flush({}), 10);
        bool said = false, risen = false;
        for (int frame = 0; frame < 240; ++frame) {
            Step();
            said = said || (view.InfoText && view.InfoText->PlainText() == note);
            const auto* visual = hero.VisualEntity.As<EntityVisualBase>();
            for (const Engine::Text* text :
                 Engine::Ref(visual->FlyingTextGroup)->Owner().GetComponentsInChildren<Engine::Text>())
                risen = risen || (text->IsActiveAndEnabled() && text->PlainText().find("+1") != std::string::npos);
        }
        return std::pair{said, risen};
    };
    for (const auto& [turn, autoPlay, when] :
         {std::tuple{static_cast<KorvexEntityBase*>(&hero), true, "on auto-play"},
          std::tuple{static_cast<KorvexEntityBase*>(simulator.Enemies.front().Get()), false, "at a foe's turn"}}) {
        SCOPED_TRACE(when);
        const auto [said, risen] = gainAt(turn, autoPlay);
        EXPECT_TRUE(risen) << "no dot rose over the hero";
        EXPECT_FALSE(said) << "the note on the button's dots, with no button shown";
    }
    EXPECT_TRUE(gainAt(&hero, false).first) << "the note was not said on the hero's turn by hand";
}

// Where the dot rises over several heroes at the same turn's start, the note speaks of the heroes, not of one of them.
TEST_F(BootedBattle, AnAbilityUseWonByTwoHeroesAtOnceIsExplainedForBoth) {
    FightByHand();
    PlayToAHerosTurn();
    CombatVisualiser& view = View();
    CombatSimulator& simulator = Battle();
    ASSERT_GE(simulator.Players.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(simulator.Players[i]->AbilityGenerator);
        simulator.Players[i]->AbilityGenerator->AbilityPointChange = 1;
    }
    const std::string note = Studio::Presentation::Localised(
        "COMBAT_NOTE_ABILITY_POINT", Studio::Presentation::Localised("COMBAT_NOTE_ABILITY_POINT_HEROES"));
    view.AddStartOfTurnVisualCommands();
    simulator.SimulationCommandSystem->Flush({}).Forget();
    bool said = false;
    for (int frame = 0; frame < 240 && !said; ++frame) {
        Step();
        said = view.InfoText && view.InfoText->PlainText() == note;
    }
    EXPECT_TRUE(said) << "the note for both heroes, \"" << note << "\", was not said";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(note.find(simulator.Players[i]->CharacterInstanceData->Name), std::string::npos) << note;
}

// An aim left up as the battle pauses, or as a figure's card opens, lies under the window's shade with the board it
// belongs to.
TEST_F(BootedBattle, TheWindowsOverTheBattleCoverTheAimsHitChance) {
    FightByHand();
    CombatVisualiser& view = View();
    ASSERT_TRUE(view.AttackPercentageText && view.CombatCanvasComponent);
    const auto* aim = view.AttackPercentageText->Owner().GetComponentInParent<Engine::Canvas>();
    ASSERT_TRUE(aim);
    for (const char* window : {"PauseModal", "InspectModal"}) {
        const Engine::SceneObject* found = view.CombatCanvasComponent->Owner().FindDescendant(window);
        ASSERT_TRUE(found) << window;
        const auto* canvas = found->GetComponent<Engine::Canvas>();
        ASSERT_TRUE(canvas && canvas->OverrideSorting) << window;
        EXPECT_GT(canvas->SortOrder, aim->SortOrder) << "the aim's hit chance is drawn over the " << window;
    }
}

// The acting one's panel names a hero and says its level and class; a foe, named by its kind, gets its level alone.
TEST_F(BootedBattle, TheActingPanelSaysAFoesKindOnceAndAHerosClassBesideItsName) {
    FightByHand();
    CombatVisualiser& view = View();
    CombatSimulator& simulator = Battle();
    CanvasHealthBarController& bar = *view.ActingHealthBar;
    const auto shown = [&](Combatant& combatant) {
        bar.SetComponents(combatant, nullptr, nullptr);
        return std::pair(bar.NameText->GetText(), bar.LevelClassText->GetText());
    };
    const auto& hero = *simulator.Players.front()->CharacterInstanceData;
    const std::string heroClass = Korvex::Characters::ClassNameOf(hero);
    const auto [heroName, heroLine] = shown(*simulator.Players.front());
    EXPECT_EQ(heroName, hero.Name);
    EXPECT_NE(heroLine.find(heroClass), std::string::npos) << heroLine;

    const auto& foe = *simulator.Enemies.front()->CharacterInstanceData;
    ASSERT_EQ(foe.Name, Korvex::Characters::ClassNameOf(foe)) << "the room's first foe is named by its kind";
    const auto [foeName, foeLine] = shown(*simulator.Enemies.front());
    EXPECT_EQ(foeName, foe.Name);
    EXPECT_EQ(foeLine.find(foe.Name), std::string::npos) << foeLine;
    EXPECT_NE(foeLine.find(std::to_string(foe.Level)), std::string::npos) << foeLine;
}

}  // namespace

namespace {

// The attack arc's hit chance stands next to the figure that it is about, however the figure is drawn: a skeleton,
// whose box reaches far in front of its feet, and a boss, whose bar sits at its fixed place across the screen. A word
// over the number says that it is the chance to hit, which a player may otherwise take for the chance to kill.
TEST_F(Presenter, TheHitChanceStandsNextToItsTarget) {
    Define(R"(
Test/Skeleton: !TestFighter {Health: 60, Look: Visuals/SkeletonMeleeOrder, BehaviourOverride: Test/Wait}
Test/Matron: !TestFighter {Health: 60, Look: Visuals/Matron, BehaviourOverride: Test/Wait}
Test/Gunner: !TestFighter {Health: 60, Look: Visuals/Gunslinger, BehaviourOverride: Test/Wait}
)");
    Testing::ProvideTexts({{"HUD_HIT_CHANCE", "Hit"}});
    for (const char* foe : {"Test/Skeleton", "Test/Matron"}) {
        SCOPED_TRACE(foe);
        // Three cells from the hero; with the hero on its right, so that the label goes under its feet; and with a
        // hero under it too, so that the label goes over its bar.
        for (const char* map : {". . . . . .\n  . . f . . .\n  . . . . . .\n  . . 1 . . .\n  . . . . . 2",
                                ". . . . . .\n  . . f 1 . .\n  . . . . . .\n  . . . . . 2",
                                ". . . . . .\n  . . f 1 . .\n  . . 2 . . .\n  . . . . . ."}) {
            LoadRoom(fmt::format("Legend: {{f: {}}}\nMap: |\n  {}", foe, map), {"Test/Gunner", "Test/Gunner"});
            PlayToTurnOf(Hero());
            Wait(1);
            CombatVisualiser& view = View();
            view.ShowAttackArc(Hero().OccupiedCell()->WorldPosition, Enemy().Owner().Position(), 100);
            Wait(0.2);
            const auto& visual = *Engine::Ref(Enemy().VisualEntity.As<EntityVisualBase>());
            const Engine::Rect figure = *visual.StandingOnScreen(*view.Camera);
            const Engine::Text& chance = *view.AttackPercentageText;
            ASSERT_TRUE(chance.Owner().ActiveInHierarchy());
            const Engine::SceneObject* word = chance.Owner().FindDescendant("Word");
            ASSERT_TRUE(word && word->ActiveInHierarchy());
            EXPECT_EQ(word->GetComponent<Engine::Text>()->GetText(), "Hit");
            // The word and the number, placed together: the word over the number.
            const Engine::Rect box = Engine::RectTransform::Of(chance.Owner()).ScreenRect();
            const Engine::Vec2 number =
                chance.Layout().Extent * (box.Size.y / Engine::RectTransform::Of(chance.Owner()).Size().y);
            const Engine::Rect drawn = *view.AttackLabelOnScreen();
            EXPECT_GT(drawn.Max().y, box.Center().y + number.y * 0.5f + 4) << "no word over the number";
            // Its middle no further from the figure than half the label and a small gap.
            const Engine::Vec2 reach = drawn.Size * 0.5f + Engine::Vec2(12);
            const Engine::Vec2 centre = drawn.Center();
            EXPECT_TRUE(centre.x > figure.Min.x - reach.x && centre.x < figure.Max().x + reach.x &&
                        centre.y > figure.Min.y - reach.y && centre.y < figure.Max().y + reach.y + 40)
                << "the label's middle " << centre.x << "," << centre.y << " stands off the figure " << figure.Min.x
                << "," << figure.Min.y << " " << figure.Size.x << "x" << figure.Size.y;
            view.HideAttackArc();
            UnloadBattle();
        }
    }
}

/// The first mission's first turn, at one shape of the screen, while the mentor's box stands at its foot.
class NoteBesideASpeaker : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    NoteBesideASpeaker() { Options.Application.Size = GetParam(); }

    /// Every cell's outline and every figure's bar on the screen.
    std::vector<Engine::Rect> Field(const CombatVisualiser& view) const {
        std::vector<Engine::Rect> field;
        auto& simulator = *Engine::Ref(Engine::Scenes().FindComponent<CombatSimulator>());
        for (const auto& cell : simulator.GridSystem->Cells()) {
            if (cell->InDeadzone()) continue;
            Engine::Vec2 low(1e9f), high(-1e9f);
            for (const Engine::Vec2& corner : cell->Vertices) {
                const Engine::Vec2 seen(view.Camera->WorldToScreenPoint(Vec3(corner.x, 0, corner.y)));
                low = glm::min(low, seen);
                high = glm::max(high, seen);
            }
            field.push_back({low, high - low});
        }
        for (const CanvasHealthBarController* bar : Engine::Scenes().FindComponents<CanvasHealthBarController>()) {
            if (bar->IsActiveAndEnabled() && bar->HealthbarRoot && bar->HealthbarRoot->Owner().ActiveInHierarchy())
                field.push_back(bar->HealthbarRoot->ScreenRect());
        }
        return field;
    }
};

// A note said while the mentor's box stands at the foot of the screen lies on no cell of the field and no figure's
// bar, nor on the box: it stands where it leaves them in sight, or waits. Once the box has gone it is said all the
// same, and held for its reading time.
TEST_P(NoteBesideASpeaker, LiesOnNothingOfTheFieldAndIsSaidOnceThereIsRoom) {
    Play(Testing::StartInTheTown("first_battle") + Testing::ToTheFirstMissionsMentor());
    auto& view = *Engine::Ref(Engine::Scenes().FindComponent<CombatVisualiser>());
    auto* dialogue = Studio::Core::CoreManager::Dialogue();
    ASSERT_TRUE(dialogue && dialogue->ShownPanelRect()) << "the mentor's box has gone";
    // A note of one line, and one of two, as long as the rough ground's.
    const std::string brief = "A note of one line.";
    const std::string note =
        "A note of two lines: a cell of broken stones costs two steps of a walk, so the blue "
        "cells reach less far across it.";
    Engine::SceneObject& band = view.InfoTextFader->Owner();
    std::map<std::string, int> shownBesideTheBox;
    std::string first;
    const auto look = [&] {
        const std::optional<Engine::Rect> panel = dialogue->ShownPanelRect();
        const std::string said = view.InfoText->PlainText();
        if (!panel || (said != note && said != brief) || Engine::CanvasGroup::Opacity(band) < 0.05f) return;
        ++shownBesideTheBox[said];
        const Engine::Rect drawn = Engine::RectTransform::Of(band).ScreenRect();
        std::vector<Engine::Rect> covered = Field(view);
        covered.push_back(*panel);
        for (const Engine::Rect& thing : covered) {
            if (Engine::Overlap(drawn, thing, 0.0f) && first.empty())
                first = fmt::format(
                    "\"{}\" at ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) lies on ({:.0f}, {:.0f}) to ({:.0f}, "
                    "{:.0f})",
                    said, drawn.Min.x, drawn.Min.y, drawn.Max().x, drawn.Max().y, thing.Min.x, thing.Min.y,
                    thing.Max().x, thing.Max().y);
        }
    };
    for (const std::string& text : {brief, note}) {
        view.ShowNote(text);
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            look();
        }
        if (text == brief) view.WithdrawInfoText(brief);
    }
    EXPECT_EQ(first, "") << "while the mentor speaks";
    // The mentor's words go; the note is said then, if not before, and read to its end.
    Play(R"(read line
wait object Dialogue/Box/DragHere within 5
wait 2
drag from Mercenary_player__vis_56 to Cell_2_2_18 over 1
wait text "No foe is in reach from there" within 10
read line
wait no object Dialogue/Box within 5)");
    bool said = shownBesideTheBox[note] > 30;
    for (int frame = 0; frame < 600 && !said; ++frame) {
        Step();
        look();
        said = view.InfoText->PlainText() == note && Engine::CanvasGroup::Opacity(band) > 0.95f;
    }
    EXPECT_EQ(first, "");
    EXPECT_TRUE(said) << "the note was never said";
}

/// The same at 1280 by 720, where the mentor's box leaves room for a note of one line above it, and for none of four.
class NoteBesideASpeakerAt720 : public Testing::HubFixture {
protected:
    NoteBesideASpeakerAt720() { Options.Application.Size = {1280, 720}; }
};

// Beside the mentor's box, a note finds room by the height of its own words, not of the note said before it: one of
// four lines is not put up over the field after one of one line, and one of one line is said at once after one of
// four lines that had to wait.
TEST_F(NoteBesideASpeakerAt720, IsMeasuredByItsOwnWords) {
    Play(Testing::StartInTheTown("first_battle") + Testing::ToTheFirstMissionsMentor());
    auto& view = *Engine::Ref(Engine::Scenes().FindComponent<CombatVisualiser>());
    auto* dialogue = Studio::Core::CoreManager::Dialogue();
    ASSERT_TRUE(dialogue && dialogue->ShownPanelRect()) << "the mentor's box has gone";
    Engine::SceneObject& band = view.InfoTextFader->Owner();
    const std::string brief = "One line.";
    const std::string tall =
        "A note of four lines: a cell of broken stones costs two steps of a walk, so the blue cells reach less far "
        "across it, and a pad of the old roads takes a hero who steps on it to its twin across the field.";
    // The frames, of so many, in which the note stands in sight.
    const auto shown = [&](const std::string& text, int frames) {
        view.ShowNote(text);
        int seen = 0;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            if (view.InfoText->PlainText() == text && Engine::CanvasGroup::Opacity(band) > 0.2f) ++seen;
        }
        view.WithdrawInfoText(text);
        Wait(1);
        return seen;
    };
    ASSERT_GT(shown(brief, 60), 0) << "a note of one line finds no room by the box";
    EXPECT_EQ(shown(tall, 60), 0) << "the tall note was put up by the box, where it lies on the field";
    EXPECT_GT(shown(brief, 60), 0) << "after the tall note the brief one waits as if it were as tall";
}

INSTANTIATE_TEST_SUITE_P(Screens, NoteBesideASpeaker,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace

namespace {

// The results stand over the room where the battle ended, not over black: a camera of the post-battle presentation
// keeps the battle camera's last view, takes no touch meant for the window over it, and goes with the results.
TEST_F(Presenter, TheResultsStandOverTheBattlesLastView) {
    LoadBattle("Test/ThreeRooms", {"Test/Knight"});
    Engine::Camera& battle = *Engine::Ref(View().Camera);
    Step();
    const Vec3 position = battle.Owner().Position();
    const Engine::Quat rotation = battle.Owner().Rotation();

    View().ShowMissionEnd(true);
    Step();
    const std::vector<Engine::Camera*> drawn = Engine::Camera::InDrawingOrder();
    EXPECT_EQ(std::ranges::count(drawn, &battle), 0) << "the battle's camera places the HUD's bars";
    ASSERT_EQ(drawn.size(), 1u) << "the screen behind the results is black";
    const Engine::Camera& view = *drawn.front();
    EXPECT_EQ(view.Owner().Position(), position);
    EXPECT_EQ(view.Owner().Rotation(), rotation);
    EXPECT_EQ(view.FieldOfView, battle.FieldOfView);
    EXPECT_EQ(view.NarrowestAspect, battle.NarrowestAspect);
    EXPECT_EQ(view.Atmosphere, battle.Atmosphere);
    EXPECT_FALSE(view.TakesPointer);

    View().CloseMissionEnd(true);
    Step();
    EXPECT_THAT(Engine::Camera::InDrawingOrder(), testing::ElementsAre(&battle));
}

}  // namespace

namespace {

/// The second mission of the first act, with its company of three, played by hand.
class HealingBattle : public Testing::HubFixture {
protected:
    void StartTheMission() {
        Play(
            "start from first_battle_after_tutorial\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
            "fight Encounters/L0_R1_Progression_2 Themes/Forest by hand\nwait 8");
    }
    static CombatSimulator& Battle() { return *Engine::Ref(Engine::Scenes().FindComponent<CombatSimulator>()); }
    static Combatant& HeroNamed(const std::string& name) {
        for (const Engine::Ref<Combatant>& hero : Battle().Players)
            if (hero && hero->CharacterInstanceData && hero->CharacterInstanceData->Name == name) return *hero;
        throw std::runtime_error("no hero " + name);
    }
    static int HealthOf(const KorvexEntityBase& entity) { return entity.GetCEComponent<KorvexCEHealth>()->Value(); }
    /// Ends the turns of the heroes before `hero` by their button, until `hero` waits for the finger.
    void PlayToTheTurnOf(Combatant& hero) {
        const auto waiting = [](const Combatant& who) {
            const auto* control = dynamic_cast<const BehaviourPlayerControl*>(who.Behaviour.get());
            return control && control->IsWaitingForInput();
        };
        for (int tries = 0; tries < 6 && !waiting(hero); ++tries) {
            StepUntil(
                "a hero to wait for the finger",
                [&] {
                    const auto* current = Battle().CurrentCombatEntity.Get();
                    const auto* combatant = dynamic_cast<const Combatant*>(current);
                    return combatant && waiting(*combatant);
                },
                60);
            if (!waiting(hero)) Play("tap Hud/SafeArea/Parts/EndTurn/Look/Disc\nwait 1");
        }
        ASSERT_TRUE(waiting(hero)) << "the turn never came";
    }
    /// The words that rise over the figure now, from its own group of flying texts.
    static std::vector<std::string> WordsOver(const Combatant& hero) {
        std::vector<std::string> words;
        const EntityVisualBase* visual = hero.VisualEntity.As<EntityVisualBase>();
        const FlyingTextGroup* group = visual ? visual->FlyingTextGroup.Get() : nullptr;
        if (!group) return words;
        for (const Engine::Text* text : group->Owner().GetComponentsInChildren<Engine::Text>())
            if (text->IsActiveAndEnabled() && !text->PlainText().empty()) words.push_back(text->PlainText());
        return words;
    }
};

// The priestess's mend dropped on a friend beyond its reach: she walks until it reaches, and over the friend's figure
// rises what it gave back, green, as a blow's number rises red. A friend with nothing missing is no target of it: the
// drop takes nothing, and she neither walks nor spends the mend.
TEST_F(HealingBattle, AMendDroppedOnAFriendShowsOverThemWhatItGaveBack) {
    for (const int missing : {6, 0}) {
        SCOPED_TRACE(fmt::format("{} missing", missing));
        StartTheMission();
        Combatant& priestess = HeroNamed("Amaline");
        Combatant& friendHealed = HeroNamed("Brannoc");
        PlayToTheTurnOf(priestess);
        auto& health = *Engine::Ref(friendHealed.GetCEComponent<KorvexCEHealth>());
        const int whole = health.MaxValue;
        health.SetValue(whole - missing);
        auto& control = static_cast<BehaviourPlayerControl&>(*priestess.Behaviour);
        const KorvexGridCell* from = priestess.OccupiedCell();
        control.HandleAbilityCardDragStart();
        control.HandleMoveDragSnap(friendHealed.OccupiedCell()->WorldPosition);
        if (missing == 0) {
            EXPECT_FALSE(control.CurrentlySelectedAbilityCell) << "the mend was aimed at a friend with nothing missing";
            const int uses = priestess.AbilityGenerator->CurrentAbilityUseCount;
            control.HandleDragEnd();
            Wait(2);
            EXPECT_EQ(priestess.OccupiedCell(), from) << "she walked for a mend that gives nothing";
            EXPECT_EQ(priestess.AbilityGenerator->CurrentAbilityUseCount, uses) << "the mend was spent";
            continue;
        }
        ASSERT_TRUE(control.CurrentlySelectedAbilityCell) << "the drop on the friend was not taken";
        control.HandleDragEnd();
        const std::string expected = fmt::format("+{}", missing);
        bool risen = false;
        std::vector<std::string> seen;
        for (int frame = 0; frame < 900 && !risen; ++frame) {
            Step();
            for (const std::string& word : WordsOver(friendHealed)) {
                risen = risen || word == expected;
                if (std::ranges::find(seen, word) == seen.end()) seen.push_back(word);
            }
        }
        EXPECT_NE(priestess.OccupiedCell(), from) << "she did not walk into reach";
        EXPECT_EQ(HealthOf(friendHealed), whole) << "the mend did not give back what was missing";
        EXPECT_TRUE(risen) << "no \"" << expected
                           << "\" rose over the friend; seen: " << fmt::format("{}", fmt::join(seen, " | "));
    }
}

}  // namespace

namespace {

/// The battle shown at one shape of the screen.
class PresenterAtShape : public Presenter, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    PresenterAtShape() { Options.Application.Size = GetParam(); }
};

// Where every place beside the target is taken, by the foes at its sides and behind it and by the heroes before it, the
// hit chance with its long line under it still stands by the target's cell: no farther from it than a cell, covering
// a neighbour rather than going far, and never over the target's own figure.
TEST_P(PresenterAtShape, TheHitChanceStandsByItsTargetsCellInACrowd) {
    Define(R"(
Test/Guard: !TestFighter {Health: 60, Look: Visuals/Guard, BehaviourOverride: Test/Wait}
Test/Gunner: !TestFighter {Health: 60, Look: Visuals/Gunslinger, BehaviourOverride: Test/Wait}
)");
    Testing::ProvideTexts({{"HUD_HIT_CHANCE", "Chance to hit"}});
    LoadRoom(R"(Legend: {g: Test/Guard}
Map: |
  . . . . . . .
  . . g g g . .
  . . g g g . .
  . . 1 2 3 . .
  . . . . . . .)",
             {"Test/Gunner", "Test/Gunner", "Test/Gunner"});
    PlayToTurnOf(Hero());
    Wait(1);
    CombatVisualiser& view = View();
    // The guard in the middle of the front row, with a guard at each side, three behind and a hero before him.
    const Combatant* target = nullptr;
    for (const auto& foe : Simulator->Enemies)
        if (foe->OccupiedCell() == &Cell(4, 3)) target = foe.Get();
    ASSERT_TRUE(target);
    view.ShowAttackArc(Hero().OccupiedCell()->WorldPosition, target->Owner().Position(), 83);
    view.ShowDodgeChance(17);
    Wait(0.2);
    const Engine::Rect cell = Testing::GroundOnScreen(target->OccupiedCell()->Vertices, *view.Camera);
    const auto& visual = *Engine::Ref(target->VisualEntity.As<EntityVisualBase>());
    const std::optional<Engine::Rect> figure = Korvex::Combat::DrawnOnScreen(visual, *view.Camera);
    ASSERT_TRUE(figure);
    const std::optional<Engine::Rect> label = view.AttackLabelOnScreen();
    ASSERT_TRUE(label) << "the hit chance is not shown";
    EXPECT_LE(Testing::EdgesApart(*label, cell), cell.Size.x)
        << "the hit chance " << Testing::Show(*label) << " stands off its target's cell " << Testing::Show(cell);
    EXPECT_EQ(Engine::SharedArea(*label, *figure), 0.0f)
        << "the hit chance " << Testing::Show(*label) << " lies on its target " << Testing::Show(*figure);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PresenterAtShape,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// A blow previewed on a foe after a walk, as a tap on it shows it.
class HitChanceAfterAWalk : public PresenterAtShape {
protected:
    /// The hit chance stands by the target's cells, all of them for a foe of several, never on its figure, and clear
    /// of the footprints where the hero will stand, which are read with it.
    void ExpectTheChanceBesideTheTarget(const std::string& map) {
        Define(R"(
Test/Guard: !TestFighter {Health: 60, Look: Visuals/Guard, BehaviourOverride: Test/Wait}
Test/Paladin: !ScriptableCharacterInitData {Class: Class_Paladin, Ability: Ability_Taunt, BehaviourOverride: Behaviours/Player}
)");
        Testing::ProvideTexts({{"HUD_HIT_CHANCE", "Chance to hit"}});
        LoadRoom(
            "Legend: {A: {Use: Combat/LargeEnemy, With: {Record: Enemies/Arbiter}, Name: Arbiter}, '+': , g: "
            "Test/Guard, r: Test/Guard}\nMap: |\n" +
                map,
            {"Test/Paladin"});
        PlayToTurnOf(Hero());
        auto& control = static_cast<BehaviourPlayerControl&>(*Hero().Behaviour);
        for (int frame = 0; frame < 600 && !control.IsWaitingForInput(); ++frame) Step();
        ASSERT_TRUE(control.IsWaitingForInput());
        Wait(1);
        // The target: the foe of several cells, or the one in the middle of the row.
        Combatant* target = nullptr;
        for (const auto& foe : Simulator->Enemies)
            if (!foe->GridChildren().empty() || (!target && foe->OccupiedCell() == &Cell(3, 4))) target = foe.Get();
        ASSERT_TRUE(target);
        control.SelectEntity(target);
        Wait(0.3);
        CombatVisualiser& view = View();
        ASSERT_TRUE(view.AttackIndicatorActive) << "the tap shows no blow";
        Engine::Rect cells = Testing::GroundOnScreen(target->OccupiedCell()->Vertices, *view.Camera);
        for (const auto& part : target->GridChildren())
            cells = Engine::Union(cells, Testing::GroundOnScreen(part->OccupiedCell()->Vertices, *view.Camera));
        const float cellWidth = Testing::GroundOnScreen(target->OccupiedCell()->Vertices, *view.Camera).Size.x;
        const std::optional<Engine::Rect> figure =
            Korvex::Combat::DrawnOnScreen(*Engine::Ref(target->VisualEntity.As<EntityVisualBase>()), *view.Camera);
        ASSERT_TRUE(figure);
        const std::optional<Engine::Rect> label = view.AttackLabelOnScreen();
        ASSERT_TRUE(label) << "the hit chance is not shown";
        EXPECT_LE(Testing::EdgesApart(*label, cells), cellWidth)
            << "the hit chance " << Testing::Show(*label) << " stands off its target's cells " << Testing::Show(cells);
        EXPECT_EQ(Engine::SharedArea(*label, *figure), 0.0f)
            << "the hit chance " << Testing::Show(*label) << " lies on its target " << Testing::Show(*figure);
        ASSERT_TRUE(view.DestinationIndicator && view.DestinationIndicator->ActiveInHierarchy())
            << "no footprints show where the hero will stand";
        Engine::Bounds bounds;
        for (const Engine::Renderer* renderer : view.DestinationIndicator->GetComponentsInChildren<Engine::Renderer>())
            if (renderer->IsActiveAndEnabled()) bounds.Include(renderer->WorldBounds());
        const std::optional<Engine::Rect> marks = BoxOnScreen(bounds, *view.Camera);
        ASSERT_TRUE(marks);
        EXPECT_EQ(Engine::SharedArea(*label, *marks), 0.0f)
            << "the hit chance " << Testing::Show(*label) << " lies on the footprints " << Testing::Show(*marks);
    }
};

TEST_P(HitChanceAfterAWalk, ByAFoeOfSeveralCells) {
    ExpectTheChanceBesideTheTarget(
        "  . . . . . .\n  . . A + . .\n  . g + + g .\n  . . . . . .\n  . . 1 . . .\n  . . . . . .");
}

TEST_P(HitChanceAfterAWalk, ByAFoeOfOneCell) {
    ExpectTheChanceBesideTheTarget("  . . . . . .\n  . g r g . .\n  . . . . . .\n  . . 1 . . .\n  . . . . . .");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HitChanceAfterAWalk,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
