/*
 * Fills the mission card from the encounter behind a map node, and passes that encounter on to the
 * team selection. Show is the one way in: stepping to a neighbour runs it again on the same
 * object, so each part must also clear or overwrite what the previous encounter left.
 * EncounterNode is the state that the button actions share; Show sets it, and stepping, the quest
 * banner and SelectTeam read it. Showing the card also stops the map's camera drag and hides the
 * currency bar, and Hide undoes both. The portrait arrives later, from a task of its own.
 */
#include "world/map/screen/map_mission_popup.h"

#include "combat/hud/panels/mission_goal.h"

#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/rooms/room_instance.h"
#include "core/events/events.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "economy/currency/currency_bar.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "state/state_manager.h"
#include "widgets/item_thumbnail.h"
#include "world/hub/hub_camera_drag.h"
#include "world/map/map_system.h"
#include "world/map/roster_queries.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_region.h"
#include "world/map/screen/map_sprite_tables.h"

namespace Korvex::Map {

using Combat::EncounterType;
using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

namespace {

/// The shown name's key of the speaker who hands out the encounter; none when the dialogue service does not know one by
/// that name.
std::optional<std::string> QuestgiverNameKey(const Combat::Encounter& encounter) {
    // A missing dialogue service gives the same empty answer as an unknown speaker, so callers
    // have one case to handle.
    const auto* dialogue = CoreManager::Dialogue();
    return dialogue ? dialogue->SpeakerNameKey(encounter.Questgiver) : std::nullopt;
}

/// Shows one of the arts, when the index names one.
void SelectContainer(const std::vector<Engine::Ref<Engine::SceneObject>>& contents, int index) {
    // An index outside the list leaves the arts as they stand instead of hiding them. Of three
    // arts, index 1 shows the second and hides the other two, while index 3 changes nothing.
    if (contents.empty() || index < 0 || index >= static_cast<int>(contents.size())) return;
    for (int item = 0; item < static_cast<int>(contents.size()); ++item) SetActive(contents[item], item == index);
}

}  // namespace

void ShardReward::Describe(Engine::Type<ShardReward>& type) {
    type.Field("ContainerContents", &ShardReward::ContainerContents);
}

void ShardReward::SetContainerItem(int index) {
    SelectContainer(ContainerContents, index);
}

void MissionPicture::Describe(Engine::Type<MissionPicture>& type) {
    type.Field("Room", &MissionPicture::Room, Engine::Required);
    type.Field("Region", &MissionPicture::Region);
    type.Field("Picture", &MissionPicture::Picture, Engine::Required);
}

void MapMissionPopup::Describe(Engine::Type<MapMissionPopup>& type) {
    type.Field("MapContent", &MapMissionPopup::MapContent, Engine::Required);
    type.Field("Title", &MapMissionPopup::Title, Engine::Required);
    type.Field("Objective", &MapMissionPopup::Objective);
    type.Field("Description", &MapMissionPopup::Description);
    type.Field("Rating", &MapMissionPopup::Rating);
    type.Field("TeamNote", &MapMissionPopup::TeamNote);
    type.Field("TeamNoteColor", &MapMissionPopup::TeamNoteColor);
    type.Field("WeakTeamNoteColor", &MapMissionPopup::WeakTeamNoteColor);
    type.Field("GoingNote", &MapMissionPopup::GoingNote);
    type.Field("Next", &MapMissionPopup::Next);
    type.Field("Previous", &MapMissionPopup::Previous);
    type.Field("CheatSkipButton", &MapMissionPopup::CheatSkipButton);
    type.Field("RegionImage", &MapMissionPopup::RegionImage);
    type.Field("PlaceImage", &MapMissionPopup::PlaceImage);
    type.Field("PlacePictures", &MapMissionPopup::PlacePictures);
    type.Field("QuestgiverImage", &MapMissionPopup::QuestgiverImage);
    type.Field("QuestgiverName", &MapMissionPopup::QuestgiverName);
    type.Field("WinConditionImage", &MapMissionPopup::WinConditionImage);
    type.Field("BossWinConditionSprite", &MapMissionPopup::BossWinConditionSprite);
    type.Field("ProgressionObject", &MapMissionPopup::ProgressionObject);
    type.Field("ContainerContents", &MapMissionPopup::ContainerContents);
    type.Field("NormalTextColor", &MapMissionPopup::NormalTextColor);
    type.Field("ProgressionTextColor", &MapMissionPopup::ProgressionTextColor);
    type.Field("ShardReward", &MapMissionPopup::ShardReward);
    type.Field("QuestTypeBanner", &MapMissionPopup::QuestTypeBanner);
    type.Field("QuestTypeBG", &MapMissionPopup::QuestTypeBG);
    type.Field("QuestTypeIconTable", &MapMissionPopup::QuestTypeIconTable);
    type.Field("WinConditionIconTable", &MapMissionPopup::WinConditionIconTable);
    type.Field("QuestTypeText", &MapMissionPopup::QuestTypeText);
    type.Field("CompletedObject", &MapMissionPopup::CompletedObject);
    type.Action("Hide", &MapMissionPopup::Hide);
    type.Action("SelectTeam", &MapMissionPopup::SelectTeam);
    type.Action("NextEncounter", &MapMissionPopup::NextEncounter);
    type.Action("PreviousEncounter", &MapMissionPopup::PreviousEncounter);
    type.Action("Skip", &MapMissionPopup::Skip);
}

void MapMissionPopup::Show(EncounterNodeBase* encounterNode) {
    Rewards.clear();
    // Inactive children are included because the card itself is switched on at the end of Show, so
    // its thumbnails may still be inactive here.
    for (auto* thumbnail : Owner().GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include))
        Rewards.emplace_back(thumbnail);
    Studio::Core::Events::LogEvent(Studio::Core::EventType::MapShowMissionDetails, 1);
    // Stepping past either end of the campaign passes null here, and the card then goes on showing
    // the encounter it has.
    if (!encounterNode || !MapContent) return;
    EncounterNode = encounterNode;
    const auto& master = MapContent->EncounterMaster();
    const auto encounter = master ? master->GetEncounter(encounterNode->EncounterID()) : nullptr;
    if (!encounter) return;

