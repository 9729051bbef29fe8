// The guide's first visit to the barracks and the red arrow that it speaks of, played from saved companies of three
// to six heroes at 4:3, 16:9 and 21:9, which lay the cards out in other rows: the finger points at a card that
// wears the arrow for a level, a tap where its tip is drawn goes to that card alone, and the card's arrow says what the
// hero's page marks.
#include <limits>
#include <map>
#include <ranges>

#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "dialogue/actions/barracks_actions.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/tap_here.h"
#include "drive/steps/steps.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "platform/json_file.h"
#include "screens/heroes/inspect_content.h"
#include "state/components/state_content_component.h"
#include "state/state_manager.h"
#include "support/drawn_hand.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "widgets/hero_thumbnail.h"

namespace {

using Korvex::Dialogue::PointAtHeroToLevelAction;
using Korvex::Widgets::HeroThumbnail;
using Studio::Core::CoreManager;
using Studio::Core::EventSystemSingleton;

constexpr const char* Cards = "BarracksRoot/BarracksScreen/Body/Heroes/List";

/// The cards of the barracks that show a hero.
std::vector<HeroThumbnail*> ShownCards() {
    std::vector<HeroThumbnail*> cards;
    for (HeroThumbnail* card : Engine::Scenes().FindObject(Cards)->GetComponentsInChildren<HeroThumbnail>()) {
        if (card->Character && card->Owner().ActiveInHierarchy()) cards.push_back(card);
    }
    return cards;
}

bool Shown(const Engine::SceneObject* object) {
    return object && object->ActiveInHierarchy();
}

/// A screen, and how many of the saved company's heroes the barracks shows on it.
struct Company {
    Engine::Vec2i Size;
    size_t Heroes = 6;
};

std::string CompanyName(const testing::TestParamInfo<Company>& info) {
    return fmt::format("{}x{}_{}Heroes", info.param.Size.x, info.param.Size.y, info.param.Heroes);
}

/// A company from a save, sent on to the barracks by the town's guide.
class BarracksGuide : public Testing::HubFixture, public testing::WithParamInterface<Company> {
protected:
    explicit BarracksGuide(const char* save = "barracks_company") {
        Options.Application.Size = GetParam().Size;
        Platform::Json patch = Platform::ReadJsonFile(std::string("tests/saves/") + save + ".json");
        // The first heroes of the roster, the ones in the team among them.
        if (patch.contains("CharacterData")) {
            auto& heroes = patch["CharacterData"]["_Characters"];
            heroes.erase(heroes.begin() + static_cast<std::ptrdiff_t>(std::min(GetParam().Heroes, heroes.size())),
                         heroes.end());
        }
        SavePatch = patch.dump();
    }

    /// Follows the town's finger to the barracks and waits until the mentor's finger rests there.
    const Studio::Dialogue::TapHere& FingerInTheBarracks() {
        Play("tap hint within 20\nwait state Barracks within 20\nwait object Dialogue/Box/TapHere within 10\nwait 1");
        // The finger comes with the mentor's first word; his line is read before the card is tapped.
        StepUntil(
            "the mentor's line to be written out",
            [] {
                const auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(CoreManager::Dialogue());
                return system && system->IsRunning() &&
                       !dynamic_cast<const Studio::Dialogue::TextAction*>(system->CurrentAction());
            },
            10);
        const auto* finger =
            Engine::Scenes().FindObject("Dialogue/Box/TapHere")->GetComponent<Studio::Dialogue::TapHere>();
        if (!finger || !finger->Transform) throw std::runtime_error("the finger points at nothing");
        return *finger;
    }

    /// Follows the guide to the barracks and gives the panel of the mentor's words a second after they came there;
    /// null when they do not show.
    const Engine::RectTransform* MentorsWords() {
        FingerInTheBarracks();
        Play("wait 1");
        const auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(CoreManager::Dialogue());
        return system && system->Box() ? system->Box()->ShownPanel() : nullptr;
    }

    /// Where the fingertip is drawn, with the hand at rest: what the player aims at.
    Engine::Vec2 Tip() {
        Play("wait 0.5");
        StepUntil(
            "the hand to rest",
            [] {
                const Engine::SceneObject* bob = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand/Bob");
                return !bob || glm::length(bob->LocalPosition()) < 0.01f;
            },
            2);
        const std::optional<Engine::Vec2> tip = Drive::Fingertip();
        if (!tip) throw std::runtime_error("no fingertip is drawn");
        return *tip;
    }

