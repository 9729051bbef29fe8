// Whose face a mission's card shows: the one who hands the mission out, under their name, so that nobody takes the
// giver for the foe that the mission is about. What the mission pays, named. And where it is fought.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "heroes/character_instance_data.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "widgets/item_thumbnail.h"
#include "world/map/embark/map_korvex_select.h"
#include "world/map/roster_queries.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_node_visual.h"
#include "world/map/screen/map_region.h"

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

    /// Shows every card that the campaign can show, in English and in German or in the languages given, each put on
    /// one marker in turn, and lets `look` at it; `where` names the mission and the language.
    /// The land whose map holds the mission, where the campaign places it in one; `otherwise` for the rest.
    EncounterRegionType RegionOf(const std::string& id, EncounterRegionType otherwise) const {
        for (const auto& loop : Content->EncounterMaster()->Loops) {
            if (loop && loop->BossEncounter == id) return loop->BossEncounterRegionType;
            for (const auto& region : loop ? loop->EncounterRegions : decltype(loop->EncounterRegions){}) {
                if (region && std::ranges::find(region->Encounters, id) != region->Encounters.end())
                    return region->EncounterRegionType;
            }
        }
        return otherwise;
    }

    /// With `ownLands`, each card stands on a marker of the land that holds its mission, as the campaign shows it; the
    /// first act's map has the art of its own land only.
    void ShowEveryCard(
        const std::function<void(MapMissionPopup& card, const Combat::Encounter&, const std::string& where)>& look,
        std::initializer_list<Language> languages = {Language::English, Language::German}, bool ownLands = false) {
        MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
        EncounterNodeBase* node = AMarker();
        ASSERT_TRUE(node);
        const EncounterRegionType home = node->Region();
        auto* texts = CoreManager::Loc();
        ASSERT_TRUE(texts);
        for (const Language language : languages) {
            texts->SetLanguage(language);
            for (const auto& encounter : Content->EncounterMaster()->Encounters) {
                if (!encounter || encounter->Type == Combat::EncounterType::Dungeon) continue;
                node->Populate(encounter->ID, Content, node->ThemeRef(),
                               ownLands ? RegionOf(encounter->ID, home) : home, false);
                card.Show(node);
                Step(3);
                look(card, *encounter, encounter->ID + " in " + std::string(Engine::EnumName(language)));
            }
        }
        texts->SetLanguage(Language::English);
        card.Hide();
    }

    void TearDown() override {
        if (Warden) {
            Warden->TargetRating = WardenAsked;
            Warden->CharacterCount = WardenPlaces;
        }
        HubFixture::TearDown();
    }

    /// Shows the first act's master's card on a marker, with her asking that power of the team, on a road for that
    /// many heroes. What she asked before, and of how many, is given back when the test ends.
    MapMissionPopup& ShowMasterAsking(int asks, int places = 3) {
        if (!Warden) {
            Warden = Content->EncounterMaster()->GetEncounter("L0_R1_Miniboss");
            if (!Warden) throw std::runtime_error("the first act has no master");
            WardenAsked = Warden->TargetRating;
            WardenPlaces = Warden->CharacterCount;
        }
        Warden->CharacterCount = places;
        EncounterNodeBase* node = AMarker();
        if (!node) throw std::runtime_error("no marker holds a mission");
        MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
        Warden->TargetRating = asks;
        node->Populate(Warden->ID, Content, node->ThemeRef(), node->Region(), false);
        card.Show(node);
        Step(2);
        return card;
    }

    MapContent* Content = nullptr;
    std::shared_ptr<Combat::Encounter> Warden;
    int WardenAsked = 0;
    int WardenPlaces = 3;
};

