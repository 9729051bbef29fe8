/*
 * Checks the pool that prepares visual effects and data assets before a battle needs them, and the
 * signals by which an effect lets a waiting command go on. Assets are loaded under a name first
 * and then taken by that name, and scene objects can be returned for reuse. After an unload,
 * taking a name yields nothing.
 */
#include "combat/scene/vcs_camera_rig.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/visuals/effects/line_vfx.h"
#include "combat/visuals/effects/vfx_controllers.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::AssetReference;
using Engine::Ref;
using Engine::Task;

class EffectPool : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Define(R"(
            Test/Spark: {SimpleVFXController: {}}
            Test/Line: {LineVFXController: {Speed: 1}}
        )");
    }

    // The ids default to -1, which leaves the instance out of the in-use record.
    template <class T = VFXControllerBase>
    Ref<T> Take(const char* name, int source = -1, int target = -1) {
        return Await(Pool.GetLoadedComponentAssetInstance<T>(name, source, target));
    }

    SimulationCommandVisualiser Pool;
};

TEST_F(EffectPool, MakesInstancesAheadAndHandsThemOutInTurn) {
    // Counts are matched to assets by position: the single 2 goes to the spark, and the line,
    // which has no count, gets one instance.
    Await(Pool.LoadCommandVisualAssetsAsync({AssetReference("Test/Spark"), AssetReference("Test/Line")}, {2}));
    EXPECT_EQ(Pool.CachedAssetInstances["Test/Spark"].size(), 2u);
    EXPECT_EQ(Pool.CachedAssetInstances["Test/Line"].size(), 1u) << "one where the counts run out";
    const Engine::SceneObject* first = Pool.CachedAssetInstances["Test/Spark"].front().Get();
    EXPECT_EQ(first->Position(), Engine::Vec3(-100.0f)) << "parked out of sight";

    Await(Pool.LoadCommandVisualAssetsAsync({AssetReference("Test/Spark")}, {5}));
    EXPECT_EQ(Pool.CachedAssetInstances["Test/Spark"].size(), 2u) << "the first load decides";

    // The three are initialised from left to right, so a gets the front of the queue, b the second
    // instance, and c finds it empty.
    const Ref<VFXControllerBase> a = Take("Test/Spark", 4, 9), b = Take("Test/Spark"), c = Take("Test/Spark");
    EXPECT_EQ(&a->Owner(), first);
    EXPECT_TRUE(b && c && &c->Owner() != &a->Owner() && &c->Owner() != &b->Owner()) << "a fresh one when empty";
    EXPECT_EQ(Pool.GetInUseAssetInstance<VFXControllerBase>("Test/Spark", 4, 9), a.Get());
    EXPECT_EQ(Pool.InUseObjects.size(), 1u) << "only with both ids";
    Pool.ReturnAssetInstance("Test/Spark", a->Owner(), 4, 9);
    EXPECT_EQ(Pool.GetInUseAssetInstance<VFXControllerBase>("Test/Spark", 4, 9), nullptr);
    // Instances are taken from the front and returned to the back, so the one just returned is the
    // last to be used again.
    EXPECT_EQ(Pool.CachedAssetInstances["Test/Spark"].back().Get(), &a->Owner());

    EXPECT_FALSE(Take("Test/Unknown"));
    Pool.Unload();
    EXPECT_FALSE(Take("Test/Spark"));
}

TEST_F(EffectPool, DataAssetsAreCopiedAheadAndEachTakeIsACopy) {
    Define("Test/Pose: !CameraSettings {Position: [1, 2, 3]}");
    Await(Pool.LoadCommandVisualAssetsAsync({AssetReference("Test/Pose")}, {2}));
    const auto take = [&] {
        return Await(Pool.GetLoadedScriptableObjecttAssetInstance<CameraSettings>("Test/Pose", 7));
    };
    // Two copies were made ahead, so the third take has to make its own, and it too must differ
    // from the loaded asset.
    const std::shared_ptr<CameraSettings> first = take(), second = take(), third = take();
    const auto original = Engine::Assets().Get<CameraSettings>("Test/Pose");
    for (const auto& pose : {first, second, third}) {
        ASSERT_TRUE(pose);
        EXPECT_NE(pose, original) << "a copy, so that a shot may change it";
        EXPECT_EQ(pose->Position, Engine::Vec3(1, 2, 3));
    }
    EXPECT_TRUE(first != second && second != third && first != third);
    EXPECT_TRUE(Pool.CachedAssetInstances["Test/Pose"].empty()) << "no scene object is made of it";
    EXPECT_TRUE(Pool.InUseObjects.empty());

    EXPECT_FALSE(Await(Pool.GetLoadedScriptableObjecttAssetInstance<CameraSettings>("Test/Unknown", -1)));
    Pool.Unload();
    EXPECT_FALSE(take());
}

TEST_F(EffectPool, ControllersRaiseArrivalBeforeCompletionAndNeverHang) {
    Await(Pool.LoadCommandVisualAssetsAsync({AssetReference("Test/Spark"), AssetReference("Test/Line")}, {1, 1}));
    // Without particles the command waiting on it must still go on.
    const Ref<VFXControllerBase> spark = Take("Test/Spark");
    const Task<> played = spark->PlayVFXAsync({}, {}, {});
    const Task<> arrived = spark->WaitHandle.WaitAsync();
    Await(arrived);
    // With nothing to play, the effect is already complete when its arrival has been awaited,
    // although it was given no positions either.
    EXPECT_TRUE(played.IsCompleted());

    // A line far longer than its clock allows still arrives, and then completes.
    auto& from = Engine::SceneObject::Create("From");
    auto& to = Engine::SceneObject::Create("To");
    to.SetPosition({400.0f, 0.0f, 0.0f});
    // At a speed of 1 the 400 units would take far longer than the 10 given to Await, so the test
    // passes only if the controller cuts the flight short.
    const Ref<LineVFXController> line = Take<LineVFXController>("Test/Line");
    line->PlayVFXAsync(from, to, {}).Forget();
    const Task<> landed = line->WaitHandle.WaitAsync();
    // Both waits are taken before either is awaited, so that completion can be checked as still
    // pending at the moment of arrival. That gap gives a command time to act on the landing before
    // the effect is over.
    const Task<> over = line->CompleteHandle.WaitAsync();
    Await(landed, 10);
    EXPECT_FALSE(over.IsCompleted());
    Await(over, 10);
}

}  // namespace
