/*
 * Checks the two vignettes that darken the battle around a place. The first is a screen image
 * whose material holds a clear ellipse, projected from a world point through the battle's camera.
 * The second is a shape lying in the room being played, faded by one global shader value that the
 * dialogue's steps raise and lower. The last test shows both together with a speech bubble and
 * skips the dialogue, which must take all of them away.
 */
#include "combat/hud/canvas/combat_canvas.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/ui_vignette_controller.h"
#include "combat/scene/vignette_3d.h"
#include "combat/simulation/rooms/room_instance.h"
#include "dialogue/hints/combat_hints.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/image_material_property_controller.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// A 16:9 screen, and a camera that looks down the z axis at the origin from 10 units away.
class ScreenVignette : public Testing::GameFixture {
protected:
    // Set in the constructor, which runs before SetUp, so that the base fixture's SetUp already
    // finds this size.
    ScreenVignette() { Options.Application.Size = {1600, 900}; }

    // The controller gets no CombatCamera here: a test that needs the ellipse placed sets it
    // first.
    void SetUp() override {
        GameFixture::SetUp();
        Camera_ = Build("{Position: [0, 0, -10], Camera: {FieldOfView: 40}}").GetComponent<Engine::Camera>();
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
        Vignette_ = Build(R"(
Rect: {}
Image: {Material: Materials/ScreenVignette, Enabled: false}
UIVignetteController: {VignetteImage: .}
)",
                          &canvas)
                        .GetComponent<UIVignetteController>();
        Step(1);
    }

    // x and y scale the ellipse, larger values making it smaller; z and w are its centre as
    // fractions of the screen, 0.5 being the middle.
    Engine::Vec4 ScaleOffset() const { return Vignette_->VignetteMaterial->GetVector("_ScaleOffset"); }

    Engine::Ref<Engine::Camera> Camera_;
    Engine::Ref<UIVignetteController> Vignette_;
};

TEST_F(ScreenVignette, ItTakesTheImagesOwnMaterialAndMeasuresTheScreen) {
    EXPECT_FLOAT_EQ(Vignette_->ScreenAspectRatio, 16.0f / 9.0f);
    const auto image = Vignette_->VignetteImage;
    EXPECT_EQ(Vignette_->VignetteMaterial, image->Material);
    // The image draws with a copy, so writing the ellipse into it leaves the loaded asset as it
    // was.
    EXPECT_NE(Vignette_->VignetteMaterial, Engine::Assets().Get<Engine::Material>("Materials/ScreenVignette"));
}

TEST_F(ScreenVignette, WithoutACameraItOnlyRemembersWhere) {
    const Engine::Vec4 before = ScaleOffset();
    // The arguments are the world point, the radius in tiles and the image's opacity. Without a
    // camera the point cannot be projected, so the image stays off and the material untouched,
    // though the controller already counts as enabled.
    Vignette_->SetVignetteProperties({1, 0, 2}, 3, 0.85f);
    EXPECT_TRUE(Vignette_->Enabled);
    EXPECT_EQ(Vignette_->WorldSpacePosition, Engine::Vec3(1, 0, 2));
    EXPECT_EQ(Vignette_->VignetteTileRadius, 3.0f);
    EXPECT_FALSE(Vignette_->VignetteImage->Enabled());
    EXPECT_EQ(ScaleOffset(), before);
}

TEST_F(ScreenVignette, TheClearEllipseIsCentredOnThePointAndSizedInTiles) {
    Vignette_->CombatCamera = Camera_;
    // With no offset, the origin straight ahead of the camera must land on the very middle of the
    // screen.
    Vignette_->VerticalOffset = 0;
    Vignette_->SetVignetteProperties({0, 0, 0}, 1, 0.85f);
    EXPECT_TRUE(Vignette_->VignetteImage->Enabled());
    EXPECT_FLOAT_EQ(Vignette_->VignetteImage->Color.a, 0.85f);
    Engine::Vec4 value = ScaleOffset();
    EXPECT_NEAR(value.z, 0.5f, 1e-5f);
    EXPECT_NEAR(value.w, 0.5f, 1e-5f);
    // A tile of 2 units at 10 units, seen through 40 degrees over a screen 16:9 wide.
    const float halfWidth = 10 * std::tan(glm::radians(20.0f)) * 16 / 9;
    // The view is about 12.94 units wide at the point, or 6.47 tiles of 2 units. Divided by the
    // radius of 1 tile, that gives an x of 6.47, and y is 9/16 of it, about 3.64.
    EXPECT_NEAR(value.x, 2 * halfWidth / 2, 1e-3f);
    EXPECT_NEAR(value.y, value.x * 9 / 16, 1e-4f) << "round on a wide screen";

    // It follows the point as the camera moves, after the frame's updates.
    Camera_->Owner().SetPosition({2, 0, -10});
    Step(1);
    value = ScaleOffset();
    EXPECT_LT(value.z, 0.5f);
    // The aspect ratio multiplies only the y scale. At a radius of 2 tiles x halves to about 3.24,
    // while y is 3.24 * 9/16 * 2, again about 3.64: the ellipse grows wider but no taller.
    Vignette_->VignetteAspectRatio = 2;
    Vignette_->UpdatePosition({0, 0, 0}, 2);
    EXPECT_NEAR(ScaleOffset().x, value.x / 2, 1e-3f) << "twice the tiles, half the scale";
    EXPECT_NEAR(ScaleOffset().y, ScaleOffset().x * 9 / 16 * 2, 1e-4f);
}

