// Every skip button of the dialogue box says what it does at the button's own size, in each language: a label set
// smaller to fit reads as an afterthought beside the speaker's name.
#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_skip_label.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/ui/text.h"
#include "presentation/localisation/text_localiser.h"

namespace {

using Studio::Presentation::Language;

class SkipLabelFits : public Testing::GameDialogueFixture {};

TEST_F(SkipLabelFits, EverySkipTextFitsEverySkipButtonAtFullSize) {
    Play("start from default\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    Studio::Dialogue::DialogueBox* box = System().Box();
    ASSERT_TRUE(box);
    const auto buttons =
        box->Owner().GetComponentsInChildren<Studio::Dialogue::DialogueSkipLabel>(Engine::Inactive::Include);
    ASSERT_GE(buttons.size(), 3u) << "the box's skip buttons were not found";
    Studio::Presentation::ILocalisationManager* texts = Studio::Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    // What a skip button may say: its own, the plain dialogue's or the tip's, and on the tip's the tutorial's, which
    // ends it: the tutorial's words are all tips.
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (Studio::Dialogue::DialogueSkipLabel* button : buttons) {
            std::vector<std::string> keys = {button->Default};
            if (button->Default == "DIALOGUE_SKIP_TIP") keys.emplace_back("TUTORIAL_SKIP");
            for (const std::string& key : keys) {
                Engine::Text* label = button->Label ? button->Label->Owner().GetComponent<Engine::Text>() : nullptr;
                ASSERT_TRUE(label) << button->Owner().Parent()->Name() << ": the skip button has no label";
                label->SetText(Studio::Presentation::Localised(key));
                EXPECT_EQ(label->Layout().FontSize, label->FontSize())
                    << Engine::EnumName(language) << " " << key << " \"" << label->PlainText() << "\" on the "
                    << button->Owner().Parent()->Name() << " box's skip button is set at " << label->Layout().FontSize
                    << " of " << label->FontSize();
                EXPECT_FALSE(label->Layout().Overflows) << label->PlainText();
            }
        }
    }
    texts->SetLanguage(Language::English);
}

}  // namespace
