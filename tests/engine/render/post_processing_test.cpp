/*
 * Checks which post-processing profile a camera gets, which effects follow from it, and what
 * reaches the screen. The fixture sets up a plain white camera and three profiles, and the tests
 * add volumes to it. The first two tests ask for the chosen profile and the resulting look, while
 * the last reads a pixel back from a screenshot and compares draw calls.
 */
#include "engine/render/post_processing.h"

#include "engine/application/application.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/lighting.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

class PostProcessingTest : public Testing::GameFixture {
protected:
    // Set in the constructor, so that the size is in place before the base's SetUp runs. Middle
    // reads pixel (32, 32) and relies on it.
    PostProcessingTest() { Options.Application.Size = {64, 64}; }

    void SetUp() override {
        GameFixture::SetUp();
        Rendering().Quality = Assets().Get<RenderQuality>("Quality/High");
        Define(R"(
            Test/Red: !PostProcessProfile {ColorAdjustments: {ColorFilter: "#ff0000"}}
            Test/Dark: !PostProcessProfile {Vignette: {Intensity: 0.8}, ColorAdjustments: {Exposure: 0.5, Saturation: 2}}
            Test/Plain: !PostProcessProfile {}
        )");
        // With the atmosphere's vignette at 0 the camera has no finish of its own, so any change
        // to the white comes from a volume.
        Camera_ = Build("Camera: {Backdrop: Color, BackgroundColor: '#ffffff', Atmosphere: {Vignette: 0}}")
                      .GetComponent<Camera>();
    }

    PostProcessVolume& Volume(const std::string& body) {
        return *Build("PostProcessVolume: " + body).GetComponent<PostProcessVolume>();
    }

    std::string ProfileName() const {
        const PostProcessProfile* profile = PostProcessVolume::ProfileFor(*Camera_);
        return profile ? profile->Name() : "none";
    }

    /// The middle of the screen as drawn, post-processing and all.
    Pixel Middle() {
        App().SaveScreenshot(Files_.Path() / "screen.png");
        return Bitmap::Decode(ReadFile(Files_.Path() / "screen.png").value()).value().At(32, 32);
    }

    Ref<Camera> Camera_;
    TemporaryFolder Files_;
};

TEST_F(PostProcessingTest, TheVolumeOfTheHighestPriorityThatTheCameraSeesHolds) {
    EXPECT_EQ(ProfileName(), "none");
    Volume("{Profile: Test/Red, Priority: 1}");
    PostProcessVolume& dark = Volume("{Profile: Test/Dark, Priority: 1}");
    // Loses to the volumes of priority 1, although it is enabled after them.
    Volume("{Profile: Test/Plain}");
    Volume("{Priority: 5}");
    Build("{Layer: Elsewhere, PostProcessVolume: {Profile: Test/Plain, Priority: 9}}");
    Camera_->Layers = {{"Default"}};
    // Of equals, the one enabled last; a volume with no profile and one on an unseen layer count for nothing.
    EXPECT_EQ(ProfileName(), "Dark");
    dark.SetEnabled(false);
    EXPECT_EQ(ProfileName(), "Red");
    dark.SetEnabled(true);
    // The component is enabled again here, so it is the inactive owner alone that takes the volume
    // out.
    dark.Owner().SetActive(false);
    EXPECT_EQ(ProfileName(), "Red");
}

TEST_F(PostProcessingTest, ACameraGetsItsProfilesEffectsOnlyWhereBothItAndTheQualityDrawThem) {
    // A reference to the camera's own atmosphere, so the vignette of 0.3 written below is seen
    // through it.
    const Atmosphere& air = *Camera_->Atmosphere;
    EXPECT_FALSE(PostProcessLook::Of(*Camera_, air).HasFinish()) << "with no volume, the atmosphere's vignette of 0";
    Camera_->Atmosphere->Vignette = 0.3f;
    EXPECT_EQ(PostProcessLook::Of(*Camera_, air).Vignette, 0.3f);

    PostProcessVolume& volume = Volume("{Profile: Test/Dark}");
    const PostProcessLook dark = PostProcessLook::Of(*Camera_, air);
    // The profile's vignette replaces the atmosphere's 0.3; the two are not added.
    EXPECT_EQ(dark.Vignette, 0.8f);
    EXPECT_EQ(dark.Exposure, 0.5f);
    EXPECT_EQ(dark.Saturation, 2.0f);
    // A profile leaves out the effects that it does not name, the atmosphere's vignette too.
    volume.Profile = Assets().Get<PostProcessProfile>("Test/Plain");
    EXPECT_FALSE(PostProcessLook::Of(*Camera_, air).HasFinish());

    volume.Profile = Assets().Get<PostProcessProfile>("Test/Dark");
    Camera_->PostProcessing = false;
    EXPECT_FALSE(PostProcessLook::Of(*Camera_, air).HasFinish());
    // An exposure of 1 is the neutral value, as opposed to the profile's 0.5.
    EXPECT_EQ(PostProcessLook::Of(*Camera_, air).Exposure, 1.0f);
    Camera_->PostProcessing = true;
    Rendering().Quality = Assets().Get<RenderQuality>("Quality/Low");
    EXPECT_FALSE(PostProcessLook::Of(*Camera_, air).HasFinish());
}

TEST_F(PostProcessingTest, TheFinishIsDrawnOverTheCamerasPictureAndCostsACallOnlyWhenItChangesIt) {
    EXPECT_EQ(Middle(), Pixel(255, 255, 255, 255));
    // The count belongs to the frame that Middle has just drawn, so it must be read before
    // anything else is drawn.
    const int plain = FrameStatistics().DrawCalls;

    Volume("{Profile: Test/Red}");
    // The filter multiplies the white by #ff0000, which leaves only the red channel.
    EXPECT_EQ(Middle(), Pixel(255, 0, 0, 255));
    EXPECT_EQ(FrameStatistics().DrawCalls, plain + 1);

    Camera_->PostProcessing = false;
    EXPECT_EQ(Middle(), Pixel(255, 255, 255, 255));
    EXPECT_EQ(FrameStatistics().DrawCalls, plain);
}

}  // namespace
}  // namespace Engine
