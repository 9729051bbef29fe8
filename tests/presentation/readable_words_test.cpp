// The words that new players found too small, on a 1024 x 768 window, the smallest that the game is played on, in each
// language: the welcome letter, the war map's wait for new missions, an armed ability's words in battle, the
// victory's lines over each hero, beside a speaker too, the heroes' cards, the barracks' key, the level-up's note and
// the team's line of no synergy. Read as a player reads them, every shown word is drawn no smaller than a caption can
// be read, a body of text no smaller than it reads in comfort, and none runs out of its box.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <tuple>

#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/application/application.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/screen_shapes.h"

namespace {

/// In screen pixels: the least height of a caption's letters, and of a body of text's.
constexpr float CaptionPixels = 13;
constexpr float BodyPixels = 15;

/// The size in screen pixels at which the text's letters are drawn: as laid out, after any shrinking to fit, and
/// through every scale above it.
float DrawnSize(const Engine::Text& text) {
    const Engine::RectTransform& rect = Engine::RectTransform::Of(text.Owner());
    if (rect.Size().y <= 0) return 0;
    return text.Layout().FontSize * rect.ScreenRect().Size.y / rect.Size().y;
}

/// Whether anything of it shows, through every canvas group above it.
bool Seen(const Engine::SceneObject& object) {
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
        if (const auto* group = at->GetComponent<Engine::CanvasGroup>(); group && group->Alpha <= 0) return false;
    return true;
}

class ReadableWords : public Testing::GameDialogueFixture,
                      public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    ReadableWords() { Options.Application.Size = GetParam().Size; }

    /// Every shown word under `root`, found by its path there, is drawn at least at a caption's size, those under the
    /// paths in `body` at least at a body's, and none leaves its box. Returns how many texts were read, so that a
    /// screen that shows none fails.
    int ExpectReadable(const std::string& root, const std::set<std::string>& body, const std::string& when,
                       const std::set<std::string>& skipped = {}) {
        Engine::SceneObject* top = Engine::Scenes().FindObject(root);
        if (!top) {
            ADD_FAILURE() << when << ": no " << root << " is shown";
            return 0;
        }
        int read = 0;
        for (const Engine::Text* text : top->GetComponentsInChildren<Engine::Text>()) {
            if (!text->IsActiveAndEnabled() || text->PlainText().empty() || !Seen(text->Owner())) continue;
            const std::string path = PathBelow(*top, text->Owner());
            if (std::ranges::any_of(skipped, [&](const std::string& part) { return path.starts_with(part); })) continue;
            ++read;
            const bool isBody = body.contains(path);
            const float least = isBody ? BodyPixels : CaptionPixels;
            EXPECT_GE(DrawnSize(*text) + 0.05f, least)
                << when << ": " << path << " \"" << text->PlainText() << "\" is drawn " << DrawnSize(*text)
                << " pixels high, set at " << text->Layout().FontSize << " of " << text->FontSize();
            EXPECT_FALSE(text->Layout().Overflows)
                << when << ": " << path << " \"" << text->PlainText() << "\" runs out of its box at its least size";
        }
        return read;
    }

    static std::string PathBelow(const Engine::SceneObject& top, const Engine::SceneObject& object) {
        std::string path;
        for (const Engine::SceneObject* at = &object; at && at != &top; at = at->Parent())
            path = path.empty() ? at->Name() : at->Name() + "/" + path;
        return path;
    }

    std::string Language() const { return fmt::format("language {}\n", GetParam().Language); }
};

// The letter that welcomes a new player, opened where the guide's finger points: its words, its date, its list and
// the count of the letters that wait.
TEST_P(ReadableWords, TheWelcomeLetterReadsAtItsSize) {
    Play(Language() + Testing::StartInTheTown("default") + "read line within 10\nread line within 10\n" +
         Testing::TapTheFinger(5, 0.5) + "wait object InboxWindow within 10\nwait 2\n");
    EXPECT_GE(ExpectReadable("InboxWindow/Window", {"Body/Detail/Text"}, "the welcome letter"), 5);
}

