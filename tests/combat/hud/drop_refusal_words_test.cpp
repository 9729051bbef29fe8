// The words of a drop refused on a cell where another figure stands, in the game's own texts: a foe's kind or title
// with its article, in the form that its sentence asks for, and a person by the name alone.
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/hub_fixture.h"

namespace {

using namespace Korvex::Characters;
using Studio::Presentation::Language;
using Studio::Presentation::Localised;

class DropRefusalWords : public Testing::HubFixture {};

TEST_F(DropRefusalWords, NameAKindOrATitleWithItsArticleAndAPersonByTheNameAlone) {
    ReachHub();
    auto* texts = Studio::Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    const auto vesna = std::make_shared<ScriptableCharacterInitData>();
    vesna->Name = "NAME_CLASS_GUNSLINGER_1";
    struct Case {
        std::shared_ptr<ScriptableCharacterInitData> Record;
        const char* English;
        const char* German;
        const char* Spanish;
    };
    const Case cases[] = {
        {Engine::Assets().Get<ScriptableCharacterInitData>("Enemies/Pikeman"), "Taken: the pikeman stands there",
         "Besetzt: Dort steht der Pikenier", "Ocupado: ahí está el piquero"},
        {Engine::Assets().Get<ScriptableCharacterInitData>("Enemies/Hexer"), "Taken: the crone stands there",
         "Besetzt: Dort steht die Vettel", "Ocupado: ahí está la bruja"},
        {Engine::Assets().Get<ScriptableCharacterInitData>("Enemies/Leaders/DeserterCaptain"),
         "Taken: the Deserter Captain stands there", "Besetzt: Dort steht der Deserteurhauptmann",
         "Ocupado: ahí está el capitán desertor"},
        {vesna, "Taken: Vesna Quill stands there", "Besetzt: Dort steht Vesna Quill", "Ocupado: ahí está Vesna Quill"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.Record) << c.English;
        for (const auto& [language, said] :
             {std::pair{Language::English, c.English}, std::pair{Language::German, c.German},
              std::pair{Language::Spanish, c.Spanish}}) {
            texts->SetLanguage(language);
            CharacterInstanceData figure;
            figure.ScriptableData = c.Record;
            figure.Name = c.Record->GetName();
            EXPECT_EQ(Localised("INFO_DROP_TAKEN", NameSaidOf(figure)), said);
        }
    }
    texts->SetLanguage(Language::English);
}

// Every foe that a room can put on the field has its name's form with the article, so that none is named bare.
TEST_F(DropRefusalWords, EveryFoesNameHasItsFormWithTheArticle) {
    ReachHub();
    auto* texts = Studio::Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    int foes = 0;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (!address.starts_with("Enemies/") || Engine::Assets().ClassAt(address) != "ScriptableCharacterInitData")
            continue;
        const auto record = Engine::Assets().Get<ScriptableCharacterInitData>(address);
        ++foes;
        EXPECT_TRUE(texts->Localise(record->Name + "_DEFINITE")) << address << " is named " << record->Name;
    }
    EXPECT_GT(foes, 20);
}

}  // namespace
