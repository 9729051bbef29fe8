/*
 * Builds small scenes from text, draws them, and checks either the colour of chosen pixels in a 64
 * by 64 picture or the draw calls and triangles counted for a frame. DrawingTest supplies a camera
 * and a temporary folder; its Seen and Coverage take a fresh picture on each call, so a change to
 * the scene shows in the next call. Tests that count work call App().Draw() first and then read
 * FrameStatistics(), which describes the frame just drawn. A few tests take no picture and ask a
 * mesh, a packed sprite or the model loader directly.
 */
#include "engine/render/drawing.h"

#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/lighting.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

const Pixel Black(0, 0, 0, 255);

bool IsMagenta(Pixel pixel) {
    return pixel.r > 150 && pixel.b > 150 && pixel.g < 60;
}

/// Looks along +z at the square from -2 to 2.
class DrawingTest : public Testing::GameFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the size is already in place
    // when GameFixture::SetUp runs.
    DrawingTest() { Options.Application.Size = {64, 64}; }

    void SetUp() override {
        GameFixture::SetUp();
        Camera_ = Build("{Position: [0, 0, -5], Camera: {Orthographic: true, OrthographicSize: 2, Backdrop: Color}}")
                      .GetComponent<Camera>();
    }

    // The view is 4 units high over 64 pixels, so a unit is 16 pixels and the origin falls on
    // pixel (32, 32); Seen(1, 0) reads column 48 of row 32. Rows count upwards from the bottom.
    // Keep both coordinates from -2 to a little under 2, because 2 itself maps to index 64, one
    // past the last pixel.
    Pixel Seen(float x, float y) { return TakePicture(*Camera_, {64, 64}).At(ToInt(x * 16 + 32), ToInt(y * 16 + 32)); }

    // Counts the pixels that differ from the black backdrop, so anything drawn in exactly opaque
    // black is not counted.
    int Coverage() {
        const Bitmap picture = TakePicture(*Camera_, {64, 64});
        return static_cast<int>(std::ssize(picture.Pixels) - std::ranges::count(picture.Pixels, Black));
    }

    /// An absolute name leads outside the packed content.
    std::string FileWith(const std::string& name, std::string_view bytes) {
        WriteFile(Files_.Path() / name, bytes);
        return Files_.Path() / name;
    }

    Ref<Camera> Camera_;
    TemporaryFolder Files_;
};

TEST_F(DrawingTest, LikeThingsShareACallAndUnseenOnesCostNothing) {
    Rendering().Quality = Assets().Get<RenderQuality>("Quality/Low");
    Camera_->Layers = {{"Default"}};
    // The cubes differ only in colour, from 0 to 0.95 red, which must not split them into several
    // calls. The contact shadows make up the second call.
    for (int index = 0; index < 20; ++index) {
        Build(fmt::format("MeshRenderer: {{Mesh: Primitives/Cube, Color: [{}, 0, 0]}}", index / 20.0));
        Build("ContactShadow: ");
    }
    // Three spheres that must add nothing: one far outside the view, one on a layer the camera
    // does not list, and one whose renderer is disabled.
    Build("{Position: [50, 0, 0], MeshRenderer: {Mesh: Primitives/Sphere}}");
    Build("{Layer: Hidden, MeshRenderer: {Mesh: Primitives/Sphere}}");
    Build("MeshRenderer: {Mesh: Primitives/Sphere, Enabled: false}");
    App().Draw();
    EXPECT_EQ(FrameStatistics().DrawCalls, 2);
    // A cube has 12 triangles and a contact shadow 2, so the frame comes to 240 + 40 = 280. A
    // single sphere slipping through would break this sum.
    EXPECT_EQ(FrameStatistics().Triangles, 20 * 12 + 20 * 2);

    Camera_->SetEnabled(false);
    App().Draw();
    EXPECT_EQ(FrameStatistics().DrawCalls, 0);
}

