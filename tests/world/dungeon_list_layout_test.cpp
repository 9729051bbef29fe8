// What the dungeon screen shows at 4:3, 16:9 and 21:9: every card stands whole on the screen, in the row's view and
// clear of the header and of the guide below it, in the first act as in the second, when more branches are held. The
// branches that the campaign has still to open show under their seals with their names and when they open.
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "world/map/dungeons/dungeon_content.h"
#include "world/map/dungeons/dungeon_sealed_branches.h"

namespace Korvex::Map {
namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::Show;
using Testing::Within;

constexpr const char* SecondAct =
    "start from second_act\nwait state DailyLogin within 60\nwait no object LoadingScreen within 30";

class DungeonListLayout : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    DungeonListLayout() { Options.Application.Size = GetParam(); }

    Engine::SceneObject& Screen() { return Find<DungeonContent>("DungeonRoot").Owner(); }

    /// The shown cards, open and sealed, by name.
    std::vector<std::pair<std::string, Rect>> ShownCards() {
        std::vector<std::pair<std::string, Rect>> cards;
        for (const char* row : {"Cards/Viewport/Content/Open", "Cards/Viewport/Content/Sealed"}) {
            const Engine::SceneObject* parent = Screen().FindChild(row);
            if (!parent || !parent->ActiveInHierarchy()) continue;
            for (const auto& card : parent->Children()) {
                if (card && card->ActiveSelf())
                    cards.emplace_back(card->Name(), Engine::RectTransform::Of(*card).ScreenRect());
            }
        }
        return cards;
    }

    void ExpectEveryCardWhole(size_t expected) {
        const Rect screen{{0, 0}, Engine::Vec2(GetParam())};
        const Rect view = Screen().FindChild("Cards")->GetComponent<Engine::ScrollRect>()->ViewportRect().ScreenRect();
        const Rect header = Engine::RectTransform::Of(*Screen().FindChild("Screen/Header")).ScreenRect();
        const Rect guide = Engine::RectTransform::Of(*Screen().FindChild("Guide")).ScreenRect();
        const auto cards = ShownCards();
        EXPECT_EQ(cards.size(), expected);
        for (const auto& [name, card] : cards) {
            SCOPED_TRACE(name + " at " + Show(card));
            EXPECT_TRUE(Within(card, screen)) << "past the screen's edge";
            EXPECT_TRUE(Within(card, view)) << "cut by the row's view";
            EXPECT_FALSE(Overlap(card, header)) << "under the header at " << Show(header);
            EXPECT_FALSE(Overlap(card, guide)) << "under the guide at " << Show(guide);
        }
    }
};

TEST_P(DungeonListLayout, EveryCardStandsWholeClearOfTheHeaderAndTheGuide) {
    Play("go to state Dungeon under Hub\nwait 2");
    {
        SCOPED_TRACE("the first act: the drill yard, and the four branches still sealed");
        ExpectEveryCardWhole(5);
    }
    Play(SecondAct);
    Play("go to state Dungeon under Hub\nwait 2");
    {
        SCOPED_TRACE("the second act: four branches held, the ossuary sealed");
        ExpectEveryCardWhole(5);
    }
}

