#include "presentation/ui/tweeners/simple_tweener.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Presentation;

class Tweeners : public Testing::GameFixture {
protected:
    AlphaFader& Fader(const std::string& fields) {
        Engine::SceneObject& object =
            Build("Rect: {Size: 100}\nCanvasGroup: {}\nImage: {Color: \"#ffffff80\"}\nAlphaFader: " + fields);
        Step();
        return *object.GetComponent<AlphaFader>();
    }
    static float Alpha(const AlphaFader& fader) { return fader.CanvasGroup->Alpha; }
};

TEST_F(Tweeners, AFadeRunsForItsTimeAndAReversedOneStopsJustAboveZero) {
    AlphaFader& fader = Fader("{TweenTime: 0.5}");
    EXPECT_EQ(fader.Image->Color.a, 0);  // the curve starts at 0
    const Engine::Task<> in = fader.TweenAsync(false, std::nullopt, -1);
    Wait(0.25);
    EXPECT_NEAR(Alpha(fader), 0.5f, 0.1f);
    EXPECT_NEAR(fader.Image->Color.a, 0.25f, 0.05f);
    Await(in);
    EXPECT_EQ(Alpha(fader), 1);
    EXPECT_NEAR(fader.Image->Color.a, 0.5f, 0.01f);
    Await(fader.TweenAsync(true, std::nullopt, -1));
    EXPECT_EQ(Alpha(fader), 0.00000001f);
}

// A passing text fades in, is held, and fades out within one run: once the run is over it stays out of sight.
TEST_F(Tweeners, ARunWhoseCurveComesBackDownEndsOutOfSight) {
    AlphaFader& fader = Fader("{TweenTime: 0.5, Curve: [[0, 0], [0.2, 1], [0.8, 1], [1, 0]]}");
    const Engine::Task<> run = fader.TweenAsync(false, std::nullopt, -1);
    Wait(0.25);
    EXPECT_EQ(Alpha(fader), 1);
    Await(run);
    EXPECT_EQ(Alpha(fader), 0.00000001f);
    EXPECT_EQ(fader.Image->Color.a, 0);
    Wait(0.5);
    EXPECT_EQ(Alpha(fader), 0.00000001f) << "the text came back once it had faded out";
}

// A restart fades in a few frames later; stopped before then, as a text taken back at once, it stays cleared.
TEST_F(Tweeners, ARestartStoppedBeforeItsFadeBeginsStaysCleared) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "left to run");
        AlphaFader& fader = Fader("{TweenTime: 0.5}");
        fader.Restart();
        Step();
        if (stopped) {
            fader.Stop();
            fader.Clear();
        }
        Wait(0.4);
        if (stopped) {
            EXPECT_EQ(Alpha(fader), 0);
        } else {
            EXPECT_GT(Alpha(fader), 0.5f);
        }
    }
}

// A note's fade-out, stopped as the next note comes, ends there: it must not finish on the curve and time that the next
// note set for its own fade-in, which showed that note at full for the frames before its fade began.
TEST_F(Tweeners, AFadeStoppedForTheNextOneNeverPutsItsEndOn) {
    AlphaFader& fader = Fader("{TweenTime: 0.5, Curve: [[0, 1], [1, 0]]}");
    fader.Tween();
    Wait(0.3);
    ASSERT_GT(Alpha(fader), 0.1f);
    fader.Restart();
    fader.TweenTime = 0.05f;
    fader.Curve = Engine::Curve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        EXPECT_EQ(Alpha(fader), 0) << "frame " << frame << ": the next text stood at full before its fade began";
    }
    Wait(0.3);
    EXPECT_EQ(Alpha(fader), 1);
}

TEST_F(Tweeners, AThresholdHoldsTheFadeWhereItStands) {
    AlphaFader& fader = Fader("{TweenTime: 1}");
    static_cast<void>(fader.TweenAsync(false, std::nullopt, 0.6f));
    Wait(0.3);
    EXPECT_EQ(Alpha(fader), 0.6f);
    Wait(0.5);
    EXPECT_GT(Alpha(fader), 0.75f);
}

