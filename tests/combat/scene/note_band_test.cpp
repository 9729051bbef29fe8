// The battle's line of notes, over the field as each camera of every authored room shows it: it leaves every cell in
// sight.
#include <limits>

#include <fmt/format.h>

#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "pack/yaml.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "support/battle_views_fixture.h"
#include "support/fallen_figures.h"
#include "support/screen_boxes.h"
#include "support/stand_in_dialogue.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

/// How wide a strip along a cell's edge the band may share with it, in screen points.
constexpr float Slack = 0.5f;

/// In the overview that auto-play and the foes' turns show, and in the close-up of the first hero's turn, the line
/// holds a short note and a long one; no cell lies under its band, and the band stays on the screen.
class SlowNoteBand : public Testing::BattleViewsFixture {
protected:
    void Check(const std::string& where) {
        CombatVisualiser& view = View();
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const Rect screen{{0, 0}, Vec2(App().ScreenSize())};
        Engine::SceneObject& band = Engine::Ref(view.InfoTextFader)->Owner();
        for (const std::string& note : Notes) {
            view.ShowNoteAtOnce(note);
            if (Held) view.WaitForTheReader(true);
            Wait(0.5);
            const Rect shown = Engine::RectTransform::Of(band).ScreenRect();
            const std::string said =
                fmt::format("{} at {}x{}, a note of {} letters", where, screen.Size.x, screen.Size.y, note.size());
            if (view.InfoText->PlainText() != note || Engine::CanvasGroup::Opacity(band) < 0.95f)
                Problems.push_back(said + ": the note is not shown");
            if (!Testing::Within(shown, screen)) Problems.push_back(said + ": the band leaves the screen");
            // While play waits for it, the line under it that says how to go on is as whole on the screen, and clear
            // of the HUD.
            const Engine::SceneObject* line = Engine::Scenes().FindObject("Overlay/Info/NoteGoOn/NoteGoOnLine");
            if (Held && !(line && line->ActiveInHierarchy())) Problems.push_back(said + ": no line says how to go on");
            if (Held && line && line->ActiveInHierarchy()) {
                const Rect goOn = Testing::ScreenRectOf(*line);
                if (!Testing::Within(goOn, screen))
                    Problems.push_back(said + ": the line to go on leaves the screen at " + Testing::Show(goOn));
                for (const Rect& part : Camera().HudObstacleRects())
                    if (Testing::Overlap(goOn, part))
                        Problems.push_back(said + ": the line to go on lies under the HUD at " + Testing::Show(part));
            }
            for (const auto& cell : Grid().Cells()) {
                if (cell->InDeadzone()) continue;
                std::array<Vec2, 4> outline;
                for (size_t i = 0; i < outline.size(); ++i)
                    outline[i] = Vec2(camera.WorldToScreenPoint(Vec3(cell->Vertices[i].x, 0, cell->Vertices[i].y)));
                // A field that reaches the screen's foot leaves the band no room under it: there it stands as low
                // as the screen lets it.
                const float line = shown.Size.y / static_cast<float>(std::max(view.InfoText->Layout().LineCount, 1));
                if (!Held && Engine::Overlap(outline, shown, Slack) && shown.Min.y > Lowest * line) {
                    Problems.push_back(fmt::format("{}: the band {} lies on cell {},{}", said, Testing::Show(shown),
                                                   cell->Coordinates.x, cell->Coordinates.y));
                    break;
                }
            }
            if (Held) view.WaitForTheReader(false);
            view.WithdrawInfoText(note);
        }
    }

    /// Makes `check` in the overview that auto-play and the foes' turns show, and in the close-up of the first hero's
    /// turn.
    template <class Check>
    void InBothViews(const std::string& room, Check&& check) {
        CombatCamera& camera = Camera();
        camera.TimeToMove = 0.01f;
        camera.CalmFraming = false;
        Await(camera.TurnStartFocusEnemy(nullptr));
        Step(2);
        check(room + ", overview");
        Await(camera.TurnStartFocusPlayer(Hero(0)));
        Step(2);
        check(room + ", close-up on the first hero");
    }

