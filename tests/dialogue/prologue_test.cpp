// The prologue as a new player sees it without a tap: each caption stays on the screen, in full, long enough to be
// read in every language at an easy pace.
#include <map>

#include "app/game.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

/// A slow reader's pace, in letters a second.
constexpr double ReadingPace = 15.0;

class Prologue : public Testing::GameFixture {
protected:
    Prologue() { Options.FirstScene = Korvex::GameOptions().FirstScene; }
};

int Letters(const std::string& text) {
    return static_cast<int>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

TEST_F(Prologue, EachCaptionStandsInFullLongEnoughToBeReadInEveryLanguage) {
    Testing::AnswerTheFirstPrompts(*this);
    const std::map<std::string, std::string> captions = {{"Fog", "TUTORIAL_PROLOGUE_FOG"},
                                                         {"Walls", "TUTORIAL_PROLOGUE_WALLS"},
                                                         {"Company", "TUTORIAL_PROLOGUE_COMPANY"}};
    std::map<std::string, double> shownInFull;
    StepUntil(
        "the prologue to end",
        [&] {
            const Engine::SceneObject* story = Engine::Scenes().FindObject("TutorialDirector/Story");
            if (!story || !story->ActiveInHierarchy()) return !shownInFull.empty();
            for (const auto& [plate, key] : captions) {
                const Engine::SceneObject* shown = story->FindChild(plate);
                const auto* group = shown ? shown->GetComponent<Engine::CanvasGroup>() : nullptr;
                if (group && group->Alpha >= 0.999f) shownInFull[plate] += FrameSeconds;
            }
            return false;
        },
        60);

    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const auto& [plate, key] : captions) {
            const std::string caption = texts->Localise(key).value_or("");
            ASSERT_FALSE(caption.empty()) << key;
            EXPECT_GE(shownInFull[plate], Letters(caption) / ReadingPace)
                << plate << " stands in full for " << shownInFull[plate] << " s, too short to read in "
                << Engine::EnumName(language) << ": " << caption;
        }
    }
    texts->SetLanguage(Language::English);
}

}  // namespace
