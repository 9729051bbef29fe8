// What the campaign's cards say, in every language: the missions that an act can put on the map side by side each
// read as their own, and a story mission that is won says what came of it.
#include <array>
#include <map>
#include <ranges>
#include <regex>

#include "combat/hud/panels/mission_goal.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "support/hub_fixture.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_region.h"

namespace Korvex::Map {
namespace {

using Combat::EncounterType;
using Studio::Core::CoreManager;
using Studio::Presentation::Language;

class MapTexts : public Testing::HubFixture {
protected:
    /// In the town, with the campaign's encounters and the texts that name them.
    void SetUp() override {
        HubFixture::SetUp();
        ReachHub();
        Master = Engine::Assets().Get<Combat::EncounterMaster>("Campaign/Encounters");
        ASSERT_TRUE(Master);
        Texts = CoreManager::Loc();
        ASSERT_TRUE(Texts);
    }

    decltype(Engine::Assets().Get<Combat::EncounterMaster>("")) Master;
    decltype(CoreManager::Loc()) Texts = nullptr;
};

/// Every encounter that the act can place, by its id: its regions' and its boss.
std::vector<std::shared_ptr<Combat::Encounter>> Offered(const Combat::EncounterMaster& master,
                                                        const Combat::EncounterLoop& loop) {
    std::vector<std::shared_ptr<Combat::Encounter>> offered;
    const auto add = [&](const std::string& id) {
        if (auto encounter = master.GetEncounter(id)) offered.push_back(encounter);
    };
    for (const auto& region : loop.EncounterRegions) {
        for (const std::string& id : region->Encounters) add(id);
    }
    if (!loop.BossEncounter.empty()) add(loop.BossEncounter);
    return offered;
}

TEST_F(MapTexts, NoTwoMissionsOfAnActShareADescriptionAndAWonStoryMissionSaysWhatCameOfIt) {
    const auto& master = Master;
    auto* texts = Texts;
    int checked = 0;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        SCOPED_TRACE(Engine::EnumName(language));
        for (const auto& loop : master->Loops) {
            std::map<std::string, std::string> said;
            for (const auto& encounter : Offered(*master, *loop)) {
                const std::optional<std::string> description = texts->Localise(encounter->ID + "_Desc");
                ASSERT_TRUE(description && !description->empty()) << encounter->ID << " has no description";
                const auto [first, fresh] = said.emplace(*description, encounter->ID);
                EXPECT_TRUE(fresh) << encounter->ID << " reads as " << first->second << ": " << *description;
                ++checked;
                if (encounter->Type != EncounterType::Progression) continue;
                const std::optional<std::string> outcome = texts->Localise(encounter->ID + "_Done");
                ASSERT_TRUE(outcome && !outcome->empty())
                    << "the story mission " << encounter->ID << " says nothing of what came of it once won";
                EXPECT_NE(*outcome, *description) << encounter->ID;
            }
        }
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(checked, 0);
}

// The battle's panel asks for the exit in each room of a hunt but the last, and for the leader there; the card and
// the team selection, which name the mission before it is met, must not ask for something else.
TEST_F(MapTexts, EveryMissionsObjectiveNamesWhatItsFirstAndLastRoomsAsk) {
    const auto& master = Master;
    auto* texts = Texts;
    // What the battle's goal says in a room, in the player's language.
    const auto roomGoal = [texts](const Combat::Encounter& encounter, size_t room) -> std::string {
        const size_t count = encounter.RoomInstanceSets.size();
        if (encounter.WinCondition == Combat::WinCondition::Assassinate)
            return room + 1 < count ? texts->Localise("MISSION_TYPE_REACHTHEEXIT").value_or("?")
                                    : Combat::LeaderGoal(encounter, false);
        return texts->Localise("MISSION_TYPE_" + Engine::ToUpper(Engine::EnumName(encounter.WinCondition)))
            .value_or("?");
    };
    int multiRoomHunts = 0;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        SCOPED_TRACE(Engine::EnumName(language));
        for (const auto& loop : master->Loops) {
            for (const auto& encounter : Offered(*master, *loop)) {
                ASSERT_FALSE(encounter->RoomInstanceSets.empty()) << encounter->ID;
                const std::string card = Engine::ToLower(MissionObjective(*encounter));
                ASSERT_FALSE(card.empty()) << encounter->ID;
                for (const size_t room : {size_t{0}, encounter->RoomInstanceSets.size() - 1}) {
                    const std::string asked = Engine::ToLower(roomGoal(*encounter, room));
                    EXPECT_NE(card.find(asked), std::string::npos)
                        << encounter->ID << ": the card says \"" << card << "\", room " << room + 1 << " asks \""
                        << asked << "\"";
                }
                if (encounter->WinCondition == Combat::WinCondition::Assassinate &&
                    encounter->RoomInstanceSets.size() > 1)
                    ++multiRoomHunts;
            }
        }
    }
    texts->SetLanguage(Language::English);
    EXPECT_GT(multiRoomHunts, 0);
}

// The map puts a mission on any free marker, and the card and the battle's cover title it with that marker's place.
// So no other text may name a marker's place for a mission: the guide sending the player to "the old toll gate"
// while the card says "Wolf Clearing" is two names for one mission. Only the place's own description speaks of it.
TEST_F(MapTexts, NoTextButAMarkersOwnNamesItsPlace) {
    auto* texts = Texts;
    const std::regex markerTitle("^[A-Z]+_(LEFT|CENTRE|RIGHT)_[0-9]+_TITLE$");
    const std::vector<std::string> keys = texts->GetKeysThatContain("");
    std::vector<std::string> markers;
    std::ranges::copy_if(keys, std::back_inserter(markers),
                         [&](const std::string& key) { return std::regex_match(key, markerTitle); });
    ASSERT_GE(markers.size(), 16u);
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        SCOPED_TRACE(Engine::EnumName(language));
        for (const std::string& marker : markers) {
            const std::string place = Engine::ToLower(texts->Localise(marker).value_or(""));
            ASSERT_FALSE(place.empty()) << marker;
            const std::string own = marker.substr(0, marker.size() - std::string_view("TITLE").size());
            for (const std::string& key : keys) {
                if (key.starts_with(own)) continue;
                const std::string text = Engine::ToLower(texts->Localise(key).value_or(""));
                EXPECT_FALSE(Engine::Contains(text, place))
                    << key << " names the place of the marker " << marker << " (\"" << place << "\")";
            }
        }
    }
    texts->SetLanguage(Language::English);
}