TEST_F(Tweeners, PingPongsTheirCountAndStopsOrDisablingEndsThem) {
    AlphaFader& fader = Fader("{TweenTime: 0.2, Loop: true, LoopCount: 2}");
    fader.Tween();
    // Forward, back, forward, back: about 0.8 s, ending at the start.
    Wait(0.5);
    EXPECT_GT(fader.CurrentLoopCount, 0);
    Wait(0.6);
    EXPECT_EQ(fader.CurrentLoopCount, 0);
    EXPECT_EQ(Alpha(fader), 0.00000001f);

    AlphaFader& endless = Fader("{TweenTime: 0.2, Loop: true}");
    endless.Tween();
    Wait(1);
    endless.Stop();
    Step(2);
    const float stopped = Alpha(endless);
    Wait(0.3);
    EXPECT_EQ(Alpha(endless), stopped);
}

TEST_F(Tweeners, AnEndlessLoopOfNoTimeSnapsOnceInsteadOfRecursing) {
    AlphaFader& fader = Fader("{TweenTime: 0, Loop: true}");
    Await(fader.TweenAsync(false, std::nullopt, -1));
    EXPECT_EQ(Alpha(fader), 1);
    Step(3);
    EXPECT_EQ(Alpha(fader), 1);
}

TEST_F(Tweeners, ARectangleOvershootsAlongItsCurveAndSettles) {
    Engine::SceneObject& object = Build(R"(
        Rect: {Anchor: BottomLeft, Size: 100}
        RectTransformTweener: {TweenTime: 1, Curve: [[0, 0], [0.5, 1.2], [1, 1]], StartPos: [0, 0], EndPos: [100, 0]}
    )");
    Step();
    auto& tweener = *object.GetComponent<RectTransformTweener>();
    tweener.StartScale = tweener.EndScale = Engine::Vec3(1);
    tweener.StartSizeDelta = tweener.EndSizeDelta = Engine::RectTransform::Of(object).SizeDelta();
    const Engine::Task<> run = tweener.TweenAsync(false, std::nullopt, -1);
    Wait(0.5);
    EXPECT_NEAR(Engine::RectTransform::Of(object).AnchoredPosition().x, 120, 3);
    Await(run);
    EXPECT_EQ(Engine::RectTransform::Of(object).AnchoredPosition().x, 100);
}

/// The screens' shared header and body slide in from beyond their places and end where the layout put them; from their
/// start until then they count as on their way in.
TEST_F(Tweeners, AScreensHeaderAndBodySlideInToTheirOwnPlaces) {
    for (const char* file : {"ui/theme.yaml", "ui/art.yaml", "ui/labels.yaml", "ui/controls.yaml", "ui/panels.yaml"})
        UseSource(file);
    Engine::SceneObject& screen = Build("Use: [Ui/Canvas, Ui/Screen]");
    Step();
    for (const auto& [name, direction] : {std::pair{"Header", 1.0f}, std::pair{"Body", -1.0f}}) {
        SCOPED_TRACE(name);
        Engine::SceneObject& element = *screen.FindChild(name);
        const Engine::RectTransform& rect = Engine::RectTransform::Of(element);
        const Engine::Vec2 place = rect.AnchoredPosition(), size = rect.SizeDelta();
        auto& tweener = *element.GetComponent<RectTransformTweener>();
        EXPECT_FALSE(tweener.InMotion());
        tweener.ShowBegin();
        EXPECT_GT((rect.AnchoredPosition().y - place.y) * direction, 40);
        EXPECT_EQ(rect.SizeDelta(), size);
        Step();
        EXPECT_TRUE(tweener.InMotion()) << "at its start, before it sets off";
        const Engine::Task<> run = tweener.TweenAsync(false, std::nullopt, -1);
        Step();
        EXPECT_TRUE(tweener.InMotion()) << "on its way";
        Await(run);
        EXPECT_FALSE(tweener.InMotion());
        EXPECT_EQ(rect.AnchoredPosition(), place);
        EXPECT_EQ(rect.SizeDelta(), size);
        EXPECT_EQ(element.LocalScale(), Engine::Vec3(1));
    }
}

}  // namespace