// From the town to the war map, and into a battle: the wait for new missions and what to do meanwhile, then an armed
// ability's name, what it does and how to use it, and at the victory each hero's gain and where the bar goes, and the
// rewards' names. The heroes' cards are the hero lists' own, and are read where those lists are.
TEST_P(ReadableWords, TheMapsWaitTheArmedAbilityAndTheVictorysLinesReadAtTheirSize) {
    Play(Language() + Testing::StartInTheTown("known_town") +
         "tap NavBar/Campaign\nwait state Campaign within 20\nwait 4\n");
    EXPECT_GE(ExpectReadable("Interface/Refresh", {}, "the wait for new missions"), 3);

    Play(
        "fight Encounters/L0_R1_Filler_2 Themes/Forest by hand\nwait text Brannoc within 10\nwait 12\n"
        "tap Hud/SafeArea/Parts/Ability\nwait 1\n");
    EXPECT_EQ(ExpectReadable("Hud/SafeArea/Parts/Ability/Slot/Card/Look", {"Effect"}, "the armed ability"), 3);

    Play(
        "tap Hud/SafeArea/Parts/Ability\nwait 1\ntap Hud/SafeArea/Parts/Corner/AutoPlay\n"
        "wait state PostBattle within 400\nwait 4\n");
    EXPECT_GE(ExpectReadable("Results/Window", {"Fallen"}, "the victory",
                             {"Heroes/H0/Hero", "Heroes/H1/Hero", "Heroes/H2/Hero", "Heroes/H3/Hero"}),
              8);
}

// The aim leads with one number, the chance that the blow lands on this foe, named over it; under it, at a nimble
// foe, the accuracy and the share of it dodged, by the words that the note on a dodge and the profile's figures use,
// so that the line is read as how the number comes about and not as a second answer. At a foe that cannot dodge the
// number stands alone, so the note on a miss speaks of that number by its name, and never of an accuracy the player
// may not have seen. Both lines read at their size, and the second in one piece, with the largest
// numbers it shows.
TEST_P(ReadableWords, TheAimsHitAndDodgeChancesReadAtTheirSize) {
    using Studio::Presentation::Localised;
    const auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const auto says = [&](const std::string& key, const std::string& word) {
        EXPECT_NE(lower(Localised(key, 16)).find(lower(word)), std::string::npos)
            << key << " \"" << Localised(key, 16) << "\" does not call it \"" << word << "\"";
    };
    Play(Language() + Testing::StartInTheTown("known_town") +
         "fight Encounters/L0_R1_Filler_2 Themes/Forest by hand\nwait text Brannoc within 10\nwait 12\n");
    // The name over the number is the one the dodge's note gives it; the line under it opens with the accuracy's word
    // and names the dodge by the profile's.
    const std::string line = Localised("HUD_DODGE_CHANCE", 100, 17);
    const std::string accuracy = line.substr(0, line.find(' '));
    for (const char* key : {"COMBAT_NOTE_DODGE", "MOD_ACCURACY"}) says(key, accuracy);
    says("COMBAT_NOTE_MISS", Localised("HUD_HIT_CHANCE"));
    const std::string dodge = Localised("MOD_DODGE", 16), dodgeWord = dodge.substr(dodge.rfind(' ') + 1);
    says("HUD_DODGE_CHANCE", dodgeWord);
    says("COMBAT_NOTE_DODGE", dodgeWord);
    says("COMBAT_NOTE_DODGE", Localised("HUD_HIT_CHANCE"));

    auto& view = *Engine::Ref(Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>());
    auto& simulator = *Engine::Ref(Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>());
    const auto aim = [&](int accurate, int dodged) {
        view.ShowAttackArc(simulator.Players.front()->Owner().Position(), simulator.Enemies.front()->Owner().Position(),
                           accurate);
        view.ShowDodgeChance(dodged);
        Step(3);
    };
    const auto number = [&] { return view.AttackPercentageText->PlainText(); };
    aim(75, 0);
    EXPECT_FALSE(view.AttackDodgeText && view.AttackDodgeText->Owner().ActiveInHierarchy())
        << "a line under the chance to hit a foe that cannot dodge";
    EXPECT_NE(number().find("75"), std::string::npos) << number();
    // The number is what is left of the accuracy once the dodge is taken off, rounded half to even; the line says
    // the accuracy and then the dodge, never the number again.
    for (const auto& [accurate, dodged, lands] :
         {std::tuple{100, 17, 83}, std::tuple{75, 30, 52}, std::tuple{55, 10, 50}}) {
        SCOPED_TRACE(fmt::format("{}% with {}% dodged", accurate, dodged));
        aim(accurate, dodged);
        EXPECT_NE(number().find(std::to_string(lands)), std::string::npos) << number() << ": not the chance to hit";
        EXPECT_EQ(number().find(std::to_string(accurate)), std::string::npos) << number() << ": the bare accuracy";
        ASSERT_TRUE(view.AttackDodgeText && view.AttackDodgeText->Owner().ActiveInHierarchy())
            << "no dodge chance shown";
        const std::string shown = view.AttackDodgeText->PlainText();
        const size_t accurateAt = shown.find(std::to_string(accurate)), dodgedAt = shown.find(std::to_string(dodged));
        EXPECT_NE(accurateAt, std::string::npos) << shown << ": no word of the accuracy";
        EXPECT_NE(dodgedAt, std::string::npos) << shown;
        EXPECT_LT(accurateAt, dodgedAt) << shown << ": the dodge is said before what it is taken from";
        EXPECT_EQ(shown.find(std::to_string(lands)), std::string::npos) << shown << ": a second chance to hit";
    }
    aim(100, 99);
    EXPECT_EQ(ExpectReadable("AimOverlay/ArcLabel", {}, "the aim"), 3);
}

