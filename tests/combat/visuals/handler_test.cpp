/*
 * Plays commands through one shared runner at small recording handlers, and drives the tile and
 * combatant visuals directly. A handler gains its place in the runner through initialisation, not
 * through being created or enabled, and from then on its enabled state decides whether commands
 * reach it. The handler tests build a recorder, initialise it, play commands, then compare the
 * letters it wrote down. The visual tests build a small scene from text, call the component, and
 * read back the state and placement of the child objects.
 */
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::CancellationToken;
using Engine::Task;

// The three commands carry the same id, 7, which is also the default uid of Init, so what sets
// them apart at the runner is their type.
struct Hop : VisualCommand<Hop> {
    Hop() : VisualCommand(7) {}
};
struct Skip : VisualCommand<Skip> {
    Skip() : VisualCommand(7) {}
};
// Matches the recorder's id but neither of its two types, so playing it must leave no letter.
struct Other : VisualCommand<Other> {
    Other() : VisualCommand(7) {}
};

/// Records which of its two plays each command reached.
class Recorder : public SimulationCommandVisualiserGenericTwoCommand<Hop, Skip> {
public:
    // The comma operator appends the letter first and then yields the task that is returned, so
    // the record is written within the call itself.
    Task<> RunVisualisation(std::shared_ptr<Hop>, CancellationToken) override { return Played += 'h', Task<>(); }
    Task<> RunVisualisation(std::shared_ptr<Skip>, CancellationToken) override { return Played += 's', Task<>(); }
    std::string Played;
};

class Handlers : public Testing::GameFixture {
protected:
    // Hands over the runner by hand but leaves the recorder uninitialised, so a test can see what
    // happens before registration.
    Recorder& Make() {
        Recorder& recorder = Engine::SceneObject::Create("Visual").AddComponent<Recorder>();
        recorder.CommandVisualisation = Runner;
        return recorder;
    }

    // Awaits the initialisation, so the recorder is registered by the time a test plays its next
    // command.
    void Init(Recorder& recorder, int uid = 7) { Await(recorder.Initialise(uid, {}, {}, {}, false)); }

    // The runner gets its own copy, which lets callers pass a temporary such as Hop(). Awaiting it
    // means that Played is settled when this returns.
    void Play(const VisualCommandBase& command) { Await(Runner->TryRunCommand(command.ShallowCopy(), {})); }

    // Shared by the recorders of one test, which is how they compete for the same place. The test
    // framework makes a new fixture for each test, so no registration carries over.
    std::shared_ptr<SimulationCommandVisualiser> Runner = std::make_shared<SimulationCommandVisualiser>();
};

TEST_F(Handlers, RegisterWhenInitialisedAndFollowTheirEnabledState) {
    Recorder& first = Make();
    // Off and on again is the path that registers an initialised handler, so it must do nothing
    // for one that has no id yet.
    first.SetEnabled(false);
    first.SetEnabled(true);
    Play(Hop());
    EXPECT_EQ(first.Played, "") << "enabled before it was initialised";

    Init(first);
    Play(Hop());
    Play(Skip());
    Play(Other());
    EXPECT_EQ(first.Played, "hs");

    first.SetEnabled(false);
    Play(Hop());
    first.SetEnabled(true);
    Play(Hop());
    // The Hop played while the recorder was off is lost, not kept for later: "hs" gains one h, not
    // two.
    EXPECT_EQ(first.Played, "hsh");
}

TEST_F(Handlers, InSingleModeTheFirstKeepsThePlaceAndDisablingAnyClearsIt) {
    Recorder& first = Make();
    Recorder& second = Make();
    Init(first);
    Init(second);
    Play(Hop());
    // Joining both records around a bar checks them at once: the first got the Hop, and the
    // second, initialised later, got nothing.
    EXPECT_EQ(first.Played + "|" + second.Played, "h|");
    // The second never held the place, yet turning it off empties it, so the next Hop reaches
    // nobody and the first still reads "h".
    second.SetEnabled(false);
    Play(Hop());
    EXPECT_EQ(first.Played, "h");

    Recorder& never = Make();
    never.SetEnabled(false);
    // Turning the first off and on registers it anew in the place that was cleared, so the next
    // Hop takes it from "h" to "hh".
    first.SetEnabled(false);
    first.SetEnabled(true);
    Play(Hop());
    EXPECT_EQ(first.Played, "hh");
}

class EntityVisuals : public Testing::GameFixture {};

