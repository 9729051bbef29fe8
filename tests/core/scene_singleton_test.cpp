/*
 * Checks that a scene singleton is made on demand, that duplicates are reported, and that clearing
 * removes the plain kind but keeps the persistent kind. The tests follow both through creation,
 * destruction and the end of the game, with a step after each destruction so that it has taken
 * effect before they look.
 */
#include "core/scene_singleton.h"

#include "support/game_fixture.h"

namespace Keep {
struct Bell : Studio::Core::SceneSingleton<Bell> {};
struct Gate : Studio::Core::SceneSingleton<Gate>, Studio::Core::IPersistentSingleton {};
}  // namespace Keep

namespace {

using Engine::SceneObject;
using Keep::Bell;
using SceneSingletons = Testing::GameFixture;

TEST_F(SceneSingletons, AreMadeOnDemandAndAgainAfterTheirEnd) {
    EXPECT_TRUE(Bell::IsNull());
    const Engine::Ref first = Bell::Instance();
    EXPECT_EQ(first->Owner().Name(), "(singleton) Keep.Bell");
    first->Owner().Destroy();
    Step();
    EXPECT_TRUE(Bell::IsNull());
    EXPECT_NE(Bell::Instance(), nullptr);
    // After the game has quit, asking must not make a new object, so the answer is null.
    Quit();
    EXPECT_EQ(Bell::Instance(), nullptr);
}

TEST_F(SceneSingletons, TwoInTheSceneAreReportedOnceAndTheFirstIsUsed) {
    Bell& first = SceneObject::Create("North").AddComponent<Bell>();
    Bell& second = SceneObject::Create("South").AddComponent<Bell>();
    ExpectError("Something went really wrong North");
    EXPECT_EQ(Bell::Instance(), &first);
    EXPECT_EQ(Bell::Instance(), &first);
    EXPECT_EQ(Logged().size(), 1u);
    // Destroying South, which was not the one in use, empties the singleton too, though North
    // still stands.
    second.Destroy();
    Step();
    EXPECT_TRUE(Bell::IsNull());
}

TEST_F(SceneSingletons, ClearingSparesThePersistentOnes) {
    const Engine::Ref bell = Bell::Instance();
    const Engine::Ref gate = Keep::Gate::Instance();
    Bell::ClearAllSingletons();
    Step();
    EXPECT_FALSE(bell);
    EXPECT_TRUE(gate);
    EXPECT_TRUE(Bell::ActiveSceneSingletons().empty());
}

}  // namespace
