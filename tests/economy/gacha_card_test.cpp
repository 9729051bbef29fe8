// A recruitment card: when its buy button shows, and what its quality gives it to wear.
#include "economy/recruitment/gacha_card.h"
#include "engine/assets/asset_store.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "support/game_fixture.h"

namespace Korvex::Economy {
namespace {

class GachaCardTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::SceneObject& root = Build(R"(
            Children:
              Card:
                Animator: {}
                GachaCardController:
                  CardAnimator: .
                  GlowHighlightRenderer: Glow
                  ChargedFXParticles: [Sparks]
                  GlowQualityMaterials: [~, Materials/Halo]
                  ChargedFXQualityMaterials: [~, Materials/Star]
                Children:
                  Glow: {MeshRenderer: {Mesh: Primitives/Quad}}
                  Sparks: {ParticleSystem: {PlayOnEnable: false, Rate: 50}}
              Buy:
                Rect: {}
                GachaRevealButton: {Button: Button}
                Children: {Button: {Rect: {}, Image: {}, Button: {}}}
        )");
        Card = root.FindChild("Card")->GetComponent<GachaCardController>();
        Button = root.FindChild("Buy")->GetComponent<GachaRevealButton>();
        Glow = root.FindDescendant("Glow")->GetComponent<Engine::MeshRenderer>();
        Sparks = root.FindDescendant("Sparks")->GetComponent<Engine::ParticleSystem>();
    }

    GachaCardController* Card = nullptr;
    GachaRevealButton* Button = nullptr;
    Engine::MeshRenderer* Glow = nullptr;
    Engine::ParticleSystem* Sparks = nullptr;
};

TEST_F(GachaCardTest, TheBuyButtonShowsOnlyForAPaidLaterRecruitOfAFaceDownCard) {
    Card->SetButton(*Button);
    EXPECT_FALSE(Button->Owner().ActiveSelf());
    struct Case {
        const char* Name;
        int Cost;
        int Recruited;
        bool Revealed;
        bool Shown;
    };
    for (const Case& test :
         {Case{"the first recruit", 30, 0, false, false}, Case{"a later recruit", 60, 1, false, true},
          Case{"past the price list", 0, 2, false, false}, Case{"a turned card", 60, 1, true, false}}) {
        SCOPED_TRACE(test.Name);
        Card->Revealed = test.Revealed;
        Card->UpdateCost(test.Cost, 0, 0, test.Recruited);
        EXPECT_EQ(Button->Owner().ActiveSelf(), test.Shown);
    }
    // Emptied, the card lets its button go; a card that never had one is emptied all the same.
    Card->Clear();
    Card->UpdateCost(60, 0, 0, 1);
    EXPECT_FALSE(Button->Owner().ActiveSelf());
    Card->Clear();
}

TEST_F(GachaCardTest, AQualityWithoutMaterialsShowsNoGlowAndNoSparks) {
    Card->SetQuality(0);
    EXPECT_FALSE(Glow->Enabled());
    Card->EnableVFXPerQualityLevel();
    Step(3);
    EXPECT_EQ(Sparks->ParticleCount(), 0);

    Card->SetQuality(1);
    EXPECT_TRUE(Glow->Enabled());
    EXPECT_EQ(Glow->SharedMaterial(), Engine::Assets().Get<Engine::Material>("Materials/Halo"));
    Card->EnableVFXPerQualityLevel();
    Step(3);
    EXPECT_GT(Sparks->ParticleCount(), 0);
    EXPECT_EQ(Sparks->SharedMaterial(), Engine::Assets().Get<Engine::Material>("Materials/Star"));
    Card->ResetParentedParticleFX();
    EXPECT_EQ(Sparks->ParticleCount(), 0);
}

// The face of a turned card shows the hero's portrait whole, as a hero's card in the barracks does: inside the card,
// and above the dark panel of the name, whose edge the ability's and the perk's discs ride on.
TEST_F(GachaCardTest, ThePortraitShowsWholeAboveTheNamesPanel) {
    UseSource("economy/recruitment_stage.yaml");
    Engine::SceneObject& card = Build("Use: Recruit/Card");
    const Engine::SceneObject& front = *card.FindDescendant("Front");
    const auto placed = [&](const char* name) { return front.FindChild(name)->LocalPosition(); };
    const Engine::Vec2 size = *front.FindChild("Portrait")->GetComponent<Engine::SpriteRenderer>()->Size;
    const Engine::Vec2 face = *front.FindChild("Base")->GetComponent<Engine::SpriteRenderer>()->Size;
    const float middle = placed("Portrait").y;
    EXPECT_GE(middle - size.y / 2, placed("Ability").y) << "the name's panel covers the foot of the portrait";
    EXPECT_GE(middle - size.y / 2, placed("Perk").y);
    EXPECT_LE(middle + size.y / 2, face.y / 2 - 0.05f) << "the portrait runs into the card's rim";
    EXPECT_LE(size.x, face.x - 0.1f);
}

// The marks in the card's corners stand clear of the whole picture, so that no hero's weapon, however tall, runs
// under one of them.
TEST_F(GachaCardTest, TheCornerMarksStandClearOfThePortrait) {
    UseSource("economy/recruitment_stage.yaml");
    Engine::SceneObject& card = Build("Use: Recruit/Card");
    const Engine::SceneObject& front = *card.FindDescendant("Front");
    const auto square = [&](const char* name) {
        const Engine::SceneObject& part = *front.FindChild(name);
        const Engine::Vec2 size = *part.GetComponent<Engine::SpriteRenderer>()->Size;
        return Engine::Rect{Engine::Vec2(part.LocalPosition()) - size / 2.0f, size};
    };
    const Engine::Rect portrait = square("Portrait");
    for (const char* mark : {"Alignment", "Role", "Faction"}) {
        const Engine::Rect rect = square(mark);
        EXPECT_TRUE(rect.Min.y >= portrait.Max().y || rect.Max().x <= portrait.Min.x || rect.Min.x >= portrait.Max().x)
            << mark << " lies over the portrait";
    }
}

}  // namespace
}  // namespace Korvex::Economy