    static std::string Words() {
        const auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(CoreManager::Dialogue());
        return Engine::ToLower(system->Box()->BodyText->PlainText());
    }

    /// The card that a tap where the fingertip is drawn goes to, which the guide lets through, and which holds the
    /// tip well inside its frame, past its rim, so that a tap a little beside it goes there too. The hand that the
    /// player follows from the tip lies clearly nearer that card than any other: it never reads as between two.
    HeroThumbnail& TappedAtTheTip() {
        const Engine::Vec2 tip = Tip();
        const Engine::PointerTarget target = Engine::InputSystem::Pick(tip);
        auto* card = target.Handler ? target.Handler->GetComponent<HeroThumbnail>() : nullptr;
        if (!card) throw std::runtime_error("a tap at the fingertip reaches no card");
        EXPECT_TRUE(EventSystemSingleton::PermitInput(&card->Owner())) << card->Owner().Name() << " takes no tap";
        const Engine::Rect rect = Engine::RectTransform::Of(card->Owner()).ScreenRect();
        const float side = std::min(rect.Size.x, rect.Size.y);
        const float frame = 0.06f * side;
        EXPECT_TRUE((Engine::Rect{rect.Min + Engine::Vec2(frame), rect.Size - Engine::Vec2(2 * frame)}).Contains(tip))
            << "the tip at " << tip.x << ", " << tip.y << " rests on the rim of " << Testing::Show(rect);
        const Engine::SceneObject* hand = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand");
        if (!hand) throw std::runtime_error("no hand is drawn");
        std::vector<std::pair<std::string, Engine::Rect>> rivals;
        for (HeroThumbnail* other : ShownCards()) {
            if (other != card)
                rivals.emplace_back(other->Owner().Name(), Engine::RectTransform::Of(other->Owner()).ScreenRect());
        }
        EXPECT_TRUE(Testing::PointsPlainlyAt(tip, Testing::HandDrawn(*hand), rect, rivals, frame, 0.2f * side));
        return *card;
    }

