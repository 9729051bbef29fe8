/*
 * Checks the panel that explains a hero's ability, perk or talent, on two panels: a bare one built
 * in SetUp, whose texts are read by child name, and the one inside the new hero's page, whose
 * boxes are measured on the screen. Tests fill the fixture's Hero or take heroes from the roster,
 * call an Inspect method and then look at what the panel shows. Those that change the language set
 * it back to English at their end.
 */
#include "widgets/character_data_inspect.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace Korvex::Widgets {
namespace {

class CharacterDataInspectTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Engine::SceneObject& canvas = Build("Rect: {}\nCanvas: {}");
        // Sits beside the panel on the canvas: it is the object passed to each Inspect call, and
        // its parent gives tests the canvas.
        Icon = &Build("Rect: {Size: 100}", &canvas);
        // The panel starts inactive, so finding it active later shows that an Inspect call opened
        // it. The names in the component's entry are those of the children below; Ability and Perk
        // each serve as both the object to show and its icon.
        Panel = Build(R"(
            Rect: {}
            Active: false
            CharacterDataInspect:
              {PerkInspectObject: Perk, AbilityInspectObject: Ability, AbilityInspectIcon: Ability, PerkInspectIcon: Perk,
               Name: Name, Description: Description, Level: Level, Flavour: Flavour}
            Children:
              Ability: {Rect: {}, Image: {}}
              Perk: {Rect: {}, Image: {}}
              Name: {Rect: {}, Text: {}}
              Description: {Rect: {}, Text: {}}
              Level: {Rect: {}, Text: {}}
              Flavour: {Rect: {}, Text: {}}
        )",
                      &canvas)
                    .GetComponent<CharacterDataInspect>();
        // The class is left bare, without a talent, which the talent check relies on.
        Hero.ClassData = std::make_shared<Characters::CharacterClassData>();
    }

    // The name must be that of a direct child with a Text, as in the layout above; the lookups are
    // dereferenced unchecked.
    std::string TextOf(const char* name) const {
        return Panel->Owner().FindChild(name)->GetComponent<Engine::Text>()->GetText();
    }
    // Reaches the concrete manager behind the service, for its IsShowing; the cast throws
    // std::bad_cast if another kind of tooltip service is provided.
    Studio::Presentation::ToolTipManager& ToolTips() {
        return dynamic_cast<Studio::Presentation::ToolTipManager&>(*Studio::Core::CoreManager::ToolTip());
    }

    Characters::CharacterInstanceData Hero;
    Engine::SceneObject* Icon = nullptr;
    CharacterDataInspect* Panel = nullptr;
};

TEST_F(CharacterDataInspectTest, AHeroWithoutAnAbilityGetsATooltipAtTheIconInstead) {
    // Hero has no AbilityData here, which is the case under test.
    Panel->InspectAbility(Hero, nullptr, *Icon);
    // The tooltip is given time to come up before it is looked for.
    Wait(0.4);
    EXPECT_TRUE(ToolTips().IsShowing);
    EXPECT_EQ(Engine::Scenes().FindObject("Message")->GetComponent<Engine::Text>()->GetText(), "No ability yet.");
    EXPECT_FALSE(Panel->Owner().ActiveSelf());
}

TEST_F(CharacterDataInspectTest, APerkShowsItsLevelFromOneAndItsTitleCasedName) {
    Hero.PerkData = std::make_shared<Characters::CharacterPerkData>();
    Hero.PerkData->LocID = "SHOP_CONTRACT_BASIC";
    Hero.PerkData->PerkFlavourText = "SHOP_NEC_NO_PACKS";
    Panel->InspectPerk(Hero, nullptr, *Icon);
    EXPECT_TRUE(Panel->Owner().ActiveSelf());
    EXPECT_TRUE(Panel->Owner().FindChild("Perk")->ActiveSelf());
    // Both children start active, so this one must have been switched off by the call.
    EXPECT_FALSE(Panel->Owner().FindChild("Ability")->ActiveSelf());
    EXPECT_EQ(TextOf("Name"), "Recruitment Contract");
    // No perk level is set on this hero, and the words still count from 1.
    EXPECT_EQ(TextOf("Level"), "Level 1 perk");
    EXPECT_EQ(TextOf("Flavour"), "No pouch holds that many gems today.");

    // A class without a talent leaves the panel as it was.
    Panel->InspectTalent(Hero, nullptr, *Icon);
    EXPECT_EQ(TextOf("Name"), "Recruitment Contract");
}

