#include "dialogue/dialogue_box.h"
#include "engine/application/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Studio::Dialogue;

class DialogueBoxLayout : public Testing::GameFixture {
protected:
    DialogueBox& ShownHubBox() {
        for (const char* file :
             {"ui/theme.yaml", "ui/panels.yaml", "ui/controls.yaml", "ui/labels.yaml", "dialogue/dialogue.yaml"})
            UseSource(file);
        DialogueBox& box = *Build("{Use: Dialogue/_Box}").GetComponent<DialogueBox>();
        box.Init();
        box.Content->SetActive(true);
        box.HubBox->SetActive(true);
        box.BeginPlacing(std::nullopt);
        Step();
        return box;
    }
};

/// The band that the stretch tests look along.
const Engine::Rect Band{{0, 0}, {100, 10}};

/// A thing that stands inside the band from `from` to `to`.
InSight At(float from, float to, float weight = InSight::Button) {
    return InSight{{{from, 2}, {to - from, 4}}, weight};
}

/// What stands in the band, how narrow a stretch may be and the least weight that counts, and what comes out.
template <typename Expectation>
struct StretchCase {
    const char* Name;
    std::vector<InSight> Keep;
    float Narrowest, Least;
    Expectation Expected;
};

TEST(WidestClearStretch, IsTheWidestGapBetweenWhatStandsInTheBand) {
    const std::vector<StretchCase<std::optional<std::pair<float, float>>>> cases{
        {"nothing in the way", {}, 40, InSight::Label, std::pair{0.f, 100.f}},
        {"right of a thing", {At(10, 30)}, 40, InSight::Label, std::pair{30.f, 100.f}},
        {"between two", {At(10, 30), At(80, 90), At(35, 40)}, 30, InSight::Label, std::pair{40.f, 80.f}},
        {"overlapping things", {At(0, 50), At(20, 60)}, 30, InSight::Label, std::pair{60.f, 100.f}},
        {"too narrow", {At(30, 70)}, 40, InSight::Label, std::nullopt},
        {"a label passed over", {At(30, 70, InSight::Label)}, 40, InSight::Button, std::pair{0.f, 100.f}},
        {"above the band", {{{{30, 20}, {40, 4}}, InSight::Button}}, 40, InSight::Label, std::pair{0.f, 100.f}},
    };
    for (const auto& test : cases) {
        const auto stretch = WidestClearStretch(Band, test.Keep, test.Narrowest, test.Least);
        ASSERT_EQ(stretch.has_value(), test.Expected.has_value()) << test.Name;
        if (!stretch) continue;
        EXPECT_FLOAT_EQ(stretch->Min.x, test.Expected->first) << test.Name;
        EXPECT_FLOAT_EQ(stretch->Max().x, test.Expected->second) << test.Name;
        EXPECT_FLOAT_EQ(stretch->Size.y, Band.Size.y) << test.Name;
    }
}

TEST(ClearStretches, AreTheGapsWideEnoughFromLeftToRight) {
    const std::vector<StretchCase<std::vector<std::pair<float, float>>>> cases{
        {"nothing in the way", {}, 40, InSight::Label, {{0, 100}}},
        {"on both sides of a thing", {At(40, 55)}, 30, InSight::Label, {{0, 40}, {55, 100}}},
        {"one side too narrow", {At(20, 60)}, 30, InSight::Label, {{60, 100}}},
        {"between and beside two", {At(10, 20), At(70, 75)}, 20, InSight::Label, {{20, 70}, {75, 100}}},
        {"a label passed over", {At(40, 60, InSight::Label)}, 30, InSight::Button, {{0, 100}}},
    };
    for (const auto& test : cases) {
        const std::vector<Engine::Rect> stretches = ClearStretches(Band, test.Keep, test.Narrowest, test.Least);
        ASSERT_EQ(stretches.size(), test.Expected.size()) << test.Name;
        for (size_t index = 0; index < stretches.size(); ++index) {
            EXPECT_FLOAT_EQ(stretches[index].Min.x, test.Expected[index].first) << test.Name;
            EXPECT_FLOAT_EQ(stretches[index].Max().x, test.Expected[index].second) << test.Name;
        }
    }
}