    /// The name that the card shows for its hero.
    static std::string NameOn(const HeroThumbnail& card) {
        const Engine::SceneObject* name = card.Owner().FindChild("Populated/Name");
        const Engine::Text* text = name ? name->GetComponent<Engine::Text>() : nullptr;
        return text ? Engine::ToLower(text->PlainText()) : std::string();
    }
};

// The finger points at the card of a hero who can rise a level, as its arrow says, and the words speak of that arrow.
// The hand is drawn nearly as large as every other hint's, so the player sees at once which card is meant. Its tip lies
// just inside that card, which alone takes a tap there, and the rest of the hand lies off the card; it leaves the
// card's face, words, numbers and arrow in sight, and the faces, names and numbers of the other cards too, though it
// may cross their frames or an empty slot. When the list is drawn again with its heroes in other places, the finger and
// the tap go with the hero; and the tap opens that hero's page, where Level up wears the page's red "+".
TEST_P(BarracksGuide, TheFingerPointsAtACardWhoseArrowIsForALevelAndOnlyThatCardTakesTheTap) {
    const Studio::Dialogue::TapHere& finger = FingerInTheBarracks();
    EXPECT_NE(Words().find("red arrow"), std::string::npos) << Words();
    HeroThumbnail& pointed = TappedAtTheTip();
    EXPECT_EQ(&pointed.Owner(), finger.Transform.Get());
    // Another card may be lit by its quality's colour: the words say whose card the finger is on.
    ASSERT_FALSE(NameOn(pointed).empty());
    EXPECT_NE(Words().find(NameOn(pointed) + "'s card"), std::string::npos) << Words();
    EXPECT_TRUE(PointAtHeroToLevelAction::MarkedToLevel(pointed)) << pointed.Owner().Name();
    EXPECT_TRUE(Shown(pointed.EnhanceMarker()));
    ASSERT_TRUE(finger.Hand);
    EXPECT_GE(finger.Hand->LocalScale().x, 0.75f - 1e-4f) << "the hand is shrunk";
    const Engine::SceneObject* icon = Testing::TapHandIcon();
    ASSERT_TRUE(icon);
    // What a card shows: its words and numbers, its small pictures and its hero's face.
    const auto shownOn = [](HeroThumbnail& card) {
        std::vector<Engine::Rect> shown = Studio::Dialogue::TargetLabels(card.Owner(), nullptr);
        for (const auto* kept : card.Owner().GetComponentsInChildren<Studio::Dialogue::KeptInSight>()) {
            if (const auto face = Studio::Dialogue::FaceOnScreen(*kept)) shown.push_back(*face);
        }
        return shown;
    };
    std::vector<Engine::Rect> shown = shownOn(pointed);
    EXPECT_EQ(shown.size(), Studio::Dialogue::TargetLabels(pointed.Owner(), nullptr).size() + 1)
        << "no face on the card";
    shown.push_back(Engine::RectTransform::Of(*pointed.EnhanceMarker()).ScreenRect());
    for (const Engine::Rect& label : shown)
        EXPECT_FALSE(Testing::HandCovers(*icon, label)) << "the hand covers " << Testing::Show(label);
    // Of the card pointed at, the hand covers no more than its tip does, at the card's edge.
    const Engine::Rect own = Engine::RectTransform::Of(pointed.Owner()).ScreenRect();
    const float edge = 0.12f * std::min(own.Size.x, own.Size.y);
    EXPECT_FALSE(Testing::HandCovers(*icon, {own.Min + Engine::Vec2(edge), own.Size - Engine::Vec2(2 * edge)}))
        << "the hand lies over " << Testing::Show(own);
    for (HeroThumbnail* other : ShownCards()) {
        if (other == &pointed) continue;
        EXPECT_FALSE(EventSystemSingleton::PermitInput(&other->Owner())) << other->Owner().Name() << " takes a tap";
        // Nor does any card ask for one in words while the mentor speaks.
        EXPECT_FALSE(Shown(other->FirstLevelMarker())) << other->Owner().Name() << " asks for a tap";
        for (const Engine::Rect& label : shownOn(*other))
            EXPECT_FALSE(Testing::HandCovers(*icon, label))
                << "the hand covers " << Testing::Show(label) << " on " << other->Owner().Name();
    }

    // Drawn again, as a recycling list does: the pointed card now shows another hero, and the hero another card.
    const auto hero = pointed.Character;
    HeroThumbnail* elsewhere = ShownCards().back() != &pointed ? ShownCards().back() : ShownCards().front();
    const auto moved = elsewhere->Character;
    pointed.Populate(moved);
    elsewhere->Populate(hero);
    Play("wait 0.5");
    HeroThumbnail& followed = TappedAtTheTip();
    EXPECT_EQ(followed.Character, hero);
    EXPECT_FALSE(EventSystemSingleton::PermitInput(&pointed.Owner()));

    Play("tap hint\nwait state Inspect within 10\nwait 1");
    const auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
    EXPECT_EQ(page.Character, hero);
    EXPECT_TRUE(Shown(page.LevelUpNotification.Get()));
}

// The barracks' cards slide in as the screen opens: the finger comes once they have come to rest, never riding in on
// a card's edge, and then it stays.
TEST_P(BarracksGuide, TheFingerComesOnceTheCardsHaveComeToRest) {
    Play("tap hint within 20\nwait state Barracks within 20");
    bool shown = false;
    for (int frame = 0; frame < 240; ++frame) {
        const auto* screen = Engine::Scenes().FindObject("BarracksRoot/BarracksScreen");
        const auto* content = screen ? screen->GetComponent<Studio::StateManagement::StateContentComponent>() : nullptr;
        const bool finger = Engine::Scenes().FindObject("Dialogue/Box/TapHere") != nullptr;
        if (finger && (!content || content->TweeningIn())) {
            ADD_FAILURE() << "at frame " << frame << " the finger shows while the cards still slide in";
            break;
        }
        EXPECT_FALSE(shown && !finger) << "the finger went at frame " << frame;
        shown = shown || finger;
        Step();
    }
    EXPECT_TRUE(shown) << "no finger came in the barracks";
}

// The mentor's words in the barracks stand clear of the upgrades panel beside the cards, its gold frame and its shadow
// too, which would read as the words' own frame run into it, at every shape: on a wide screen the box across the cards'
// foot narrows short of the panel instead.
TEST_P(BarracksGuide, TheMentorsWordsStandClearOfTheUpgradesPanelsFrame) {
    const Engine::RectTransform* shown = MentorsWords();
    const auto drawn = [](const Engine::Image& image) {
        const Engine::RectTransform& rect = image.Transform();
        const Engine::Rect screen = rect.ScreenRect();
        const float bleed = rect.Size().x > 0 ? image.Bleed * screen.Size.x / rect.Size().x : 0.0f;
        return Engine::Rect{screen.Min - Engine::Vec2(bleed), screen.Size + Engine::Vec2(2 * bleed)};
    };
    ASSERT_TRUE(shown) << "the mentor's words do not show";
    const Engine::Rect words = drawn(*shown->Owner().GetComponent<Engine::Image>());
    const Engine::Rect upgrades =
        drawn(Find<Engine::Image>("BarracksRoot/BarracksScreen/Body/UpgradePanel/Small/Back"));
    EXPECT_FALSE(Testing::Overlap(words, upgrades))
        << "the words " << Testing::Show(words) << " run into the upgrades panel " << Testing::Show(upgrades);
}

// While the mentor speaks, his box lies over none of the barracks' places, and the places stand in lines of nearly
// the same count: three and three, or all in one line, never a full line and a lone last place. Each line stands in
// the frame's middle, with as much bare room at its one end as at the other.
TEST_P(BarracksGuide, TheMentorsBoxCoversNoPlaceAndTheLinesAreEven) {
    const Engine::RectTransform* shown = MentorsWords();
    ASSERT_TRUE(shown) << "the mentor's words do not show";
    const Engine::Rect box = shown->ScreenRect();
    const Engine::Rect frame = Engine::RectTransform::Of(*Engine::Scenes().FindObject(Cards)).ScreenRect();
    struct Line {
        int Places = 0;
        float Left = std::numeric_limits<float>::max();
        float Right = std::numeric_limits<float>::lowest();
    };
    std::map<int, Line> lines;
    for (const auto& place : Engine::Scenes().FindObject(std::string(Cards) + "/Large/Viewport/Content")->Children()) {
        if (!place->ActiveInHierarchy()) continue;
        const Engine::Rect rect = Engine::RectTransform::Of(*place).ScreenRect();
        EXPECT_FALSE(Testing::Overlap(box, rect))
            << "the box " << Testing::Show(box) << " lies over " << place->Name() << " " << Testing::Show(rect);
        Line& line = lines[Engine::RoundToInt(rect.Min.y)];
        ++line.Places;
        line.Left = std::min(line.Left, rect.Min.x);
        line.Right = std::max(line.Right, rect.Min.x + rect.Size.x);
    }
    ASSERT_FALSE(lines.empty());
    const auto [fewest, most] = std::ranges::minmax(lines | std::views::values | std::views::transform(&Line::Places));
    EXPECT_LE(most - fewest, 1) << lines.size() << " lines, of " << fewest << " to " << most << " places";
    const Line& first = lines.rbegin()->second;
    const float before = first.Left - frame.Min.x, after = frame.Min.x + frame.Size.x - first.Right;
    EXPECT_NEAR(before, after, 0.05f * frame.Size.x)
        << "the first line of places leaves " << before << " pixels bare before it and " << after << " after it";
}

// Once the mentor is done in the barracks, every place stays where it stood while he spoke: none jumps from under the
// player's eyes to lines that fill the frame, which the next visit shows.
TEST_P(BarracksGuide, ThePlacesStayPutWhenTheMentorIsDone) {
    FingerInTheBarracks();
    const auto places = [] {
        std::vector<Engine::Rect> rects;
        for (const auto& place :
             Engine::Scenes().FindObject(std::string(Cards) + "/Large/Viewport/Content")->Children()) {
            if (place->ActiveInHierarchy()) rects.push_back(Engine::RectTransform::Of(*place).ScreenRect());
        }
        return rects;
    };
    const std::vector<Engine::Rect> spoken = places();
    ASSERT_FALSE(spoken.empty());
    CoreManager::Dialogue()->ForceStop();
    Play("wait 1");
    ASSERT_FALSE(CoreManager::Dialogue()->IsRunning());
    const std::vector<Engine::Rect> after = places();
    ASSERT_EQ(after.size(), spoken.size());
    for (size_t place = 0; place < after.size(); ++place) {
        EXPECT_LT(
            glm::length(after[place].Min - spoken[place].Min) + glm::length(after[place].Size - spoken[place].Size),
            1.0f)
            << "place " << place << " went from " << Testing::Show(spoken[place]) << " to "
            << Testing::Show(after[place]);
    }
}

// In German, the longest of the three, the mentor's box at the cards' foot stands within the cards' inset, clear of
// its frame, as boxes do on the other screens, rather than across it nearer the screen's edge: on a 21:9 screen too,
// whose one line of cards leaves the box its room under it.
TEST_P(BarracksGuide, InGermanTheMentorsBoxStandsWithinTheCardsInset) {
    Play("language German");
    const Engine::RectTransform* shown = MentorsWords();
    ASSERT_TRUE(shown) << "the mentor's words do not show";
    const Engine::Rect box = shown->ScreenRect();
    const Engine::Rect inset = Engine::RectTransform::Of(*Engine::Scenes().FindObject(std::string(Cards))).ScreenRect();
    EXPECT_GE(box.Min.y, inset.Min.y) << "the box " << Testing::Show(box) << " runs past the foot of the cards' inset "
                                      << Testing::Show(inset);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BarracksGuide,
                         testing::Values(Company{{1024, 768}, 3}, Company{{1024, 768}, 4}, Company{{1024, 768}, 5},
                                         Company{{1024, 768}, 6}, Company{{1280, 720}, 3}, Company{{1280, 720}, 4},
                                         Company{{1280, 720}, 5}, Company{{1280, 720}, 6}, Company{{2520, 1080}, 3},
                                         Company{{2520, 1080}, 4}, Company{{2520, 1080}, 5}, Company{{2520, 1080}, 6}),
                         CompanyName);

/// A company of which nobody has risen a level yet, so no card wears the arrow for one.
class BarracksGuideAtTheFirstLevel : public BarracksGuide {
protected:
    BarracksGuideAtTheFirstLevel() : BarracksGuide("guide_at_barracks") {}
};

// Words that would send the player to an arrow no card wears say nothing of it: they say what the tokens buy, and the
// finger rests on the first card, which takes the tap.
TEST_P(BarracksGuideAtTheFirstLevel, TheWordsLeaveThePlusOutAndTheFingerStillOpensAPage) {
    FingerInTheBarracks();
    for (HeroThumbnail* card : ShownCards()) EXPECT_FALSE(PointAtHeroToLevelAction::MarkedToLevel(*card));
    EXPECT_EQ(Words().find("arrow"), std::string::npos) << Words();
    EXPECT_NE(Words().find("level up"), std::string::npos) << Words();
    HeroThumbnail& pointed = TappedAtTheTip();
    EXPECT_NE(Words().find(NameOn(pointed) + "'s card"), std::string::npos) << Words();
    const auto hero = pointed.Character;
    Play("tap hint\nwait state Inspect within 10");
    EXPECT_EQ(CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter, hero);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BarracksGuideAtTheFirstLevel, testing::Values(Company{{1280, 720}}), CompanyName);

/// The company sent on from the barracks to a hero's page, where the guide asks for Level up, in a player's language.
class LevelUpFinger : public Testing::HubFixture, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    LevelUpFinger() {
        Options.Application.Size = GetParam().Size;
        SavePatch = Platform::ReadJsonFile("tests/saves/barracks_company.json").dump();
    }
};