TEST_F(DrawingTest, OwnMaterialsAndPropertyBlocksTouchOneRenderer) {
    const auto quad = [&](float x) -> Renderer& {
        return *Build(
                    fmt::format(
                        "{{Position: [{}, 0, 0], MeshRenderer: {{Mesh: Primitives/Quad, Material: Materials/Unlit}}}}",
                        x))
                    .GetComponent<Renderer>();
    };
    // The quads are one unit wide and 1.2 apart, so they do not overlap and each can be read at
    // its own centre. All three start with the same shared material.
    Renderer &shared = quad(-1.2f), &own = quad(0), &block = quad(1.2f);
    own.OwnMaterial().SetColor("_BaseColor", {0, 1, 0, 1});
    // A second call to OwnMaterial returns the copy made by the first instead of copying again,
    // and from then on that copy is what SharedMaterial gives for this renderer.
    EXPECT_EQ(&own.OwnMaterial(), own.SharedMaterial().get());
    block.Properties.SetColor("_BaseColor", {0, 0, 1, 1});
    // The shared material turns red last. The second quad must ignore this because it has its own
    // copy; the third still uses the shared material, but the value in its property block wins
    // over it.
    shared.SharedMaterial()->SetColor("_BaseColor", {1, 0, 0, 1});

    EXPECT_EQ(Seen(-1.2f, 0), Pixel(255, 0, 0, 255));
    EXPECT_EQ(Seen(0, 0), Pixel(0, 255, 0, 255));
    EXPECT_EQ(Seen(1.2f, 0), Pixel(0, 0, 255, 255));
}

TEST_F(DrawingTest, TranslucentThingsAreDrawnFarToNearUnlessOrdered) {
    Build("SpriteRenderer: {Size: 1, Color: '#ff0000'}");
    auto& behind =
        *Build("{Position: [0, 0, 1], SpriteRenderer: {Size: 1, Color: '#0000ff'}}").GetComponent<Renderer>();
    EXPECT_EQ(Seen(0, 0), Pixel(255, 0, 0, 255));
    // The blue sprite is still the farther one. A higher sorting order outranks distance, so it is
    // now drawn last and ends on top.
    behind.SortingOrder = 1;
    EXPECT_EQ(Seen(0, 0), Pixel(0, 0, 255, 255));
}

TEST_F(DrawingTest, OutlinesSurroundAndDissolvesEatAway) {
    SceneObject& ball = Build("{Scale: 2, MeshRenderer: {Mesh: Primitives/Sphere}}");
    const int whole = Coverage();
    const Pixel middle = Seen(0, 0);
    // The material under Materials/Outlines and the layer share the name "Outlined"; moving the
    // ball to that layer is what gives it the outline.
    StockMaterial("Materials/Outlines/Outlined")->SetFloat("_Width", 40);
    ball.SetLayer("Outlined");
    EXPECT_GT(Coverage(), whole + 100);
    // The outline may only add pixels around the ball; its middle must keep the colour it had
    // before.
    EXPECT_EQ(Seen(0, 0), middle);

    // The ball stays on the outlined layer, so these counts include the outline: at a cutoff of
    // 0.8 ball and outline together cover less than the bare ball did, and at 1 neither leaves a
    // pixel.
    Material& material = ball.GetComponent<Renderer>()->OwnMaterial();
    material.EnableKeyword("_ALPHATEST_ON");
    material.SetFloat("_Cutoff", 0.8f);
    EXPECT_THAT(Coverage(), testing::AllOf(testing::Gt(0), testing::Lt(whole)));
    material.SetFloat("_Cutoff", 1);
    EXPECT_EQ(Coverage(), 0);
}

