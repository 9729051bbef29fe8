/*
 * Exercises the synergy popup against a small hand-built roster and scene, so the outcome rests on
 * three known synergies. The fixture fills the roster, builds the popup with its toggles and
 * panels, and keeps a pointer that the tests drive. Each test calls the popup, or a toggle's
 * handler, then reads the result back from scene objects by path. Marks and text colour depend on
 * the line-up given, while toggles and panels depend on the synergy opened.
 */
#include "widgets/synergy.h"
#include "core/core_manager.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/data/character_master.h"
#include "support/game_fixture.h"

namespace Korvex::Widgets {
namespace {

class SynergyTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& roster = *Build("CharacterCollection: {}").GetComponent<Characters::CharacterCollection>();
        roster.CharacterMaster = std::make_shared<Characters::CharacterMaster>();
        // Lone gets a record here but no toggle in the tree below, which gives the tests a synergy
        // that exists without a button.
        for (const char* id : {"Pack", "Wall", "Lone"}) {
            auto synergy = std::make_shared<Characters::SynergyData>();
            synergy->ID = id;
            synergy->SynergyPerk = std::make_shared<Characters::CharacterPerkData>();
            synergy->SynergyPerk->LocID = std::string("name of ") + id;
            synergy->SynergyPerk->PerkFlavourText = std::string("about ") + id;
            roster.CharacterMaster->Synergies.push_back(synergy);
        }
        Popup = Build(R"(
            SynergyPopup:
              {Toggles: [Pack, Wall], NoSynergy: None, Synergy: Details, SynergyActive: Details/Mark,
               Title: Details/Title, Description: Details/Text, Active: "#ffffff", Inactive: "#808080"}
            Children:
              Pack: {Toggle: {}, SynergyToggle: {SynergyID: Pack, Active: Pack/Mark, Parent: .., Toggle: .}, Children: {Mark: {}}}
              Wall: {Toggle: {}, SynergyToggle: {SynergyID: Wall, Active: Wall/Mark, Parent: .., Toggle: .}, Children: {Mark: {}}}
              None: {}
              Details: {Children: {Mark: {}, Title: {Text: {}}, Text: {Text: {}}}}
        )")
                    .GetComponent<SynergyPopup>();
    }

    bool On(const char* toggle) const {
        return Popup->Owner().FindChild(toggle)->GetComponent<Engine::Toggle>()->IsOn();
    }
    // Reads the object's own flag and ignores its parents: Details/Mark can count as shown while
    // Details is hidden.
    bool Shown(const char* path) const { return Popup->Owner().FindChild(path)->ActiveSelf(); }
    const Engine::Text& Details(const char* path) const {
        return *Popup->Owner().FindChild(path)->GetComponent<Engine::Text>();
    }

    SynergyPopup* Popup = nullptr;
};

TEST_F(SynergyTest, OpensOnOneSynergyAndMarksThoseOfTheLineUp) {
    Popup->SetActiveSynergies({"Wall", "Lone"});
    EXPECT_FALSE(Shown("Pack/Mark"));
    EXPECT_TRUE(Shown("Wall/Mark"));

    Popup->Open("Wall");
    EXPECT_TRUE(On("Wall"));
    EXPECT_FALSE(On("Pack"));
    EXPECT_TRUE(Shown("Details/Mark"));
    // Wall is in the line-up, so its text takes the Active colour, #ffffff, which is Color(1);
    // Pack, absent from it, must differ below.
    EXPECT_EQ(Details("Details/Text").Color, Engine::Color(1));

    // Closed and opened again: only the synergy asked for is chosen.
    Popup->Owner().SetActive(false);
    Popup->Open("Pack");
    EXPECT_TRUE(On("Pack"));
    EXPECT_FALSE(On("Wall"));
    EXPECT_FALSE(Shown("Details/Mark"));
    EXPECT_NE(Details("Details/Text").Color, Engine::Color(1));
}

TEST_F(SynergyTest, ASynergyWithoutAToggleStillShowsAndTheLastToggleOffShowsNone) {
    Popup->Open("Lone");
    EXPECT_FALSE(On("Pack") || On("Wall"));
    EXPECT_TRUE(Shown("Details"));
    EXPECT_FALSE(Shown("None"));

    Popup->Open("Pack");
    auto& pack = *Popup->Owner().FindChild("Pack")->GetComponent<SynergyToggle>();
    // The silent setter changes the state without running the toggle's callbacks, so the handler
    // is called by hand on the next line. With Pack off and Wall already off, no toggle remains
    // on.
    pack.Toggle->SetIsOnWithoutNotify(false);
    pack.OnToggle();
    EXPECT_TRUE(Shown("None"));
    EXPECT_FALSE(Shown("Details"));
}

}  // namespace
}  // namespace Korvex::Widgets
