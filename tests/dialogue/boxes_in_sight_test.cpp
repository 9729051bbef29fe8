// The guide's boxes on the screens where new players found them in the way, played from saves at 4:3, 16:9 and 21:9:
// the mentor on the hero's page once a level is bought, the caravan's keeper and its first tip, and the two speakers of
// the first victory, also in the languages that were read there. Each box keeps clear of what its screen shows, words
// before pictures, its speaker stands by it, a tip's words are set at their size, and where a window leaves room the
// box leaves its frame whole; a window that made room for its speakers comes back once they are done.
#include <cmath>
#include <limits>

#include "core/services/i_localisation_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/window_aside.h"
#include "dialogue/window_frames.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/heroes/inspect_content.h"
#include "support/drawn_hand.h"
#include "support/guide_steps.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;
using Studio::Dialogue::DialogueBox;
using Testing::Overlap;
using Testing::Show;

/// What the screen shows that a box must leave in sight, by name.
using Shown = std::vector<std::pair<std::string, Rect>>;

class BoxesInSight : public Testing::GameDialogueFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    BoxesInSight() { Options.Application.Size = GetParam(); }

    DialogueBox& Box() { return *System().Box(); }

    /// Until the shown line begins with `words` and is written out.
    void ReadUntil(const std::string& words) {
        StepUntil(
            "the line \"" + words + "\"",
            [&] {
                const Engine::Text* body = System().IsBoxShown() ? Box().BodyText.Get() : nullptr;
                return body && body->PlainText().starts_with(words) &&
                       body->MaxVisibleCharacters >= body->CharacterCount();
            },
            20);
        Wait(1);
    }

    static Rect RectOf(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path + " is shown");
        return Engine::RectTransform::Of(*object).ScreenRect();
    }

    static bool SameRect(const Rect& a, const Rect& b, float pixels) {
        return std::abs(a.Min.x - b.Min.x) <= pixels && std::abs(a.Min.y - b.Min.y) <= pixels &&
               std::abs(a.Size.x - b.Size.x) <= pixels && std::abs(a.Size.y - b.Size.y) <= pixels;
    }
    /// The same for a window that is shorter while it shows no button: its sides and its top.
    static bool SamePlace(const Rect& a, const Rect& b, float pixels) {
        return std::abs(a.Min.x - b.Min.x) <= pixels && std::abs(a.Max().y - b.Max().y) <= pixels &&
               std::abs(a.Size.x - b.Size.x) <= pixels;
    }

    /// A tap at the middle of the results' Continue, where it is drawn now, goes to Continue.
    static void ExpectContinueTakesATap(const std::string& when) {
        const Engine::SceneObject& go = *Engine::Scenes().FindObject("Results/Window/Buttons/Continue");
        const Engine::SceneObject* handler =
            Engine::InputSystem::Pick(RectOf("Results/Window/Buttons/Continue").Center()).Handler;
        EXPECT_TRUE(handler == &go || (handler && handler->IsChildOf(go)))
            << when << ": a tap on Continue finds " << (handler ? handler->Name() : "nothing");
    }

    static bool ContinueShown() {
        const Engine::SceneObject* go = Engine::Scenes().FindObject("Results/Window/Buttons/Continue");
        return go && go->ActiveInHierarchy();
    }

    /// Where the words inside the object are drawn, each line by itself.
    static void AddWords(Shown& shown, const std::string& what, const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path + " is shown");
        for (const Rect& words : Studio::Dialogue::TargetLabels(*object, nullptr)) shown.emplace_back(what, words);
    }

    /// The box, and its speaker where one stands, leave all of `shown` in sight.
    void ExpectClearOf(const Shown& shown, const std::string& when) {
        const Engine::RectTransform* panel = Box().ShownPanel();
        ASSERT_TRUE(panel) << when << ": no box shows";
        const Rect lines = panel->ScreenRect();
        const std::optional<Rect> figure = Box().FigureRect();
        for (const auto& [what, rect] : shown) {
            EXPECT_FALSE(Overlap(lines, rect))
                << when << ": the box " << Show(lines) << " covers " << what << " " << Show(rect);
            if (figure)
                EXPECT_FALSE(Overlap(*figure, rect))
                    << when << ": the speaker " << Show(*figure) << " covers " << what << " " << Show(rect);
        }
    }

    /// The speaker's name shows, readable, and a speaker who stands beside the box stands by it, not across the
    /// screen.
    void ExpectSpeakerByTheBox(const std::string& when) {
        const Rect lines = Box().ShownPanel()->ScreenRect();
        const std::optional<Rect> figure = Box().FigureRect();
        const Engine::Text* name = Box().NameText.Get();
        ASSERT_TRUE(name && name->IsActiveAndEnabled() && !name->PlainText().empty()) << when << ": no name shows";
        EXPECT_GE(name->Layout().FontSize + 0.5f, name->FontSize() * 0.8f)
            << when << ": the name is set at " << name->Layout().FontSize << " of " << name->FontSize();
        if (!figure) return;
        const float gap = std::max({lines.Min.x - figure->Max().x, figure->Min.x - lines.Max().x, 0.0f});
        EXPECT_LE(gap, static_cast<float>(Engine::App().ScreenSize().x) * 0.2f)
            << when << ": the speaker " << Show(*figure) << " stands across the screen from the box " << Show(lines);
    }

    /// Until the line that begins with `words` is written out; its box and speaker then leave what `shown` gives in
    /// sight, and the speaker stands by the box.
    void ExpectLineClearOf(const std::string& words, const std::function<Shown()>& shown, const std::string& when) {
        ReadUntil(words);
        ExpectClearOf(shown(), when);
        ExpectSpeakerByTheBox(when);
    }

    void ExpectWordsAtTheirSize(const std::string& when) {
        const Engine::Text& words = *Box().BodyText;
        EXPECT_GE(words.Layout().FontSize + 0.5f, words.FontSize())
            << when << ": the words are set at " << words.Layout().FontSize << " of " << words.FontSize();
    }
};