TEST_F(EntityVisuals, TileHighlightsAddUpUntilNoneWhichKeepsTheExit) {
    // The four renderers start disabled, so one that is found enabled later was turned on by a
    // highlight call.
    Engine::SceneObject& root = Build(R"(
        TileVisual: {HighlightRenderer: Fill, NegativeEdgeHighlight: Negative, PositiveEdgeHighlight: Positive,
                     ExitEdgeHighlight: Exit}
        Children:
          Fill: {MeshRenderer: {Mesh: Primitives/Quad, Enabled: false}}
          Negative: {MeshRenderer: {Mesh: Primitives/Quad, Enabled: false}}
          Positive: {MeshRenderer: {Mesh: Primitives/Quad, Enabled: false}}
          Exit: {MeshRenderer: {Mesh: Primitives/Quad, Enabled: false}}
    )");
    auto& tile = *root.GetComponent<TileVisual>();
    const auto on = [&](const char* name) { return root.FindChild(name)->GetComponent<Engine::Renderer>()->Enabled(); };
    tile.SetTileHighlight(TileHighlightType::Negative);
    tile.SetTileHighlight(TileHighlightType::Positive);
    tile.SetTileHighlight(TileHighlightType::ExitTile);
    EXPECT_TRUE(on("Fill") && on("Negative") && on("Positive") && on("Exit"));
    tile.SetTileHighlight(TileHighlightType::None);
    // Joined with "or" so that a single highlight left on fails the check.
    EXPECT_FALSE(on("Fill") || on("Negative") || on("Positive"));
    EXPECT_TRUE(on("Exit"));
}

TEST_F(EntityVisuals, ImpactPointsFollowTheSideOfTheHit) {
    Engine::SceneObject& root = Build(R"(
        CombatantVisual:
          ImpactTransforms: [{Direction: Left, Transform: L}, {Direction: Right, Transform: R},
                             {Direction: Up, Transform: U}, {Direction: Down, Transform: D}]
        Children:
          L: {Position: [-0.5, 1, 0], Rotation: [0, -90, 0]}
          R: {Position: [0.5, 1, 0], Rotation: [0, 90, 0]}
          U: {Position: [0, 2, 0.5]}
          D: {Position: [0, 2, -0.5], Rotation: [0, 180, 0]}
          Hit:
    )");
    auto& visual = *root.GetComponent<CombatantVisual>();
    EXPECT_EQ(&visual.GetImpactTransformFromDirection(ArenaGrid::Direction::Up), root.FindChild("U"));
    // Entry 2 is Up, by the order of the list above. With its transform gone the visual falls back
    // to its own root, and the entry is put back before the placements below.
    visual.ImpactTransforms[2].Transform = nullptr;
    EXPECT_EQ(&visual.GetImpactTransformFromDirection(ArenaGrid::Direction::Up), &root);
    visual.ImpactTransforms[2].Transform = root.FindChild("U");

    Engine::SceneObject& hit = *root.FindChild("Hit");
    for (const Engine::Vec2& side : {Engine::Vec2(1, 0), Engine::Vec2(0, -1)}) {
        visual.SetImpactTransformFromVector(side, hit);
        // The height is halfway between the left and right points at 1 and the up and down points
        // at 2, whichever side is hit. The second component of the side becomes world z: (0, -1)
        // gives the place (0, 1.5, -0.5).
        EXPECT_NEAR(hit.LocalPosition().y, 1.5f, 1e-5f);
        EXPECT_NEAR(hit.LocalPosition().x, side.x * 0.5f, 1e-5f);
        EXPECT_NEAR(hit.LocalPosition().z, side.y * 0.5f, 1e-5f);
        EXPECT_NEAR(hit.Forward().x, side.x, 1e-4f);
    }
}

TEST_F(EntityVisuals, LeavingAndResettingALostCombatant) {
    Engine::SceneObject& root = Build(R"(
        CombatantVisual: {StatusbarObject: Bar}
        Children: {Bar: }
    )");
    auto& visual = *root.GetComponent<CombatantVisual>();
    visual.Initialise();
    EXPECT_FALSE(root.FindChild("Bar")->ActiveSelf());
    // The bar has to be showing first, or its being hidden by the removal below would prove
    // nothing.
    visual.EnterVisualisation();
    EXPECT_TRUE(root.FindChild("Bar")->ActiveSelf());
    visual.RemoveFromVisualisation();
    EXPECT_TRUE(visual.HasFlag(EntityVisualFlag::OutOfCombat));
    EXPECT_FALSE(root.FindChild("Bar")->ActiveSelf());
    visual.ResetVisualEntity();
    EXPECT_EQ(visual.EntityVisualFlags, EntityVisualFlag::None);
}

}  // namespace
