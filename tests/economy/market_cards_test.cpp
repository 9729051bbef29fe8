// The market's rows of cards, in each language: the names of one row are set at one size, a long one on two lines
// rather than smaller than its neighbours, and each stays on its card, clear of the ware's picture and its ribbons.
#include <fmt/format.h>

#include "dialogue/hints/hint_placement.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;
using Testing::Show;

class MarketCards : public Testing::HubFixture {
protected:
    MarketCards() { Options.Application.Size = {1024, 768}; }

    /// The cards of the row at `row` whose name shows.
    static std::vector<Engine::SceneObject*> Cards(const std::string& row) {
        Engine::SceneObject* holder = Engine::Scenes().FindObject(row);
        if (!holder) throw std::runtime_error("no " + row);
        std::vector<Engine::SceneObject*> cards;
        for (const auto& child : holder->Children()) {
            Engine::SceneObject* name = child ? child->FindChild("Name") : nullptr;
            if (name && name->ActiveInHierarchy() && name->GetComponent<Engine::Text>()) cards.push_back(child.get());
        }
        return cards;
    }
};

TEST_F(MarketCards, TheNamesOfARowShareOneSizeAndStayClearOfTheirPictures) {
    const std::string rows = "Page/Viewport/Content/";
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nstart from known_town\nwait state Hub\nwait no object LoadingScreen within 30",
                         language));
        Play("go to state Market under Hub\nwait 2");
        for (const std::string row : {"Daily", "Contracts", "Gems"}) {
            SCOPED_TRACE(row);
            const std::vector<Engine::SceneObject*> cards = Cards(rows + row);
            ASSERT_GE(cards.size(), 2u);
            const float size = cards.front()->FindChild("Name")->GetComponent<Engine::Text>()->Layout().FontSize;
            for (Engine::SceneObject* card : cards) {
                const Engine::Text& name = *card->FindChild("Name")->GetComponent<Engine::Text>();
                EXPECT_FALSE(name.Layout().Overflows) << name.GetText() << " runs out of its box";
                EXPECT_NEAR(name.Layout().FontSize, size, 0.5f)
                    << name.GetText() << " is set at another size than its neighbours' names";
                const Rect whole = Engine::RectTransform::Of(*card).ScreenRect();
                const Rect art = Engine::RectTransform::Of(*card->FindChild("Art")).ScreenRect();
                for (const Rect& glyphs : Studio::Dialogue::TargetLabels(name.Owner(), nullptr)) {
                    EXPECT_TRUE(Testing::Within(glyphs, whole))
                        << name.GetText() << " " << Show(glyphs) << " leaves its card " << Show(whole);
                    EXPECT_FALSE(Testing::Overlap(glyphs, art))
                        << name.GetText() << " " << Show(glyphs) << " lies over the picture " << Show(art);
                    for (const char* ribbon : {"Best", "More"}) {
                        const Engine::SceneObject* badge = card->FindChild(ribbon);
                        if (!badge || !badge->ActiveInHierarchy()) continue;
                        const Rect drawn = Engine::RectTransform::Of(*card->FindChild(ribbon)).ScreenRect();
                        EXPECT_FALSE(Testing::Overlap(glyphs, drawn))
                            << name.GetText() << " " << Show(glyphs) << " lies under a ribbon " << Show(drawn);
                    }
                }
            }
        }
    }
}

// A price shows its coin before its number, on a ware's card as in the confirmation that its Buy opens.
TEST_F(MarketCards, APriceShowsItsCoinBeforeItsNumberOnItsCardAndWhenBought) {
    Play("start from known_town\nwait state Hub\nwait no object LoadingScreen within 30");
    Play("go to state Market under Hub\nwait 2");
    // The price's words, once its coin is found to stand before them.
    const auto inOrder = [](const std::string& path) -> std::string {
        const Engine::SceneObject* icon = Engine::Scenes().FindObject(path + "Icon");
        const Engine::SceneObject* price = Engine::Scenes().FindObject(path + "Price");
        if (!icon || !price || !icon->ActiveInHierarchy() || !price->ActiveInHierarchy()) {
            ADD_FAILURE() << "no coin and number shown at " << path;
            return {};
        }
        const Rect coin = Testing::ScreenRectOf(*icon), number = Testing::ScreenRectOf(*price);
        EXPECT_LE(coin.Max().x, number.Min.x) << "the coin " << Show(coin) << " follows the number " << Show(number);
        return price->GetComponent<Engine::Text>()->PlainText();
    };
    std::string card;
    for (Engine::SceneObject* slot : Cards("Page/Viewport/Content/Daily")) {
        const Engine::SceneObject* icon = slot->FindChild("Buy/Cost/Icon");
        if (icon && icon->ActiveInHierarchy()) {
            card = slot->Name();
            break;
        }
    }
    ASSERT_FALSE(card.empty()) << "no ware of the day has a price";
    const std::string price = inOrder("Page/Viewport/Content/Daily/" + card + "/Buy/Cost/");
    Play("tap Daily/" + card + "/Buy\nwait object PopUpCanvas/ShopPurchaseConfirmation within 5\nwait 1");
    EXPECT_EQ(inOrder("ShopPurchaseConfirmation/Window/Buttons/Confirm/"), price);
}

// A scrolled list goes under the top bar: it is cut where the bar's line is, not along an edge of its own below it,
// which reads as a heading clipped by nothing; and before any scroll the first heading stands whole under the line.
TEST_F(MarketCards, TheListIsCutAtTheTopBarsLine) {
    Play("start from known_town\nwait state Hub\nwait no object LoadingScreen within 30");
    Play("go to state Market under Hub\nwait 2");
    Engine::SceneObject* viewport = Engine::Scenes().FindObject("Page/Viewport");
    Engine::SceneObject* line = Engine::Scenes().FindObject("Header/Line");
    Engine::SceneObject* heading = Engine::Scenes().FindObject("Page/Viewport/Content/DailyHeading");
    ASSERT_TRUE(viewport && line && heading);
    const Rect view = Engine::RectTransform::Of(*viewport).ScreenRect();
    const Rect bar = Engine::RectTransform::Of(*line).ScreenRect();
    EXPECT_NEAR(view.Max().y, bar.Min.y, 2)
        << "the list " << Show(view) << " is cut below the bar's line " << Show(bar);
    const Rect first = Engine::RectTransform::Of(*heading).ScreenRect();
    EXPECT_LE(first.Max().y, bar.Min.y) << "the first heading " << Show(first) << " starts under the line";
    EXPECT_GE(bar.Min.y - first.Max().y, 10) << "the first heading " << Show(first) << " keeps clear of the line";
}

}  // namespace