// An ability placed as any blow is says nothing of where it goes: its rules begin at once under its flavour, with no
// empty line between, for each hero of the company.
TEST_F(CharacterDataInspectTest, AnAbilitysRulesBeginOnTheirFirstLine) {
    auto& roster = *Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    // With an empty roster the loop would check nothing and the test would pass.
    ASSERT_GT(roster.CharacterCount(), 0);
    for (int index = 0; index < roster.CharacterCount(); ++index) {
        const auto hero = roster.GetCharacterInstanceData(index);
        if (!hero || !hero->AbilityData) continue;
        Panel->InspectAbility(*hero, nullptr, *Icon);
        const std::string rules = TextOf("Description");
        EXPECT_FALSE(rules.empty()) << hero->AbilityData->LocalisedName();
        EXPECT_FALSE(rules.starts_with("\n")) << hero->AbilityData->LocalisedName() << ": \"" << rules << "\"";
    }
}

// The game's own panel is as tall as its words, for every ability and perk of the company in each language: the rules
// end a margin above its foot, not over an empty half of a box, and the whole stands on the screen.
TEST_F(CharacterDataInspectTest, ThePanelIsAsTallAsItsWords) {
    using Studio::Presentation::Language;
    // As the new hero's page holds it.
    Engine::SceneObject& page =
        Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Heroes/NewHeroScreen"), Icon->Parent());
    // From here on the page's own panel is inspected, not the fixture's Panel.
    Engine::SceneObject& details = *page.FindChild("Details");
    auto& panel = *details.GetComponent<CharacterDataInspect>();
    Engine::SceneObject& window = *details.FindChild("Window");
    const Engine::Text& name = *window.FindChild("Header/Titles/Name")->GetComponent<Engine::Text>();
    const Engine::SceneObject& rules = *window.FindChild("Description");
    auto& roster = *Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    auto* texts = Studio::Core::CoreManager::Loc();
    ASSERT_TRUE(texts && roster.CharacterCount() > 0);
    // The page hangs under the same canvas, so the canvas's box serves as the screen's bounds.
    const Engine::Rect screen = Testing::ScreenRectOf(*Icon->Parent());
    int shown = 0;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (int index = 0; index < roster.CharacterCount(); ++index) {
            const auto hero = roster.GetCharacterInstanceData(index);
            if (!hero) continue;
            // One panel is reused for every text, so its height has to follow both longer and
            // shorter words than the last.
            for (const bool ability : {true, false}) {
                if (ability ? !hero->AbilityData : !hero->PerkData) continue;
                if (ability)
                    panel.InspectAbility(*hero, nullptr, *Icon);
                else
                    panel.InspectPerk(*hero, nullptr, *Icon);
                // Frames must run between the new words and the measuring, so that the boxes read
                // below belong to this text.
                Play("frames 2");
                const std::string where = name.GetText() + " in " + std::string(Engine::EnumName(language));
                const Engine::Rect box = Testing::ScreenRectOf(window), words = Testing::ScreenRectOf(rules);
                // Screen length of one layout unit: a window 600 units wide that covers 300 on the
                // screen gives 0.5, and the limit of 80 units below becomes 40.
                const float unit = box.Size.x / Engine::RectTransform::Of(window).Size().x;
                EXPECT_TRUE(Testing::Within(words, box)) << where << ": " << Testing::Show(words);
                // Min.y is the lower edge, so the difference is the empty space under the rules.
                // Within has already ruled out words that end below the foot.
                EXPECT_LE(words.Min.y - box.Min.y, 80 * unit)
                    << where << ": the rules end " << (words.Min.y - box.Min.y) / unit << " above the panel's foot";
                EXPECT_TRUE(Testing::Within(box, screen)) << where << ": " << Testing::Show(box);
                // Box checks alone would miss glyphs that run out of a text box which itself fits.
                EXPECT_FALSE(rules.GetComponent<Engine::Text>()->Layout().Overflows) << where;
                ++shown;
            }
        }
    }
    texts->SetLanguage(Language::English);
    // One hero with both an ability and a perk counts 2 in each of 3 languages, 6 in all, so
    // passing takes more than one hero.
    EXPECT_GT(shown, 6);
}

// English title-cases a perk's or talent's name word by word; German and Spanish titles keep their own casing.
TEST_F(CharacterDataInspectTest, APerksNameIsCasedAsItsLanguageWritesATitle) {
    using Studio::Presentation::Language;
    Hero.PerkData = std::make_shared<Characters::CharacterPerkData>();
    Hero.PerkData->LocID = "PERK_VIGILOATH";
    // Small words tell the two rules apart: casing word by word would turn "Eid der Wacht" into
    // "Eid Der Wacht".
    for (const auto& [language, name] :
         {std::pair{Language::English, "Vigil's Oath"}, std::pair{Language::German, "Eid der Wacht"},
          std::pair{Language::Spanish, "Juramento de la Vigilia"}}) {
        // The language is set before the perk is inspected again, so the name read below was
        // written under it.
        Studio::Core::CoreManager::Loc()->SetLanguage(language);
        Panel->InspectPerk(Hero, nullptr, *Icon);
        EXPECT_EQ(TextOf("Name"), name) << Engine::EnumName(language);
    }
    Studio::Core::CoreManager::Loc()->SetLanguage(Language::English);
}

}  // namespace
}  // namespace Korvex::Widgets