// In the barracks the mentor's finger shows the card of the hero who can grow: it may rest on that card's picture, so
// that it points at that card and at no other, but it leaves the other cards' faces in sight. A hand held off the
// face, over the card from above it, stood at the height of the next card's marks and read as pointing between two
// cards.
TEST_P(BoxesInSight, InTheBarracksTheFingerOnTheCardLeavesTheOtherCardsFacesInSight) {
    Play(Testing::ToTheBarracks + "wait object Dialogue/Box/TapHere within 20\nwait 2");
    Play("expect hint on target within 2");
    const Engine::SceneObject& icon = *Engine::Ref(Testing::TapHandIcon());
    const auto* finger = System().Box()->TapHere.Get();
    ASSERT_TRUE(finger && finger->Transform);
    int faces = 0;
    for (const auto* list : {Engine::Scenes().FindObject("List/Large/Viewport/Content")}) {
        ASSERT_TRUE(list);
        for (const auto& card : list->Children()) {
            const Engine::SceneObject* portrait = card->FindDescendant("Portrait");
            if (!card->ActiveInHierarchy() || !portrait || !portrait->ActiveInHierarchy()) continue;
            ++faces;
            // The face is drawn in the middle of the picture, the figure's head and body about it.
            const Rect picture = Testing::ScreenRectOf(*portrait);
            const Rect face{picture.Min + picture.Size * 0.2f, picture.Size * 0.6f};
            if (card.get() == finger->Transform.Get() || finger->Transform->IsChildOf(*card)) continue;
            EXPECT_FALSE(Testing::HandCovers(icon, face))
                << "the hand covers the face of " << card->Name() << " " << Testing::Show(face);
        }
    }
    EXPECT_GE(faces, 2);
}

// On the first team screen the finger on Embark comes with the mentor's first word: from that frame on, while his
// line is written out and after, neither his box nor his figure lies over the hand or the button it points at.
TEST_P(BoxesInSight, OnTheTeamScreenTheMentorsFirstLineLeavesTheFingerInSightAsItIsWritten) {
    ReachTheMentorOnTheTeamScreen();
    const DialogueBox* box = System().Box();
    const Engine::Text& words = *box->HubBodyText;
    int typing = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const auto* finger = box->TapHere.Get();
        const Engine::RectTransform* panel = box->ShownPanel();
        if (!panel || !finger || !finger->Owner().ActiveInHierarchy() || !finger->Transform) break;
        const bool written = words.MaxVisibleCharacters >= words.CharacterCount();
        if (!written) ++typing;
        const std::string when =
            fmt::format("{} of {} characters written", std::min(words.MaxVisibleCharacters, words.CharacterCount()),
                        words.CharacterCount());
        const Shown shown{{"the hand", Testing::HandDrawn(*finger->Hand)},
                          {"the button it points at", Testing::ScreenRectOf(*finger->Transform)}};
        ExpectClearOf(shown, when);
        if (HasFailure()) break;
        if (written) break;
        Step();
    }
    EXPECT_GT(typing, 10) << "the line was not seen as it was written";
}

