/*
 * Builds labels from markup, lets their TextLocaliser fill them over two steps, then passes values
 * to one from code. The first fill leaves the {0} placeholder standing, and a key without a text
 * leaves the authored words alone.
 */
#include "presentation/localisation/text_localiser.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

using TextLocaliserTest = Testing::HubFixture;

TEST_F(TextLocaliserTest, FillsItsTextWithTheKeysTextAndAValueInTheLanguagesForm) {
    const auto label = [&](const std::string& key) -> Engine::SceneObject& {
        return Build("Text: {Text: Authored}\nTextLocaliser: {LocID: " + key + "}");
    };
    const auto text = [](Engine::SceneObject& object) { return object.GetComponent<Engine::Text>()->GetText(); };

    Engine::SceneObject& heading = label("GENERIC_HEADING");
    Engine::SceneObject& unknown = label("NO_SUCH_KEY");
    Engine::SceneObject& empty = label("\"\"");
    Step(2);
    EXPECT_EQ(text(heading), "Chronicle, page {0}");
    EXPECT_FALSE(heading.GetComponent<TextLocaliser>()->Enabled());
    EXPECT_EQ(text(unknown), "Authored");
    EXPECT_EQ(text(empty), "MISSING TEXT");

    auto& localiser = *heading.GetComponent<TextLocaliser>();
    // The component is already disabled here, yet the call rewrites the text at once, with no step
    // between.
    localiser.InitFromCode(5);
    EXPECT_EQ(text(heading), "Chronicle, page 5");
    Core::CoreManager::Loc()->SetLanguage(Language::German);
    // The number takes the form of the language set at the time of the call: 2.5 reads "2,5" in
    // German.
    localiser.InitFromCode(2.5f);
    EXPECT_EQ(text(heading), "Chronik, Seite 2,5");
}

}  // namespace
}  // namespace Studio::Presentation