    Title->SetText(Localised(encounterNode->GetNodeNameID()));
    if (Description) Description->SetText(DescriptionOf(*encounter, encounterNode->Complete()));
    SetActive(CompletedObject, encounterNode->Complete());
    if (Rating) {
        Rating->SetText(std::to_string(encounter->DisplayRating()));
        // The colour weighs the whole saved team, as the team note does, and not just the heroes
        // that this road takes; ShowGoingNote weighs those.
        Rating->Color = PowerColour(SavedTeam(), *encounter, *master);
    }
    ShowTeamNote(*encounter);
    ShowGoingNote(*encounter);
    if (Objective) ShowObjective(*encounter);
    SetActive(Next, MapContent->GetNextNode(encounterNode) != nullptr);
    SetActive(Previous, MapContent->GetPreviousNode(encounterNode) != nullptr);
    ShowRewards(*encounter, encounterNode->Complete());
    SetActive(CheatSkipButton, false);
    ShowPictures(*encounter, *encounterNode);
    // Not awaited, so the card opens at once and the face follows when it has loaded.
    LoadCharacterImage(encounter).Forget();
    MarkStoryEncounter(*encounter, *encounterNode);
    // Takes its encounter from EncounterNode and not from an argument, so it has to run after that
    // field is set above.
    UpdateQuestType();
    // The drag stays off for as long as the card is open. Any new way of closing the card has to
    // go through Hide, or the map can no longer be dragged.
    EnableMapCamera(false);
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->Hide(false);
    Owner().SetActive(true);
}

// A red number alone was read as a plain figure, and a white one beside a weaker team on the next screen as a promise:
// the colour weighs the saved team, the one whose power the map's plate shows, so the card shows that number beside it.
void MapMissionPopup::ShowTeamNote(const Combat::Encounter& encounter) {
    if (!TeamNote) return;
    const std::vector<int> team = SavedTeam();
    // An id in the saved team may have no hero in the roster. The note shows as soon as one of
    // them is found, and hides when the team is empty or none is known.
    const bool known = std::ranges::any_of(team, [](int id) { return RosterHero(id) != nullptr; });
    TeamNote->Owner().SetActive(known);
    if (!known) return;
    const bool weaker = TeamTooWeak(team, encounter);
    TeamNote->SetText(Localised(weaker ? "MAP_TEAM_POWER_WEAKER" : "MAP_TEAM_POWER", TeamDisplayRating(team)));
    TeamNote->Color = weaker ? WeakTeamNoteColor : TeamNoteColor;
}