// A card is titled with its marker's place, so the missions on the map at one time are told apart by those names:
// the regions of an act are each of their own kind, and the markers of a region, its boss's among them, each name a
// place of their own in every language.
TEST_F(MapTexts, NoTwoMarkersOnTheMapAtOnceShareAName) {
    Engine::SceneObject* stage = Engine::Scenes().FindObject("CampaignStage");
    ASSERT_TRUE(stage);
    const std::vector<MapRegion*> regions = stage->GetComponentsInChildren<MapRegion>(Engine::Inactive::Include);
    ASSERT_FALSE(regions.empty());
    std::vector<EncounterRegionType> kinds;
    for (const auto& loop : Master->Loops) {
        std::vector<EncounterRegionType> inAct;
        for (const auto& region : loop->EncounterRegions) {
            EXPECT_EQ(std::ranges::count(inAct, region->EncounterRegionType), 0)
                << "act " << loop->Loop << " has two regions of one kind";
            inAct.push_back(region->EncounterRegionType);
            if (std::ranges::count(kinds, region->EncounterRegionType) == 0)
                kinds.push_back(region->EncounterRegionType);
        }
    }
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        Texts->SetLanguage(language);
        SCOPED_TRACE(Engine::EnumName(language));
        for (MapRegion* region : regions) {
            for (const EncounterRegionType kind : kinds) {
                std::map<std::string, std::string> places;
                std::vector<EncounterNodeBase*> markers;
                for (const auto& node : region->Nodes) markers.push_back(node.Get());
                markers.push_back(region->MinibossNode.Get());
                for (EncounterNodeBase* marker : markers) {
                    ASSERT_TRUE(marker);
                    marker->Populate("", nullptr, {}, kind, false);
                    const std::string key = marker->GetNodeNameID();
                    const std::string place = Texts->Localise(key).value_or("");
                    EXPECT_FALSE(place.empty()) << key;
                    const auto [other, fresh] = places.emplace(place, key);
                    EXPECT_TRUE(fresh) << key << " and " << other->second << " both read \"" << place << "\"";
                }
            }
        }
    }
    Texts->SetLanguage(Language::English);
}

