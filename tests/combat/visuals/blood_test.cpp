/*
 * Checks how blood is painted on a combat room's floor, from the numbers in the painter's arrays
 * up to rendered pixels. A hit's world position becomes a texel index, the fill rises there and a
 * step or two along the hit's direction, and a mask decides how much of that fill is visible as
 * alpha. The first fixture reads the arrays directly, and the derived one adds a floor plane and a
 * camera to measure what is drawn. Fills add up from hit to hit, so cases that must not affect
 * each other are separated by a reset.
 */
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/grid_blood.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/texture.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec3;

/// A room's painter over nine cells of one unit from the origin, with a floor mask that hides nothing.
class Blood : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Painter = Build(R"(
            Name: GridBloodManager
            GridBloodManager: {ProbeGridMax: [9, 0, 9]}
        )")
                      .GetComponent<GridBloodManager>();
        // Build alone does not start the component, so frames are run before the mask is set. The
        // mask holds 81 values, one for each of the 9 x 9 texels, and a value of 1 leaves a
        // stain's alpha equal to its fill.
        Step(2);
        Painter->PopulateAlphaArray(81, std::vector<float>(81, 1.0f));
    }

    // Reads through at(), so an index outside the array, such as the -1 of a position off the
    // grid, throws and fails the test.
    float Fill(int texel) const { return Painter->FillArray.at(static_cast<size_t>(texel)); }
    /// Texels with any blood, in order.
    std::vector<int> Stained() const {
        // The scan goes upward, so expected lists must be ascending even where blood runs towards
        // lower indices. It looks at the fill and not the alpha, so stains hidden by the mask are
        // listed too.
        std::vector<int> stained;
        for (size_t texel = 0; texel < Painter->FillArray.size(); ++texel) {
            if (Painter->FillArray[texel] > 0.0f) stained.push_back(static_cast<int>(texel));
        }
        return stained;
    }

    GridBloodManager* Painter = nullptr;
};

// On the grid the expected index is floor(x) * 9 + (8 - floor(z)): (4.5, 4.5) gives 4 * 9 + 4 = 40
// and (1.5, 8.5) gives 1 * 9 + 0 = 9. An x of 9.5 is past the last row and gives -1, not the
// nearest texel.
TEST_F(Blood, WorldPositionsMapToTexelsRowByWorldX) {
    EXPECT_EQ(Painter->Map3DPositionTo2DIndex({4.5f, 0, 4.5f}), 40);
    EXPECT_EQ(Painter->Map3DPositionTo2DIndex({0.5f, 0, 8.5f}), 0);
    EXPECT_EQ(Painter->Map3DPositionTo2DIndex({9.5f, 0, 1}), -1);
    EXPECT_EQ(Painter->Map3DPositionTo2DIndex({1.5f, 0, 8.5f}), 9) << "x chooses the row";
    EXPECT_EQ(Painter->Map3DPositionTo2DIndex({0.5f, 0, 7.5f}), 1) << "z counts the column down";
}