TEST_F(ScreenVignette, HidingFadesTheImageOutAndStopsFollowing) {
    Vignette_->CombatCamera = Camera_;
    Vignette_->SetVignetteProperties({0, 0, 0}, 4, 0.85f);
    Vignette_->Disable();
    Step(1);
    EXPECT_FALSE(Vignette_->Enabled);
    EXPECT_FALSE(Vignette_->VignetteImage->Enabled());
}

TEST_F(ScreenVignette, APropertyControllerDrivesTheNamedValuesOfAnImageOrARenderer) {
    // The second property has a name and a value but no switch turned on, so it must never reach
    // the material.
    Engine::SceneObject& driven = Build(R"(
MeshRenderer: {Mesh: Primitives/Cube, Material: Materials/Unlit}
UIImageMaterialPropertyController:
  UseProperty1: true
  PropertyName1: _Reveal
  PropertyValue1: 0.25
  PropertyName2: _Glow
  PropertyValue2: 3
  UseColor1: true
  ColorName1: _EdgeColor
  ColorValue1: "#ff0000"
)");
    auto& controller = *driven.GetComponent<Engine::UIImageMaterialPropertyController>();
    controller.UIImage = Vignette_->VignetteImage;
    // Called by hand, this writes the values once, without waiting for a frame.
    controller.SetProperties();
    EXPECT_EQ(controller.TargetMaterial.Get(), Vignette_->VignetteMaterial.get()) << "the image's own copy";
    EXPECT_FLOAT_EQ(Vignette_->VignetteMaterial->GetFloat("_Reveal"), 0.25f);
    EXPECT_FALSE(Vignette_->VignetteMaterial->Properties.Find("_Glow")) << "a value that is switched off";
    EXPECT_EQ(Vignette_->VignetteMaterial->GetColor("_EdgeColor"), Engine::Color(1, 0, 0, 1));

    // UseRenderer turns the controller from the image to the mesh, and RunUpdate makes it write
    // during the frame's update, so the new value arrives with no call to SetProperties.
    controller.UseRenderer = true;
    controller.CustomRenderer = driven.GetComponent<Engine::MeshRenderer>();
    controller.RunUpdate = true;
    controller.PropertyValue1 = 0.75f;
    Step(1);
    // The renderer too ends up with a material of its own: 0.75 is written there, and the loaded
    // Materials/Unlit gains no _Reveal that other meshes would share.
    const auto& own = controller.CustomRenderer->SharedMaterial();
    EXPECT_EQ(controller.TargetMaterial.Get(), own.get());
    EXPECT_FLOAT_EQ(own->GetFloat("_Reveal"), 0.75f);
    EXPECT_FALSE(Engine::Assets().Get<Engine::Material>("Materials/Unlit")->Properties.Find("_Reveal"));
}

/// The 3D vignette as the battle scene has it: a shape in each packed room, and the dialogue's steps that fade it.
class ArenaVignette : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        // The rooms differ on both sides, five cells by three and two by four, so a shape kept
        // from the first room cannot pass for the second's.
        Define(R"(
Test/Look:
  CombatantVisual: {Collider: Body, StatusbarObject: Bar}
  Children: {Body: {BoxCollider: {Size: [1, 1, 1]}}, Bar: {Active: false}}
Test/Knight: !TestFighter {Health: 200, Strength: 30, Movement: 6, Look: Test/Look}
Test/Rat: !TestFighter {Health: 6, Strength: 2, Look: Test/Look}
Test/Wide: !Room
  Legend: {r: Test/Rat}
  Map: |
    . r . . .
    . . . . .
    1 . . . .
Test/Deep: !Room
  Legend: {r: Test/Rat}
  Map: |
    . r
    . .
    . .
    . 1
Test/TwoRooms: !Encounter {RoomInstanceSets: [Test/Wide, Test/Deep]}
)");
    }

    Vignette3DController& Controller() const {
        return *Engine::Ref(Engine::Scenes().FindComponent<CombatCanvas>()->Combat3DVignetteController);
    }
    // The strength of the fade, from 0 when hidden to 1 when fully shown. It is read from the
    // shader values shared by all materials, and must have been set before, as the result of Find
    // is used unchecked.
    static float Level() { return Engine::GlobalShaderProperties().Find("_VignetteGlobal")->Numbers.x; }

    /// Runs one step of a dialogue.
    void Play(const std::string& step) {
        // The step's name is the component's type, so "ShowCombatVignette3D" builds an object
        // holding just that action. Waiting for Do does not wait for the fade, which goes on
        // afterwards.
        Await(Engine::Ref(Build(step + ": {}").GetComponent<Studio::Dialogue::DialogueAction>())->Do({}));
    }
};

