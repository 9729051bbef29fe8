#include "presentation/graphics/post_process_quality_setter.h"

#include "core/device/kernel.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "support/game_fixture.h"

namespace Studio::Presentation {
namespace {

using Core::DeviceGraphicsLevel;
using Core::Kernel;

class PostProcessQualitySetterTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Define(R"(
            Test/Medium: !PostProcessProfile {Vignette: {Intensity: 0.3}}
            Test/High: !PostProcessProfile {Vignette: {Intensity: 0.6}}
        )");
    }

    /// Starts switched off, so that the level can be chosen first.
    PostProcessQualitySetter& BuildSetter(const std::string& tiers) {
        Engine::SceneObject& rig = Build(
            "Camera: {}\nPostProcessVolume: {Profile: Test/Medium}\nPostProcessQualitySetter: {Enabled: false, "
            "RenderingCamera: ., PostProcessVolume: ., PostProcessTiers: " +
            tiers + "}");
        Camera = rig.GetComponent<Engine::Camera>();
        Volume = rig.GetComponent<Engine::PostProcessVolume>();
        return *rig.GetComponent<PostProcessQualitySetter>();
    }

    std::string ProfileName() const { return Volume->Profile ? Volume->Profile->Name() : "none"; }

    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::PostProcessVolume> Volume;
};

TEST_F(PostProcessQualitySetterTest, TheLevelPicksTheProfileAndAnEmptyTierSwitchesTheCameraOff) {
    struct Case {
        DeviceGraphicsLevel Level;
        std::string Tiers;
        bool PostProcessing;
        std::string Profile;
    };
    for (const Case& test : std::vector<Case>{
             {DeviceGraphicsLevel::Low, "[~, Test/Medium, Test/High]", false, "none"},
             {DeviceGraphicsLevel::Medium, "[~, Test/Medium, Test/High]", true, "Medium"},
             {DeviceGraphicsLevel::High, "[~, Test/Medium, Test/High]", true, "High"},
             {DeviceGraphicsLevel::High, "[Test/High, Test/High, ~]", false, "none"},
             // A level beyond the tiers, or no tiers at all, leaves everything as it was.
             {DeviceGraphicsLevel::High, "[~, Test/High]", true, "Medium"},
             {DeviceGraphicsLevel::Low, "[]", true, "Medium"},
         }) {
        Kernel::SetGraphicsLevel(test.Level);
        PostProcessQualitySetter& setter = BuildSetter(test.Tiers);
        setter.SetEnabled(true);
        EXPECT_EQ(setter.GraphicsLevel, static_cast<int>(test.Level)) << test.Tiers;
        EXPECT_EQ(Camera->PostProcessing, test.PostProcessing) << test.Tiers;
        EXPECT_EQ(ProfileName(), test.Profile) << test.Tiers;
    }
}

TEST_F(PostProcessQualitySetterTest, EnablingAgainFollowsANewLevel) {
    Kernel::SetGraphicsLevel(DeviceGraphicsLevel::High);
    PostProcessQualitySetter& setter = BuildSetter("[~, Test/Medium, Test/High]");
    setter.SetEnabled(true);
    EXPECT_EQ(ProfileName(), "High");
    setter.SetEnabled(false);
    Kernel::SetGraphicsLevel(DeviceGraphicsLevel::Low);
    setter.SetEnabled(true);
    EXPECT_FALSE(Camera->PostProcessing);
    EXPECT_EQ(ProfileName(), "none");
}

}  // namespace
}  // namespace Studio::Presentation