// A red square before the middle of a wider green one, which is drawn after it with each way of comparing depth; and an
// object on a layer with a silhouette, which shows in the silhouette's colour only where something opaque covers it.
TEST_F(DrawingTest, DepthIsComparedAsTheShaderSaysAndALayersSilhouetteShowsOnlyWhereCovered) {
    const Pixel red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    // Queue 2900 puts the three comparing shaders after Test/Flat, so the red square's depth is
    // already written when the green one is compared with it. The silhouette material is found by
    // the layer's name, "Shown", and uses Greater to pass only behind something nearer.
    Define(R"(
        Test/Flat: !Shader {File: shaders/unlit.glsl, Cull: None, Defaults: {_BaseColor: "#ffffff"}}
        Test/LessEqual: !Shader {Use: Test/Flat, Queue: 2900}
        Test/Greater: !Shader {Use: Test/Flat, DepthCompare: Greater, Queue: 2900}
        Test/Always: !Shader {Use: Test/Flat, DepthCompare: Always, Queue: 2900}
        Materials/Silhouettes/Shown: !Material {Shader: Test/Greater, Properties: {_BaseColor: "#0000ff"}})");
    const auto square = [&](float z, float size, const std::string& shader, const char* color) -> SceneObject& {
        return Build(
            fmt::format("{{Position: [0, 0, {}], Scale: {}, MeshRenderer: {{Mesh: Primitives/Quad, Color: "
                        "'{}', Material: {{Shader: {}}}}}}}",
                        z, size, color, shader));
    };
    // The red square reaches from -0.5 to 0.5 and the green ones from -1.5 to 1.5, so x = 0 tests
    // the covered part and x = 1.2 the bare part.
    square(-1, 1, "Test/Flat", "#ff0000");
    // Where nothing was drawn, the depth is that of the far end. Greater therefore fails beside
    // the red square and leaves the black backdrop, while LessEqual passes there.
    const struct {
        const char* Compare;
        Pixel Covered, Bare;
    } cases[] = {{"LessEqual", red, green}, {"Greater", green, Black}, {"Always", green, green}};
    for (const auto& one : cases) {
        SceneObject& behind = square(0, 3, std::string("Test/") + one.Compare, "#00ff00");
        EXPECT_EQ(Seen(0, 0), one.Covered) << one.Compare << ", behind the red square";
        EXPECT_EQ(Seen(1.2f, 0), one.Bare) << one.Compare << ", beside it";
        // Hidden before the next case, or this square would still be drawn and could colour the
        // same two points.
        behind.SetActive(false);
    }

    SceneObject& shown = square(0, 3, "Test/Flat", "#ffffff");
    shown.SetLayer("Shown");
    // At the centre the red square is nearer, so the blue silhouette passes Greater and is painted
    // over it. At x = 1.2 the only depth is the white square's own, which is not greater than
    // itself, so the white stays.
    EXPECT_EQ(Seen(0, 0), blue);
    EXPECT_EQ(Seen(1.2f, 0), Pixel(255));
}