// Once a level is bought, the mentor says so on the hero's page: the page is about the hero, who stands on its own
// small stage, and about the numbers that grew, and the slots under them with what they hold, on the sheet that his
// figure keeps off.
TEST_P(BoxesInSight, OnTheHerosPageTheMentorLeavesTheHeroAndTheNumbersInSight) {
    Play(Testing::ToTheBarracks);
    Play(Testing::ToTheLevelBought);
    ReadUntil("Well done: a new level");
    auto* page = Engine::Scenes()
                     .FindObject("InspectRoot")
                     ->GetComponentInChildren<Korvex::HeroScreens::InspectContent>(Engine::Inactive::Include);
    ASSERT_TRUE(page && page->Model);
    const auto* camera = Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
    Shown shown{{"the hero", Testing::MeshesOnScreen(*page->Model, *camera)}};
    const std::string sheet = "InspectRoot/InspectScreen/Body/Sheet/";
    AddWords(shown, "the stats", sheet + "Stats");
    AddWords(shown, "the level", sheet + "Progress/LevelBadge/Level");
    AddWords(shown, "the experience", sheet + "Progress/XPBar/Amount");
    for (const std::string slot : {"Weapon", "Armour", "Ability", "Perk"}) {
        shown.emplace_back("the " + slot + " slot", RectOf(sheet + "Items/" + slot + "/Slot"));
        AddWords(shown, "the " + slot + " slot's caption", sheet + "Items/" + slot + "/Caption");
    }
    ExpectClearOf(shown, "the level bought");
    ExpectSpeakerByTheBox("the level bought");
    // The box may stand over the sheet's empty foot, but the speaker stands clear of it, or his face on the box
    // stands for him: a figure in front of the sheet reads as covering it.
    if (const std::optional<Rect> figure = Box().FigureRect())
        EXPECT_FALSE(Overlap(*figure, RectOf(sheet.substr(0, sheet.size() - 1))))
            << "the speaker " << Show(*figure) << " stands in front of the sheet";
}

// In the caravan its keeper speaks of the offers and their prices, and the tip then asks for the first recruit: each
// leaves in sight the offers' crests, names, chances and buttons, the caravan's picture, the screen's title and the
// upgrades' heading, stands beside the upgrades' panel rather than over its edge, and the tip's words are whole. The
// screen leaves a strip under the offers for them at every shape.
TEST_P(BoxesInSight, InTheCaravanTheKeeperAndTheTipLeaveTheOffersInSight) {
    Play(R"(
        start from guide_at_caravan
        wait state Hub within 60
        wait no object LoadingScreen within 30
        tap hint within 20
        wait state Caravan within 20
    )");
    const auto offers = [] {
        Shown shown{{"the caravan's picture", RectOf("UpgradePanel/Small/Picture/Art")}};
        for (const std::string offer : {"FreeFolk", "Legends"}) {
            shown.emplace_back(offer + "'s crest", RectOf(offer + "/Crest/Icon"));
            const Engine::SceneObject* contracts = Engine::Scenes().FindObject(offer + "/Contract");
            if (contracts && contracts->ActiveInHierarchy())
                shown.emplace_back(offer + "'s contracts", RectOf(offer + "/Contract"));
            AddWords(shown, offer + "'s name", offer + "/Name");
            AddWords(shown, offer + "'s chances", offer + "/RatesTitle");
            AddWords(shown, offer + "'s odds", offer + "/Rates");
        }
        AddWords(shown, "the screen's title", "CaravanRoot/CaravanScreen/Header/Title");
        AddWords(shown, "the upgrades' completion", "UpgradePanel/Small/Completion");
        shown.emplace_back("the first Recruit", RectOf("FreeFolk/Buy"));
        shown.emplace_back("the second Recruit", RectOf("Legends/BuyLegends"));
        return shown;
    };
    // The upgrades stand in a panel of their own at the right: a box that crossed its frame would stand over it.
    const auto besideTheUpgrades = [this](const std::string& when) {
        const Rect lines = Box().ShownPanel()->ScreenRect();
        EXPECT_FALSE(Testing::CutsFrame(lines, "UpgradePanel/Small/Back"))
            << when << ": the box " << Show(lines) << " stands across the upgrades' panel, drawn from "
            << Show(Testing::FrameOf("UpgradePanel/Small/Back").first);
    };
    ExpectLineClearOf("Every contract brings someone new", offers, "the keeper");
    besideTheUpgrades("the keeper");
    Play("read line\nwait object Dialogue/Box/TapHere within 10\nwait 1.5");
    ReadUntil("Tap Recruit under Free folk");
    ExpectClearOf(offers(), "the first recruit's tip");
    ExpectWordsAtTheirSize("the first recruit's tip");
    besideTheUpgrades("the first recruit's tip");
}