// In each language, every card's name stands on one line, whole in its box, all of them at one size and centred on the
// same line; the open branch's floors stand whole in their list's view while it rests, as many as it has room for, and
// none cut at its edge; the list takes the window's height down to its Battle button.
TEST_P(DungeonListLayout, TheNamesStartOnOneLineAndTheFloorsStandWhole) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language +
             "\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
             "go to state Dungeon under Hub\nwait 2");
        std::vector<std::pair<std::string, float>> firstLines, sizes;
        for (const auto& [name, card] : ShownCards()) {
            const Engine::SceneObject* title = nullptr;
            for (const char* row : {"Cards/Viewport/Content/Open/", "Cards/Viewport/Content/Sealed/"})
                if (!title) title = Screen().FindChild(row + name + "/Title");
            ASSERT_TRUE(title) << name;
            const auto& text = *title->GetComponent<Engine::Text>();
            ASSERT_FALSE(text.Layout().Characters.empty()) << name;
            EXPECT_EQ(text.Layout().LineCount, 1) << "\"" << text.PlainText() << "\" takes more than one line";
            EXPECT_FALSE(text.Layout().Overflows) << "\"" << text.PlainText() << "\" leaves its box";
            sizes.emplace_back(text.PlainText(), text.Layout().FontSize);
            auto& box = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*title));
            const float scale = box.ScreenRect().Size.y / box.Size().y;
            // A name set smaller to fit is centred on the line: the middle of its capitals, not its baseline, is
            // compared.
            const auto& first = text.Layout().Characters.front();
            firstLines.emplace_back(text.PlainText(),
                                    box.ScreenRect().Min.y + (first.Pen.y + 0.35f * first.Size) * scale);
        }
        ASSERT_GE(firstLines.size(), 2u);
        for (const auto& [name, size] : sizes)
            EXPECT_NEAR(size, sizes.front().second, 0.01f)
                << "\"" << name << "\" is drawn at another size than \"" << sizes.front().first << "\"";
        for (const auto& [name, baseline] : firstLines)
            EXPECT_NEAR(baseline, firstLines.front().second, 1.0f)
                << "\"" << name << "\" stands off the line of \"" << firstLines.front().first << "\"";

        Play("tap Card0\nwait 2");
        const Engine::SceneObject* floors = Screen().FindChild("Branch/Window/Floors");
        ASSERT_TRUE(floors && floors->ActiveInHierarchy());
        const Rect view = floors->GetComponent<Engine::ScrollRect>()->ViewportRect().ScreenRect();
        int whole = 0;
        for (const auto& row : floors->FindChild("Viewport/Content")->Children()) {
            if (!row || !row->ActiveSelf()) continue;
            const Rect seen = Engine::RectTransform::Of(*row).ScreenRect();
            if (!Overlap(seen, view)) continue;
            EXPECT_TRUE(Within(seen, view)) << row->Name() << " " << Show(seen) << " is cut by the view " << Show(view);
            ++whole;
        }
        EXPECT_GE(whole, 4) << "the list leaves room for more floors unused";
        // The list reaches down to just over Battle, leaving no empty band between them.
        const Rect window = Testing::ScreenRectOf(*Screen().FindChild("Branch/Window"));
        const Rect battle = Testing::ScreenRectOf(*Screen().FindChild("Branch/Window/Battle"));
        EXPECT_FALSE(Overlap(view, battle)) << "the list " << Show(view) << " runs under Battle " << Show(battle);
        EXPECT_LT(view.Min.y - (battle.Min.y + battle.Size.y), 0.06f * window.Size.y)
            << "empty space between the list " << Show(view) << " and Battle " << Show(battle);
        Play("tap Branch/Window/CloseButton\nwait 1");
    }
}

// Every floor of every branch that the second act holds, in each language, keeps its parts apart: its picture, its
// number, its power, its standing once won and each of its rewards take boxes that do not meet, and no word leaves its
// box. The standing is shown on every row, as on the last floor won, for the widest case.
TEST_P(DungeonListLayout, AFloorsPartsNeverMeet) {
    Play(SecondAct);
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language +
             "\nrelaunch\nwait state DailyLogin within 60\nwait no object LoadingScreen within 30\n"
             "go to state Dungeon under Hub\nwait 2");
        int rows = 0;
        for (const auto& [card, box] : ShownCards()) {
            if (card.rfind("Card", 0) != 0) continue;
            SCOPED_TRACE(card);
            Play("tap " + card + "\nwait 2");
            Engine::SceneObject* floors = Screen().FindChild("Branch/Window/Floors");
            ASSERT_TRUE(floors && floors->ActiveInHierarchy());
            auto* scroll = floors->GetComponent<Engine::ScrollRect>();
            for (const float position : {1.0f, 0.5f, 0.0f}) {
                scroll->SetVerticalNormalizedPosition(position);
                Step(3);
                for (const auto& row : floors->FindChild("Viewport/Content")->Children()) {
                    if (!row || !row->ActiveSelf() || row->FindChild("Entrance")->ActiveSelf()) continue;
                    Engine::SceneObject* better = row->FindChild("Details/Better");
                    better->SetActive(true);
                    better->GetComponent<Engine::Text>()->SetText(
                        Studio::Presentation::Localised("DUNGEON_BETTER", 99));
                    Step(1);
                    std::vector<std::pair<std::string, Rect>> parts;
                    for (const char* part : {"Details/Art", "Details/Number", "Details/Power", "Details/Better"})
                        parts.emplace_back(part, Testing::ScreenRectOf(*row->FindChild(part)));
                    for (const auto& reward : row->FindChild("Details/Rewards")->Children())
                        if (reward && reward->ActiveSelf())
                            parts.emplace_back(reward->Name(), Testing::ScreenRectOf(*reward));
                    SCOPED_TRACE(row->FindChild("Details/Number")->GetComponent<Engine::Text>()->GetText());
                    for (size_t a = 0; a < parts.size(); ++a)
                        for (size_t b = a + 1; b < parts.size(); ++b)
                            EXPECT_FALSE(Overlap(parts[a].second, parts[b].second))
                                << parts[a].first << " " << Show(parts[a].second) << " meets " << parts[b].first << " "
                                << Show(parts[b].second);
                    for (const char* words : {"Details/Number", "Details/Better", "Details/Power/Value"})
                        EXPECT_FALSE(row->FindChild(words)->GetComponent<Engine::Text>()->Layout().Overflows)
                            << words << " leaves its box";
                    ++rows;
                }
            }
            Play("tap Branch/Window/CloseButton\nwait 1");
        }
        EXPECT_GE(rows, 12) << "too few floors were looked at";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DungeonListLayout,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

