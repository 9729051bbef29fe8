// The plates that open and close the acts are read, not glanced at: their words stay in full sight for as long as they
// take to read at a calm pace, in every language the game speaks.
#include <fmt/format.h>

#include "app/game.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "presentation/localisation/text_localiser.h"
#include "support/game_fixture.h"

namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

class IllustratedCinematics : public Testing::GameFixture {
protected:
    IllustratedCinematics() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

TEST_F(IllustratedCinematics, HoldTheirWordsInSightForAsLongAsTheyTakeToRead) {
    // As fast as the battle's notes are read.
    constexpr double CharactersPerSecond = 15;
    Play("start from default\nwait state Hub within 60");
    Studio::Presentation::ILocalisationManager* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    for (const char* name :
         {"Cinematics/Act1", "Cinematics/Act1Won", "Cinematics/Act2", "Cinematics/Act3", "Cinematics/Act4"}) {
        SCOPED_TRACE(name);
        Engine::SceneObject& plate = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>(name));
        Engine::PlayableDirector& director = *Engine::Ref(plate.GetComponent<Engine::PlayableDirector>());
        const Engine::SceneObject* wordsObject = plate.FindChild("Screen/Words");
        ASSERT_TRUE(wordsObject);
        const Engine::CanvasGroup& words = *Engine::Ref(wordsObject->GetComponent<Engine::CanvasGroup>());
        // The longest time that the words stand in full sight.
        constexpr double Tick = 0.05;
        double held = 0, longest = 0;
        for (double time = 0; time <= director.Duration(); time += Tick) {
            director.PlayUpTo(time);
            held = words.Alpha >= 0.99f ? held + Tick : 0;
            longest = std::max(longest, held);
        }
        for (const Language language : {Language::English, Language::German, Language::Spanish}) {
            texts->SetLanguage(language);
            size_t characters = 0;
            for (const auto* localiser : wordsObject->GetComponentsInChildren<Studio::Presentation::TextLocaliser>()) {
                const std::optional<std::string> line =
                    localiser->LocID ? texts->LocaliseWithoutColourOrSize(*localiser->LocID) : std::nullopt;
                characters += line ? line->size() : 0;
            }
            EXPECT_GT(characters, 40u);
            EXPECT_GE(longest, characters / CharactersPerSecond)
                << fmt::format("in {} its {} characters stand in full sight for {:.1f} s", Engine::EnumName(language),
                               characters, longest);
        }
        texts->SetLanguage(Language::English);
        plate.Destroy();
    }
}

// A plate goes on at a tap, or by itself when its time is up, and says so as a dialogue's line that goes on by itself
// does: under the words, the mark of the tap that goes on, ringed with a clock that fills while the plate's time runs.
TEST_F(IllustratedCinematics, SayThatATapGoesOnAndHowLongTheyWait) {
    Play("start from default\nwait state Hub within 60");
    for (const char* name :
         {"Cinematics/Act1", "Cinematics/Act1Won", "Cinematics/Act2", "Cinematics/Act3", "Cinematics/Act4"}) {
        SCOPED_TRACE(name);
        Engine::SceneObject& plate = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>(name));
        Engine::PlayableDirector& director = *Engine::Ref(plate.GetComponent<Engine::PlayableDirector>());
        const Engine::CanvasGroup& words =
            *Engine::Ref(plate.FindChild("Screen/Words")->GetComponent<Engine::CanvasGroup>());
        const Engine::SceneObject* chevron = plate.FindChild("Screen/Words/Next/Chevron");
        const Engine::SceneObject* fill = plate.FindChild("Screen/Words/Next/Clock/Fill");
        ASSERT_TRUE(chevron && fill) << "nothing says that a tap goes on";
        const Engine::Image& ring = *Engine::Ref(fill->GetComponent<Engine::Image>());
        float first = -1, last = 0, before = 0;
        for (double time = 0; time <= director.Duration(); time += 0.05) {
            director.PlayUpTo(time);
            if (words.Alpha < 0.99f) continue;
            EXPECT_TRUE(chevron->ActiveInHierarchy()) << "at " << time;
            EXPECT_GE(ring.FillAmount, before) << "the clock runs back at " << time;
            before = ring.FillAmount;
            if (first < 0) first = ring.FillAmount;
            last = ring.FillAmount;
        }
        EXPECT_LT(first, 0.1f) << "the clock starts full of time";
        EXPECT_GT(last, 0.85f) << "the clock is far from closed when the words go";
        plate.Destroy();
    }
}

}  // namespace