// The caravan's keeper in the town and the mentor on the war map stand beside their box, not over its end, where new
// players found them at 21:9 with the box across the screen; and the box's skip button stands inside its frame, clear
// of its top edge, in its corner or moved along it.
TEST_P(BoxesInSight, ASpeakerStandsBesideItsBoxWithTheSkipButtonInsideIt) {
    struct Case {
        const char* Who;
        std::string Way;
        const char* Words;
    };
    for (const auto& [who, way, words] : std::initializer_list<Case>{
             {"the caravan's keeper", Testing::StartInTheTown("guide_at_first_recruit"), "Word travels"},
             {"the mentor on the war map",
              Testing::StartInTheTown("guide_at_map") + Testing::TapTheFinger(10) + "wait state Campaign within 20\n",
              "Every marker"},
         }) {
        SCOPED_TRACE(who);
        Play(way);
        ReadUntil(words);
        const Engine::RectTransform& panel = *Box().ShownPanel();
        const Rect lines = panel.ScreenRect();
        if (const std::optional<Rect> figure = Box().FigureRect()) {
            const float area = figure->Size.x * figure->Size.y;
            EXPECT_LT(Engine::SharedArea(*figure, lines), 0.05f * area)
                << "the speaker " << Show(*figure) << " stands over the box " << Show(lines);
        }
        // The frame is drawn along the panel's edge, a few units deep.
        const float units = panel.Size().y > 0 ? lines.Size.y / panel.Size().y : 1.0f;
        const Rect skip = RectOf("Dialogue/Box/Content/Hub/SkipDialogue");
        EXPECT_LE(skip.Max().y, lines.Max().y - 8 * units)
            << "the skip button " << Show(skip) << " lies on the top edge of the box " << Show(lines);
        EXPECT_TRUE(Testing::Within(skip, lines)) << "the skip button " << Show(skip) << " leaves the box";
    }
}