// The sun shines from the camera's side and a little from its left, so the box's shadow falls on the wall behind it,
// to its right.
TEST_F(DrawingTest, TheSunsMapIsDrawnAgainOnlyWhenSomethingThatCastsIntoItChanges) {
    Rendering().Quality = Assets().Get<RenderQuality>("Quality/High");
    Camera_->Atmosphere = std::make_shared<Atmosphere>();
    // The light moves sideways by tan 20°, about 0.36, for each unit of depth. From the box at z =
    // 0 to the wall's face at z = 1.9 that is about 0.69, which is why the shadow is looked for at
    // x = 0.75, clear of the box itself.
    Camera_->Atmosphere->SunRotation = FromEuler({0.0f, 20.0f, 0.0f});
    Build("{Position: [0, 0, 2], Scale: [6, 6, 0.2], MeshRenderer: {Mesh: Primitives/Cube}}");
    SceneObject& box = Build("{Scale: 0.5, MeshRenderer: {Mesh: Primitives/Cube}}");
    // Compares a point with its mirror image across the middle, so no absolute brightness is
    // needed. It holds only if the mirrored point is lit, so the box must stay at x = 0.
    const auto shadowed = [&](float x, float y) { return Seen(x, y).r < Seen(-x, y).r - 20; };
    // Each cube is drawn once for the camera and once more for the sun's map; the pass over the picture adds one.
    const auto drawsTheMap = [&] {
        App().Draw();
        return FrameStatistics().Triangles - 1 == 4 * 12;
    };

    EXPECT_TRUE(drawsTheMap());
    EXPECT_TRUE(shadowed(0.75f, 0));
    EXPECT_FALSE(drawsTheMap()) << "nothing moved";
    // The camera still draws both cubes, 24 triangles; only the 24 for the map are saved.
    EXPECT_EQ(FrameStatistics().Triangles - 1, 2 * 12);
    EXPECT_TRUE(shadowed(0.75f, 0));

    box.SetPosition({0, 1, 0});
    EXPECT_TRUE(drawsTheMap());
    EXPECT_TRUE(shadowed(0.75f, 1));
    EXPECT_FALSE(shadowed(0.75f, 0));
    EXPECT_FALSE(drawsTheMap());

    Camera_->Atmosphere->SunRotation = FromEuler({0.0f, -20.0f, 0.0f});
    EXPECT_TRUE(drawsTheMap());
    EXPECT_TRUE(shadowed(-0.75f, 1));

    Material& material = box.GetComponent<Renderer>()->OwnMaterial();
    EXPECT_TRUE(drawsTheMap()) << "a material of its own";
    material.EnableKeyword("_ALPHATEST_ON");
    EXPECT_TRUE(drawsTheMap());
    material.SetFloat("_Cutoff", 1);
    EXPECT_TRUE(drawsTheMap());
    // At a cutoff of 1 the box's triangles are still sent to the map, as the count above shows,
    // but none of its pixels remain to cast a shadow.
    EXPECT_FALSE(shadowed(-0.75f, 1)) << "burnt away";
    EXPECT_FALSE(drawsTheMap());

    // Nothing in the scene is touched here, only time passes. With _ALPHATEST_ON set, the box
    // counts as moving, so its map cannot be kept across a step.
    Step();
    EXPECT_TRUE(drawsTheMap()) << "swaying foliage moves with the clock";
}

TEST_F(DrawingTest, TheSkyIsLeftOutWhereAFloorHidesAllOfIt) {
    // The test reads the sky from whether the triangle count is odd, so nothing else may add an
    // odd number. Low quality adds no pass over the picture, whose one triangle would turn the
    // answer round.
    Rendering().Quality = Assets().Get<RenderQuality>("Quality/Low");
    Camera_->SetEnabled(false);
    auto& eye = Build("Camera: {}");
    SceneObject& floor = Build("MeshRenderer: {Mesh: Primitives/Plane, CastShadows: false}");
    // The floor is 512 triangles, and the sky one.
    const auto skyDrawn = [&] {
        App().Draw();
        return FrameStatistics().Triangles % 2 == 1;
    };
    struct Case {
        const char* What;
        Vec3 Eye;
        Vec3 Turn;
        Vec3 Size;
        bool SkyShows;
    };
    // The sky may be left out only when the floor fills the whole view. The cases that expect it
    // each break that in one way: an edge or the horizon in view, a floor too small, its back
    // face, or the far plane cutting it off.
    const Case cases[] = {
        {"looking down on a wide floor", {0, 5, 0}, {90, 0, 0}, {100, 1, 100}, false},
        {"looking down at a slant", {0, 5, -20}, {50, 0, 0}, {100, 1, 100}, false},
        {"its edge in view", {0, 5, -60}, {30, 0, 0}, {100, 1, 100}, true},
        {"the horizon in view", {0, 5, 0}, {10, 0, 0}, {1000, 1, 1000}, true},
        {"a floor narrower than the view", {0, 5, 0}, {90, 0, 0}, {3, 1, 3}, true},
        {"from below, where its back is not drawn", {0, -5, 0}, {-90, 0, 0}, {100, 1, 100}, true},
        {"its far part beyond the far plane", {0, 150, 0}, {45, 0, 0}, {5000, 1, 5000}, true},
    };
    for (const Case& one : cases) {
        eye.SetPosition(one.Eye);
        eye.SetRotation(FromEuler(one.Turn));
        floor.SetLocalScale(one.Size);
        EXPECT_EQ(skyDrawn(), one.SkyShows) << one.What;
    }

    // Returns to the first case, where the sky is known to be left out, so that the change of
    // material alone can bring it back.
    eye.SetPosition({0, 5, 0});
    eye.SetRotation(FromEuler({90, 0, 0}));
    floor.SetLocalScale({100, 1, 100});
    EXPECT_FALSE(skyDrawn());
    floor.GetComponent<Renderer>()->SetSharedMaterial(StockMaterial("Materials/Foliage"));
    EXPECT_TRUE(skyDrawn()) << "a floor that sways may uncover the sky";
}