// On the hero's page the finger's tip, where its picture draws it, lies on Level up and not on the bar above it, and
// through a whole bob the hand leaves the button's words in sight; a tap there, as a player aims it, reaches the button
// and buys the level, and the guide goes on.
TEST_P(LevelUpFinger, ATapWhereTheTipIsDrawnBuysTheLevel) {
    ReachHub();
    Play(std::string("language ") + GetParam().Language);
    Play("tap hint within 20\nwait state Barracks within 20\nwait object Dialogue/Box/TapHere within 10\nwait 1");
    Play("tap hint\nwait state Inspect within 10\nwait object Dialogue/Box/TapHere within 10\nwait 1");
    const auto* finger = Engine::Scenes().FindObject("Dialogue/Box/TapHere")->GetComponent<Studio::Dialogue::TapHere>();
    ASSERT_TRUE(finger && finger->Transform);
    ASSERT_EQ(finger->Transform->Name(), "LevelUp");
    const std::optional<Engine::Vec2> tip = Drive::Fingertip();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(Engine::RectTransform::Of(*finger->Transform).ScreenRect().Contains(*tip))
        << "the tip at " << tip->x << ", " << tip->y << " lies beside the button";
    const Engine::SceneObject* icon = Testing::TapHandIcon();
    ASSERT_TRUE(icon);
    const std::vector<Engine::Rect> words = Studio::Dialogue::TargetLabels(*finger->Transform, nullptr);
    bool clear = true;
    for (int frame = 0; frame < 60 && clear; ++frame) {
        Play("frames 1");
        for (const Engine::Rect& ink : words) {
            if (!Testing::HandCovers(*icon, ink)) continue;
            ADD_FAILURE() << "at frame " << frame << " the hand covers what Level up says " << Testing::Show(ink);
            clear = false;
        }
    }
    const auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
    const int level = page.Character->Level;
    Play("tap hint\nwait object InspectRoot/InspectScreen/Body/Sheet/Progress/Celebration/Ribbon within 5");
    EXPECT_EQ(page.Character->Level, level + 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelUpFinger, testing::ValuesIn(Testing::InEveryLanguage()),
                         Testing::ShapeAndLanguageName);

// Through a whole bob of the finger on the card of the hero to train, the hand as it is drawn, the rounded end of its
// finger too, lies on no word or number of any card: the pointed hero's name and class are what the words send the
// player to.
TEST_P(LevelUpFinger, TheFingerOnTheCardLeavesEveryCardsWordsInSight) {
    ReachHub();
    Play(std::string("language ") + GetParam().Language);
    Play("tap hint within 20\nwait state Barracks within 20\nwait object Dialogue/Box/TapHere within 10\nwait 1");
    std::vector<const Engine::Text*> words;
    for (HeroThumbnail* card : ShownCards()) {
        for (const Engine::Text* text : card->Owner().GetComponentsInChildren<Engine::Text>())
            if (text->IsActiveAndEnabled() && !Engine::Trim(text->PlainText()).empty()) words.push_back(text);
    }
    ASSERT_FALSE(words.empty());
    const Engine::SceneObject* icon = Testing::TapHandIcon();
    ASSERT_TRUE(icon);
    bool clear = true;
    for (int frame = 0; frame < 60 && clear; ++frame) {
        Play("frames 1");
        for (const Engine::Text* text : words) {
            for (const Engine::Rect& ink : Studio::Dialogue::TargetLabels(text->Owner(), nullptr)) {
                if (!Testing::HandCovers(*icon, ink)) continue;
                ADD_FAILURE() << "at frame " << frame << " the hand covers \"" << text->PlainText() << "\" "
                              << Testing::Show(ink);
                clear = false;
            }
        }
    }
}

/// The same company with the guide seen, so that every card and page can be opened.
class RedArrow : public Testing::HubFixture {
protected:
    RedArrow() {
        Platform::Json save = Platform::ReadJsonFile("tests/saves/barracks_company.json");
        save.erase("DialogueData");
        SavePatch = save.dump();
    }
};

// One rule for the red arrow: a card wears it exactly when the hero's page marks something with its red "+", a bought
// level, an item to upgrade or the next quality; only a level of a hero still at the first is left off the card.
TEST_F(RedArrow, ACardWearsTheArrowExactlyWhenTheHerosPageMarksSomethingWithAPlus) {
    Play("go to state Barracks\nwait 1");
    struct Card {
        std::shared_ptr<Korvex::Characters::CharacterInstanceData> Hero;
        bool Plus, ForALevel;
    };
    std::vector<Card> cards;
    for (HeroThumbnail* card : ShownCards())
        cards.push_back(
            {card->Character, Shown(card->EnhanceMarker()), PointAtHeroToLevelAction::MarkedToLevel(*card)});
    ASSERT_EQ(cards.size(), 6u);
    int plain = 0, forALevel = 0, levelOffTheCard = 0;
    for (const Card& card : cards) {
        SCOPED_TRACE(card.Hero->Name);
        CoreManager::Get<Korvex::Characters::CharacterCollection>()->PendingInspectCharacter = card.Hero;
        Play("go to state Inspect\nwait 0.5");
        const auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
        ASSERT_EQ(page.Character, card.Hero);
        const bool level = Shown(page.LevelUpNotification.Get());
        bool item = Shown(page.AscendNotification.Get());
        for (const auto& thumbnail : {page.Weapon, page.Armour, page.Ability, page.Perk})
            item = item || (thumbnail && Shown(thumbnail->UpgradeMarker()));
        const bool firstLevel = card.Hero->Level == 1;
        EXPECT_EQ(card.Plus, (level && !firstLevel) || item);
        EXPECT_EQ(card.ForALevel, level && !firstLevel);
        plain += !card.Plus;
        forALevel += card.ForALevel;
        levelOffTheCard += level && firstLevel && !card.Plus;
        Play("go to state Barracks\nwait 0.5");
    }
    // The company shows each case: no arrow, an arrow for a level, and a level bought on the page of a first-level
    // hero.
    EXPECT_GT(plain, 0);
    EXPECT_GT(forALevel, 0);
    EXPECT_GT(levelOffTheCard, 0);
}

}  // namespace