// Every card that the campaign can show, each put on one marker in turn: a mission that names a giver shows the
// giver's portrait with "From" and the giver's name beside it, clear of its frame, in each language; one that names
// none shows no face.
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
        const Engine::SceneObject& face = card.QuestgiverImage->Owner();
        const Engine::SceneObject* frame = face.FindChild("Frame");
        const Engine::SceneObject* caption = card.QuestgiverName->Owner().Parent();
        const Engine::SceneObject* trim = caption ? caption->FindChild("Trim") : nullptr;
        const Engine::SceneObject* art = face.Parent();
        const Engine::SceneObject* ribbon = art ? art->FindChild("QuestType") : nullptr;
        ASSERT_TRUE(frame && trim && art && ribbon) << where;
        // The face and its name make one sender's card inside the picture: side by side at one height, a little room
        // between them so that the frame's gold edge stays whole, and clear of the ribbon under them.
        const Engine::Rect name = Testing::ScreenRectOf(*trim), edge = Testing::ScreenRectOf(*frame),
                           picture = Testing::ScreenRectOf(*art), kind = Testing::ScreenRectOf(*ribbon);
        EXPECT_GE(name.Min.x - edge.Max().x, 2.0f) << where << ": the giver's name " << Testing::Show(name)
                                                   << " touches the portrait's frame " << Testing::Show(edge);
        EXPECT_NEAR(name.Min.y, edge.Min.y, 2.0f) << where << ": the name does not stand beside the face";
        EXPECT_NEAR(name.Max().y, edge.Max().y, 2.0f) << where << ": the name does not stand beside the face";
        EXPECT_TRUE(Testing::Within(edge, picture) && Testing::Within(name, picture))
            << where << ": the giver " << Testing::Show(edge) << " and " << Testing::Show(name)
            << " hang over the picture's edge " << Testing::Show(picture);
        EXPECT_FALSE(Testing::Overlap(name, kind) || Testing::Overlap(edge, kind))
            << where << ": the giver lies over the ribbon " << Testing::Show(kind);
    });
    EXPECT_GT(givers, 10);
    EXPECT_GT(none, 10);
}

// An act's boss card words its goal as any other card with the same rooms does: whoever pays for it is named under
// their face, as on every card, and not glued to the goal.
TEST_F(MissionCards, ABossCardWordsItsGoalAsEveryOtherCardDoes) {
    MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
    EncounterNodeBase* node = AMarker();
    ASSERT_TRUE(node);
    auto* texts = CoreManager::Loc();
    const auto* dialogue = CoreManager::Dialogue();
    ASSERT_TRUE(texts && dialogue);
    int bosses = 0;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const auto& boss : Content->EncounterMaster()->Encounters) {
            if (!boss || boss->Type != Combat::EncounterType::Boss) continue;
            const std::string where = boss->ID + " in " + std::string(Engine::EnumName(language));
            node->Populate(boss->ID, Content, node->ThemeRef(), node->Region(), false);
            card.Show(node);
            Step(3);
            EXPECT_EQ(card.Objective->GetText(), MissionObjective(*boss)) << where;
            const std::optional<std::string> giver = dialogue->SpeakerNameKey(boss->Questgiver);
            ASSERT_TRUE(giver) << where;
            EXPECT_FALSE(Engine::Contains(card.Objective->GetText(), *texts->Localise(*giver))) << where;
            ++bosses;
        }
    }
    texts->SetLanguage(Language::English);
    card.Hide();
    EXPECT_GE(bosses, 9);
}

// The mentor sends the player to the master's marker and card: on both her power shows red exactly while the saved
// team's average power is below what she asks, and in the usual colour once it is not. The card shows that average
// beside her power, the number that the colour weighs, and says the red in words, as the mentor does, so that a red
// figure is not read as a plain one, nor a white one beside a weaker team as a promise.
TEST_F(MissionCards, TheMastersMarkerAndCardShowHerPowerRedWhileTheTeamIsWeaker) {
    const auto& master = Content->EncounterMaster();
    const int team = SavedTeamRating();
    ASSERT_GT(team, 0);
    const std::string shownTeam = std::to_string(TeamDisplayRating(SavedTeam()));
    const struct {
        int Asks;
        bool Red;
    } cases[] = {{team + 1, true}, {team, false}, {team - 1, false}};
    for (const auto& each : cases) {
        MapMissionPopup& card = ShowMasterAsking(each.Asks);
        const std::string where = "she asks " + std::to_string(each.Asks) + " of a team of " + std::to_string(team);
        const Engine::Color& expected = each.Red ? master->DifficultEncounterColour : master->NormalEncounterColour;
        EXPECT_EQ(card.Rating->Color, expected) << "card: " << where;
        EXPECT_EQ(card.Rating->GetText(), std::to_string(Warden->DisplayRating()));
        ASSERT_TRUE(card.TeamNote);
        EXPECT_TRUE(card.TeamNote->Owner().ActiveInHierarchy()) << where;
        EXPECT_EQ(card.TeamNote->PlainText(), "Team power: " + shownTeam + (each.Red ? ", weaker" : "")) << where;
        EXPECT_EQ(card.TeamNote->Color, each.Red ? card.WeakTeamNoteColor : card.TeamNoteColor) << where;
        const auto* marker = dynamic_cast<MapEncounterNode*>(AMarker());
        ASSERT_TRUE(marker && marker->NodeVisual && marker->NodeVisual->Text);
        const Engine::Color& onMap = marker->NodeVisual->Text->Color;
        EXPECT_EQ(Engine::Vec3(onMap), Engine::Vec3(expected)) << "marker: " << where;
    }
    Engine::Ref(Content->MissionPopup)->Hide();
}

