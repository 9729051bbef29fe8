#include "engine/base/text.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/resources/render_texture.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_tree.h"
#include "support/interface_screen_fixture.h"

namespace Engine {
namespace {

/// A black screen, and far from it a stage whose camera draws a red square on its left half into "Test/Stage".
class InterfacePicturesTest : public Testing::InterfaceScreenFixture {
protected:
    void SetUp() override {
        InterfaceScreenFixture::SetUp();
        Define("Test/Stage: !RenderTexture {ScreenScale: 1}");
        Build(
            "{Position: [100, 0, -5], Camera: {Orthographic: true, OrthographicSize: 2, Backdrop: Color, "
            "BackgroundColor: '#00000000', TargetTexture: Test/Stage}}");
        Build(
            "{Position: [99, 0, 0], Scale: [2, 4, 1], MeshRenderer: {Mesh: Primitives/Quad, Material: {Shader: "
            "Shaders/Unlit, Properties: {_BaseColor: '#ff0000'}}}}");
    }
};

TEST_F(InterfacePicturesTest, ACameraDrawsIntoItsTextureAndAnImageShowsIt) {
    EXPECT_EQ(Camera::InDrawingOrder().size(), 1u);
    EXPECT_EQ(Camera::DrawingIntoTextures().size(), 1u);
    EXPECT_EQ(Screen().At(16, 32), Black) << "the stage is not part of the screen";

    Build("{Rect: {}, Image: {Sprite: Test/Stage, RaycastTarget: false}}", Canvas_);
    const Bitmap screen = Screen();
    EXPECT_EQ(screen.At(16, 32), Red);
    // Where the stage's camera drew nothing, the picture is transparent.
    EXPECT_EQ(screen.At(48, 32), Black);
    EXPECT_EQ(Assets().Get<RenderTexture>("Test/Stage")->Size(), Vec2i(64, 64));
}

TEST_F(InterfacePicturesTest, AnImagesOwnMaterialDrawsItAndLeavesTheSharedOneAlone) {
    Build("{Position: [0, 0, 1], Scale: 8, MeshRenderer: {Mesh: Primitives/Quad, Material: Materials/Unlit}}");
    auto& image = *Build("{Rect: {}, Image: {Material: Materials/ScreenVignette, RaycastTarget: false}}", Canvas_)
                       .GetComponent<Image>();
    const auto shared = Assets().Get<Material>("Materials/ScreenVignette");
    const Vec4 authored = shared->GetVector("_ScaleOffset");
    // A clear circle of an eighth of the screen's width around its centre.
    image.OwnMaterial()->SetVector("_ScaleOffset", {8, 8, 0.5f, 0.5f});
    EXPECT_EQ(image.OwnMaterial(), image.Material.get());
    EXPECT_NE(image.Material, shared);
    EXPECT_EQ(shared->GetVector("_ScaleOffset"), authored);

    const Bitmap screen = Screen();
    EXPECT_EQ(screen.At(32, 32), Pixel(255, 255, 255, 255)) << "the clear middle";
    EXPECT_LT(screen.At(2, 2).r, 20) << "the shaded corner";
    EXPECT_LT(screen.At(32, 60).r, 20) << "the shaded top";
}

TEST_F(InterfacePicturesTest, AnImageOfTheScreenShowsWhatLiesUnderIt) {
    Build("{Rect: {Anchor: TopRight, Size: [700, 500]}, Image: {Sprite: Test/Stage, ShowsScreen: true}}", Canvas_);
    Step(1);
    Painter painter;
    for (const ShownWidget& shown : CollectWidgets()) painter.Paint(*shown.Source, shown.State);
    ASSERT_EQ(painter.Vertices.size(), 4u);
    for (const Painter::Vertex& corner : painter.Vertices) {
        EXPECT_FLOAT_EQ(corner.Uv.x, corner.Position.x / 64);
        EXPECT_FLOAT_EQ(corner.Uv.y, corner.Position.y / 64);
    }
    EXPECT_GT(painter.Vertices[0].Uv.x, 0.5f) << "the image lies on the right";
}

TEST_F(InterfacePicturesTest, APictureShownSmallShowsTheMeanOfItsPixelsUntilItChangesSize) {
    // Stripes four pixels wide: at a sixteenth of its size, a picture without its smaller levels shows single stripes.
    auto stripes = std::make_shared<Sprite>();
    std::vector<Pixel> pixels(64 * 64);
    for (size_t index = 0; index < pixels.size(); ++index) pixels[index] = (index + 2) % 8 < 4 ? Black : Pixel(255);
    stripes->SetPixels({64, 64}, std::move(pixels));
    auto& image = *Build("{Rect: {Size: [120, 120]}, Image: {RaycastTarget: false}}", Canvas_).GetComponent<Image>();
    image.Sprite = stripes;
    const Pixel grey = Screen().At(32, 32);
    EXPECT_NEAR(grey.r, 128, 8);
    EXPECT_EQ(grey.r, grey.b);

    stripes->SetPixels({3, 5}, std::vector<Pixel>(15, Red));
    EXPECT_EQ(Screen().At(32, 32), Red);
}

TEST_F(InterfacePicturesTest, AFilesPictureLetsGoOfItsPixelsOnceDrawnAndCodesPixelsStay) {
    const Bitmap red{{4, 2}, std::vector<Pixel>(8, Red)};
    WriteFile(Files_.Path() / "red.png", red.EncodePng());
    auto fromFile = std::make_shared<Sprite>();
    fromFile->File = PackedFile(Files_.Path() / "red.png");
    auto edited = std::make_shared<Sprite>();
    edited->File = fromFile->File;
    edited->Edit().At(0, 0) = Black;
    // The edited one lies under the other.
    Build("{Rect: {}, Image: {RaycastTarget: false}}", Canvas_).GetComponent<Image>()->Sprite = edited;
    auto& shown = Build("{Rect: {}, Image: {RaycastTarget: false}}", Canvas_);
    shown.GetComponent<Image>()->Sprite = fromFile;

    EXPECT_EQ(Screen().At(16, 32), Red);
    EXPECT_FALSE(fromFile->HoldsPixels()) << "the card has its own copy";
    EXPECT_EQ(fromFile->Size(), red.Size);
    EXPECT_TRUE(edited->HoldsPixels()) << "the file would not give the edit back";

    // Shown again, it neither decodes nor needs to.
    shown.SetActive(false);
    shown.SetActive(true);
    EXPECT_EQ(Screen().At(16, 32), Red);
    EXPECT_FALSE(fromFile->HoldsPixels());
    EXPECT_EQ(fromFile->Picture().Pixels, red.Pixels) << "read again from its file";
}

// What the card keeps shows through a file that changes behind it: a copy that has left the card is read again.
TEST_F(InterfacePicturesTest, ABigPictureNotDrawnForAWhileLeavesTheCardAndComesBackFromItsFile) {
    const Pixel Blue(0, 0, 255, 255);
    const auto paint = [this](const std::string& name, int side, Pixel colour) {
        WriteFile(Files_.Path() / name,
                  Bitmap{{side, side}, std::vector<Pixel>(size_t(side) * side, colour)}.EncodePng());
    };
    // Shown, then hidden for `idle` seconds while its file turns blue, then shown again: the colour that comes back.
    const auto shownAgain = [&](const std::string& name, int side, double idle) {
        paint(name, side, Red);
        auto sprite = std::make_shared<Sprite>();
        sprite->File = PackedFile(Files_.Path() / name);
        auto& shown = Build("{Rect: {}, Image: {RaycastTarget: false}}", Canvas_);
        shown.GetComponent<Image>()->Sprite = sprite;
        EXPECT_EQ(Screen().At(32, 32), Red);
        paint(name, side, Blue);
        shown.SetActive(false);
        Play(fmt::format("wait {}", idle));
        EXPECT_EQ(Screen().At(32, 32), Black);
        shown.SetActive(true);
        const Pixel colour = Screen().At(32, 32);
        EXPECT_FALSE(sprite->HoldsPixels());
        shown.Destroy();
        return colour;
    };
    EXPECT_EQ(shownAgain("big.png", 1024, 4), Blue) << "the big picture was read again from its file";
    EXPECT_EQ(shownAgain("brief.png", 1024, 1), Red) << "hidden for a moment, it stayed on the card";
    EXPECT_EQ(shownAgain("small.png", 256, 4), Red) << "a small one stays on the card";
}

TEST_F(InterfacePicturesTest, APictureDecodedAheadIsItsFilesAndADamagedOneIsReportedOnce) {
    const Bitmap red{{3, 2}, std::vector<Pixel>(6, Red)};
    WriteFile(Files_.Path() / "red.png", red.EncodePng());
    WriteFile(Files_.Path() / "damaged.png", "not a picture");
    const auto decodedAhead = [&](const std::string& name) {
        auto texture = std::make_shared<Texture>();
        texture->File = PackedFile(Files_.Path() / name);
        texture->DecodeAhead();
        texture->DecodeAhead();
        return texture;
    };
    EXPECT_EQ(decodedAhead("red.png")->Picture().Pixels, red.Pixels);

    // Pixels given while the file is still decoding are the ones that count.
    const auto replaced = decodedAhead("red.png");
    replaced->SetPixels({1, 1}, {Black});
    EXPECT_EQ(replaced->Picture().Pixels, std::vector{Black});

    ExpectError("is damaged");
    ExpectError("Cannot read");
    EXPECT_EQ(decodedAhead("damaged.png")->Size(), Vec2i(64)) << "the chequer";
    EXPECT_EQ(decodedAhead("missing.png")->Size(), Vec2i(64));
    EXPECT_EQ(std::ranges::count_if(Logged(), [](const std::string& line) { return Contains(line, "damaged"); }), 1);
    EXPECT_EQ(std::ranges::count_if(Logged(), [](const std::string& line) { return Contains(line, "Cannot"); }), 1);
}

// An opaque image over the whole screen leaves nothing of the cameras or of the widgets under it to see, so they are
// not drawn; anything less than that draws them as before.
TEST_F(InterfacePicturesTest, AnOpaqueImageOverTheWholeScreenHidesWhatLiesUnderIt) {
    const Pixel Cover(32, 64, 160, 255);
    Build("{Position: [0, 0, 1], Scale: 8, MeshRenderer: {Mesh: Primitives/Quad, Material: Materials/Unlit}}");
    Build("{Rect: {Anchor: Left, Size: [20, 20]}, Image: {RaycastTarget: false}}", Canvas_);
    const auto picture = [](uint8_t holeAlpha) {
        auto sprite = std::make_shared<Sprite>();
        std::vector<Pixel> pixels(16, Pixel(255));
        pixels[5].a = holeAlpha;
        sprite->SetPixels({4, 4}, std::move(pixels));
        return sprite;
    };

    struct Case {
        const char* What;
        std::string Cover;
        std::shared_ptr<Sprite> Picture;
        bool Hides;
    };
    const Case cases[] = {
        {"a plain colour", "{Rect: {}, Image: {Color: '#2040a0'}}", nullptr, true},
        {"beyond the screen", "{Rect: {Margin: [-10, -10]}, Image: {Color: '#2040a0'}}", nullptr, true},
        {"an opaque picture", "{Rect: {}, Image: {Color: '#2040a0'}}", picture(255), true},
        {"almost opaque", "{Rect: {}, Image: {Color: '#2040a0fe'}}", nullptr, false},
        {"short of an edge", "{Rect: {Margin: [0, 1]}, Image: {Color: '#2040a0'}}", nullptr, false},
        {"a picture with a hole", "{Rect: {}, Image: {Color: '#2040a0'}}", picture(0), false},
        {"additive", "{Rect: {}, Image: {Color: '#2040a0', Additive: true}}", nullptr, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.What);
        auto& cover = Build(test.Cover, Canvas_);
        if (test.Picture) cover.GetComponent<Image>()->Sprite = test.Picture;
        // Over the cover, the stage's picture: red on the left half, and nothing on the right.
        auto& stage = Build("{Rect: {}, Image: {Sprite: Test/Stage, RaycastTarget: false}}", Canvas_);
        const Bitmap screen = Screen();
        EXPECT_EQ(screen.At(16, 32), Red) << "the stage's camera still drew into its texture";

        const Painter painter = PaintInterface();
        EXPECT_EQ(painter.CoversScreen, test.Hides);
        EXPECT_EQ(painter.Vertices.size(), test.Hides ? 8u : 12u) << "the widget under the cover, with the others";
        if (test.Hides) {
            EXPECT_EQ(screen.At(48, 32), Cover);
            EXPECT_EQ(screen.At(63, 0), Cover);
            EXPECT_EQ(screen.At(63, 63), Cover);
            EXPECT_EQ(Screen().Pixels, screen.Pixels) << "drawn again from the cover's kept picture";
            // The kept picture follows a change of the cover, and of its own picture.
            cover.GetComponent<Image>()->Color = Color(0.0f, 1.0f, 0.0f, 1.0f);
            EXPECT_EQ(Screen().At(48, 32), Pixel(0, 255, 0, 255));
            if (test.Picture) {
                test.Picture->SetPixels({1, 1}, {Pixel(0, 128, 0, 255)});
                EXPECT_EQ(Screen().At(48, 32), Pixel(0, 128, 0, 255));
            }
        }
        cover.Destroy();
        stage.Destroy();
        Step(1);
    }
}

TEST(BitmapTest, HalvingAveragesEachTwoByTwoAndClampsAnOddEdge) {
    const Pixel dark(10, 20, 30, 40);
    const Pixel light(20, 40, 61, 80);
    struct Case {
        Vec2i Size;
        std::vector<Pixel> Pixels;
        Vec2i HalfSize;
        std::vector<Pixel> Half;
    };
    const Case cases[] = {
        {{1, 1}, {light}, {1, 1}, {light}},
        // Each channel's mean, rounded half up: 15, 30, 45.5 and 60.
        {{2, 2}, {dark, light, light, dark}, {1, 1}, {Pixel(15, 30, 46, 60)}},
        // The third column has no partner and is left out; a single row is its own partner.
        {{3, 1}, {dark, dark, light}, {1, 1}, {dark}},
        {{4, 1}, {dark, dark, light, light}, {2, 1}, {dark, light}},
    };
    for (const Case& test : cases) {
        const Bitmap half = Bitmap{test.Size, test.Pixels}.Halved();
        EXPECT_EQ(half.Size, test.HalfSize) << test.Size.x << "x" << test.Size.y;
        EXPECT_EQ(half.Pixels, test.Half) << test.Size.x << "x" << test.Size.y;
    }
}

}  // namespace
}  // namespace Engine