// The team screen fields the saved team's first places only, as many as the road takes: a hero left at home weighs in
// the power above, so the card names those who go and the power that the team screen will show for them.
void MapMissionPopup::ShowGoingNote(const Combat::Encounter& encounter) {
    if (!GoingNote) return;
    std::vector<std::string> names;
    for (const int id : SavedTeamFor(encounter))
        if (const Hero hero = RosterHero(id)) names.push_back(hero->Name);
    // Counts the ids that the roster knows, as the names above do, so that an id without a hero is
    // not taken for somebody left at home.
    const auto saved = std::ranges::count_if(SavedTeam(), [](int id) { return RosterHero(id) != nullptr; });
    // With three heroes saved and two places on the road, 2 is less than 3 and the note shows;
    // with two saved and both going it stays hidden. The upper limit of two is there because the
    // texts below take one name or two.
    const bool fewer = !names.empty() && names.size() <= 2 && static_cast<std::ptrdiff_t>(names.size()) < saved;
    GoingNote->Owner().SetActive(fewer);
    if (!fewer) return;
    const std::vector<int> going = SavedTeamFor(encounter);
    const bool weaker = TeamTooWeak(going, encounter);
    const int power = TeamDisplayRating(going);
    // The suffix picks the text variant: a single hero below the mission's power reads
    // "MAP_TEAM_GOES_ONE_WEAKER". Each of the two keys therefore needs both forms in the texts.
    const std::string suffix = weaker ? "_WEAKER" : "";
    GoingNote->SetText(names.size() == 1 ? Localised("MAP_TEAM_GOES_ONE" + suffix, names[0], power)
                                         : Localised("MAP_TEAM_GOES_TWO" + suffix, names[0], names[1], power));
    GoingNote->Color = weaker ? WeakTeamNoteColor : TeamNoteColor;
}

std::string MissionObjective(const Combat::Encounter& encounter) {
    // The second argument tells LeaderGoal whether the mission has more than one set of rooms.
    if (encounter.WinCondition == Combat::WinCondition::Assassinate)
        return Combat::LeaderGoal(encounter, encounter.RoomInstanceSets.size() > 1);
    // The key is built from the enumerator's name, so a new or renamed win condition needs a text
    // under the matching key.
    return Localised("MISSION_TYPE_" + Engine::ToUpper(Engine::EnumName(encounter.WinCondition)));
}

void MapMissionPopup::ShowObjective(const Combat::Encounter& encounter) {
    // A boss with a known quest giver gets the boss text with the giver's name in it, unless the
    // mission is a hunt, where the leader to be found matters more than who asked. A boss whose
    // giver is unknown is logged and falls back to the plain objective, as does any other type of
    // encounter.
    const bool boss = encounter.Type == EncounterType::Boss;
    const std::optional<std::string> giver = boss ? QuestgiverNameKey(encounter) : std::nullopt;
    if (boss && !giver)
        Engine::Log::Error("The boss encounter '{}' names no known quest giver ('{}')", encounter.ID,
                           encounter.Questgiver);
    const bool hunt = encounter.WinCondition == Combat::WinCondition::Assassinate;
    Objective->SetText(giver && !hunt ? Localised("MISSION_TYPE_BOSS", Localised(*giver))
                                      : MissionObjective(encounter));
}

void MapMissionPopup::ShowPictures(const Combat::Encounter& encounter, const EncounterNodeBase& node) {
    if (WinConditionImage) {
        // A boss has a sprite of its own whatever its win condition; the others look theirs up in
        // the table. Without a table the sprite becomes null, so the icon of the encounter shown
        // before does not stay.
        WinConditionImage->Sprite = encounter.Type == EncounterType::Boss ? BossWinConditionSprite
                                    : WinConditionIconTable ? WinConditionIconTable->Get(encounter.WinCondition)
                                                            : nullptr;
    }
    if (auto* map = CoreManager::Get<MapSystem>(); map && RegionImage)
        RegionImage->Sprite = map->GetRegionLoadingSprite(node.Region());
    if (PlaceImage) {
        // With no picture for the place the image is switched off, which leaves the region's art
        // beneath it in view.
        PlaceImage->Sprite = PlacePictureOf(encounter, node.Region());
        PlaceImage->Owner().SetActive(PlaceImage->Sprite != nullptr);
    }
}