// The first victory's results: the priestess thanks the company, then the mentor speaks from the other side. Neither
// box, nor its speaker, lies over the window, which has made room for them, and each box stands by its speaker. Once
// they are done, the window goes back to the middle.
TEST_P(BoxesInSight, OnTheFirstVictoryEachSpeakerStandsByItsBoxClearOfTheWindowThatGoesHomeAfter) {
    Play(R"(
        start from first_battle
        wait state Hub within 60
        wait no object LoadingScreen within 30
        wait text "Tap the war map" within 10
        tap hint
        wait state Campaign within 20
        wait text "Tap the marker of the missing priestess" within 10
        tap hint
        wait text "Tap Choose team" within 10
        tap hint
        wait state Embark within 20
        wait text "Tap Embark" within 10
        tap hint
    )");
    StrikeAsTheFingerShows();
    Play("read line\nwait no object Dialogue/Box within 5\ntap AutoPlay\nwait state PostBattle within 300");
    // While the gains are counted, before anyone speaks, the window stands in the middle: it steps aside only when
    // the priestess comes, not for a speaker who is not there yet.
    Play("wait object Results/Window/Rewards/Items/R0 within 10\nwait 1.5");
    ASSERT_FALSE(System().IsBoxShown());
    const float middle = static_cast<float>(Engine::App().ScreenSize().x) / 2;
    const Rect home = RectOf("Results/Window");
    EXPECT_NEAR(home.Center().x, middle, 2.0f) << "the window stepped aside before its speaker";
    const auto results = [] {
        // The window as a whole stands clear of the speaker: it has made room for him.
        Shown shown{{"the window", RectOf("Results/Window")}, {"the banner", RectOf("Results/Window/Banner")}};
        if (ContinueShown()) shown.emplace_back("Continue", RectOf("Results/Window/Buttons/Continue"));
        for (const std::string hero : {"H0", "H1"}) {
            shown.emplace_back(hero, RectOf("Results/Window/Heroes/" + hero));
            if (Engine::Scenes().FindObject("Results/Window/Heroes/" + hero + "/LevelUp"))
                shown.emplace_back(hero + "'s ribbon", RectOf("Results/Window/Heroes/" + hero + "/LevelUp"));
        }
        for (const std::string reward : {"R0", "R1"})
            shown.emplace_back(reward, RectOf("Results/Window/Rewards/Items/" + reward));
        return shown;
    };
    ExpectLineClearOf("Those cutthroats never thought to look", results, "the priestess");
    Play("read line");
    ExpectLineClearOf("Well fought", results, "the mentor");
    // It made room for them: it rose in the middle where the screen has room over it, as a 4:3 one has, and stepped
    // aside only where it has not.
    const Rect made = RectOf("Results/Window");
    const float aside = made.Center().x;
    const bool rose = std::abs(aside - middle) <= 2.0f;
    if (rose)
        EXPECT_GT(made.Max().y, home.Max().y + 2.0f) << "the window neither rose nor stepped aside";
    else
        EXPECT_GT(aside, middle + 2.0f) << "the window stepped the wrong way";
    // Once the last line is read, the window glides back to the middle, smoothly, at its full size: one left off
    // the middle after its speakers looks misplaced. Its Continue shows only once it stands there, and a tap on it
    // then leaves the results.
    Play("read line");
    Rect last = RectOf("Results/Window");
    // A glide of a few tenths of a second covers its way in many frames; a jump covers much of it in one.
    const float step = std::max(4.0f, (std::abs(made.Center().x - middle) + std::abs(made.Max().y - home.Max().y)) / 4);
    for (int frame = 0; frame < 3 / FrameSeconds; ++frame) {
        Step();
        const Rect now = RectOf("Results/Window");
        ASSERT_LE(std::abs(now.Center().x - last.Center().x), step)
            << "frame " << frame << " after the speakers: the window jumped from " << Show(last) << " to " << Show(now);
        // Its foot moves down by the band that its buttons bring once it stands: its top is where it glides.
        ASSERT_LE(std::abs(now.Max().y - last.Max().y), step)
            << "frame " << frame << " after the speakers: the window jumped from " << Show(last) << " to " << Show(now);
        if (ContinueShown())
            ASSERT_NEAR(now.Center().x, middle, 2.0f) << "Continue showed before the window stood in the middle";
        last = now;
    }
    EXPECT_NEAR(last.Center().x, middle, 2.0f) << "the window stayed off the middle after its speakers";
    EXPECT_NEAR(last.Max().y, home.Max().y, 2.0f) << "the window stayed risen after its speakers";
    EXPECT_NEAR(last.Size.x, home.Size.x, 2.0f) << "the window stayed drawn smaller after its speakers";
    ASSERT_FALSE(System().IsBoxShown());
    ASSERT_TRUE(ContinueShown()) << "the window stands after its speakers, without its Continue";
    ExpectContinueTakesATap("once the window stands");
    const Engine::Vec2 screen = Engine::Vec2(Engine::App().ScreenSize());
    const Engine::Vec2 tap = RectOf("Results/Window/Buttons/Continue").Center();
    Play(fmt::format("tap at {} {}\nwait state Campaign within 10", tap.x / screen.x, tap.y / screen.y));
}

// From the first frame of the first victory's results to its end, Continue is drawn only where it stays: wherever a
// player sees it, while a speaker speaks or after, a tap finds it there, and the window does not move from under it.
TEST_P(BoxesInSight, OnTheFirstVictoryContinueIsDrawnOnlyWhereItStays) {
    Play(Testing::ToTheFirstVictory);
    std::optional<Rect> seen;
    const auto watch = [&](const std::string& when) {
        if (!ContinueShown()) return;
        const Rect now = RectOf("Results/Window/Buttons/Continue");
        if (!seen) seen = now;
        ASSERT_TRUE(SameRect(now, *seen, 0.5f))
            << when << ": Continue, first seen at " << Show(*seen) << ", moved to " << Show(now);
        ExpectContinueTakesATap(when);
    };
    const auto speaking = [] { return Engine::Scenes().FindObject("Dialogue/Box/Content") != nullptr; };
    for (int frame = 0; frame < 20 / FrameSeconds && !speaking(); ++frame) {
        Step();
        watch(fmt::format("frame {} before the speakers", frame));
    }
    ASSERT_TRUE(speaking()) << "nobody spoke on the first victory";
    for (int line = 0; line < 12 && speaking(); ++line) {
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            watch(fmt::format("line {}, frame {}", line, frame));
        }
        Play("read line within 30");
    }
    for (int frame = 0; frame < 3 / FrameSeconds; ++frame) {
        Step();
        watch(fmt::format("frame {} after the speakers", frame));
    }
    ASSERT_TRUE(seen) << "Continue never showed";
    Play("tap Continue\nwait state Campaign within 10");
}