// The speaker's panel stays at the foot across the screen when nothing is in its way there, narrows beside a button,
// lifts over a bar of buttons along the foot, and goes to the head when the foot holds what the dialogue asks for.
TEST_F(DialogueBoxLayout, TheSpeakersPanelHidesLeastOfWhatTheScreenShows) {
    DialogueBox& box = ShownHubBox();
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    Engine::RectTransform& panel = *box.ShownPanel();
    box.KeepInSight({});
    const Engine::Rect across = panel.ScreenRect();
    EXPECT_LT(across.Center().y, screen.y / 2);

    const InSight button{{{across.Max().x - 200, across.Min.y + 10}, {150, 60}}, InSight::Button};
    box.KeepInSight(std::vector{button});
    EXPECT_FALSE(Overlap(panel.ScreenRect(), button.Rect));
    EXPECT_NEAR(panel.ScreenRect().Min.y, across.Min.y, 0.5f) << "not at the foot";

    std::vector<InSight> bar;
    for (float x = across.Min.x; x < across.Max().x; x += across.Size.x / 6)
        bar.push_back({{{x, 0}, {across.Size.x / 7, across.Min.y + 40}}, InSight::Button});
    box.KeepInSight(bar);
    for (const InSight& part : bar) EXPECT_FALSE(Overlap(panel.ScreenRect(), part.Rect));
    EXPECT_LT(panel.ScreenRect().Center().y, screen.y / 2) << "not lifted over the bar";

    const InSight asked{{{0, 0}, {screen.x, across.Max().y}}, InSight::Target};
    box.KeepInSight(std::vector{asked});
    EXPECT_FALSE(Overlap(panel.ScreenRect(), asked.Rect));
    EXPECT_GT(panel.ScreenRect().Center().y, screen.y / 2);
}

// A panel narrowed beside a tall card grows taller for its lines: it stays clear of a label that stands just above the
// band it was narrowed in, as of the card, and keeps to the foot.
TEST_F(DialogueBoxLayout, ANarrowedPanelStaysClearAlongTheHeightItGrowsTo) {
    DialogueBox& box = ShownHubBox();
    box.BodyText = box.HubBodyText;
    box.BodyText->SetText(
        "Every contract brings someone new to the company. Spend it here; any further recruit costs gems, as the "
        "price beside each offer shows. The caravan comes back each season with new faces.");
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    Engine::RectTransform& panel = *box.ShownPanel();
    box.KeepInSight({});
    const Engine::Rect across = panel.ScreenRect();
    // A card too tall to lift the panel over.
    const InSight card{
        {{across.Max().x - across.Size.x * 0.3f, across.Min.y + 10}, {across.Size.x * 0.15f, screen.y / 2}},
        InSight::Button};
    // Just above the band, where the panel would reach once narrowed, even lowered onto the screen's edge.
    const InSight label{{{across.Min.x + 20, across.Max().y + 2}, {across.Size.x * 0.15f, 30}}, InSight::Label};
    box.KeepInSight(std::vector{card, label});
    const Engine::Rect placed = panel.ScreenRect();
    EXPECT_GT(placed.Size.y, across.Size.y) << "the panel was not narrowed";
    EXPECT_FALSE(Overlap(placed, card.Rect)) << "the panel covers the card";
    EXPECT_FALSE(Overlap(placed, label.Rect)) << "the panel grew over the label";
    EXPECT_LT(placed.Center().y, screen.y / 2) << "the panel left the foot";
}

// The panel is moved between its two places by its pivot, so a place whose pivot is not the panel's middle puts it
// half off the screen once it has been placed elsewhere.
TEST_F(DialogueBoxLayout, TheTutorialPanelFillsEachOfItsPlacesInTurn) {
    for (const char* file :
         {"ui/theme.yaml", "ui/panels.yaml", "ui/controls.yaml", "ui/labels.yaml", "dialogue/dialogue.yaml"})
        UseSource(file);
    Engine::SceneObject& root = Build("{Use: Dialogue/_Box}");
    DialogueBox& box = *root.GetComponent<DialogueBox>();
    box.Init();
    box.Content->SetActive(true);
    box.TutorialBox->SetActive(true);
    Engine::SceneObject& panel = *box.TutorialBodyText->Owner().Parent();
    for (const DialogueOrientation orientation :
         {DialogueOrientation::Top, DialogueOrientation::Bottom, DialogueOrientation::Top}) {
        box.ApplyOrientation(orientation);
        Step();
        const Engine::Rect place = Engine::RectTransform::Of(*panel.Parent()).ScreenRect();
        const Engine::Rect shown = Engine::RectTransform::Of(panel).ScreenRect();
        EXPECT_EQ(panel.Parent()->Name(), Engine::EnumName(orientation));
        EXPECT_NEAR(shown.Min.y, place.Min.y, 0.5f) << Engine::EnumName(orientation);
        EXPECT_NEAR(shown.Size.y, place.Size.y, 0.5f) << Engine::EnumName(orientation);
        EXPECT_GT(shown.Min.y, 0) << Engine::EnumName(orientation);
    }
}

}  // namespace

