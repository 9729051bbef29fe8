// Whose face a mission's card shows: the one who hands the mission out, under their name, so that nobody takes the
// giver for the foe that the mission is about. What the mission pays, named. And where it is fought.
#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "widgets/item_thumbnail.h"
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

    /// The last marker that holds a mission: any will do to show a card on.
    EncounterNodeBase* AMarker() const {
        EncounterNodeBase* node = nullptr;
        for (const auto& candidate : Content->AllEncountersOrdered)
            if (candidate && !candidate->EncounterID().empty()) node = candidate.Get();
        return node;
    }

    /// Shows every card that the campaign can show, in English and in German, each put on one marker in turn, and
    /// lets `look` at it; `where` names the mission and the language.
    void ShowEveryCard(
        const std::function<void(MapMissionPopup& card, const Combat::Encounter&, const std::string& where)>& look) {
        MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
        EncounterNodeBase* node = AMarker();
        ASSERT_TRUE(node);
        auto* texts = CoreManager::Loc();
        ASSERT_TRUE(texts);
        for (const Language language : {Language::English, Language::German}) {
            texts->SetLanguage(language);
            for (const auto& encounter : Content->EncounterMaster()->Encounters) {
                if (!encounter || encounter->Type == Combat::EncounterType::Dungeon) continue;
                node->Populate(encounter->ID, Content, node->ThemeRef(), node->Region(), false);
                card.Show(node);
                Step(3);
                look(card, *encounter, encounter->ID + " in " + std::string(Engine::EnumName(language)));
            }
        }
        texts->SetLanguage(Language::English);
        card.Hide();
    }

    MapContent* Content = nullptr;
};

// Every card that the campaign can show, each put on one marker in turn: a mission that names a giver shows the
// giver's portrait with "From" and the giver's name under it, in each language; one that names none shows no face.
TEST_F(MissionCards, EveryCardsPortraitIsItsGiversAndNamesThem) {
    const MapMissionPopup& popup = *Engine::Ref(Content->MissionPopup);
    ASSERT_TRUE(popup.QuestgiverImage && popup.QuestgiverName);
    const auto* dialogue = CoreManager::Dialogue();
    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(dialogue && texts);
    int givers = 0, none = 0;
    ShowEveryCard([&](MapMissionPopup& card, const Combat::Encounter& encounter, const std::string& where) {
        const std::optional<std::string> giver = dialogue->SpeakerNameKey(encounter.Questgiver);
        if (encounter.Questgiver.empty()) {
            ++none;
            EXPECT_FALSE(card.QuestgiverImage->Owner().ActiveInHierarchy()) << where << " shows a face of nobody";
            return;
        }
        ++givers;
        ASSERT_TRUE(giver) << where << " is handed out by an unknown '" << encounter.Questgiver << "'";
        StepUntil(where + "'s giver", [&] { return card.QuestgiverImage->Owner().ActiveInHierarchy(); }, 5);
        EXPECT_TRUE(card.QuestgiverImage->Sprite) << where;
        EXPECT_TRUE(card.QuestgiverName->Owner().ActiveInHierarchy()) << where;
        EXPECT_EQ(card.QuestgiverName->GetText(), *texts->Localise(*giver)) << where;
    });
    EXPECT_GT(givers, 10);
    EXPECT_GT(none, 10);
}

// An act's boss card names who pays for it in a sentence, with the article that German and Spanish put before a title
// there, though the box of the giver's words is headed by the bare title and name. The rest of the sentence is the
// goal's, as every card words it.
TEST_F(MissionCards, ABossCardNamesItsGiverAsTheSentenceWants) {
    struct Case {
        Language Shown;
        const char* Giver;
        const char* Named;
    };
    MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
    EncounterNodeBase* node = AMarker();
    ASSERT_TRUE(node);
    auto* texts = CoreManager::Loc();
    // The giver opens the sentence, so that nobody reads them as the crowned leader whom the sentence ends with.
    for (const Case& test : {Case{Language::English, "Mayoress", "Mayoress Ilsabet pays you"},
                             Case{Language::German, "Mayoress", "Die Bürgermeisterin Ilsabet zahlt dir dafür: "},
                             Case{Language::Spanish, "Mayoress", "Te paga la alcaldesa Ilsabet por esto: "},
                             Case{Language::Spanish, "Mentor", "Te paga el viejo Aldric por esto: "},
                             Case{Language::Spanish, "Barkeep", "Te paga Tamsin de la caravana por esto: "}}) {
        const Combat::Encounter* boss = nullptr;
        for (const auto& encounter : Content->EncounterMaster()->Encounters)
            if (encounter && encounter->Type == Combat::EncounterType::Boss && encounter->Questgiver == test.Giver)
                boss = encounter.get();
        ASSERT_TRUE(boss) << test.Giver;
        texts->SetLanguage(test.Shown);
        node->Populate(boss->ID, Content, node->ThemeRef(), node->Region(), false);
        card.Show(node);
        Step(3);
        EXPECT_THAT(card.Objective->GetText(), testing::StartsWith(test.Named))
            << test.Giver << " in " << Engine::EnumName(test.Shown);
    }
    texts->SetLanguage(Language::English);
    card.Hide();
}