// The team screen weighs the same team against the same mission as the card did, and shows the mission's power and
// the team's own in the card's colour: red on one screen is red on the other, and the usual colour on both once the
// team is strong enough.
TEST_F(MissionCards, TheTeamScreenColoursThePowersAsTheCardDid) {
    const auto& master = Content->EncounterMaster();
    const int team = SavedTeamRating();
    for (const int asks : {team + 1, team}) {
        MapMissionPopup& card = ShowMasterAsking(asks);
        const Engine::Color shown = card.Rating->Color;
        EXPECT_EQ(shown, asks > team ? master->DifficultEncounterColour : master->NormalEncounterColour);
        card.SelectTeam();
        Play("wait state Embark within 30\nwait 3");
        const auto& screen = Find<MapKorvexSelect>("EmbarkRoot");
        ASSERT_TRUE(screen.EncounterRating && screen.TeamRating);
        EXPECT_EQ(screen.EncounterRating->Color, shown) << "she asks " << asks << " of a team of " << team;
        EXPECT_EQ(screen.TeamRating->Color, shown) << "she asks " << asks << " of a team of " << team;
        Play("go to state Campaign\nwait 5");
    }
}

// The team's power has one name and one mark wherever the team is weighed against a mission: the card calls it by the
// name that the team screen gives it, and the markers, the card and the team screen draw the power beside the same
// mark, which is not the star of a rating.
TEST_F(MissionCards, TheTeamsPowerHasOneNameAndOneMark) {
    const auto iconOf = [](const Engine::SceneObject& row) {
        const auto* icon = row.FindDescendant("Icon");
        return icon && icon->GetComponent<Engine::Image>() ? icon->GetComponent<Engine::Image>()->Sprite : nullptr;
    };
    const auto power = Engine::Assets().Get<Engine::Sprite>("Icons/power");
    ASSERT_TRUE(power);
    EXPECT_NE(power, Engine::Assets().Get<Engine::Sprite>("Icons/star"));
    const auto* marker = dynamic_cast<MapEncounterNode*>(AMarker());
    ASSERT_TRUE(marker && marker->NodeVisual && marker->NodeVisual->PowerIconSpriteRenderer);
    EXPECT_EQ(marker->NodeVisual->PowerIconSpriteRenderer->Sprite, power) << "on the marker";

    MapMissionPopup& card = ShowMasterAsking(1);
    const Engine::SceneObject* asked = card.Rating->Owner().Parent();
    ASSERT_TRUE(asked);
    EXPECT_EQ(iconOf(*asked), power) << "on the card";
    const std::string name = CoreManager::Loc()->Localise("EMBARK_TEAM_POWER").value_or("");
    EXPECT_THAT(card.TeamNote->PlainText(), testing::StartsWith(name + ": "));
    card.SelectTeam();
    Play("wait state Embark within 30\nwait 3");
    const auto& screen = Find<MapKorvexSelect>("EmbarkRoot");
    ASSERT_TRUE(screen.TeamRating && screen.EncounterRating);
    const Engine::SceneObject* team = screen.TeamRating->Owner().Parent();
    ASSERT_TRUE(team);
    EXPECT_EQ(iconOf(*team), power) << "beside the team's power";
    EXPECT_EQ(iconOf(*screen.EncounterRating->Owner().Parent()), power) << "beside the mission's power";
    const auto* caption = team->FindDescendant("Caption");
    ASSERT_TRUE(caption && caption->GetComponent<Engine::Text>());
    EXPECT_EQ(caption->GetComponent<Engine::Text>()->PlainText(), name);
}

