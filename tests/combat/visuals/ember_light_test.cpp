#include <fmt/format.h>
#include <algorithm>

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene_object.h"
#include "support/battle_hud_fixture.h"

namespace {

using Engine::Vec3;

/// The battle in the forest, with a hero beside a cell of embers.
class EmberLight : public Testing::BattleHudFixture {
protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        Define("Test/Hero: !TestFighter {Health: 30, Look: Visuals/Paladin, BehaviourOverride: Test/Wait}");
        // The tutorial's embers, whose look is drawn as glowing coals.
        Define("Test/Coals: {Use: Combat/Hazard, Environment: {VisualAssetReference: Tutorial/EmbersLook}}");
    }

    /// What the lamps within a cell of `near` give a face at `world` whose normal is `normal`, per channel, as the
    /// lit shading works it out at a vertex; the flicker left out.
    static Vec3 LampLight(Vec3 near, Vec3 world, Vec3 normal) {
        Vec3 sum(0.0f);
        for (const Engine::Light* light : Engine::Light::AllActive()) {
            const Vec3 place = light->Owner().Position();
            if (glm::distance(Engine::Vec2(place.x, place.z), Engine::Vec2(near.x, near.z)) > 1.0f) continue;
            const Vec3 toLight = (place - world) / light->Range;
            const float away = std::max(glm::length(toLight), 0.001f);
            const float reach = std::max(1.0f - away, 0.0f);
            const float facing = std::max(glm::dot(normal, toLight) / away * 1.3f + 0.7f, 0.0f);
            sum += Vec3(light->Color.r, light->Color.g, light->Color.b) * light->Intensity * reach * reach * facing;
        }
        return sum;
    }
};

/// The most that the embers may add to the light on a figure beside them, in any channel: about what the sky gives it.
/// Far more, and the figure takes the flames' colour, as if it were burning.
constexpr float MostOnAFigure = 0.6f;
/// The least that they give the ground at their cell's corners, in red: the embers still light the floor they lie on.
constexpr float LeastOnTheGround = 0.15f;

// Both kinds of embers, the field's and the tutorial's coals, light the ground of their own cell warm, and a hero who
// stands on the next cell only a little: the face of the figure turned to them, at every height, stays under a light
// about as strong as the sky's, so that the hero reads as lit, not as on fire.
TEST_F(EmberLight, EmbersLightTheirGroundAndOnlyWarmAFigureBeside) {
    for (const char* legend : {"{}", "{\"^\": Test/Coals}"}) {
        SCOPED_TRACE(legend);
        LoadRoom(fmt::format("Legend: {}\nMap: |\n  . . . . .\n  . 1 ^ . .\n  . . . . .", legend), {"Test/Hero"});
        Wait(0.5);
        const Vec3 ember = Cell(3, 2).WorldPosition;
        const Vec3 hero = Cell(2, 2).WorldPosition;
        const float half = glm::distance(ember, hero) * 0.5f;
        ASSERT_FALSE(Engine::Light::AllActive().empty());
        float onTheFigure = 0.0f;
        for (const float height : {0.3f, 0.8f, 1.3f, 1.8f}) {
            // The side of the figure turned to the embers, a little off its middle.
            const Vec3 face = hero + Vec3(0.35f, height, 0.0f);
            const Vec3 lit = LampLight(ember, face, glm::normalize(Vec3(ember.x - face.x, 0.0f, ember.z - face.z)));
            onTheFigure = std::max({onTheFigure, lit.r, lit.g, lit.b});
        }
        EXPECT_LE(onTheFigure, MostOnAFigure) << "the figure beside the embers is lit as if on fire";
        float onTheGround = 1e9f;
        for (const float x : {-half, half})
            for (const float z : {-half, half})
                onTheGround = std::min(onTheGround, LampLight(ember, ember + Vec3(x, 0.0f, z), Vec3(0, 1, 0)).r);
        EXPECT_GE(onTheGround, LeastOnTheGround) << "the embers hardly light their own cell";
        UnloadBattle();
    }
}

}  // namespace
