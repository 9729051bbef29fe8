#include "core/core_manager.h"
#include "engine/ui/text.h"
#include "presentation/banner/information_banner.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

class BannerTest : public Testing::HubFixture {
protected:
    InformationBanner& Banner() { return dynamic_cast<InformationBanner&>(*Core::CoreManager::InfoBanner()); }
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

}  // namespace
}  // namespace Studio::Presentation