// The map may put any of a region's missions on any of its markers, in any act, and the card and the battle's cover
// title it with the marker's name and description. So those say where on the region the marker lies, and nothing of
// what only one mission has there: not a ford, where the mission may be a crone's yard, nor one act's master, where
// the next act's master stands on the same marker.
TEST_F(MapTexts, EveryMarkerSaysWhereItLiesAndNothingThatOneMissionWouldBelie) {
    struct Quarter {
        const char* Marker;
        /// In each language, the word for it; "a|b" where a name and a noun take it in other forms.
        std::array<const char*, 3> Said;
    };
    const Quarter quarters[] = {{"LEFT_1", {"southwest", "südwest", "suroeste"}},
                                {"LEFT_2", {"northwest", "nordwest", "noroeste"}},
                                {"CENTRE_1", {"south", "süd", "sur"}},
                                {"RIGHT_1", {"northeast", "nordöst|nordost", "noreste"}},
                                {"RIGHT_2", {"southeast", "südöst|südost", "sureste"}}};
    const auto says = [](const std::string& words, std::string_view forms) {
        const std::string lower = Engine::ToLower(words);
        for (const auto form : std::views::split(forms, '|'))
            if (Engine::Contains(lower, std::string_view(form.begin(), form.end()))) return true;
        return false;
    };
    const Language languages[] = {Language::English, Language::German, Language::Spanish};
    const std::vector<std::string> leaders = Texts->GetKeysThatContain("LEADER_");
    ASSERT_GE(leaders.size(), 4u);
    const auto withoutArticle = [](std::string name) {
        for (const char* article : {"The ", "Der ", "Die ", "El ", "Las "})
            if (name.starts_with(article)) return name.substr(std::string_view(article).size());
        return name;
    };
    int markers = 0;
    for (size_t language = 0; language < std::size(languages); ++language) {
        Texts->SetLanguage(languages[language]);
        SCOPED_TRACE(Engine::EnumName(languages[language]));
        for (const auto& region : Master->RegionData) {
            const std::string kind = Engine::ToUpper(Engine::EnumName(region.Region));
            const std::string regionName = withoutArticle(Texts->Localise(region.RegionName).value_or("?"));
            std::vector<std::string> shown;
            for (const Quarter& quarter : quarters) {
                const std::string key = kind + "_" + quarter.Marker;
                const std::string title = Texts->Localise(key + "_TITLE").value_or("");
                const std::string place = Texts->Localise(key + "_DESC").value_or("");
                EXPECT_TRUE(says(title, quarter.Said[language])) << key << ": " << title;
                EXPECT_TRUE(says(place, quarter.Said[language])) << key << ": " << place;
                EXPECT_TRUE(Engine::Contains(place, regionName)) << key << ": " << place;
                shown.push_back(title);
                shown.push_back(place);
                ++markers;
            }
            shown.push_back(Texts->Localise(kind + "_CENTRE_MINIBOSS_TITLE").value_or(""));
            shown.push_back(Texts->Localise(kind + "_CENTRE_MINIBOSS_DESC").value_or(""));
            for (const std::string& words : shown) {
                EXPECT_FALSE(words.empty()) << kind;
                for (const std::string& leader : leaders) {
                    const std::string name = withoutArticle(Texts->Localise(leader).value_or("?"));
                    EXPECT_FALSE(Engine::Contains(Engine::ToLower(words), Engine::ToLower(name)))
                        << kind << ": \"" << words << "\" names one mission's leader, " << name;
                }
            }
        }
    }
    Texts->SetLanguage(Language::English);
    EXPECT_EQ(markers, 60);
}

}  // namespace
}  // namespace Korvex::Map
