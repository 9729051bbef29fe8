// Whose face a mission's card shows: the one who hands the mission out, under their name, so that nobody takes the
// giver for the foe that the mission is about.
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_mission_popup.h"

namespace Korvex::Map {
namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

class MissionCards : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Play(
            "start from guide_before_region_master\nwait no object LoadingScreen within 30\nwait 3\n"
            "go to state Campaign\nwait 5");
        Content = &Find<MapContent>("CampaignRoot");
    }

    MapContent* Content = nullptr;
};

// Every card that the campaign can show, each put on one marker in turn: a mission that names a giver shows the
// giver's portrait with "From" and the giver's name under it, in each language; one that names none shows no face.
TEST_F(MissionCards, EveryCardsPortraitIsItsGiversAndNamesThem) {
    MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
    ASSERT_TRUE(card.QuestgiverImage && card.QuestgiverName);
    EncounterNodeBase* node = nullptr;
    for (const auto& candidate : Content->AllEncountersOrdered)
        if (candidate && !candidate->EncounterID().empty()) node = candidate.Get();
    ASSERT_TRUE(node);
    const auto* dialogue = CoreManager::Dialogue();
    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(dialogue && texts);
    int givers = 0, none = 0;
    for (const Language language : {Language::English, Language::German}) {
        texts->SetLanguage(language);
        for (const auto& encounter : Content->EncounterMaster()->Encounters) {
            if (!encounter || encounter->Type == Combat::EncounterType::Dungeon) continue;
            const std::string where = encounter->ID + " in " + std::string(Engine::EnumName(language));
            node->Populate(encounter->ID, Content, node->ThemeRef(), node->Region(), false);
            card.Show(node);
            Step(3);
            const std::optional<std::string> giver = dialogue->SpeakerNameKey(encounter->Questgiver);
            if (encounter->Questgiver.empty()) {
                ++none;
                EXPECT_FALSE(card.QuestgiverImage->Owner().ActiveInHierarchy()) << where << " shows a face of nobody";
                continue;
            }
            ++givers;
            ASSERT_TRUE(giver) << where << " is handed out by an unknown '" << encounter->Questgiver << "'";
            StepUntil(where + "'s giver", [&] { return card.QuestgiverImage->Owner().ActiveInHierarchy(); }, 5);
            EXPECT_TRUE(card.QuestgiverImage->Sprite) << where;
            EXPECT_TRUE(card.QuestgiverName->Owner().ActiveInHierarchy()) << where;
            EXPECT_EQ(card.QuestgiverName->GetText(), *texts->Localise(*giver)) << where;
        }
    }
    texts->SetLanguage(Language::English);
    card.Hide();
    EXPECT_GT(givers, 10);
    EXPECT_GT(none, 10);
}

}  // namespace
}  // namespace Korvex::Map