std::shared_ptr<Engine::Sprite> MapMissionPopup::PlacePictureOf(const Combat::Encounter& encounter,
                                                                EncounterRegionType region) const {
    // The first set that has rooms decides, by its first room alone. When no picture matches that
    // room the answer is null, and later sets are not tried, since their rooms are not where the
    // mission begins.
    for (const Combat::RoomInstanceSet& set : encounter.RoomInstanceSets) {
        if (set.RoomsAssetReferences.empty()) continue;
        const std::string& first = set.RoomsAssetReferences.front().AssetReferenceRoom.Address();
        for (const MissionPicture& picture : PlacePictures) {
            // An entry without a region takes the asked region as its own and so matches
            // everywhere. The first match in list order wins: for a room listed once for all
            // regions and once for a single one, the single one has to come first, or it is never
            // reached.
            if (picture.Room.Address() == first && picture.Region.value_or(region) == region) return picture.Picture;
        }
        return nullptr;
    }
    return nullptr;
}

void MapMissionPopup::MarkStoryEncounter(const Combat::Encounter& encounter, const EncounterNodeBase& node) {
    // Everything starts from the plain look, because the branches below only switch things on;
    // without this a story title or fragment would carry over to an ordinary mission.
    Title->Color = NormalTextColor;
    SetActive(ProgressionObject, false);
    if (ShardReward) ShardReward->Owner().SetActive(false);
    const MapRegion* region = MapContent->GetRegion(node.Region());
    // May be null, for a region that the map does not have or one that holds no fragment. The
    // title of a boss or miniboss is coloured even so; the panels need the fragment.
    const MapRegion::FragmentData* fragment = region ? region->GetFragmentData() : nullptr;
    if (encounter.Type == EncounterType::Boss) {
        Title->Color = ProgressionTextColor;
    } else if (encounter.Type == EncounterType::Miniboss) {
        Title->Color = ProgressionTextColor;
        // The panel does not depend on whether the miniboss has been beaten, unlike the
        // progression mark below, which goes away once its node is complete.
        if (fragment && ShardReward) {
            ShardReward->Owner().SetActive(true);
            ShardReward->SetContainerItem(fragment->ContainerIndex);
        }
    } else if (encounter.Type == EncounterType::Progression && !node.Complete() && fragment) {
        SetActive(ProgressionObject, true);
        SetContainerItem(fragment->ContainerIndex);
        Title->Color = ProgressionTextColor;
    }
}

std::string MapMissionPopup::DescriptionOf(const Combat::Encounter& encounter, bool won) {
    // A story mission's call to action reads wrong once it is answered, so the texts may say what came of it.
    const auto* texts = CoreManager::Loc();
    // Looked up through the service directly, because a missing text has to be told apart from a
    // found one. A won encounter without a "_Done" text falls back to its "_Desc" text, the same
    // one that it shows before the win.
    const std::optional<std::string> outcome = won && texts ? texts->Localise(encounter.ID + "_Done") : std::nullopt;
    return outcome ? *outcome : Localised(encounter.ID + "_Desc");
}

void MapMissionPopup::ShowRewards(const Combat::Encounter& encounter, bool replay) const {
    // All slots are emptied first: after a mission with three rewards, one with a single reward
    // fills slot 0, and slots 1 and 2 would otherwise keep the old items.
    for (const auto& thumbnail : Rewards) {
        if (thumbnail) thumbnail->Clear();
    }
    // A replay pays a share of the coins only; a first win also the training tokens, as the results will show.
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const Combat::Encounter::RewardList rewards =
        encounter.VictoryRewards(roster ? roster->XPConfig.get() : nullptr, replay);
    // Stops at the shorter of the two lists, so rewards beyond the number of thumbnails in the
    // card are not shown.
    for (size_t index = 0; index < rewards.size() && index < Rewards.size(); ++index) {
        if (Rewards[index]) Rewards[index]->Populate(std::optional<Studio::Data::Database::ItemData>(rewards[index]));
    }
}

// EncounterNode is left as it is, which SelectTeam depends on: it hides the card first and reads
// the node afterwards.
void MapMissionPopup::Hide() {
    Owner().SetActive(false);
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->Show(false);
    EnableMapCamera(true);
}

