// The heroes' cards of the results, at 4:3, 16:9 and 21:9 and in each language: every line a card shows, the gain or
// the word over it and the line under the gain included, stays within the card's own column, and the lines over it
// stand clear of the plate.
#include "combat/hud/results/hero_mission_end_thumbnail.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

using Engine::Rect;
using Studio::Presentation::Language;
using Testing::Overlap;
using Testing::ScreenRectOf;
using Testing::Show;
using Testing::Within;

// The fixture adds nothing of its own; it gives the suite a name that the screen shapes can be
// bound to, so that the body below runs once for each shape. Within a run, each language gets a
// new canvas, and on it the order is fixed: fill the cards, set the event they share, let the
// screen play on, and only then measure.
class ResultCardLines : public Testing::ShapedHubFixture {};

TEST_P(ResultCardLines, EveryLineOfAHerosCardStaysWithinItsColumnAndTheWordOverItClearOfThePlate) {
    ReachHub();
    const auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    // The cap is looked up for the same quality that the heroes are given below. The two must
    // change together, or the first hero would no longer stand at the top level.
    const int top = roster.QualityData->MaxLevelByQuality.at(static_cast<size_t>(Korvex::Quality::OneStar));
    // The XP figures default to zero, so only the last hero names them: 100 and a gain of 40 make
    // 140, which stays within level 3.
    struct Hero {
        const char* name;
        int initialLevel, finalLevel, gain;
        bool died;
        int initialXP = 0, finalXP = 0;
    };
    // At the top level, fallen, risen to the top level and short of a level with three-digit XP: each word that can
    // stand over a card, and the longest lines under the gain.
    const std::vector<Hero> heroes{{"Brannoc", top, top, 0, false},
                                   {"Vesna Quill", 1, 1, 0, true},
                                   {"Amaline", top - 1, top, 160, false},
                                   {"Ilsabet", 3, 3, 40, false, 100, 140}};
    auto* texts = Studio::Core::CoreManager::Loc();
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        SCOPED_TRACE(Engine::EnumName(language));
        texts->SetLanguage(language);
        // The language is set before the canvas is built, so the cards are created and filled
        // under the language being measured.
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
        Engine::SceneObject& results =
            Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Results"), &canvas);
        // Inactive cards are included, so the count does not depend on which of them the template
        // shows at first.
        const auto slots =
            results.GetComponentsInChildren<Korvex::Combat::HeroMissionEndThumbnail>(Engine::Inactive::Include);
        // This has to stop the test rather than just note a failure, since the loops below index
        // the slots by the hero's number.
        ASSERT_EQ(slots.size(), heroes.size());
        // One event goes to all the cards and is set only after the last is filled, so nothing
        // that waits on it starts while a card is still empty.
        Engine::AsyncManualResetEvent xp;
        for (size_t i = 0; i < heroes.size(); ++i) {
            auto hero = std::make_shared<Korvex::Characters::CharacterInstanceData>();
            hero->ClassData = std::make_shared<Korvex::Characters::CharacterClassData>();
            hero->Name = heroes[i].name;
            hero->Quality = Korvex::Quality::OneStar;
            hero->Level = heroes[i].finalLevel;
            hero->XP = heroes[i].finalXP;
            // The instance carries the level and XP after the mission, and those before it are
            // passed beside it. The third hero thus goes in at the top level, with one level less
            // as her start.
            slots[i]->Populate({.Instance = hero,
                                .InitialLevel = heroes[i].initialLevel,
                                .InitialXP = heroes[i].initialXP,
                                .TotalXPGain = heroes[i].gain,
                                .Died = heroes[i].died},
                               xp);
        }
        xp.Set();
        Play("wait 4");
        for (size_t i = 0; i < heroes.size(); ++i) {
            SCOPED_TRACE(heroes[i].name);
            const Engine::SceneObject& slot = slots[i]->Owner();
            const Engine::SceneObject* plate = slot.FindChild("Hero");
            ASSERT_TRUE(plate);
            const Rect column = ScreenRectOf(slot), card = ScreenRectOf(*plate);
            // Words that are absent or hidden are skipped, so this counts the ones on show. Both
            // none and two at once fail the check after the loop.
            int over = 0;
            for (const char* word : {"Gain", "Fell", "TopLevel"}) {
                const Engine::SceneObject* shown = slot.FindChild(word);
                if (!shown || !shown->ActiveInHierarchy()) continue;
                ++over;
                for (const Rect& ink : Studio::Dialogue::TargetLabels(*shown, nullptr)) {
                    EXPECT_TRUE(Within(ink, column))
                        << word << " " << Show(ink) << " leaves its column " << Show(column);
                    EXPECT_FALSE(Overlap(ink, card))
                        << word << " " << Show(ink) << " runs onto the plate " << Show(card);
                }
            }
            EXPECT_EQ(over, 1) << "one word stands over each card";
            // Under the gain, what it made of the hero: only where there is a gain, and clear of it and of the plate.
            const Engine::SceneObject* outcome = slot.FindChild("Outcome");
            ASSERT_TRUE(outcome);
            // With these heroes the line shows for the gains of 160 and 40, and stays hidden for
            // the two heroes who gained nothing.
            EXPECT_EQ(outcome->ActiveInHierarchy(), heroes[i].gain > 0);
            if (outcome->ActiveInHierarchy()) {
                const auto gain = Studio::Dialogue::TargetLabels(*slot.FindChild("Gain"), nullptr);
                for (const Rect& ink : Studio::Dialogue::TargetLabels(*outcome, nullptr)) {
                    EXPECT_TRUE(Within(ink, column))
                        << "Outcome " << Show(ink) << " leaves its column " << Show(column);
                    EXPECT_FALSE(Overlap(ink, card))
                        << "Outcome " << Show(ink) << " runs onto the plate " << Show(card);
                    for (const Rect& above : gain)
                        EXPECT_FALSE(Overlap(ink, above)) << "Outcome " << Show(ink) << " runs into the gain";
                }
            }
            // The first hero starts and ends at the cap. Comparing with the text looked up now
            // ties the word to the language of this pass.
            if (i == 0)
                EXPECT_EQ(slot.FindChild("TopLevel")->GetComponent<Engine::Text>()->GetText(),
                          Studio::Presentation::Localised("MISSIONEND_TOP_LEVEL"));
            // These lines are held to the plate itself, not to the column, and each must be
            // showing for every hero, the fallen one included.
            for (const char* line : {"Name", "XPText", "Level"}) {
                const Engine::SceneObject* shown = plate->FindDescendant(line);
                ASSERT_TRUE(shown && shown->ActiveInHierarchy()) << line;
                for (const Rect& ink : Studio::Dialogue::TargetLabels(*shown, nullptr))
                    EXPECT_TRUE(Within(ink, card)) << line << " " << Show(ink) << " leaves the plate " << Show(card);
            }
        }
        // The old cards go before the next language builds its own, so that each pass has one set
        // of results.
        canvas.Destroy();
        Step();
    }
    // The language belongs to the manager, not to the canvas, so destroying the canvas does not
    // put it back.
    texts->SetLanguage(Language::English);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultCardLines, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
