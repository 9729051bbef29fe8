// What the guide, the tutorial and a tip say is read as sentences, so each ends as a sentence does, in every language:
// a line that stops without its mark looks cut off, or still being typed. Texts that are not sentences (a name, a
// label) are listed here by key.
#include <array>
#include <set>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "support/hub_fixture.h"

namespace {

using Studio::Presentation::ILocalisationManager;
using Studio::Presentation::Language;

/// Tips whose text is a name or a label rather than a sentence.
const std::set<std::string> NotSentences = {"TOOLTIP_ATTRIBUTE_POWER"};

/// Whether the text ends with ".", "!", "?" or "…", or with a closing quote or bracket right after one.
bool EndsAsASentence(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.remove_suffix(1);
    static constexpr std::array<std::string_view, 8> closers = {"\"", "'", ")", "]", "»", "”", "“", "’"};
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const std::string_view closer : closers) {
            if (text.ends_with(closer) && text.size() > closer.size()) {
                text.remove_suffix(closer.size());
                stripped = true;
            }
        }
    }
    return text.ends_with('.') || text.ends_with('!') || text.ends_with('?') || text.ends_with("…");
}

TEST(SentenceMarks, ASentenceEndsWithItsMarkOrAQuoteAfterIt) {
    struct Case {
        const char* Text;
        bool Ends;
    };
    for (const auto& [text, ends] : std::initializer_list<Case>{{"Well walked.", true},
                                                                {"¿Listo?", true},
                                                                {"Los! ", true},
                                                                {"Er sagt: „Weiter.“”", true},
                                                                {"(Tap to go on.)", true},
                                                                {"Wait…", true},
                                                                {"El héroe bajo el bocadillo actúa primero", false},
                                                                {"Tap \"Embark\"", false},
                                                                {"Fin del turno:", false},
                                                                {"", false}}) {
        EXPECT_EQ(EndsAsASentence(text), ends) << text;
    }
}

class SentenceMarksInContent : public Testing::HubFixture {
protected:
    /// The text keys of every line that an authored dialogue writes in its box, the tutorial's included.
    std::set<std::string> DialogueLines() {
        Engine::SceneObject& holder = Build("Name: Holder");
        holder.SetActive(false);
        const auto master = Engine::Assets().Get<Studio::Dialogue::DialogueMaster>("Dialogue/Dialogues");
        if (!master) throw std::runtime_error("no dialogue list");
        std::set<std::string> keys;
        for (const Studio::Dialogue::DialogueMetadata& metadata : master->Dialogues) {
            const Engine::Ref<Studio::Dialogue::Dialogue> dialogue =
                Await(metadata.DialogueDataRef.InstantiateAsync(&holder));
            if (!dialogue) throw std::runtime_error("no dialogue " + metadata.DialogueID);
            for (const auto* line :
                 dialogue->Owner().GetComponentsInChildren<Studio::Dialogue::TextAction>(Engine::Inactive::Include))
                keys.insert(line->LocID);
            dialogue->Owner().Destroy();
        }
        Step();
        return keys;
    }
};

TEST_F(SentenceMarksInContent, EveryLineOfTheGuideTheTutorialAndTheTipsEndsAsASentence) {
    ReachHub();
    ILocalisationManager* texts = Studio::Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    std::set<std::string> keys = DialogueLines();
    const size_t lines = keys.size();
    for (const std::string& key : texts->GetKeysThatStartWith("TOOLTIP_")) keys.insert(key);
    EXPECT_GT(lines, 40u);
    EXPECT_GT(keys.size(), lines);
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const std::string& key : keys) {
            if (NotSentences.contains(key)) continue;
            const std::optional<std::string> text = texts->LocaliseWithoutColourOrSize(key);
            ASSERT_TRUE(text && !text->empty()) << key << " has no text in " << Engine::EnumName(language);
            EXPECT_TRUE(EndsAsASentence(*text)) << key << " in " << Engine::EnumName(language) << ": \"" << *text
                                                << "\" ends without a full stop, a question or an exclamation mark";
        }
    }
    texts->SetLanguage(Language::English);
}

}  // namespace