TEST_F(Blood, AHitStainsItsTexelAndOneOrTwoAlongItsDirectionWithinTheRow) {
    struct Case {
        int Texel;
        Vec3 Forward;
        std::vector<int> Stained;
    };
    // Forward +z lowers the index by 1 a step, so 40 runs on to 39 and 38, while forward -x lowers
    // it by 9, so 40 runs on to 31 and 22. Texel 36 is column 0 of row 4, and 35 would already
    // belong to row 3.
    const Case cases[] = {
        {40, {0, 0, 1}, {38, 39, 40}},
        {40, {-1, 0, 0}, {22, 31, 40}},
        {36, {0, 0, 1}, {36}},        // the step would leave row 4
        {40, {0.7f, 0, 0.7f}, {40}},  // a diagonal leaves the row
        {0, {0, 0, 1}, {}},           // the first texel never stains, nor do its neighbours here
        {80, {0, 0, -1}, {}},         // nor the last, and a step past it is out
    };
    for (const Case& one : cases) {
        // Clears the fills, or blood from the previous case would turn up in this one's list.
        Painter->CreateSplatTexture2D(9);
        Painter->UpdateBloodData(one.Texel, one.Forward, 1.0f);
        EXPECT_EQ(Stained(), one.Stained) << "texel " << one.Texel;
    }
    Painter->CreateSplatTexture2D(9);
    Painter->UpdateBloodData(40, {0, 0, 1}, 1.0f);
    // At strength 1 the rates are 0.8, 0.5 and 0.125, weakest at the texel furthest from the hit.
    EXPECT_FLOAT_EQ(Fill(40), 0.8f);
    EXPECT_FLOAT_EQ(Fill(39), 0.5f);
    EXPECT_FLOAT_EQ(Fill(38), 0.125f);
    const Engine::Color stained = Painter->ColorArray[40];
    EXPECT_FLOAT_EQ(stained.r, 0.0f) << "0.5 - 0.5 x a";
    EXPECT_FLOAT_EQ(stained.g, 0.5f);
    EXPECT_FLOAT_EQ(stained.b, 1.0f);
    EXPECT_FLOAT_EQ(stained.a, 0.8f);

    // Straight down, the texel takes all three rates in turn.
    Painter->CreateSplatTexture2D(9);
    Painter->UpdateBloodData(40, {0, -1, 0}, 1.0f);
    // Each rate takes its share of what is still unfilled: 0.2 is left after the first, 0.1 after
    // the second and 0.0875 after the third, which makes a fill of 0.9125.
    EXPECT_FLOAT_EQ(Fill(40), 1.0f - 0.2f * 0.5f * 0.875f);
}