// Every card names each of its rewards under its picture, as the results and the gifts do, before anything is tapped:
// the name of what it is, whole in its place, clear of the other names and of every other word on the card.
TEST_F(MissionCards, EveryCardNamesItsRewardsUnderThem) {
    const auto rectOf = [](const Engine::SceneObject& object) {
        return Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(object)).ScreenRect();
    };
    int named = 0;
    ShowEveryCard([&](MapMissionPopup& card, const Combat::Encounter&, const std::string& where) {
        std::vector<const Engine::Text*> names;
        for (const auto& reward : card.Rewards) {
            if (!reward || !reward->Owner().ActiveInHierarchy()) continue;
            const Engine::SceneObject* nameObject = reward->Owner().FindChild("Name");
            const Engine::Text* name = nameObject ? nameObject->GetComponent<Engine::Text>() : nullptr;
            ASSERT_TRUE(name) << where << ": a reward has no place for its name";
            EXPECT_TRUE(name->IsActiveAndEnabled()) << where;
            EXPECT_FALSE(name->GetText().empty()) << where << ": a reward stands unnamed";
            EXPECT_EQ(name->GetText(), reward->Meta.Title) << where;
            EXPECT_FALSE(name->Layout().Overflows) << where << ": " << name->GetText();
            names.push_back(name);
            ++named;
        }
        for (const Engine::Text* words : card.Owner().GetComponentsInChildren<Engine::Text>()) {
            if (!words->IsActiveAndEnabled() || words->GetText().empty()) continue;
            for (const Engine::Text* name : names) {
                // The slot's own amount stands on its picture, above its name.
                const Engine::SceneObject* slot = name->Owner().Parent();
                if (name == words || (slot && words->Owner().IsChildOf(*slot))) continue;
                EXPECT_FALSE(Testing::Overlap(rectOf(name->Owner()), rectOf(words->Owner())))
                    << where << ": the name \"" << name->GetText() << "\" runs into \"" << words->GetText() << "\"";
            }
        }
    });
    EXPECT_GT(named, 20);
}

// A card shows the place of the mission's first room where there is a picture of it, one picture to each place, so
// that two missions fought in different places never look alike; without one, the region's art shows.
TEST_F(MissionCards, EveryCardShowsItsOwnPlaceOrItsRegion) {
    std::map<std::string, const Engine::Sprite*> pictureOfRoom;
    std::map<const Engine::Sprite*, std::string> roomOfPicture;
    int regional = 0;
    ShowEveryCard([&](MapMissionPopup& card, const Combat::Encounter& encounter, const std::string& where) {
        ASSERT_TRUE(card.PlaceImage && card.RegionImage);
        ASSERT_FALSE(encounter.RoomInstanceSets.empty() || encounter.RoomInstanceSets[0].RoomsAssetReferences.empty());
        const std::string room = encounter.RoomInstanceSets[0].RoomsAssetReferences[0].AssetReferenceRoom.Address();
        const Engine::Sprite* picture =
            card.PlaceImage->Owner().ActiveInHierarchy() ? card.PlaceImage->Sprite.get() : nullptr;
        if (!picture) {
            ++regional;
            EXPECT_TRUE(card.RegionImage->Sprite) << where << " shows neither its place nor its region";
        }
        const auto [seen, first] = pictureOfRoom.emplace(room, picture);
        EXPECT_EQ(seen->second, picture) << where << ": the room " << room << " shows another picture";
        if (!picture || !first) return;
        const auto [other, fresh] = roomOfPicture.emplace(picture, room);
        EXPECT_TRUE(fresh) << where << ": the room " << room << " shows the picture of " << other->second;
    });
    EXPECT_GE(roomOfPicture.size(), 7u);
    EXPECT_GT(regional, 0);
}

}  // namespace
}  // namespace Korvex::Map