namespace {

// Each panel's mark that a tap goes on lies inside its panel and, however far it is nudged, clear of its skip button.
TEST_F(DialogueBoxLayout, TheNextMarkLiesInItsPanelClearOfSkip) {
    DialogueBox& box = ShownHubBox();
    box.TutorialBox->SetActive(true);
    box.CombatBox->SetActive(true);
    Step();
    ASSERT_EQ(box.NextMarks.size(), 3u);
    for (const auto& mark : box.NextMarks) {
        ASSERT_TRUE(mark);
        SCOPED_TRACE(mark->Parent()->Name());
        const Engine::Rect at = Engine::RectTransform::Of(*mark).ScreenRect();
        const Engine::Rect panel = Engine::RectTransform::Of(*mark->Parent()).ScreenRect();
        Engine::SceneObject* skip = mark->Parent()->FindChild("SkipDialogue");
        ASSERT_TRUE(skip);
        EXPECT_GT(at.Size.x, 0);
        EXPECT_GE(at.Min.x, panel.Min.x);
        EXPECT_GE(at.Min.y, panel.Min.y);
        EXPECT_LE(at.Max().x, panel.Max().x);
        EXPECT_LE(at.Max().y, panel.Max().y);
        EXPECT_GT(at.Center().x, panel.Center().x) << "not on the right";
        EXPECT_LT(at.Center().y, panel.Center().y) << "not at the foot";
        const float scale = at.Size.x / Engine::RectTransform::Of(*mark).Size().x;
        const Engine::Rect nudged{{at.Min.x - 5 * scale, at.Min.y}, {at.Size.x + 10 * scale, at.Size.y}};
        EXPECT_FALSE(Overlap(nudged, Engine::RectTransform::Of(*skip).ScreenRect()));
    }
}

}  // namespace

namespace {

// A line whose last words run to the right end of the town's panel: the mark that a tap goes on, as far as it is
// nudged either way, stands beside the last word and never over it.
TEST_F(DialogueBoxLayout, TheNextMarkStandsClearOfTheLastWord) {
    DialogueBox& box = ShownHubBox();
    box.BodyText = box.HubBodyText;
    Engine::Text& body = *box.BodyText;
    const Engine::RectTransform& lines = Engine::RectTransform::Of(body.Owner());
    // A long last word grows a letter at a time until the second line ends just short of the right edge of the lines.
    const std::string said = "The caravan comes back each season with new faces, and the road is long ";
    const auto endOfLast = [&] {
        const auto& last = body.Layout().Characters.back();
        return last.Pen.x + last.Advance;
    };
    for (int letters = 1; letters < 120; ++letters) {
        body.SetText(said + std::string(static_cast<size_t>(letters), 'o'));
        if (body.Layout().LineCount == 2 && endOfLast() > lines.Size().x - 0.6f * body.FontSize()) break;
    }
    ASSERT_EQ(body.Layout().LineCount, 2);
    ASSERT_GT(endOfLast(), lines.Size().x - 0.6f * body.FontSize()) << "the second line never reached the right edge";
    box.KeepInSight({});
    Engine::SceneObject& mark = *box.NextMarks[1];
    ASSERT_EQ(mark.Parent(), box.HubBox.Get());
    mark.SetActive(true);
    Step();
    const Engine::Rect drawn = lines.ScreenRect();
    const float scale = drawn.Size.x / lines.Size().x;
    const auto& last = body.Layout().Characters.back();
    // The last word's end, from the foot of its descenders to the top of its letters.
    const float size = body.Layout().FontSize * scale;
    const Engine::Rect word{{drawn.Min.x + last.Pen.x * scale - size, drawn.Min.y + last.Pen.y * scale - 0.25f * size},
                            {last.Advance * scale + size, size}};
    const Engine::Rect at = Engine::RectTransform::Of(mark).ScreenRect();
    const Engine::Rect nudged{{at.Min.x - 5 * scale, at.Min.y}, {at.Size.x + 10 * scale, at.Size.y}};
    EXPECT_FALSE(Overlap(nudged, word)) << "the mark " << Testing::Show(nudged) << " stands over the last word "
                                        << Testing::Show(word);
}

}  // namespace