    void CheckBothViews(const std::string& room) {
        InBothViews(room, [this](const std::string& where) { Check(where); });
    }

    /// How far above the screen's foot a band may stand while it lies on the field, in its lines' heights.
    float Lowest = 0.5f;
    /// Whether play waits for each note, as it does for the tutorial's.
    bool Held = false;
    /// A short note, and one as long as the longest that the battle says in any language, which wraps.
    std::vector<std::string> Notes{
        "Miss: the blow found nothing.",
        "Ein goldener Punkt und +1 über einem Helden: ein Einsatz mehr für seine Fähigkeit. Die Punkte unter ihrem "
        "Symbol zählen die Einsätze."};
    std::vector<std::string> Problems;
};

TEST_P(SlowNoteBand, LeavesEveryCellOfEveryRoomInSightInTheOverviewAndTheHerosView) {
    InEveryAuthoredRoom([&](const std::string& room) { CheckBothViews(room); });
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
}

// In the tutorial's rooms a note lies on no cell at all, in the close-up of the hero's turn as in the overview: where
// the field reaches the screen's foot, as on a wide screen, the band stands beside it, narrower.
class NoteBandInTheTutorial : public SlowNoteBand {};

TEST_P(NoteBandInTheTutorial, StandsBesideAFieldThatReachesTheScreensFoot) {
    Lowest = -std::numeric_limits<float>::infinity();
    InEveryTutorialRoom([&](const std::string& room) { CheckBothViews(room); });
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
}

// A note that play waits for says how to go on under its band: where the band stands at the screen's foot, as beside a
// field that reaches it, the line goes up with the band rather than hang off the screen. The field is still while
// play waits, and the band with its line may then stand over its near edge.
class GoOnLineInTheTutorialsRooms : public SlowNoteBand {};