// The first victory, where the priestess and then the mentor speak: on a screen that leaves their box no room under
// the window, the window rises over the box in the middle, or steps aside where the screen is too low for that, and
// its words keep a size that reads, the heroes' cards' too.
TEST_P(ReadableWords, TheVictoryBesideItsSpeakersReadsAtItsSize) {
    Play(Language() + Testing::ToTheFirstVictory + "wait object Dialogue/Box/Content within 20\nwait 2\n");
    const float middle = static_cast<float>(Engine::App().ScreenSize().x) / 2;
    const Engine::Rect window = Engine::RectTransform::Of(*Engine::Scenes().FindObject("Results/Window")).ScreenRect();
    const Engine::Rect box =
        Engine::RectTransform::Of(*Engine::Scenes().FindObject("Dialogue/Box/Content/Hub")).ScreenRect();
    if (std::abs(window.Center().x - middle) <= 2)
        EXPECT_GT(window.Min.y, box.Max().y) << "the window in the middle stands over its speaker's box";
    else
        EXPECT_GT(window.Center().x, middle + 8) << "the window did not step aside for its speaker";
    EXPECT_GE(ExpectReadable("Results/Window", {}, "the victory beside the priestess"), 8);
}

// The barracks' large cards, which the team's choice, the caravan's recruits and the victory's heroes share: each
// hero's name, class, level and experience.
TEST_P(ReadableWords, TheHeroCardsReadAtTheirSize) {
    Play(Language() + Testing::StartInTheTown("barracks_company") + "go to state Barracks\nwait 3\n");
    EXPECT_GE(ExpectReadable("List/Large/Viewport/Content", {}, "the barracks' cards"), 6 * 4);
}

// With nobody speaking in the barracks, the line over the cards that says what their red + means and where a level is
// bought; then, on a hero's page, the note under Level up that says what one token pays.
TEST_P(ReadableWords, TheBarracksKeyAndTheLevelUpNoteReadAtTheirSize) {
    Play(Language() + Testing::StartInTheTown("hero_roster") + "go to state Barracks\nwait 3\n");
    EXPECT_EQ(ExpectReadable("BarracksRoot/BarracksScreen/Body/Heroes/Legend", {}, "the line over the cards"), 1);
    Play("tap BarracksRoot/BarracksScreen/Body/Heroes/List/Large/Viewport/Content/Hero0\nwait state Inspect\nwait 2\n");
    EXPECT_EQ(ExpectReadable("InspectRoot/InspectScreen/Body/Sheet/Progress/LevelUpRow/LevelUp/Note", {},
                             "the level-up note"),
              1);
}

// On the team's choice, while the chosen heroes share no synergy, the line that says what one is and how it is earned.
TEST_P(ReadableWords, TheTeamsLineOfNoSynergyReadsAtItsSize) {
    Play(Language() + Testing::StartInTheTown("synergy_team") +
         "go to state Campaign\nwait 4\ntap L0_Boss\nwait object Mission\ntap SelectTeam\nwait state Embark\nwait 1\n");
    EXPECT_EQ(ExpectReadable("Synergies/None", {}, "the line of no synergy"), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadableWords, testing::ValuesIn(Testing::InEveryLanguage({{1024, 768}})),
                         Testing::ShapeAndLanguageName);

}  // namespace