TEST_F(DrawingTest, AVolumeTextureIsUploadedAgainWhenItChanges) {
    Material& material =
        Build("MeshRenderer: {Mesh: Primitives/Cube, Color: 0.5}").GetComponent<Renderer>()->OwnMaterial();
    const auto probe = std::make_shared<Texture>();
    // Nine layers of 9 by 9 pixels make the 729 given here; the last argument is the depth.
    probe->SetPixels({9, 9}, std::vector<Pixel>(729), 9);
    material.SetTexture("_ProbeMap", probe);
    material.SetVector("ProbeExtentsWSMax", Vec4(4));
    // This picture also puts the first version of the texture on the card; without it, the edit
    // below would be covered by a first upload and prove nothing about a second.
    const Pixel unlit = Seen(0, 0);

    std::ranges::fill(probe->Edit().Pixels, Pixel(0, 120, 0, 0));
    EXPECT_GT(Seen(0, 0).g, unlit.g + 40);
}

TEST_F(DrawingTest, AMissingOrDamagedAssetIsLoggedAndShowsAsAStandIn) {
    // The text starts with "glTF", the mark of a binary glTF file, so it passes for one at first
    // glance and fails further in. The same bytes also serve as a damaged picture and as a shader
    // that does not compile.
    const std::string junk = FileWith("junk", "glTF, but only just");
    const std::string missing = Files_.Path() / "missing";
    for (const auto& [body, error] : std::vector<std::pair<std::string, std::string>>{
             {"MeshRenderer: {Mesh: !Model {File: " + junk + "}}", "The model " + junk + " is damaged"},
             {"SkinnedMeshRenderer: {Model: {File: " + missing + ".glb}}", "missing.glb"},
             {"SpriteRenderer: {Size: 1, Sprite: {File: " + junk + "}}", "The picture " + junk + " is damaged"},
             {"SpriteRenderer: {Size: 1, Sprite: {File: " + missing + ".png}}", "missing.png"},
             {"SpriteRenderer: {Size: 1, Material: {Shader: {File: " + junk + "}}}", "does not compile"},
             {"SpriteRenderer: {Size: 1, Material: {Shader: {File: " + missing + ".glsl}}}", "missing.glsl"}}) {
        // Announced before the object is built, since the error may be logged from then on.
        ExpectError(error);
        SceneObject& broken = Build(body);
        EXPECT_TRUE(IsMagenta(Seen(0.1f, 0.3f)) || IsMagenta(Seen(-0.1f, 0.3f))) << body;
        // Hidden so that its magenta cannot pass for that of the next case.
        broken.SetActive(false);
    }
}

