#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/grid_blood.h"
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
        Step(2);
        Painter->PopulateAlphaArray(81, std::vector<float>(81, 1.0f));
    }

    float Fill(int texel) const { return Painter->FillArray.at(static_cast<size_t>(texel)); }
    /// Texels with any blood, in order.
    std::vector<int> Stained() const {
        std::vector<int> stained;
        for (size_t texel = 0; texel < Painter->FillArray.size(); ++texel) {
            if (Painter->FillArray[texel] > 0.0f) stained.push_back(static_cast<int>(texel));
        }
        return stained;
    }

    GridBloodManager* Painter = nullptr;
};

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
    const Case cases[] = {
        {40, {0, 0, 1}, {38, 39, 40}},
        {40, {-1, 0, 0}, {22, 31, 40}},
        {36, {0, 0, 1}, {36}},        // the step would leave row 4
        {40, {0.7f, 0, 0.7f}, {40}},  // a diagonal leaves the row
        {0, {0, 0, 1}, {}},           // the first texel never stains, nor do its neighbours here
        {80, {0, 0, -1}, {}},         // nor the last, and a step past it is out
    };
    for (const Case& one : cases) {
        Painter->CreateSplatTexture2D(9);
        Painter->UpdateBloodData(one.Texel, one.Forward, 1.0f);
        EXPECT_EQ(Stained(), one.Stained) << "texel " << one.Texel;
    }
    Painter->CreateSplatTexture2D(9);
    Painter->UpdateBloodData(40, {0, 0, 1}, 1.0f);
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
    EXPECT_FLOAT_EQ(Fill(40), 1.0f - 0.2f * 0.5f * 0.875f);
}

TEST_F(Blood, StainsAccumulateAndAMaskHidesThemWithoutLosingThem) {
    Painter->CreateSplatTexture2D(9);
    Painter->UpdateBloodData(40, {1, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(Fill(40), 0.8f);
    Painter->UpdateBloodData(40, {1, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(Fill(40), 0.96f);
    Painter->UpdateBloodData(41, {1, 0, 1}, 2.0f);
    EXPECT_FLOAT_EQ(Fill(41), 1.0f) << "a strength of 2 fills at once";
    EXPECT_EQ(Painter->ColorArray[10], (Engine::Color{0.5f, 0.5f, 0.0f, 0.0f})) << "clean";

    std::vector<float> mask(81, 1.0f);
    mask[50] = 0.0f;
    Painter->PopulateAlphaArray(0, mask);
    Painter->UpdateBloodData(50, {1, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(Painter->ColorArray[50].a, 0.0f);
    EXPECT_FLOAT_EQ(Painter->ColorArray[50].b, 1.0f);
}

TEST_F(Blood, PaintingBeforeTheMaskOrTheFirstResetIsSafe) {
    auto& fresh = Build("GridBloodManager: {ProbeGridMax: [9, 0, 9]}");
    auto* early = fresh.GetComponent<GridBloodManager>();
    // Not started, no arrays, no mask: the stain is kept and hidden until the mask comes.
    early->UpdateBloodData(40, {0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(early->FillArray[40], 0.8f);
    EXPECT_FLOAT_EQ(early->ColorArray[40].a, 0.0f);
    early->AlphaArray = {1.0f};
    early->UpdateBloodData(41, {0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(early->ColorArray[41].a, 0.0f) << "a short mask reads 0";
}

TEST_F(Blood, HitsShowAfterATenthAndResetsClearOrRepaintTheDecoration) {
    auto& impact = Engine::SceneObject::Create("Impact");
    impact.SetPosition({4.5f, 1, 4.5f});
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
    const int texel = Painter->Map3DPositionTo2DIndex(mark.Position());
    EXPECT_FLOAT_EQ(Fill(texel), 1.0f);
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
    Painter->SetVFXControllerList({hitter});
    Painter->SetThisAsActiveManagerOnVFXList();
    ASSERT_EQ(hitter->ActiveBloodManager.Get(), Painter);
    auto& at = Engine::SceneObject::Create("At");
    at.SetPosition({4.5f, 1, 4.5f});
    hitter->PlayImpactVFX(false, {}, at, bot.GetComponent<CharacterLocalVFX>(), false).Forget();
    hitter->PlayImpactVFX(false, {}, at, struck.GetComponent<CharacterLocalVFX>(), true).Forget();
    hitter->PlayImpactVFX(false, {}, at, hitter, false).Forget();
    Wait(0.2);
    EXPECT_TRUE(Stained().empty()) << "no blood from a machine, when hidden, or on oneself";
    hitter->PlayImpactVFX(false, {}, at, struck.GetComponent<CharacterLocalVFX>(), false).Forget();
    Wait(0.2);
    EXPECT_FALSE(Stained().empty());
}

}  // namespace