/// A screen's shape and the language that the player reads there.
struct Reading {
    Engine::Vec2i Size;
    const char* Language;
};

class VictoryBoxes : public Testing::GameDialogueFixture, public testing::WithParamInterface<Reading> {
protected:
    VictoryBoxes() { Options.Application.Size = GetParam().Size; }

    DialogueBox& Box() { return *System().Box(); }

    /// Until the shown line is the one of that key, with at least `letters` of it written out.
    void ReadUntil(const std::string& key, int letters) {
        const std::string words = Studio::Presentation::Localised(key);
        StepUntil(
            "the line " + key,
            [&] {
                const Engine::Text* body = System().IsBoxShown() ? Box().BodyText.Get() : nullptr;
                return body && body->PlainText() == words &&
                       body->MaxVisibleCharacters >= std::min(letters, body->CharacterCount());
            },
            20);
    }

    /// The line of that key leaves the window in sight from its first letter, and once written out.
    void ExpectLineLeavesResultsInSight(const std::string& key, const std::string& when) {
        ReadUntil(key, 1);
        ExpectResultsInSight(when + ", at the first letter");
        ReadUntil(key, std::numeric_limits<int>::max());
        Wait(1);
        ExpectResultsInSight(when);
    }

    /// Where a picture is drawn, with its frame's bleed beyond its rectangle.
    static Rect Drawn(const Engine::SceneObject& object) {
        const Engine::RectTransform& transform = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(object));
        const Rect rect = transform.ScreenRect();
        const auto* image = object.GetComponent<Engine::Image>();
        const float bleed = image && transform.Size().x > 0 ? image->Bleed * rect.Size.x / transform.Size().x : 0.0f;
        return {rect.Min - Engine::Vec2(bleed), rect.Size + Engine::Vec2(2 * bleed)};
    }

    /// What the victory's window says, word by word, and its buttons and heroes.
    static Shown Results() {
        Shown shown;
        const std::string window = "Results/Window/";
        const auto words = [&](const std::string& what, const std::string& path) {
            Engine::SceneObject* object = Engine::Scenes().FindObject(window + path);
            if (!object) return;
            for (const Rect& rect : Studio::Dialogue::TargetLabels(*object, nullptr)) shown.emplace_back(what, rect);
        };
        const auto whole = [&](const std::string& what, const std::string& path) {
            if (Engine::SceneObject* object = Engine::Scenes().FindObject(window + path))
                shown.emplace_back(what, Engine::RectTransform::Of(*object).ScreenRect());
        };
        whole("the title", "Banner");
        whole("Continue", "Buttons/Continue");
        words("the rewards' caption", "Rewards/Caption");
        for (const std::string hero : {"H0", "H1"}) {
            whole(hero, "Heroes/" + hero + "/Hero" + hero.substr(1));
            words(hero + "'s experience", "Heroes/" + hero + "/Gain");
            whole(hero + "'s ribbon", "Heroes/" + hero + "/LevelUp");
        }
        for (const std::string reward : {"R0", "R1"}) {
            whole(reward, "Rewards/Items/" + reward);
            words(reward + "'s name", "Rewards/Items/" + reward + "/Name");
        }
        return shown;
    }

    /// The box and its speaker leave every word and button of the window in sight, and the box stands on the screen
    /// with its frame whole, beside or under the window, whose frame it leaves whole too.
    void ExpectResultsInSight(const std::string& when) {
        const Engine::RectTransform* panel = Box().ShownPanel();
        ASSERT_TRUE(panel) << when << ": no box shows";
        const Rect lines = panel->ScreenRect();
        const std::optional<Rect> figure = Box().FigureRect();
        for (const auto& [what, rect] : Results()) {
            EXPECT_FALSE(Overlap(lines, rect))
                << when << ": the box " << Show(lines) << " covers " << what << " " << Show(rect);
            if (figure)
                EXPECT_FALSE(Overlap(*figure, rect))
                    << when << ": the speaker " << Show(*figure) << " covers " << what << " " << Show(rect);
        }
        // A ribbon is read by its drawn ends too: the box's frame, drawn beyond its rectangle, leaves them whole.
        const Rect drawn = Drawn(panel->Owner());
        for (const std::string hero : {"H0", "H1"}) {
            if (const Engine::SceneObject* ribbon =
                    Engine::Scenes().FindObject("Results/Window/Heroes/" + hero + "/LevelUp"))
                EXPECT_FALSE(Overlap(drawn, Drawn(*ribbon)))
                    << when << ": the box's frame " << Show(drawn) << " lies on " << hero << "'s ribbon "
                    << Show(Drawn(*ribbon));
        }
        const Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
        EXPECT_TRUE(Testing::Within(lines, screen)) << when << ": the box " << Show(lines) << " is off the screen";
        EXPECT_FALSE(Testing::CutsFrame(lines, "Results/Window"))
            << when << ": the box " << Show(lines) << " stands across the window's frame, drawn from "
            << Show(Testing::FrameOf("Results/Window").first);
    }
};