/// One triangle on the node "Hand", which hangs from "Arm"; its corners are (0, 0), (1, 0) and (0, 1).
std::string ArmModel(int vertexCount = 3) {
    // Three corners of three 4-byte floats fill the 36 bytes of the buffer exactly, so a larger
    // vertexCount makes the accessor run past its end. "Hand" is listed before its parent "Arm",
    // so a reader cannot rely on parents coming first.
    return R"({"asset": {"version": "2.0"},
        "nodes": [{"name": "Hand", "mesh": 0, "translation": [0.5, 0, 0]}, {"name": "Arm", "children": [0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
           std::to_string(vertexCount) + R"(}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "buffers": [{"byteLength": 36,
                     "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]})";
}

TEST_F(DrawingTest, AModelsNodesBecomeObjectsThatCarryItsTrianglesAndAuthoredChildren) {
    SceneObject& figure = Build(
        "{Rotation: [0, 180, 0], Children: {Hand: {Children: {Flame: }}}, "
        "SkinnedMeshRenderer: {Model: {File: " +
        FileWith("arm.gltf", ArmModel()) + "}}}");
    ASSERT_TRUE(figure.FindChild("Arm/Hand/Flame"));
    // The authored "Hand" was joined with the model's node under "Arm", taking "Flame" along; had
    // it stayed a separate object, the figure would have two children.
    EXPECT_EQ(figure.ChildCount(), 1);
    // Seen from its front, a glTF model has +x on the right.
    EXPECT_NE(Seen(0.7f, 0.2f), Black);

    // The hand sits 0.5 to the right, so (0.7, 0.2) is the point (0.2, 0.2) of the triangle,
    // inside it. Lowering the arm by 1.5 carries the hand along, and the same point of the
    // triangle is then at (0.7, -1.3).
    figure.FindChild("Arm")->SetLocalPosition({0, -1.5f, 0});
    EXPECT_EQ(Seen(0.7f, 0.2f), Black);
    EXPECT_NE(Seen(0.7f, -1.3f), Black);
}

TEST_F(DrawingTest, AMeshIsDrawnAsRigidOnlyWhileEachVertexFollowsOneJointWithItsWholeWeight) {
    const auto mesh = Mesh::Create(BuildPrimitive(Primitive::Quad));
    App().BeginDrawing();
    EXPECT_TRUE(Gl::Device::Current().GeometryOf(*mesh).FollowsOneJoint()) << "parts of a model";
    // A copy, so the mesh changes only at SetGeometry. The device has already seen the old
    // geometry and must not answer from it afterwards.
    MeshData blended = mesh->Geometry();
    blended.Vertices[1].Joints = {0, 1, 0, 0};
    blended.Vertices[1].Weights = {0.5f, 0.5f, 0.0f, 0.0f};
    mesh->SetGeometry(blended);
    EXPECT_FALSE(Gl::Device::Current().GeometryOf(*mesh).FollowsOneJoint()) << "one corner shared by two joints";
    EXPECT_FALSE(Gl::Device::Current().GeometryOf(*mesh, true).FollowsOneJoint()) << "its welded outline";
}

TEST_F(DrawingTest, ACameraFillsItsViewportAtAnyResolutionScale) {
    Build("Camera: {Depth: 1, Viewport: [0.5, 0.5, 0.5, 0.5], Backdrop: Color, BackgroundColor: '#00ff00'}");
    Rendering().Quality->PostProcess = false;
    // At 0.7 the quarter of the screen is 22.4 pixels wide, not a whole number, which is where a
    // gap or an overlap at its edge would show.
    for (const auto& [scale, samples] : {std::pair(1.0f, 1), {0.5f, 1}, {0.7f, 4}}) {
        Rendering().Quality->ResolutionScale = scale;
        Rendering().Quality->AntiAliasing = samples;
        App().SaveScreenshot(Files_.Path() / "screen.png");
        const Bitmap screen = Bitmap::Decode(ReadFile(Files_.Path() / "screen.png").value()).value();
        // The viewport begins at column 32, so columns 36 and 28 lie four pixels to either side of
        // its left edge, near the top of the screen.
        EXPECT_EQ(screen.At(36, 62), Pixel(0, 255, 0, 255)) << scale;
        EXPECT_EQ(screen.At(28, 62), Black) << scale;
    }
}

TEST_F(DrawingTest, APackedPortraitIsAFigureOnATransparentGround) {
    const auto portrait = Assets().Get<Sprite>("Portraits/Paladin");
    const Vec2i size = portrait->Size();
    // Row 0 is the bottom: the figure reaches the lower edge in the middle, while the upper left
    // corner is empty.
    EXPECT_EQ(portrait->Picture().At(size.x / 2, 0).a, 255);
    EXPECT_EQ(portrait->Picture().At(0, size.y - 1).a, 0);
}

TEST(GltfTest, DataThatRunsPastItsBufferIsRefused) {
    // Six corners need 72 bytes and the buffer has 36.
    EXPECT_THROW(ModelData::FromGltf(ArmModel(6)), std::runtime_error);
}

}  // namespace
}  // namespace Engine