TEST_F(ArenaVignette, EachRoomFramesItsOwnFieldAndTheDialoguesStepsFadeItInAndOut) {
    LoadBattle("Test/TwoRooms", {"Test/Knight"});
    Vignette3DController& vignette = Controller();
    ASSERT_EQ(vignette.DynamicVignetteShapes.size(), 1u) << "the shape of the room being played, not the next one's";
    const Vignette3DShape& shape = *vignette.DynamicVignetteShapes[0];
    Engine::Renderer& renderer = *Engine::Ref(shape.Renderer);
    EXPECT_EQ(shape.VignetteIndex, 0);
    EXPECT_TRUE(shape.Owner().IsChildOf(Simulator->Rooms[0].RoomInstance->Owner()));
    // Five cells by three, of two units each, with the middle cell of the drawing under its middle.
    EXPECT_EQ(shape.Owner().LocalScale(), Engine::Vec3(10, 1, 6));
    // Cells are counted from one: the middle of five columns and three rows is 3, 2.
    EXPECT_EQ(shape.Owner().Position(), Cell(3, 2).Owner().Position());
    EXPECT_FALSE(renderer.Enabled()) << "hidden until a dialogue shows it";

    // Hiding it while hidden shows nothing on the way.
    Play("HideCombatVignette3D");
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_FALSE(vignette.isAnimating);

    Play("ShowCombatVignette3D");
    EXPECT_TRUE(renderer.Enabled()) << "on at once, while the level rises";
    // The fade lasts about a second. After 0.5 s it must be somewhere between its ends, whatever
    // its curve, and after 1.1 s it must rest exactly on 1.
    Wait(0.5);
    EXPECT_GT(Level(), 0.1f);
    EXPECT_LT(Level(), 0.9f);
    Wait(0.6);
    EXPECT_EQ(Level(), 1.0f);
    EXPECT_TRUE(renderer.Enabled());

    Play("HideCombatVignette3D");
    Wait(0.5);
    // The renderer may go off only once the level has reached 0; switched off with the step, the
    // shape would vanish at once instead of fading.
    EXPECT_TRUE(renderer.Enabled()) << "still fading out";
    Wait(0.6);
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_FALSE(renderer.Enabled());

    EXPECT_TRUE(PlayToEnd());
    ASSERT_EQ(vignette.DynamicVignetteShapes.size(), 1u);
    // Taken from the list again, because `shape` and `renderer` still refer to the first room's.
    // Two cells by four, of two units each, give 4 and 8.
    const Vignette3DShape& next = *vignette.DynamicVignetteShapes[0];
    EXPECT_TRUE(next.Owner().IsChildOf(Simulator->Rooms[1].RoomInstance->Owner())) << "found again in the next room";
    EXPECT_EQ(next.Owner().LocalScale(), Engine::Vec3(4, 1, 8));
}

TEST_F(ArenaVignette, ASkippedBattleDialogueLeavesNoVignetteOrBubbleBehind) {
    LoadBattle("Test/TwoRooms", {"Test/Knight"});
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    // The first battle's lesson shows the vignette and a bubble, and hands a skip to its handler.
    const auto& lesson = *Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Dialogues/Battle_FirstMission"))
                              .GetComponent<Studio::Dialogue::Dialogue>();
    // The lesson is only instantiated, not played, so whatever is on the screen when its handler
    // runs was put there by the test.
    const auto skip = [&] { Await(Engine::Ref(lesson.SkipHandler)->OnDialogueSkipped()); };

    // Skipped before anything showed, it leaves the acting hero's ring as it was.
    view.CurrentCharacterIndicator->SetActive(true);
    skip();
    EXPECT_TRUE(view.CurrentCharacterIndicator->ActiveSelf());

    Play("ShowCombatVignette3D");
    view.ShowSpeechBubble(*Hero().OccupiedCell());
    CombatCanvas& canvas = *Engine::Scenes().FindComponent<CombatCanvas>();
    canvas.CombatVignetteController->SetVignetteProperties({}, 4, 0.85f);
    // Long enough for the fade to finish. The two checks after it make sure that there is
    // something to take away, without which the checks after the skip would prove nothing.
    Wait(1.1);
    ASSERT_EQ(Level(), 1.0f);
    ASSERT_FALSE(view.CurrentCharacterIndicator->ActiveSelf()) << "the bubble stands in for the ring";

    skip();
    // The skip fades the 3D vignette out rather than cutting it, so its level is read only after
    // the fade's full time.
    Wait(1.1);
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_FALSE(Controller().DynamicVignetteShapes[0]->Renderer->Enabled());
    EXPECT_FALSE(canvas.CombatVignetteController->Enabled);
    EXPECT_FALSE(canvas.CombatVignetteController->VignetteImage->Enabled());
    EXPECT_FALSE(view.SpeechBubble->ActiveSelf());
    EXPECT_TRUE(view.CurrentCharacterIndicator->ActiveSelf()) << "the ring is back";
}

}  // namespace