// The first victory's two speakers, at the screens' shapes and in the languages where new players read them: neither
// box stands over the window's title, its heroes, its rewards and their names, or its Continue.
TEST_P(VictoryBoxes, EachSpeakerLeavesTheWindowsWordsAndButtonsInSight) {
    if (std::string(GetParam().Language) != "English") Play(std::string("language ") + GetParam().Language);
    Play(Testing::ToTheFirstVictory);
    ExpectLineLeavesResultsInSight("BATTLE_VICTORY_PRIESTESS", "the priestess");
    Play("read line");
    ExpectLineLeavesResultsInSight("BATTLE_VICTORY_1", "the mentor");
}

// The first level bought, on the hero's page, at the screens' shapes and in each language: the tip that asks for Level
// up and the mentor's box that hails the level leave every word of the page in sight, their own words set at their
// size, and the finger points at Level up and at nothing beside it; they leave the hero whole besides, head to feet
// and the plinth he stands on, and the sheet's frame: at 16:9 they stand inside its foot, which holds the tip grown to
// three lines with its button under them.
class HeroPageBoxes : public Testing::GameDialogueFixture, public testing::WithParamInterface<Reading> {
protected:
    HeroPageBoxes() { Options.Application.Size = GetParam().Size; }

    DialogueBox& Box() { return *System().Box(); }

    /// The box, and its speaker where one stands, leave the hero, his plinth and the sheet's frame whole, and its words
    /// are set at their size.
    void ExpectHeroAndSheetWhole(const std::string& when) {
        const Engine::RectTransform* panel = Box().ShownPanel();
        ASSERT_TRUE(panel) << when << ": no box shows";
        const Rect lines = panel->ScreenRect();
        const auto* camera = Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
        auto* page = Engine::Scenes()
                         .FindObject("InspectRoot")
                         ->GetComponentInChildren<Korvex::HeroScreens::InspectContent>(Engine::Inactive::Include);
        ASSERT_TRUE(page && page->Model && camera);
        Shown whole;
        whole.emplace_back("the hero", Testing::MeshesOnScreen(*page->Model, *camera));
        whole.emplace_back("the plinth",
                           Testing::MeshesOnScreen(*Engine::Scenes().FindObject("InspectStage/Plinth"), *camera));
        // Every word of the page, and the pictures of the numbers and slots, as a player reads them.
        const std::string screen = "InspectRoot/InspectScreen/";
        for (const std::string part : {"Header", "Body/Identity", "Body/Controls", "Body/Sheet/Stats",
                                       "Body/Sheet/Progress", "Body/Sheet/Items"}) {
            for (const Rect& words :
                 Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(screen + part), nullptr))
                whole.emplace_back("the words of " + part, words);
        }
        for (const std::string slot : {"Weapon", "Armour", "Ability", "Perk"})
            whole.emplace_back(
                "the " + slot + " slot",
                Testing::ScreenRectOf(*Engine::Scenes().FindObject(screen + "Body/Sheet/Items/" + slot + "/Slot")));
        const std::optional<Rect> figure = Box().FigureRect();
        for (const auto& [what, rect] : whole) {
            EXPECT_FALSE(Overlap(lines, rect))
                << when << ": the box " << Show(lines) << " covers " << what << " " << Show(rect);
            if (figure)
                EXPECT_FALSE(Overlap(*figure, rect))
                    << when << ": the speaker " << Show(*figure) << " covers " << what << " " << Show(rect);
        }
        const std::string sheet = "InspectRoot/InspectScreen/Body/Sheet";
        EXPECT_FALSE(Testing::CutsFrame(lines, sheet))
            << when << ": the box " << Show(lines) << " lies on the sheet's frame, drawn from "
            << Show(Testing::FrameOf(sheet).first);
        const Engine::Text& words = *Box().BodyText;
        EXPECT_FALSE(words.Layout().Overflows) << when << ": the words run out of their box";
        EXPECT_GE(words.Layout().FontSize + 0.5f, words.FontSize())
            << when << ": the words are set at " << words.Layout().FontSize << " of " << words.FontSize();
    }
};