void MapMissionPopup::EnableMapCamera(bool enabled) const {
    if (Buildings::HubCameraDrag* drag = MapContent ? MapContent->MapDragCamera() : nullptr) drag->SetEnabled(enabled);
}

Engine::Task<> MapMissionPopup::LoadCharacterImage(std::shared_ptr<Combat::Encounter> encounter) {
    if (!QuestgiverImage) co_return;
    // The old face goes before the wait begins, so that it is not seen beside the new mission's
    // text while the portrait loads.
    QuestgiverImage->Sprite = nullptr;
    QuestgiverImage->Owner().SetActive(false);
    // Each call takes a new number, even one that ends early below, and this outdates any load
    // still under way. If load 1 is waiting when the player steps on, the next call raises the
    // counter to 2; load 1 then wakes, finds 1 against 2 and leaves the image alone.
    const int generation = ++PortraitLoads_;
    auto* dialogue = CoreManager::Dialogue();
    if (!encounter || !dialogue) co_return;
    auto sprite = co_await dialogue->SpeakerPortraitAsync(encounter->Questgiver);
    // A pop-up stepped on to another encounter meanwhile shows that one's giver.
    if (generation != PortraitLoads_ || !QuestgiverImage) co_return;
    QuestgiverImage->Sprite = sprite;
    if (QuestgiverName) {
        const std::optional<std::string> name = QuestgiverNameKey(*encounter);
        // An unknown speaker gets an empty name, so that the last giver's name does not stand
        // beside the new portrait.
        QuestgiverName->SetText(name ? Localised(*name) : std::string());
    }
    QuestgiverImage->Owner().SetActive(sprite != nullptr);
}

void MapMissionPopup::UpdateQuestType() {
    // Hidden first, so that every early return below leaves no banner.
    SetActive(QuestTypeBanner, false);
    const auto& master = MapContent ? MapContent->EncounterMaster() : nullptr;
    const auto encounter = master && EncounterNode ? master->GetEncounter(EncounterNode->EncounterID()) : nullptr;
    if (!encounter) return;
    // A progression encounter loses its banner once it is won, while minibosses and bosses keep
    // theirs on a replay.
    const bool story = encounter->Type == EncounterType::Progression && !EncounterNode->Complete();
    if (!story && encounter->Type != EncounterType::Miniboss && encounter->Type != EncounterType::Boss) return;
    SetActive(QuestTypeBanner, true);
    if (QuestTypeBG && QuestTypeIconTable) QuestTypeBG->Sprite = QuestTypeIconTable->Get(encounter->Type);
    if (QuestTypeText)
        QuestTypeText->SetText(Localised("MISSION_QUESTTYPE_" + Engine::ToUpper(Engine::EnumName(encounter->Type))));
}

void MapMissionPopup::SelectTeam() {
    // Runs before the checks, so the camera drag and the currency bar come back even when there is
    // no map system or node to go on with.
    Hide();
    auto* map = CoreManager::Get<MapSystem>();
    if (!map || !EncounterNode) return;
    // The map system carries the choice over to the next state, so all of these fields are written
    // before the state changes.
    map->PendingEncounter = EncounterNode->EncounterID();
    map->PendingEncounterThemeAssetRef = EncounterNode->ThemeRef();
    map->PendingEncounterSource = EncounterSource::Campaign;
    map->PendingEncounterRegion = EncounterNode->Region();
    map->PendingEncounterNodeID = EncounterNode->GetNodeNameID();
    map->PendingEncounterNodeDesc = EncounterNode->GetNodeDescriptionID();
    Studio::StateManagement::StateManager::ChangeState<State::Embark>();
}

void MapMissionPopup::NextEncounter() {
    if (MapContent) Show(MapContent->GetNextNode(EncounterNode.Get()));
}

void MapMissionPopup::PreviousEncounter() {
    if (MapContent) Show(MapContent->GetPreviousNode(EncounterNode.Get()));
}

void MapMissionPopup::SetContainerItem(int index) {
    // Works on the card's own arts, which mark a progression encounter; the miniboss panel has a
    // separate list under the same field name.
    SelectContainer(ContainerContents, index);
}

}  // namespace Korvex::Map
