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

}  // namespace
