// The see-through look of a figure before an obstacle, in the war camp as the player meets it: the first region's
// wood, at 1280x720, a gunslinger acting on every cell around each of the camp's low obstacles, with the battle's own
// close-up of her. A figure is drawn as a sieve only where its body hides much of the obstacle behind it; one beside
// it, behind it or off to its side, whose body covers little or none of it, is drawn whole.
#include "combat/scene/figure_see_through.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/render/drawing.h"
#include "support/battle_views_fixture.h"
#include "support/seen_pixels.h"

namespace {

using namespace Korvex::Combat;

/// The share of an obstacle's pixels that the figure's body must hide for a sieve to be called for, and the share
/// above which one must be drawn: a figure that hides a third of a stump still lets the player see it.
constexpr float HidesLittle = 0.2f, HidesMuch = 0.5f;

class OcclusionFadeInTheWarCamp : public Testing::BattleViewsFixture {
protected:
    void SetUp() override {
        BattleViewsFixture::SetUp();
        Define("Test/Vesna: !TestFighter {Look: Visuals/Gunslinger, BehaviourOverride: Test/Wait}");
    }

    /// The obstacles that the room draws: what bars a walk and is neither a figure nor the floor.
    std::vector<const EntityVisualBase*> Obstacles() const {
        std::vector<const EntityVisualBase*> found;
        for (const EntityVisualBase* visual : Engine::Scenes().FindComponents<EntityVisualBase>()) {
            const KorvexEntityBase* entity = visual->SimulationEntity.Get();
            if (entity && entity->InSimulation() && !dynamic_cast<const Tile*>(entity) &&
                !entity->HasCategory(GridEntityCategory::Combatant) &&
                entity->HasCategory(GridEntityCategory::BlocksPlayerMovement))
                found.push_back(visual);
        }
        return found;
    }

    /// Puts the acting hero, figure, ring and all, on the cell, and lets the camera and the look settle there.
    void StandActing(Combatant& hero, const KorvexGridCell& cell) {
        hero.Owner().SetPosition(cell.WorldPosition);
        Engine::Ref(hero.VisualEntity.As<EntityVisualBase>())->Owner().SetPosition(cell.WorldPosition);
        if (View().CurrentCharacterIndicator) View().CurrentCharacterIndicator->SetPosition(cell.WorldPosition);
        Await(Camera().TurnStartFocusPlayer(hero));
        Wait(1.0);
    }

    /// The sieve that the hero is drawn with now.
    static float SieveOf(const Combatant& hero) {
        float most = 0;
        for (const Engine::Renderer* renderer : hero.VisualEntity.As<EntityVisualBase>()->OpaqueRenderers())
            if (renderer) most = std::max(most, renderer->ShaderValue("_SeeThrough").x);
        return most;
    }

    /// The share of the obstacle's pixels that the hero's body, drawn whole, hides from the camera.
    float HiddenShare(const Combatant& hero, const EntityVisualBase& obstacle) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const Engine::Vec2i size = App().ScreenSize();
        std::vector<std::pair<Engine::Renderer*, float>> sieved;
        for (Engine::Renderer* renderer : hero.VisualEntity.As<EntityVisualBase>()->OpaqueRenderers())
            if (renderer) sieved.emplace_back(renderer, renderer->ShaderValue("_SeeThrough").x);
        for (auto& [renderer, share] : sieved) {
            renderer->OwnMaterial().SetKeyword("SEE_THROUGH", false);
            renderer->Properties.SetFloat("_SeeThrough", 0.0f);
        }
        const auto count = [&] {
            const std::vector<bool> seen =
                Testing::SeenPixels(obstacle.Owner(), camera, Engine::TakePicture(camera, size));
            return static_cast<float>(std::ranges::count(seen, true));
        };
        const float before = count();
        std::vector<Engine::Renderer*> body;
        for (Engine::Renderer* renderer :
             hero.VisualEntity.As<EntityVisualBase>()->Owner().GetComponentsInChildren<Engine::Renderer>())
            if (renderer->Enabled()) body.push_back(renderer);
        for (Engine::Renderer* renderer : body) renderer->SetEnabled(false);
        const float alone = count();
        for (Engine::Renderer* renderer : body) renderer->SetEnabled(true);
        for (auto& [renderer, share] : sieved) {
            renderer->OwnMaterial().SetKeyword("SEE_THROUGH", share > 0.0f);
            renderer->Properties.SetFloat("_SeeThrough", share);
        }
        return alone > 0 ? 1.0f - before / alone : 0.0f;
    }
};

TEST_P(OcclusionFadeInTheWarCamp, AHeroIsASieveOnlyWhereHerBodyHidesMuchOfALowObstacle) {
    Define("Test/Camp: !Encounter {RoomInstanceSets: Rooms/Act1/Camp}");
    LoadBattle("Test/Camp", {"Test/Vesna", "Test/Seen", "Test/Seen"});
    PlayToTurnOf(Hero(0));
    Camera().TimeToMove = 0.01f;
    Wait(1.0);
    Combatant& vesna = Hero(0);
    const std::vector<const EntityVisualBase*> obstacles = Obstacles();
    ASSERT_GE(obstacles.size(), 4u) << "the camp's two stones and two crates";
    int looked = 0;
    for (const EntityVisualBase* obstacle : obstacles) {
        const KorvexGridCell* at = obstacle->SimulationEntity->OccupiedCell();
        ASSERT_TRUE(at);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -2; dy <= 1; ++dy) {
                const KorvexGridCell* cell = Grid().GetGridCell(at->Coordinates.x + dx, at->Coordinates.y + dy);
                if (!cell || cell->InDeadzone() || !CanHoldAFigure(*cell) || (dx == 0 && dy == 0)) continue;
                StandActing(vesna, *cell);
                ++looked;
                const float sieve = SieveOf(vesna);
                // A sieve is for whatever obstacle she hides: the most she hides of any.
                float hidden = HiddenShare(vesna, *obstacle);
                if (sieve > 0.0f)
                    for (const EntityVisualBase* other : obstacles)
                        hidden = std::max(hidden, HiddenShare(vesna, *other));
                const std::string where = fmt::format(
                    "by {} at {},{}: the hero on {},{} hides {:.2f} of an obstacle and is drawn with a sieve of {:.2f}",
                    obstacle->Owner().Name(), at->Coordinates.x, at->Coordinates.y, cell->Coordinates.x,
                    cell->Coordinates.y, hidden, sieve);
                if (sieve > 0.0f) EXPECT_GE(hidden, HidesLittle) << where;
                if (hidden >= HidesMuch) EXPECT_GT(sieve, 0.0f) << where;
            }
        }
    }
    EXPECT_GE(looked, 16);
}

INSTANTIATE_TEST_SUITE_P(Screens, OcclusionFadeInTheWarCamp, testing::Values(Engine::Vec2i(1280, 720)));

}  // namespace