TEST_F(Blood, StainsAccumulateAndAMaskHidesThemWithoutLosingThem) {
    Painter->CreateSplatTexture2D(9);
    Painter->UpdateBloodData(40, {1, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(Fill(40), 0.8f);
    Painter->UpdateBloodData(40, {1, 0, 1}, 1.0f);
    // The second hit fills 0.8 of the remaining 0.2, so 0.8 + 0.16 = 0.96. Equal hits therefore
    // approach 1 without passing it.
    EXPECT_FLOAT_EQ(Fill(40), 0.96f);
    // Strength multiplies the rate, and 0.8 * 2 = 1.6 is capped at a full texel.
    Painter->UpdateBloodData(41, {1, 0, 1}, 2.0f);
    EXPECT_FLOAT_EQ(Fill(41), 1.0f) << "a strength of 2 fills at once";
    EXPECT_EQ(Painter->ColorArray[10], (Engine::Color{0.5f, 0.5f, 0.0f, 0.0f})) << "clean";

    std::vector<float> mask(81, 1.0f);
    mask[50] = 0.0f;
    Painter->PopulateAlphaArray(0, mask);
    Painter->UpdateBloodData(50, {1, 0, 1}, 1.0f);
    // The mask takes only the alpha to 0. Blue still marks the texel as painted, whereas the clean
    // texel 10 keeps a blue of 0.
    EXPECT_FLOAT_EQ(Painter->ColorArray[50].a, 0.0f);
    EXPECT_FLOAT_EQ(Painter->ColorArray[50].b, 1.0f);
}

TEST_F(Blood, PaintingBeforeTheMaskOrTheFirstResetIsSafe) {
    // No Step follows this Build, so UpdateBloodData runs on a component that has not started and
    // must get its arrays ready itself.
    auto& fresh = Build("GridBloodManager: {ProbeGridMax: [9, 0, 9]}");
    auto* early = fresh.GetComponent<GridBloodManager>();
    // Not started, no arrays, no mask: the stain is kept and hidden until the mask comes.
    early->UpdateBloodData(40, {0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(early->FillArray[40], 0.8f);
    EXPECT_FLOAT_EQ(early->ColorArray[40].a, 0.0f);
    early->AlphaArray = {1.0f};
    // Index 41 lies beyond the one-entry mask and has to count as masked out.
    early->UpdateBloodData(41, {0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(early->ColorArray[41].a, 0.0f) << "a short mask reads 0";
}

TEST_F(Blood, HitsShowAfterATenthAndResetsClearOrRepaintTheDecoration) {
    auto& impact = Engine::SceneObject::Create("Impact");
    impact.SetPosition({4.5f, 1, 4.5f});
    // The impact's x and z fall in texel 40 and its unrotated forward is +z, hence the stain on 38
    // to 40 once the delay has passed.
    Painter->PlayBloodFX(impact);
    EXPECT_TRUE(Stained().empty());
    Wait(0.15);
    EXPECT_EQ(Stained(), (std::vector<int>{38, 39, 40}));
    EXPECT_EQ(Painter->BloodSplatTexture->Size(), Engine::Vec2i(9, 9));
    Painter->PlayBloodFX(nullptr);

    Painter->ResetBlood();
    EXPECT_TRUE(Stained().empty()) << "no decorator: clean at once";

    // A decoration under a room whose painter is found by name; a mark of strength 2 fills its texel.
    auto& room = Engine::SceneObject::Create("Room");
    Painter->Owner().SetParent(&room);
    auto& layout = Engine::SceneObject::Create("Layout", &room);
    auto& decor = Engine::SceneObject::Create("Decor", &layout);
    auto& mark = Engine::SceneObject::Create("Mark");
    mark.SetPosition({2.5f, 0, 6.5f});
    mark.SetLocalScale({2, 1, 1});
    auto& decorator = decor.AddComponent<GridBloodDecorator>();
    decorator.BloodEventTransforms = {mark};
    Step(2);
    ASSERT_EQ(decorator.Manager.Get(), Painter);
    // The mark at x 2.5 and z 6.5 gives 2 * 9 + 2 = 20, and its blood runs on to 19 and 18. Its x
    // scale of 2 acts as the strength, which is why texel 20 is full.
    const int texel = Painter->Map3DPositionTo2DIndex(mark.Position());
    EXPECT_FLOAT_EQ(Fill(texel), 1.0f);
    // Adds a hit outside the decoration, so that the reset has something to remove. Frames are
    // then run to let the decoration be painted again.
    Painter->UpdateBloodData(40, {0, 0, 1}, 1.0f);
    Painter->ResetBlood();
    Step(2);
    EXPECT_EQ(Stained(), (std::vector<int>{texel - 2, texel - 1, texel})) << "back to the decoration";
}

TEST_F(Blood, AnOrganicTargetBleedsThroughTheAttackersRoomPainter) {
    auto& attacker = Build("CharacterLocalVFX: {AttackImpactVFX: [Spark]}\nChildren: {Spark: }");
    auto& struck = Build("CharacterLocalVFX: {}");
    auto& bot = Build("CharacterLocalVFX: {Blood: Mechanical}");
    auto* hitter = attacker.GetComponent<CharacterLocalVFX>();
    // The list has to be set before the painter is made active, because that second call hands the
    // painter to the controllers on the list.
    Painter->SetVFXControllerList({hitter});
    Painter->SetThisAsActiveManagerOnVFXList();
    ASSERT_EQ(hitter->ActiveBloodManager.Get(), Painter);
    auto& at = Engine::SceneObject::Create("At");
    at.SetPosition({4.5f, 1, 4.5f});
    hitter->PlayImpactVFX(false, {}, at, bot.GetComponent<CharacterLocalVFX>(), false).Forget();
    hitter->PlayImpactVFX(false, {}, at, struck.GetComponent<CharacterLocalVFX>(), true).Forget();
    hitter->PlayImpactVFX(false, {}, at, hitter, false).Forget();
    // The three calls that must not bleed share one wait, longer than the tenth of a second a
    // stain takes, so a late stain would be caught. The hit after them proves that the painter was
    // connected all along.
    Wait(0.2);
    EXPECT_TRUE(Stained().empty()) << "no blood from a machine, when hidden, or on oneself";
    hitter->PlayImpactVFX(false, {}, at, struck.GetComponent<CharacterLocalVFX>(), false).Forget();
    Wait(0.2);
    EXPECT_FALSE(Stained().empty());
}

/// The same painter with its floor plane, and a camera that looks straight down at one texel from close by.
class BloodOnTheFloor : public Blood {
protected:
    void SetUp() override {
        // Has to run first, since the plane is built as a child of the painter's object.
        Blood::SetUp();
        auto& plane = Build(
            "{Position: [4.5, 0, 4.5], Scale: [9, 1, 9], MeshRenderer: {Mesh: Primitives/Plane, "
            "Material: Combat/Materials/Blood, CastShadows: false}}",
            &Painter->Owner());
        Plane = plane.GetComponent<Engine::MeshRenderer>();
        // Through this reference the painter switches the plane on and off and trims its mesh to
        // the stained texels.
        Painter->BloodPlaneRenderer = Engine::Ref<Engine::Renderer>(Plane);
        Eye = Build(
                  "{Rotation: [90, 0, 0], Camera: {Orthographic: true, OrthographicSize: 0.5, Backdrop: Color, "
                  "Enabled: false}}")
                  .GetComponent<Engine::Camera>();
    }

    /// The middle of a texel on the floor.
    static Vec3 Middle(int texel) {
        // The inverse of Map3DPositionTo2DIndex. The division must be done in integers before the
        // cast: texel 40 gives 40 / 9 = 4 and 40 % 9 = 4, thus x 4.5 and z 4.5.
        return {static_cast<float>(texel / 9) + 0.5f, 0, 8.5f - static_cast<float>(texel % 9)};
    }

    /// Whether the drawn part of the plane covers that point of the floor.
    bool Covers(Vec3 point) const {
        const Engine::MeshData& drawn = Plane->Mesh->Geometry();
        const Engine::Mat4& toWorld = Plane->Owner().WorldMatrix();
        const auto at = [&](uint32_t index) {
            const Vec3 world = toWorld * Engine::Vec4(drawn.Vertices[index].Position, 1.0f);
            return Engine::Vec2(world.x, world.z);
        };
        const Engine::Vec2 p(point.x, point.z);
        for (size_t first = 0; first + 2 < drawn.Indices.size(); first += 3) {
            const Engine::Vec2 a = at(drawn.Indices[first]), b = at(drawn.Indices[first + 1]);
            const Engine::Vec2 c = at(drawn.Indices[first + 2]);
            const auto side = [&](Engine::Vec2 from, Engine::Vec2 to) {
                return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
            };
            const float one = side(a, b), two = side(b, c), three = side(c, a);
            // A point is inside when it lies on the same side of all three edges. Both signs are
            // accepted so that the winding does not matter, and zero is included so that a point
            // on an edge shared by two triangles is not lost.
            if ((one >= 0 && two >= 0 && three >= 0) || (one <= 0 && two <= 0 && three <= 0)) return true;
        }
        return false;
    }

    /// The reddest pixel around the middle of the texel.
    Engine::Pixel Reddest(int texel) {
        Eye->Owner().SetPosition(Middle(texel) + Vec3(0, 3, 0));
        const Engine::Bitmap picture = Engine::TakePicture(*Eye, {33, 33});
        // Starting from a zero pixel means that a picture with nothing reddish yields a redness of
        // 0 and never a negative one. Taking green away from red makes a grey floor score 0,
        // however bright it is.
        Engine::Pixel most{};
        for (const Engine::Pixel& pixel : picture.Pixels) {
            if (pixel.r - pixel.g > most.r - most.g) most = pixel;
        }
        return most;
    }
    int Redness(int texel) {
        const Engine::Pixel most = Reddest(texel);
        return most.r - most.g;
    }

    Engine::MeshRenderer* Plane = nullptr;
    Engine::Camera* Eye = nullptr;
};

TEST_F(BloodOnTheFloor, ThePlaneDrawsOnlyOverStainedTexelsAndNothingWhileTheFloorIsClean) {
    Painter->CreateSplatTexture2D(9);
    EXPECT_FALSE(Plane->Enabled());

    Painter->UpdateTexture2D(40, {0, 0, 1});
    ASSERT_TRUE(Plane->Enabled());
    for (const int texel : {38, 39, 40}) {
        // A texel reaches 0.5 from its middle, so offsets up to 0.49 test nearly all of it without
        // touching a neighbour.
        for (const float x : {-0.49f, -0.25f, 0.0f, 0.25f, 0.49f}) {
            for (const float z : {-0.49f, -0.25f, 0.0f, 0.25f, 0.49f}) {
                EXPECT_TRUE(Covers(Middle(texel) + Vec3(x, 0, z))) << "texel " << texel << " at " << x << ", " << z;
            }
        }
    }
    EXPECT_FALSE(Covers(Middle(10)));
    EXPECT_FALSE(Covers(Middle(70)));
    EXPECT_LT(Plane->Mesh->Geometry().TriangleCount(), 512 / 4);

    Painter->ResetBlood();
    EXPECT_FALSE(Plane->Enabled()) << "clean again";
    Painter->UpdateTexture2D(40, {0, 0, 1});
    EXPECT_TRUE(Plane->Enabled());
}

TEST_F(BloodOnTheFloor, ACleanTexelShowsNoBlood) {
    Painter->UpdateTexture2D(40, {0, 0, 1});
    Painter->UpdateMaterials();
    EXPECT_GT(Redness(40), 20);
    // Drawn whole, the plane also lies over clean texels, which must stay as bare as the floor around them.
    Plane->Mesh = Engine::Assets().Get<Engine::Mesh>("Primitives/Plane");
    // The stain must still show on the whole mesh, otherwise the zeros that follow could simply
    // mean that the plane is not drawn.
    EXPECT_GT(Redness(40), 20);
    EXPECT_EQ(Redness(10), 0);
    EXPECT_EQ(Redness(41), 0) << "beside the stain, but not on its row";
}

// Blood must never pass for the mark of a foe that a blow can reach: however deep it has pooled, it stays a darker,
// duller red than the battle's own mark, drawn with the same camera over the same bare floor.
TEST_F(BloodOnTheFloor, EvenAPooledStainStaysDarkerThanTheMarkOfAFoeInReach) {
    Painter->UpdateTexture2D(40, {0, 0, 1});
    Painter->UpdateMaterials();
    const Engine::Pixel fresh = Reddest(40);
    for (int hit = 0; hit < 6; ++hit) Painter->UpdateTexture2D(40, {0, 0, 1});
    Painter->UpdateMaterials();
    const Engine::Pixel pooled = Reddest(40);
    // Without this, a pool that was not drawn at all would pass the checks for being darker than
    // the mark.
    ASSERT_GT(pooled.r - pooled.g, 20) << "the pool shows";

    const auto battle = Engine::Assets().Get<Engine::Template>("Scenes/Combat");
    ASSERT_NE(battle, nullptr);
    const Engine::SceneObject* original = battle->Root().FindChild("Simulator/Presenter/NegativeMark");
    ASSERT_NE(original, nullptr);
    Engine::SceneObject& mark = Engine::Instantiate(*original);
    mark.SetActive(true);
    // Shrunk to the camera's small view, which changes none of its colour.
    mark.SetLocalScale(Vec3(0.5f));
    // Texel 10 is in row 1, away from the blood in row 4, so the picture taken there holds the
    // mark over bare floor.
    mark.SetPosition(Middle(10));
    const Engine::Pixel strike = Reddest(10);
    ASSERT_GT(strike.r - strike.g, 100) << "the mark shows";

    for (const auto& [name, blood] : {std::pair{"fresh", fresh}, std::pair{"pooled", pooled}}) {
        // The limit is three fifths in whole numbers: against a mark with a red of 200, blood has
        // to stay below 120.
        EXPECT_LT(blood.r, strike.r * 3 / 5) << name << " blood is as bright as the mark";
        EXPECT_LT(blood.r - blood.g, (strike.r - strike.g) * 3 / 5) << name << " blood is as vivid as the mark";
    }
    EXPECT_LE(pooled.r, fresh.r) << "blood darkens as it pools and dries";
}

}  // namespace
