// Where the dungeon list puts its cards: a row shorter than the view stands in the view's middle, and a longer one
// opens at its first card, whole at the left edge, with the rest to be scrolled to.
#include "engine/scene/world.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "support/hub_fixture.h"

namespace {

class DungeonListLayout : public Testing::HubFixture {
protected:
    /// The shown cards' rectangles on the screen, in the row's order, and the view's.
    std::pair<std::vector<Engine::Rect>, Engine::Rect> Shown() {
        auto& scroll = Find<Engine::ScrollRect>("Cards");
        std::vector<Engine::Rect> cards;
        for (const auto& card : scroll.Content->Owner().Children()) {
            if (card && card->ActiveSelf()) cards.push_back(Engine::RectTransform::Of(*card).ScreenRect());
        }
        return {cards, scroll.ViewportRect().ScreenRect()};
    }
};

TEST_F(DungeonListLayout, AShortRowStandsInTheMiddleAndALongOneOpensAtItsFirstCard) {
    Play("go to state Dungeon under Hub\nwait 2");
    auto [cards, view] = Shown();
    ASSERT_EQ(cards.size(), 1u) << "the first act holds the drill yard alone";
    EXPECT_NEAR(cards[0].Center().x, view.Center().x, 2);

    Play("start from second_act\nwait state DailyLogin within 60\nwait no object LoadingScreen within 30");
    Play("go to state Dungeon under Hub\nwait 2");
    std::tie(cards, view) = Shown();
    ASSERT_GT(cards.size(), 3u);
    EXPECT_GT(cards.back().Max().x, view.Max().x) << "the row is not longer than the view";
    EXPECT_NEAR(cards.front().Min.x, view.Min.x, 12) << "the first card is not at the left edge";
}

}  // namespace