class SealedDungeons : public Testing::HubFixture {
protected:
    /// The sealed cards' names and opening lines, in the row's order.
    std::vector<std::pair<std::string, std::string>> Sealed() {
        std::vector<std::pair<std::string, std::string>> shown;
        const Engine::SceneObject* row =
            Find<DungeonContent>("DungeonRoot").Owner().FindChild("Cards/Viewport/Content/Sealed");
        if (!row || !row->ActiveInHierarchy()) return shown;
        for (const auto& card : row->Children()) {
            if (!card || !card->ActiveSelf()) continue;
            const auto* sealed = card->GetComponent<DungeonSealedCard>();
            shown.emplace_back(sealed->Title->GetText(), sealed->Opening->GetText());
        }
        return shown;
    }
};

TEST_F(SealedDungeons, TheBranchesStillToComeShowWhenTheyOpenAndLeaveTheRowOnceHeld) {
    using Shown = std::vector<std::pair<std::string, std::string>>;
    Play("go to state Dungeon under Hub\nwait 2");
    EXPECT_EQ(Sealed(), (Shown{{"The Bishop's Crypt", "From act 2"},
                               {"The Ossuary", "From act 3, once the Bishop's Crypt is cleared"},
                               {"The Moonwell", "From act 2"},
                               {"The Ashen Carnival", "From act 2"}}));

    Play(SecondAct);
    Play("go to state Dungeon under Hub\nwait 2");
    EXPECT_EQ(Sealed(), (Shown{{"The Ossuary", "From act 3, once the Bishop's Crypt is cleared"}}));

    Play("start from third_act\nwait no object LoadingScreen within 30\nwait 2\ngo to state Dungeon under Hub\nwait 2");
    EXPECT_EQ(Sealed(), (Shown{{"The Ossuary", "Opens once the Bishop's Crypt is cleared"}}));
    // Inside the sentence the name's article is in lower case, where the language writes it so; alone, as the title
    // of the card, it keeps its capital.
    Play(
        "language Spanish\nrelaunch\nwait no object LoadingScreen within 60\nwait 2\n"
        "go to state Dungeon under Hub\nwait 2");
    EXPECT_EQ(Sealed(), (Shown{{"El Osario", "Se abre tras superar la Cripta de la Obispa"}}));
    Play("language English");
    // Whatever the row shows, no branch is both held and sealed.
    for (const auto& item : Find<DungeonContent>("DungeonRoot").BranchItems) {
        if (item && item->Owner().ActiveSelf()) EXPECT_NE(item->Title->GetText(), "The Ossuary");
    }
}

// A tap anywhere on a sealed card, its picture, its name or when it opens, says why it is closed and when it opens,
// also while another card's note shows.
TEST_F(SealedDungeons, ATapAnywhereOnASealedCardSaysWhyItIsClosed) {
    Play("go to state Dungeon under Hub\nwait 2");
    const Engine::SceneObject& row =
        *Find<DungeonContent>("DungeonRoot").Owner().FindChild("Cards/Viewport/Content/Sealed");
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    for (const char* card : {"Sealed0", "Sealed1"}) {
        for (const char* part : {"Art", "Title", "Opening"}) {
            SCOPED_TRACE(fmt::format("{}/{}", card, part));
            const Engine::SceneObject& sealed = *row.FindChild(card);
            const Engine::Vec2 at = Engine::RectTransform::Of(*sealed.FindChild(part)).ScreenRect().Center() / screen;
            Play(fmt::format("tap at {} {}\nwait 0.8", at.x, at.y));
            const std::string opening = sealed.GetComponent<DungeonSealedCard>()->Opening->GetText();
            Play(fmt::format("expect text \"The campaign has not opened it yet. {}.\"", opening));
        }
    }
}

}  // namespace
}  // namespace Korvex::Map
