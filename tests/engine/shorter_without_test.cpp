#include "engine/ui/layout/shorter_without.h"
#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace {

class ShorterWithoutTest : public Testing::GameFixture {};

// Two bands that show at different times: each one left out takes its own height off the window, and gives it back
// when it shows again. The height that the first band's coming leads to counts the other band as it is now.
TEST_F(ShorterWithoutTest, TwoBandsTakeTheirOwnHeightsOff) {
    Engine::SceneObject& window = Build(R"(
        Rect: {Size: [200, 300], Pivot: [0.5, 1]}
        ShorterWithout: {Part: Buttons, By: 50}
        ShorterWithout#2: {Part: Rewards, By: 30}
        Children:
          Buttons: {Rect: {}, Children: {Ok: {Rect: {}}}}
          Rewards: {Rect: {}, Children: {Gold: {Rect: {}}}}
    )");
    Engine::SceneObject& ok = *window.FindChild("Buttons/Ok");
    Engine::SceneObject& rewards = *window.FindChild("Rewards");
    const auto first = window.GetComponents<Engine::ShorterWithout>();
    ASSERT_EQ(first.size(), 2u);
    struct Case {
        bool Buttons, Rewards;
        float Height, WithButtons;
    };
    for (const Case& each : {Case{true, true, 300, 300}, Case{false, true, 250, 300}, Case{true, false, 270, 270},
                             Case{false, false, 220, 270}, Case{true, true, 300, 300}}) {
        SCOPED_TRACE(testing::Message() << "buttons " << each.Buttons << ", rewards " << each.Rewards);
        ok.SetActive(each.Buttons);
        rewards.SetActive(each.Rewards);
        Step(2);
        EXPECT_FLOAT_EQ(Engine::RectTransform::Of(window).Size().y, each.Height);
        EXPECT_FLOAT_EQ(first[0]->FullHeight(), each.WithButtons);
    }
}

}  // namespace
