// The word that a tap is held back ("Not yet"), where new players found it over what the guide pointed at: in the
// town, over the "!" that marks the caravan's camp, and on the war map, over the counter of new missions and over the
// act's mask at the head of the table. Played from saves at 4:3, 16:9 and 21:9, it leaves the guide's words, its
// finger and what they speak of in sight.
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/ui/rect_transform.h"
#include "support/screen_boxes.h"
#include "world/map/screen/boss_mask_visual.h"

namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::Show;

class HeldBackWord : public Testing::GameDialogueFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    HeldBackWord() { Options.Application.Size = GetParam(); }

    static Rect RectOf(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path + " is shown");
        return Engine::RectTransform::Of(*object).ScreenRect();
    }

    /// From the first return to the town, up to the step that lets only the caravan's camp take taps.
    void PlayToTheCaravansStep() {
        Play(R"(
            start from guide_at_first_recruit
            wait state Hub within 60
            wait no object LoadingScreen within 30
            wait text "Tamsin of the Caravan" within 10
            read line
            read line
            wait text "where the \"!\" stands" within 8
            wait object Dialogue/Box/TapHere/Hand within 5
            wait 1
        )");
    }

    /// Taps what the guide holds back, and checks that the word says so, clear of every one of `inSight`.
    void ExpectHeldBackClearOf(const std::string& tapped, const std::vector<std::string>& inSight) {
        Play(fmt::format("tap {}\nwait text \"Not yet: first do what the guide asks\" within 2\nwait 0.3", tapped));
        const Rect word = RectOf("Banner/Group/Root");
        const Engine::RectTransform* panel = System().Box()->ShownPanel();
        ASSERT_TRUE(panel) << "the guide's words went";
        EXPECT_FALSE(Overlap(word, panel->ScreenRect())) << "over the guide's words: " << Show(word);
        for (const std::string& path : inSight) {
            EXPECT_FALSE(Overlap(word, RectOf(path)))
                << "over " << path << ": " << Show(word) << ", " << Show(RectOf(path));
        }
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        EXPECT_TRUE(Testing::Within(word, {{0, 0}, screen})) << Show(word);
    }
};

TEST_P(HeldBackWord, InTheTownItLeavesTheCampsMarkAndTheFingerInSight) {
    PlayToTheCaravansStep();
    ExpectHeldBackClearOf("Overlay/NavBar/Barracks", {"Overlay/Headings/Caravan/Reveal", "Dialogue/Box/TapHere/Hand",
                                                      "Overlay/Headings/Barracks"});
}

// The town's buildings themselves answer too, and not only their names and the bar's buttons.
TEST_P(HeldBackWord, ATapOnABuildingThatTheGuideHoldsBackSaysSo) {
    PlayToTheCaravansStep();
    ExpectHeldBackClearOf("Town/Buildings/Barracks", {"Overlay/Headings/Caravan/Reveal", "Dialogue/Box/TapHere/Hand"});
    Play("wait 1.5\nexpect state Hub");
}

// The word speaks of the step that it was refused for: once the player does what the finger shows, it goes at once
// instead of standing over the camp being set up.
TEST_P(HeldBackWord, ItGoesOnceTheStepItWasRefusedForIsDone) {
    PlayToTheCaravansStep();
    Play(R"(
        tap Town/Buildings/Barracks
        wait text "Not yet: first do what the guide asks" within 2
        tap hint
        wait 0.5
        expect no text "Not yet: first do what the guide asks"
    )");
}

TEST_P(HeldBackWord, OnTheWarMapItLeavesTheCounterOfNewMissionsInSight) {
    Play(R"(
        start from guide_at_map
        wait state Hub within 60
        wait no object LoadingScreen within 30
        wait text "Tap the war map" within 10
        tap hint
        wait state Campaign within 20
        read line within 20
        wait text "Tap the red seal I point at" within 5
        wait object Dialogue/Box/TapHere/Hand within 10
        wait 6
    )");
    ExpectHeldBackClearOf("CurrencyBar/Counters/Market",
                          {"CampaignRoot/Screen/Interface/Refresh", "Dialogue/Box/TapHere/Hand"});
    const auto* boss = Engine::Scenes().FindComponent<Korvex::Map::BossMaskVisual>();
    ASSERT_TRUE(boss && boss->VisualRootBossMask && boss->VisualRootBossMask->ActiveInHierarchy());
    const Rect mask = Studio::Dialogue::PointedRect(*boss->VisualRootBossMask, System().GetCurrentCamera());
    const Rect word = RectOf("Banner/Group/Root");
    EXPECT_FALSE(Overlap(word, mask)) << "over the act's mask: " << Show(word) << ", " << Show(mask);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeldBackWord,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
