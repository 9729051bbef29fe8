#include "core/core_manager.h"
#include "engine/application/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/banner/information_banner.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

class BannerTest : public Testing::HubFixture {
protected:
    InformationBanner& Banner() { return dynamic_cast<InformationBanner&>(*Core::CoreManager::InfoBanner()); }
    static Engine::Rect Where(const char* path) {
        return Engine::RectTransform::Of(*Engine::Scenes().FindObject(path)).ScreenRect();
    }
    static bool Overlap(const Engine::Rect& one, const Engine::Rect& other) {
        return one.Min.x < other.Max().x && other.Min.x < one.Max().x && one.Min.y < other.Max().y &&
               other.Min.y < one.Max().y;
    }
    std::string Shown(const char* path) {
        return Engine::Scenes().FindObject(path)->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(BannerTest, FadesInStaysAndFadesOutWithAKeyForATitle) {
    Banner().ShowInfoPopUp("CURRENCY_GOLD", "Plain words", InformationType::Neutral);
    EXPECT_EQ(Shown("Banner/Group/Root/Title"), "Gold");
    EXPECT_EQ(Shown("Banner/Group/Root/Message"), "Plain words");
    Wait(0.15);
    EXPECT_EQ(Banner().Alpha(), 1.0f);
    Wait(0.9);  // 1.05 s in: still showing
    EXPECT_EQ(Banner().Alpha(), 1.0f);
    Wait(0.2);  // fading out
    EXPECT_TRUE(Banner().IsShowing());
    EXPECT_LT(Banner().Alpha(), 1.0f);
    Wait(0.25);
    EXPECT_FALSE(Banner().IsShowing());
}

TEST_F(BannerTest, ASecondBannerEndsWithTheFirstOnesFadeOut) {
    Banner().ShowInfoPopUp("", "first", InformationType::Positive);
    Wait(0.6);
    Banner().ShowInfoPopUp("", "second", InformationType::Negative);
    EXPECT_EQ(Shown("Banner/Group/Root/Message"), "second");
    Wait(0.75);
    EXPECT_TRUE(Banner().IsShowing());
    Wait(0.15);  // the first timeline's fade-out has ended
    EXPECT_FALSE(Banner().IsShowing());
}

TEST_F(BannerTest, ACancelOrAChangeOfStateHidesItAndTheNextOneShowsInFull) {
    Banner().ShowInfoPopUp("", "tapped away", InformationType::Neutral, 5);
    Wait(0.5);
    Banner().Cancel();
    EXPECT_FALSE(Banner().IsShowing());
    Step(2);
    Banner().ShowInfoPopUp("", "again", InformationType::Neutral, 0.5f);
    Wait(0.3);
    EXPECT_EQ(Banner().Alpha(), 1.0f);
    Banner().OnExitState({}, {});
    EXPECT_FALSE(Banner().IsShowing());
    Wait(1.5);
    Banner().ShowInfoPopUp("", "after the change", InformationType::Neutral);
    Wait(0.2);
    EXPECT_TRUE(Banner().IsShowing());
    EXPECT_EQ(Banner().Alpha(), 1.0f);
}

// A banner shown just after a cancel is the one that a later cancel takes away: the cancelled timeline, ending a frame
// later, leaves the new banner's token alone.
TEST_F(BannerTest, ACancelReachesTheBannerShownRightAfterTheLastCancel) {
    Banner().ShowInfoPopUp("", "first", InformationType::Neutral, 5);
    Wait(0.5);
    Banner().Cancel();
    Banner().ShowInfoPopUp("", "second", InformationType::Neutral, 1.5f);
    Wait(0.5);
    Banner().Cancel();
    Banner().ShowInfoPopUp("", "third", InformationType::Neutral, 3);
    Wait(2);  // the second one's timeline would have ended by now
    EXPECT_TRUE(Banner().IsShowing());
    EXPECT_EQ(Shown("Banner/Group/Root/Message"), "third");
}

// A message alone has no empty row for a title above it: its band is shorter, and the words lie inside it.
TEST_F(BannerTest, AMessageWithoutATitleHasABandOfItsOwnSize) {
    Banner().ShowInfoPopUp("CURRENCY_GOLD", "with a title", InformationType::Neutral);
    Step(2);
    const float titled = Where("Banner/Group/Root").Size.y;
    Banner().Cancel();
    Banner().ShowInfoPopUp("", "alone", InformationType::Negative);
    Step(2);
    const Engine::Rect band = Where("Banner/Group/Root"), words = Where("Banner/Group/Root/Message");
    EXPECT_LT(band.Size.y, titled * 0.75f);
    EXPECT_GE(words.Min.y, band.Min.y);
    EXPECT_LE(words.Max().y, band.Max().y);
    Banner().ShowInfoPopUp("CURRENCY_GOLD", "a title again", InformationType::Neutral);
    Step(2);
    EXPECT_EQ(Where("Banner/Group/Root").Size.y, titled);
}

// Kept clear of what the screen shows, the banner moves aside on its row where that row has room, down where it has
// none, up where nothing below has room, and stays, saying so, where the whole screen is taken.
TEST_F(BannerTest, KeptClearItMovesAsideOrDownOrUpToTheFirstFreePlace) {
    Banner().ShowInfoPopUp("", "Not yet", InformationType::Negative, 5);
    Step(2);
    const Engine::Rect home = Where("Banner/Group/Root");
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    struct Case {
        const char* Name;
        std::vector<Engine::Rect> Taken;
        bool Aside, Down, Up;
        /// Unset for the gap of a tenth of its height.
        std::optional<float> Gap;
    };
    const Engine::Rect rightEnd{{home.Max().x - 40, home.Min.y}, {60, home.Size.y}};
    const Engine::Rect wholeRow{{0, home.Min.y}, {screen.x, home.Size.y}};
    const Engine::Rect upToItsTop{{0, 0}, {screen.x, home.Max().y}};
    const Engine::Rect justBelow{{0, 0}, {screen.x, home.Min.y - 2}};
    for (const auto& [name, taken, aside, down, up, gap] : std::vector<Case>{
             {"nothing taken", {}, false, false, false, {}},
             {"a label under its right end", {rightEnd}, true, false, false, {}},
             {"its whole row", {wholeRow}, false, true, false, {}},
             {"all of the screen below its top", {upToItsTop}, false, false, true, {}},
             {"all of the screen a little below it", {justBelow}, false, false, true, {}},
             {"the same, with no gap asked for", {justBelow}, false, false, false, 0.0f},
             {"the whole screen", {{{0, 0}, screen}}, false, false, false, {}},
         }) {
        SCOPED_TRACE(name);
        Banner().ShowInfoPopUp("", "Not yet", InformationType::Negative, 5);
        Step(1);
        const bool found = Banner().KeepClearOf(taken, gap);
        Step(1);
        const Engine::Rect now = Where("Banner/Group/Root");
        EXPECT_EQ(now.Min.x != home.Min.x, aside) << now.Min.x;
        EXPECT_EQ(now.Min.y < home.Min.y - 1, down) << now.Min.y;
        EXPECT_EQ(now.Min.y > home.Min.y + 1, up) << now.Min.y;
        EXPECT_EQ(found, !(taken.size() == 1 && taken[0].Size == screen));
        for (const Engine::Rect& other : taken) {
            if (found) EXPECT_FALSE(Overlap(now, other)) << "it lies on what it was to keep clear of";
        }
        EXPECT_GE(now.Min.x, 0);
        EXPECT_LE(now.Max().x, screen.x + 0.5f);
        EXPECT_LE(now.Max().y, screen.y + 0.5f) << "it leaves the screen at the top";
    }
}

}  // namespace
}  // namespace Studio::Presentation