/// The last number in a line of words: the power that it names.
int LastNumber(const std::string& words) {
    const auto digits = words.find_last_of("0123456789");
    if (digits == std::string::npos) throw std::runtime_error("no number in \"" + words + "\"");
    const auto first = words.find_last_not_of("0123456789", digits);
    return std::stoi(words.substr(first == std::string::npos ? 0 : first + 1, digits - first));
}

// What the map says of a mission's power and the team's agrees with its colours, for a mission that takes one hero,
// two or the whole team, asked just more or just less than the team has: the plate's team power is the one that the
// card names beside the mission's, and the mission's number is red on the card and its marker exactly while that is
// the lower. Where the road takes fewer heroes than are saved, the card names those who go and their own power, red
// exactly while it is below the mission's; the team screen then shows that power, in that colour.
TEST_F(MissionCards, ThePowersWordsAndColoursAgreeForOneTwoAndAllHeroes) {
    const auto& master = Content->EncounterMaster();
    const std::vector<int> saved = SavedTeam();
    std::vector<std::string> names;
    for (const int id : saved)
        if (const Hero hero = RosterHero(id)) names.push_back(hero->Name);
    ASSERT_EQ(names.size(), 3u) << "the saved team leaves no hero at home on a road for one or two";
    ASSERT_TRUE(Content->TeamPowerValue && Content->TeamPowerValue->Owner().ActiveInHierarchy());
    const int plate = LastNumber(Content->TeamPowerValue->PlainText());
    const auto redOrNot = [&](const Engine::Color& colour, const std::string& where) {
        EXPECT_TRUE(colour == master->DifficultEncounterColour || colour == master->NormalEncounterColour) << where;
        return colour == master->DifficultEncounterColour;
    };
    int divided = 0;
    for (const int places : {1, 2, 3}) {
        const std::vector<int> going(saved.begin(), saved.begin() + places);
        const int theirs = TeamDisplayRating(going);
        std::set<int> asked;
        for (const int power : {plate, theirs}) asked.insert({power - 1, power, power + 1});
        for (const int asks : asked) {
            MapMissionPopup& card = ShowMasterAsking(asks, places);
            const std::string where = fmt::format("a road for {} asks {} of a team of {}", places, asks, plate);
            const int mission = LastNumber(card.Rating->GetText());
            ASSERT_TRUE(card.TeamNote && card.TeamNote->Owner().ActiveInHierarchy()) << where;
            EXPECT_EQ(LastNumber(card.TeamNote->PlainText()), plate) << where << ": the card and the plate differ";
            const bool red = redOrNot(card.Rating->Color, "card: " + where);
            EXPECT_EQ(red, plate < mission) << where << ": " << card.TeamNote->PlainText();
            EXPECT_EQ(card.TeamNote->Color, red ? card.WeakTeamNoteColor : card.TeamNoteColor) << where;
            const auto* marker = dynamic_cast<MapEncounterNode*>(AMarker());
            ASSERT_TRUE(marker && marker->NodeVisual && marker->NodeVisual->Text);
            EXPECT_EQ(Engine::Vec3(marker->NodeVisual->Text->Color), Engine::Vec3(card.Rating->Color))
                << "marker: " << where;

            ASSERT_TRUE(card.GoingNote) << where;
            EXPECT_EQ(card.GoingNote->Owner().ActiveInHierarchy(), places < 3) << where;
            if (places == 3) continue;
            const std::string words = card.GoingNote->PlainText();
            for (int place = 0; place < 3; ++place)
                EXPECT_EQ(Engine::Contains(words, names[place]), place < places) << where << ": " << words;
            EXPECT_EQ(LastNumber(words), theirs) << where << ": " << words;
            const bool weaker = theirs < mission;
            EXPECT_EQ(card.GoingNote->Color, weaker ? card.WeakTeamNoteColor : card.TeamNoteColor)
                << where << ": " << words;
            divided += weaker != red;
        }
        // The team screen fields those whom the card named, with the power that it gave them.
        MapMissionPopup& card = ShowMasterAsking(theirs, places);
        const Engine::Color tone = places < 3 ? card.GoingNote->Color : card.TeamNote->Color;
        card.SelectTeam();
        Play("wait state Embark within 30\nwait 3");
        const auto& screen = Find<MapKorvexSelect>("EmbarkRoot");
        ASSERT_TRUE(screen.TeamRating && screen.EncounterRating);
        EXPECT_EQ(screen.TeamRating->GetText(), std::to_string(theirs)) << "a road for " << places;
        EXPECT_EQ(redOrNot(screen.TeamRating->Color, "team screen"), tone == card.WeakTeamNoteColor)
            << "a road for " << places;
        Play("go to state Campaign\nwait 5");
        Content = &Find<MapContent>("CampaignRoot");
    }
    // The saved team's heroes differ enough that some road's few are weaker, or stronger, than the whole team.
    EXPECT_GT(divided, 0);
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

// A card's story is as tall as its lines: the power stands one step of the card's column under its last line, and no
// hole opens above it, whether the story takes two lines or, set smaller to fit, every line that the card can spare.
TEST_F(MissionCards, EveryCardsPowerFollowsItsStoryWithoutAHole) {
    int shortStories = 0, longStories = 0;
    ShowEveryCard(
        [&](MapMissionPopup& card, const Combat::Encounter&, const std::string& where) {
            ASSERT_TRUE(card.Description && card.Rating);
            const Engine::SceneObject* column = card.Description->Owner().Parent();
            const Engine::SceneObject* power = card.Rating->Owner().Parent();
            const auto* steps = column ? column->GetComponent<Engine::ColumnLayout>() : nullptr;
            ASSERT_TRUE(steps && power) << where;
            const auto& story = Engine::RectTransform::Of(card.Description->Owner());
            const float scale = story.ScreenRect().Size.y / story.LocalRect().Size.y;
            const Engine::TextLayout& lines = card.Description->Layout();
            EXPECT_FALSE(lines.Overflows) << where;
            // In the card's own units, from the story's last line down to the top of the power's row.
            const float hole =
                (story.ScreenRect().Max().y - Testing::ScreenRectOf(*power).Max().y) / scale - lines.Extent.y;
            // A story set smaller to fit leaves what is less than one of its lines.
            const bool smaller = lines.FontSize < card.Description->FontSize();
            const float slack = smaller ? lines.Extent.y / static_cast<float>(lines.LineCount) : 4;
            EXPECT_LE(hole, steps->Spacing + slack) << where << ": " << card.Description->GetText();
            ++(smaller ? longStories : shortStories);
        },
        {Language::English, Language::German, Language::Spanish});
    EXPECT_GT(shortStories, 100);
    EXPECT_GT(longStories, 10);
}

/// How much of a picture differs from its first pixel: a place drawn in it shows many colours, a camera that saw none
/// of it one.
float ShareUnlikeTheFirstPixel(const Engine::Sprite& picture) {
    const Engine::Bitmap& pixels = picture.Picture();
    if (pixels.Pixels.empty()) return 0;
    const auto unlike = std::ranges::count_if(pixels.Pixels, [&](const Engine::Pixel& pixel) {
        const glm::ivec4 apart = glm::abs(glm::ivec4(pixel) - glm::ivec4(pixels.Pixels.front()));
        return apart.r + apart.g + apart.b > 24;
    });
    return static_cast<float>(unlike) / static_cast<float>(pixels.Pixels.size());
}

// Every card, on a marker of the land that holds its mission, shows the place of the mission's first room, drawn where
// the land stands it: no two missions of a land are fought on one board or show one picture, so that two of them never
// look alike, and each picture shows its place rather than an empty sky.
TEST_F(MissionCards, EveryCardShowsItsOwnPlace) {
    std::map<std::string, const Engine::Sprite*> pictureOfRoom;
    std::map<const Engine::Sprite*, std::string> roomOfPicture;
    std::map<std::string, std::string> missionOfPlace;
    const EncounterNodeBase* marker = AMarker();
    ASSERT_TRUE(marker);
    ShowEveryCard(
        [&](MapMissionPopup& card, const Combat::Encounter& encounter, const std::string& where) {
            ASSERT_TRUE(card.PlaceImage && card.RegionImage);
            ASSERT_FALSE(encounter.RoomInstanceSets.empty() ||
                         encounter.RoomInstanceSets[0].RoomsAssetReferences.empty());
            // A room that several lands fight in stands in each one's surroundings, and is a place of each.
            const std::string land(Engine::EnumName(card.EncounterNode->Region()));
            const std::string room =
                encounter.RoomInstanceSets[0].RoomsAssetReferences[0].AssetReferenceRoom.Address() + " in " + land;
            const Engine::Sprite* picture =
                card.PlaceImage->Owner().ActiveInHierarchy() ? card.PlaceImage->Sprite.get() : nullptr;
            ASSERT_TRUE(picture) << where << " shows no picture of its place " << room;
            const auto [seen, first] = pictureOfRoom.emplace(room, picture);
            EXPECT_EQ(seen->second, picture) << where << ": the room " << room << " shows another picture";
            // Read once in each language: the second showing is the same mission.
            const auto [fought, fresh] = missionOfPlace.emplace(room, encounter.ID);
            EXPECT_EQ(fought->second, encounter.ID) << where << " is fought on the board of " << fought->second;
            if (!first) return;
            const auto [other, own] = roomOfPicture.emplace(picture, room);
            EXPECT_TRUE(own) << where << ": the room " << room << " shows the picture of " << other->second;
            EXPECT_GT(ShareUnlikeTheFirstPixel(*picture), 0.3f) << where << ": the picture of " << room << " is empty";
        },
        {Language::English, Language::German}, true);
    EXPECT_GE(roomOfPicture.size(), 50u);
}

// A story mission of every act is handed out by someone and shows where it is fought: a story card with the region's
// plain art and no face, beside others with both, read as a lesser mission.
TEST_F(MissionCards, EveryActsStoryCardsShowTheirGiverAndTheirPlace) {
    int stories = 0;
    ShowEveryCard(
        [&](MapMissionPopup& card, const Combat::Encounter& encounter, const std::string& where) {
            if (encounter.Type != Combat::EncounterType::Progression) return;
            ++stories;
            ASSERT_TRUE(card.PlaceImage && card.QuestgiverImage);
            EXPECT_TRUE(card.PlaceImage->Owner().ActiveInHierarchy() && card.PlaceImage->Sprite)
                << where << " shows no picture of its place";
            StepUntil(where + "'s giver", [&] { return card.QuestgiverImage->Owner().ActiveInHierarchy(); }, 5);
        },
        {Language::English}, true);
    EXPECT_EQ(stories, 14);
}

// A mission of the road or a challenge is won by its goal alone, and its marker on the map shows the picture of that
// goal that its card shows: a survival is one hourglass, not a skull on the map and an hourglass on its card.
TEST_F(MissionCards, AMissionsMarkerShowsThePictureOfItsGoalAsItsCardDoes) {
    MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
    MapEncounterNode* marker = nullptr;
    for (const auto& candidate : Content->AllEncountersOrdered)
        if (auto* node = dynamic_cast<MapEncounterNode*>(candidate.Get()); node && node->NodeVisual) marker = node;
    ASSERT_TRUE(marker && marker->NodeVisual->NodeSpriteRenderer && card.WinConditionImage);
    std::set<Combat::WinCondition> goals;
    for (const auto& encounter : Content->EncounterMaster()->Encounters) {
        if (!encounter ||
            (encounter->Type != Combat::EncounterType::Filler && encounter->Type != Combat::EncounterType::Challenge))
            continue;
        marker->Populate(encounter->ID, Content, marker->ThemeRef(), marker->Region(), false);
        card.Show(marker);
        Step(3);
        ASSERT_TRUE(card.WinConditionImage->Sprite) << encounter->ID;
        EXPECT_EQ(marker->NodeVisual->NodeSpriteRenderer->Sprite, card.WinConditionImage->Sprite) << encounter->ID;
        goals.insert(encounter->WinCondition);
    }
    card.Hide();
    EXPECT_EQ(goals, (std::set<Combat::WinCondition>{Combat::WinCondition::Kill, Combat::WinCondition::Survive}));
}

// A saved map keeps which missions stand on which markers, which are won and how often each was tried; the power that
// a marker and its card show is the content's as it stands. So a map drawn when the first act's master was shown less
// power shows what she is shown now, and figures changed after that show at once, with every mission where it was.
class SavedMapPowers : public Testing::HubFixture {
protected:
    /// The saved map's missions as "id at node, won, tried".
    static std::vector<std::string> Placements() {
        std::vector<std::string> placed;
        for (const auto& region : CoreManager::DB()->Get<MapData>()->MapRegions) {
            if (!region) continue;
            for (const auto& entry : region->ActiveEncounters) {
                if (entry)
                    placed.push_back(fmt::format("{} at {}, won {}, tried {}", entry->EncounterID.Value(),
                                                 entry->PositionIndex.Value(), entry->Completed.Value(),
                                                 entry->AttemptedCount.Value()));
            }
        }
        return placed;
    }

    /// What each marker of a mission shows, and the master's card, as "id power".
    std::vector<std::string> ShownPowers(MapContent& content) {
        std::vector<std::string> shown;
        for (const auto& node : content.AllEncountersOrdered) {
            const auto* regular = dynamic_cast<const MapEncounterNode*>(node.Get());
            if (regular && !regular->EncounterID().empty())
                shown.push_back(regular->EncounterID() + " " + Engine::Ref(regular->NodeVisual)->Text->GetText());
        }
        MapMissionPopup& card = *Engine::Ref(content.MissionPopup);
        card.Show(&Find<MinibossEncounterNode>("L0_R1_Miniboss"));
        Step(3);
        shown.push_back("L0_R1_Miniboss " + card.Rating->GetText());
        // The master's marker writes the power that its card asks, as every other marker does.
        const auto& master = Find<MinibossEncounterNode>("L0_R1_Miniboss");
        EXPECT_TRUE(master.Rating && master.Rating->Owner().ActiveInHierarchy());
        if (master.Rating) EXPECT_EQ(master.Rating->GetText(), card.Rating->GetText());
        card.Hide();
        return shown;
    }

    /// What the content shows for each of them now.
    static std::vector<std::string> ContentPowers(const MapContent& content, const std::vector<std::string>& ids) {
        std::vector<std::string> powers;
        for (const std::string& id : ids)
            powers.push_back(id + " " + std::to_string(content.EncounterMaster()->GetEncounter(id)->DisplayRating()));
        return powers;
    }

    void OpenMap() { Play("go to state Campaign\nwait 5"); }
};

TEST_F(SavedMapPowers, AMapDrawnEarlierShowsTheContentsPowerWithItsMissionsWhereTheyStood) {
    Play("start from act_one_master_map\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 3");
    OpenMap();
    MapContent& content = Find<MapContent>("CampaignRoot");
    const std::vector<std::string> ids = {"L0_R1_Challenge", "L0_R1_Filler_2", "L0_R1_Filler_1", "L0_R1_Filler_3",
                                          "L0_R1_Miniboss"};
    const std::vector<std::string> placed = {
        "L0_R1_Challenge at 0, won false, tried 0", "L0_R1_Filler_2 at 1, won true, tried 0",
        "L0_R1_Filler_1 at 2, won false, tried 2", "L0_R1_Filler_3 at 4, won false, tried 0"};
    EXPECT_THAT(Placements(), testing::ElementsAreArray(placed));
    const std::vector<std::string> first = ShownPowers(content);
    EXPECT_THAT(first, testing::UnorderedElementsAreArray(ContentPowers(content, ids)));

    // The figures change, as an update of the game's content changes them; the map is not drawn anew for it.
    struct Restore {
        std::vector<std::pair<std::shared_ptr<Combat::Encounter>, int>> Kept;
        ~Restore() {
            for (auto& [encounter, rating] : Kept) encounter->TargetRating = rating;
        }
    } restore;
    for (const std::string& id : ids) {
        const auto encounter = content.EncounterMaster()->GetEncounter(id);
        restore.Kept.emplace_back(encounter, encounter->TargetRating);
        encounter->TargetRating += 9;
    }
    Play("go to state Hub\nwait 2");
    OpenMap();
    MapContent& again = Find<MapContent>("CampaignRoot");
    EXPECT_THAT(Placements(), testing::ElementsAreArray(placed));
    const std::vector<std::string> changed = ShownPowers(again);
    EXPECT_THAT(changed, testing::UnorderedElementsAreArray(ContentPowers(again, ids)));
    EXPECT_NE(changed, first);
}

/// The war map on a screen of the test's shape, with the region's story on it.
class MissionCardShapes : public Testing::ShapedHubFixture {
protected:
    void SetUp() override {
        ShapedHubFixture::SetUp();
        Play(
            "start from guide_before_region_master\nwait no object LoadingScreen within 30\nwait 3\n"
            "go to state Campaign\nwait 5");
        Content = &Find<MapContent>("CampaignRoot");
    }

    MapContent* Content = nullptr;
};

// Every card that the campaign can show, in each language, says all of its words whole in their places, and at a size
// to read on the screen: the boss's long account, the rule of the mask under a story mission's rewards, the ribbon of
// its kind.
TEST_P(MissionCardShapes, EveryCardsWordsAreWholeAndLargeEnoughToRead) {
    constexpr float SmallestReadable = 11;
    MapMissionPopup& card = *Engine::Ref(Content->MissionPopup);
    EncounterNodeBase* node = nullptr;
    for (const auto& candidate : Content->AllEncountersOrdered)
        if (candidate && !candidate->EncounterID().empty()) node = candidate.Get();
    ASSERT_TRUE(node);
    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    int read = 0;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const auto& encounter : Content->EncounterMaster()->Encounters) {
            if (!encounter || encounter->Type == Combat::EncounterType::Dungeon) continue;
            node->Populate(encounter->ID, Content, node->ThemeRef(), node->Region(), false);
            card.Show(node);
            // The card's fixed words, as a change of language in the settings puts them.
            texts->LocaliseTexts(card.Owner());
            Step(3);
            for (const Engine::Text* words : card.Owner().GetComponentsInChildren<Engine::Text>()) {
                if (!words->IsActiveAndEnabled() || words->GetText().empty()) continue;
                const std::string where =
                    encounter->ID + " in " + std::string(Engine::EnumName(language)) + ": \"" + words->GetText() + "\"";
                const auto& transform = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(words->Owner()));
                const float scale = transform.ScreenRect().Size.y / transform.LocalRect().Size.y;
                EXPECT_FALSE(words->Layout().Overflows) << where;
                EXPECT_GE(words->Layout().FontSize * scale, SmallestReadable) << where;
                ++read;
            }
        }
    }
    // Any marker's name may head a card, a region's master's among them, at the one size of the windows' titles; the
    // markers are emptied for it.
    const MapRegion* region = Content->Regions.empty() ? nullptr : Content->Regions.front().Get();
    ASSERT_TRUE(region);
    std::vector<EncounterNodeBase*> markers;
    for (const auto& marker : region->Nodes) markers.push_back(marker.Get());
    markers.push_back(region->MinibossNode.Get());
    int titles = 0;
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const auto& kind : Content->EncounterMaster()->RegionData) {
            for (EncounterNodeBase* marker : markers) {
                ASSERT_TRUE(marker);
                marker->Populate("", nullptr, {}, kind.Region, false);
                const std::string key = marker->GetNodeNameID();
                card.Title->SetText(*texts->Localise(key));
                Step(1);
                const auto& transform = Engine::RectTransform::Of(card.Title->Owner());
                const float scale = transform.ScreenRect().Size.y / transform.LocalRect().Size.y;
                EXPECT_FALSE(card.Title->Layout().Overflows) << key << " in " << Engine::EnumName(language);
                EXPECT_GE(card.Title->Layout().FontSize * scale, SmallestReadable) << key;
                // At the size of every window's title: a long name widens the card's banner instead.
                EXPECT_EQ(card.Title->Layout().FontSize, card.Title->FontSize())
                    << key << " in " << Engine::EnumName(language) << " \"" << card.Title->GetText() << "\"";
                ++titles;
            }
        }
    }
    texts->SetLanguage(Language::English);
    card.Hide();
    EXPECT_GT(read, 300);
    EXPECT_EQ(titles, 3 * 4 * 6);
}

INSTANTIATE_TEST_SUITE_P(Screens, MissionCardShapes, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
}  // namespace Korvex::Map
