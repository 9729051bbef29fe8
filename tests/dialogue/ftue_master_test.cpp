/*
 * Checks how the device's graphics level reaches two cinematic shots and the render quality in
 * use. The fixture puts the director, the combat controller and the FTUEMaster on one object, with
 * the shots One and Two as its children. SetPerformanceLevel has to run first: it keeps the level
 * and sets up the shots, and the two renderer calls then choose by the level that was kept.
 * Kernel's level and the quality in use are reached through static calls and not through the
 * fixture, so each test sets the level itself.
 */
#include "dialogue/tutorial/ftue_master.h"

#include "core/device/kernel.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/post_processing.h"
#include "support/game_fixture.h"

namespace Korvex::Combat {
namespace {

using Studio::Core::DeviceGraphicsLevel;
using Studio::Core::Kernel;

class FTUEMasterTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Define(R"(
            Test/Fog/Medium: !PostProcessProfile {Vignette: {Intensity: 0.3}}
            Test/Fog/High: !PostProcessProfile {Vignette: {Intensity: 0.6}}
            Test/Fire/High: !PostProcessProfile {Vignette: {Intensity: 0.7}}
        )");
        // The tier lists run Low, Medium, High, and `~` is an empty entry. Two starts with
        // Test/Fog/High, which no level gives it, so finding "none" there at Low shows that the
        // old profile was taken away. Phase 3 names no volume, so setting the level has to cope
        // with a phase that lacks one.
        Director = Build(R"(
            PlayableDirector: {}
            FTUECombatController: {Director: .}
            FTUEMaster:
              MasterDirector: .
              CombatController: .
              CinematicRenderPipelineTiers: [Quality/Cinematic/Low, Quality/Cinematic/Medium, Quality/Cinematic/High]
              CombatRenderPipelineTiers: [Quality/Low, Quality/Medium, Quality/High]
              CinematicCameras: [One, Two]
              Phase1PostProcessVolume: One
              Phase1PostProcessTiers: [~, Test/Fog/Medium, Test/Fog/High]
              Phase2PostProcessVolume: Two
              Phase2PostProcessTiers: [~, ~, Test/Fire/High]
              Phase3PostProcessTiers: [~, ~, ~]
            Children:
              One: {Camera: {PostProcessing: false}, PostProcessVolume: {}}
              Two: {Camera: {}, PostProcessVolume: {Profile: Test/Fog/High}}
        )")
                       .GetComponent<FTUEMaster>();
    }

    std::string ProfileOf(const char* shot) const {
        const auto& profile = Director->Owner().FindChild(shot)->GetComponent<Engine::PostProcessVolume>()->Profile;
        return profile ? profile->Address() : "none";
    }

    bool DrawsPostProcessing(const char* shot) const {
        return Director->Owner().FindChild(shot)->GetComponent<Engine::Camera>()->PostProcessing;
    }

    Engine::Ref<FTUEMaster> Director;
};

TEST_F(FTUEMasterTest, TheDevicesLevelPicksEachPhasesProfileAndBothRenderSettings) {
    struct Case {
        DeviceGraphicsLevel Level;
        bool PostProcessing;
        std::string One, Two, Cinematic, Combat;
    };
    // One object goes through the levels upwards, each from the state that the last one left. At
    // Medium, Two's entry is `~`, yet its camera still draws post-processing: the switch follows
    // the level and not the profile.
    for (const Case& test : std::vector<Case>{
             {DeviceGraphicsLevel::Low, false, "none", "none", "Quality/Cinematic/Low", "Quality/Low"},
             {DeviceGraphicsLevel::Medium, true, "Test/Fog/Medium", "none", "Quality/Cinematic/Medium",
              "Quality/Medium"},
             {DeviceGraphicsLevel::High, true, "Test/Fog/High", "Test/Fire/High", "Quality/Cinematic/High",
              "Quality/High"},
         }) {
        const std::string level(Engine::EnumName(test.Level));
        Kernel::SetGraphicsLevel(test.Level);
        Director->SetPerformanceLevel();
        EXPECT_EQ(Director->GraphicsLevel, static_cast<int>(test.Level));
        EXPECT_EQ(DrawsPostProcessing("One"), test.PostProcessing) << level;
        EXPECT_EQ(DrawsPostProcessing("Two"), test.PostProcessing) << level;
        EXPECT_EQ(ProfileOf("One"), test.One) << level;
        EXPECT_EQ(ProfileOf("Two"), test.Two) << level;

        // Both calls set the same Quality, so each is checked before the next replaces it.
        Director->SetCinematicRenderer();
        EXPECT_EQ(Engine::Rendering().Quality->Address(), test.Cinematic) << level;
        Director->SetCombatRenderer();
        EXPECT_EQ(Engine::Rendering().Quality->Address(), test.Combat) << level;
    }
}

TEST_F(FTUEMasterTest, TheLevelIsFixedWhenTheTierIsSetAndNotWhenTheDeviceChangesLater) {
    Kernel::SetGraphicsLevel(DeviceGraphicsLevel::Low);
    Director->SetPerformanceLevel();
    Kernel::SetGraphicsLevel(DeviceGraphicsLevel::High);
    // Asking Kernel again here would give Quality/High.
    Director->SetCombatRenderer();
    EXPECT_EQ(Engine::Rendering().Quality->Address(), "Quality/Low");
    // Two is the shot to ask: One is built with post-processing off, so it would prove nothing.
    EXPECT_FALSE(DrawsPostProcessing("Two"));
}

}  // namespace
}  // namespace Korvex::Combat