TEST_P(HeroPageBoxes, TheTipAndTheMentorLeaveTheHeroAndTheSheetWhole) {
    if (std::string(GetParam().Language) != "English") Play(std::string("language ") + GetParam().Language);
    Play(Testing::ToTheBarracks + Testing::TapTheFinger(10, 1) + "wait state Inspect within 10\n" +
         Testing::FingerShown(5, 1));
    ExpectHeroAndSheetWhole("the tip that asks for Level up");
    const auto* finger = Box().TapHere.Get();
    ASSERT_TRUE(finger && finger->Transform);
    EXPECT_EQ(finger->Transform->Name(), "LevelUp");
    // Nor does the hand rest on what a player could take for the button it asks for: the ring of the level beside it,
    // or Ascend.
    const Engine::SceneObject* hand = Testing::TapHandIcon();
    ASSERT_TRUE(hand);
    const std::string progress = "InspectRoot/InspectScreen/Body/Sheet/Progress/";
    for (const std::string other : {"LevelBadge", "LevelUpRow/Ascend"}) {
        const Engine::SceneObject* shown = Engine::Scenes().FindObject(progress + other);
        ASSERT_TRUE(shown) << "no " << other;
        const Rect rect = Testing::ScreenRectOf(*shown);
        EXPECT_FALSE(Testing::HandCovers(*hand, rect)) << "the hand lies over " << other << " " << Show(rect);
    }
    Play("tap hint");
    StepUntil(
        "the mentor's line on the level bought",
        [&] {
            const Engine::Text* body = System().IsBoxShown() ? Box().BodyText.Get() : nullptr;
            return body && body->PlainText() == Studio::Presentation::Localised("BARRACKS_LEVEL_DONE") &&
                   body->MaxVisibleCharacters >= body->CharacterCount();
        },
        20);
    Wait(1);
    ExpectHeroAndSheetWhole("the level bought");
}

INSTANTIATE_TEST_SUITE_P(Readings, HeroPageBoxes,
                         testing::Values(Reading{{1024, 768}, "English"}, Reading{{1024, 768}, "German"},
                                         Reading{{1024, 768}, "Spanish"}, Reading{{1280, 720}, "English"},
                                         Reading{{1280, 720}, "German"}, Reading{{1280, 720}, "Spanish"},
                                         Reading{{1920, 1080}, "English"}, Reading{{1920, 1080}, "German"},
                                         Reading{{1920, 1080}, "Spanish"}, Reading{{2520, 1080}, "English"},
                                         Reading{{2520, 1080}, "German"}, Reading{{2520, 1080}, "Spanish"}),
                         [](const auto& info) {
                             return fmt::format("{}x{}{}", info.param.Size.x, info.param.Size.y, info.param.Language);
                         });

INSTANTIATE_TEST_SUITE_P(Readings, VictoryBoxes,
                         testing::Values(Reading{{1024, 768}, "German"}, Reading{{1280, 720}, "English"},
                                         Reading{{1280, 720}, "German"}, Reading{{1280, 720}, "Spanish"},
                                         Reading{{2520, 1080}, "Spanish"}, Reading{{1024, 768}, "Spanish"},
                                         Reading{{2520, 1080}, "German"}),
                         [](const auto& info) {
                             return fmt::format("{}x{}{}", info.param.Size.x, info.param.Size.y, info.param.Language);
                         });

INSTANTIATE_TEST_SUITE_P(Shapes, BoxesInSight,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