TEST_P(GoOnLineInTheTutorialsRooms, StandsWholeOnTheScreenAndClearOfTheHud) {
    Held = true;
    InEveryTutorialRoom([&](const std::string& room) { CheckBothViews(room); });
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Screens, GoOnLineInTheTutorialsRooms,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

INSTANTIATE_TEST_SUITE_P(Screens, NoteBandInTheTutorial,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// The note's words in English, German and Spanish, from the table that holds them.
std::vector<std::string> InEveryLanguage(const std::string& file, const std::string& key) {
    Pack::Report report;
    const Engine::DataNode rows = Pack::ParseYaml(Engine::ReadFile(file).value_or(""), file, report);
    for (const Engine::DataNode& row : rows.Items) {
        if (row.Key != key) continue;
        std::vector<std::string> words;
        for (const Engine::DataNode& column : row.AsList()) words.push_back(column.Text);
        return words;
    }
    return {};
}

// While a note is up, read or not yet, nothing of the field lies under it, nor under the line below it that says how
// to go on: no cell and no figure, from its feet to its bar, nor one that has fallen, lying on a cell at the field's
// rim, where it reaches past the cells. It speaks of what stands there. Looked at in the tutorial's rooms and in the
// Mirewood's rooms where crossbowmen pin heroes, with the note that explains the pin.
class NoteOverTheField : public SlowNoteBand {
protected:
    void CheckClear(const std::string& where) {
        CombatVisualiser& view = View();
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        Engine::SceneObject& band = Engine::Ref(view.InfoTextFader)->Owner();
        for (const std::string& note : Notes) {
            for (const bool held : {false, true}) {
                view.ShowNoteAtOnce(note);
                if (held) view.WaitForTheReader(true);
                Wait(0.5);
                std::vector<Rect> covering{Testing::ScreenRectOf(band)};
                const Engine::SceneObject* line = Engine::Scenes().FindObject("Overlay/Info/NoteGoOn/NoteGoOnLine");
                if (held && line && line->ActiveInHierarchy()) covering.push_back(Testing::ScreenRectOf(*line));
                const std::string said = fmt::format("{} at {}x{}, {} note of {} letters", where, App().ScreenSize().x,
                                                     App().ScreenSize().y, held ? "a held" : "a", note.size());
                if (view.InfoText->PlainText() != note) Problems.push_back(said + ": the note is not shown");
                const auto under = [&](const auto& overlaps) {
                    return std::ranges::any_of(covering, [&](const Rect& part) { return overlaps(part); });
                };
                for (const auto& cell : Grid().Cells()) {
                    if (cell->InDeadzone()) continue;
                    std::array<Vec2, 4> outline;
                    for (size_t i = 0; i < outline.size(); ++i)
                        outline[i] = Vec2(camera.WorldToScreenPoint(Vec3(cell->Vertices[i].x, 0, cell->Vertices[i].y)));
                    if (under([&](const Rect& part) { return Engine::Overlap(outline, part, Slack); })) {
                        Problems.push_back(
                            fmt::format("{}: it lies on cell {},{}", said, cell->Coordinates.x, cell->Coordinates.y));
                        break;
                    }
                }
                for (const Combatant* figure : Standing()) {
                    const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
                    if (!figure->OccupiedCell() || !visual) continue;
                    const Rect body = Testing::MeshesOnScreen(visual->Owner(), camera);
                    if (under([&](const Rect& part) { return Testing::Overlap(body, part); }))
                        Problems.push_back(fmt::format("{}: it lies on {}", said, figure->Owner().Name()));
                }
                // A figure that has fallen lies there a while, as the note that says so stands.
                if (Lying) {
                    const auto bodies = Testing::LyingAtTheRim(*Lying, Grid(), camera, CanHoldAFigure);
                    for (const Testing::BodyOnScreen& body : bodies) {
                        if (!under([&](const Rect& part) { return Testing::Overlap(body.Drawn, part); })) continue;
                        Problems.push_back(fmt::format("{}: it lies on {}", said, body.Where));
                        break;
                    }
                }
                if (held) view.WaitForTheReader(false);
                view.WithdrawInfoText(note);
            }
        }
    }

    /// Looks at the room played to the first hero's turn, with the third hero fallen.
    void LookAt(const std::string& room) {
        Camera().TimeToMove = 0.01f;
        Lying = Hero(2).VisualEntity.As<EntityVisualBase>();
        if (Lying) Testing::LayDown(*Lying);
        Step(2);
        InBothViews(room, [this](const std::string& where) { CheckClear(where); });
        Lying = nullptr;
    }

    /// A figure that lies as its fall leaves it, looked at on every cell of the field's rim.
    EntityVisualBase* Lying = nullptr;
};

TEST_P(NoteOverTheField, LeavesEveryCellAndFigureInSightInTheTutorialAndWherePinsAreExplained) {
    Notes = InEveryLanguage("content/combat/visuals/visuals.texts.yaml", "COMBAT_NOTE_PINNED");
    ASSERT_EQ(Notes.size(), 3u);
    InEveryTutorialRoom([&](const std::string& room) { LookAt(room); });
    for (const std::string room : {"Rooms/Act1/Ford", "Rooms/Act1/Tower"}) {
        LoadAlone(room);
        PlayToTurnOf(Hero(0));
        LookAt(room);
        UnloadBattle();
    }
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
}

// The same in every authored room, with the longest note that the battle says.
class SlowNoteOverTheField : public NoteOverTheField {};

TEST_P(SlowNoteOverTheField, LeavesEveryCellAndFigureOfEveryRoomInSightStandingOrFallen) {
    Notes = {Notes.back()};
    InEveryAuthoredRoom([&](const std::string& room) {
        PlayToTurnOf(Hero(0));
        LookAt(room);
    });
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowNoteOverTheField,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

INSTANTIATE_TEST_SUITE_P(Screens, NoteOverTheField,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

using NoteBesideAComingBox = Testing::BattleViewsFixture;

// A speaker's box is up a frame or two before its line's first word, and clear until then: the line of notes steps
// aside for it in the frame that draws it, and not before, or it would be seen to hop away from nothing.
TEST_P(NoteBesideAComingBox, StepsAsideInTheFrameThatDrawsTheBox) {
    const Vec2 screen(App().ScreenSize());
    for (const std::string& room : AuthoredRooms()) {
        if (!room.starts_with("Tutorial/")) continue;
        LoadAlone(room);
        auto& dialogue = Build("{}").AddComponent<Testing::StandInDialogue>();
        dialogue.Running = false;
        Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(&dialogue);
        PlayToTurnOf(Hero(0));
        Camera().TimeToMove = 0.01f;
        CombatVisualiser& view = View();
        Engine::SceneObject& band = Engine::Ref(view.InfoTextFader)->Owner();
        const std::string note = "Weak spot: this target takes more damage from blows of this kind than others do.";
        view.ShowNoteAtOnce(note);
        Wait(1.0);
        const Rect before = Testing::ScreenRectOf(band);
        // Across the screen's foot, over the band.
        dialogue.Panel = Rect{{screen.x * 0.1f, 0}, {screen.x * 0.8f, before.Max().y + screen.y * 0.02f}};
        dialogue.Drawn = false;
        // The camera may frame the hero beside the box as it comes up, and the band goes with the field's foot
        // meanwhile, but it does not step aside for the box.
        for (int frame = 0; frame < 3; ++frame) {
            Step(1);
            EXPECT_TRUE(Testing::Overlap(Testing::ScreenRectOf(band), *dialogue.Panel))
                << room << ": the band left " << Testing::Show(before) << " for "
                << Testing::Show(Testing::ScreenRectOf(band)) << " beside a box not drawn yet, frame " << frame;
        }
        dialogue.Drawn = true;
        Step(1);
        const bool shown = view.InfoText->PlainText() == note;
        EXPECT_FALSE(shown && Testing::Overlap(Testing::ScreenRectOf(band), *dialogue.Panel))
            << room << ": the band " << Testing::Show(Testing::ScreenRectOf(band)) << " stays on the box drawn";
        dialogue.Panel.reset();
        Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(nullptr);
        UnloadBattle();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NoteBesideAComingBox,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

using NoteLines = Testing::BattleViewsFixture;

// A note that wraps shares its words evenly between its lines: none ends on one short word alone, as the note that
// says what a held cell does would in Spanish on a wide screen.
TEST_P(NoteLines, ANoteThatWrapsEndsOnNoLoneWord) {
    LoadAlone(AuthoredRooms().front());
    CombatVisualiser& view = View();
    const std::vector<std::string> notes{
        "Hold your finger on a cell or a figure to learn what it is.",
        "Halte ein Feld oder eine Figur gedr\u00fcckt, um zu erfahren, was es ist.",
        "Mant\u00e9n pulsada una casilla o una figura para saber qu\u00e9 es.",
        "Ein goldener Punkt und +1 \u00fcber einem Helden: ein Einsatz mehr f\u00fcr seine F\u00e4higkeit. Die "
        "Punkte unter ihrem Symbol z\u00e4hlen die Eins\u00e4tze."};
    int wrapped = 0;
    for (const std::string& note : notes) {
        view.ShowNoteAtOnce(note);
        Wait(0.5);
        // The breadth of each line, from its first letter to its last.
        std::vector<float> lines;
        std::optional<float> baseline;
        float begin = 0;
        for (const Engine::PlacedCharacter& letter : view.InfoText->Layout().Characters) {
            if (!baseline || *baseline != letter.Pen.y)
                baseline = letter.Pen.y, begin = letter.Pen.x, lines.push_back(0);
            if (letter.Style.Code > ' ') lines.back() = letter.Pen.x + letter.Advance - begin;
        }
        if (lines.size() > 1) {
            ++wrapped;
            EXPECT_GT(lines.back(), *std::ranges::max_element(lines) * 0.5f)
                << "the last line of \"" << note << "\" holds " << lines.back() << " of " << lines.front();
        }
        view.WithdrawInfoText(note);
    }
    // The long note wraps on every screen.
    EXPECT_GT(wrapped, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, NoteLines,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

INSTANTIATE_TEST_SUITE_P(Screens, SlowNoteBand,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
