// The pop-up of the campaign map that shows one encounter before the player commits to it, and hands it to the team
// selection. Part of the map screen's interface.
#pragma once

#include <optional>
#include <string>

#include "combat/simulation/references.h"
#include "core/encounter_region_type.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Korvex::Combat {
class Encounter;
}

namespace Korvex::Widgets {
class ItemThumbnail;
}

namespace Korvex::Map {

class EncounterNodeBase;
class EncounterTypeSpriteEnumTable;
class MapContent;
class WinConditionSpriteEnumTable;

/// What a mission asks, in the player's language, as its card and its team selection name it. A hunt for a leader
/// through several rooms asks first for the exit, as its battle does, and then for the leader, by name.
std::string MissionObjective(const Combat::Encounter& encounter);

/// The panel of the mask fragment that a miniboss awards.
class ShardReward : public Engine::Component {
public:
    static void Describe(Engine::Type<ShardReward>& type);

    void SetContainerItem(int index);

    std::vector<Engine::Ref<Engine::SceneObject>> ContainerContents;
};

/// The picture of a place that a mission's first room stands in: in one region only, where given, for a room that
/// dresses no place of its own and stands in the surroundings of whichever region fights it.
struct MissionPicture {
    static void Describe(Engine::Type<MissionPicture>& type);

    Combat::AssetReferenceRoomInstance Room;
    std::optional<EncounterRegionType> Region;
    std::shared_ptr<Engine::Sprite> Picture;
};

class MapMissionPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<MapMissionPopup>& type);

    void Show(EncounterNodeBase* encounterNode);
    void Hide();
    /// Writes the node's encounter as the one to be fought, and goes on to the team selection.
    void SelectTeam();
    void NextEncounter();
    void PreviousEncounter();
    void SetContainerItem(int index);
    void Skip() {}
    Engine::Task<> DoSkip() { return {}; }

    Engine::Ref<MapContent> MapContent;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Objective;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Text> Rating;
    /// Beside the power: the saved team's average power, the number that the power's colour weighs against it, and
    /// while the power shows red the word that the team is weaker. Hidden while no team is saved.
    Engine::Ref<Engine::Text> TeamNote;
    Engine::Color TeamNoteColor;
    Engine::Color WeakTeamNoteColor;
    /// Under the power, on a road with fewer places than the saved team has heroes: who of them go, and their own
    /// average power, red while it is below the mission's as the team screen will show it. Hidden when all go.
    Engine::Ref<Engine::Text> GoingNote;
    Engine::Ref<Engine::SceneObject> Next;
    Engine::Ref<Engine::SceneObject> Previous;
    Engine::Ref<Engine::SceneObject> CheatSkipButton;
    Engine::Ref<Engine::Image> RegionImage;
    /// Over the region's art, the mission's own place where `PlacePictures` has one for its first room.
    Engine::Ref<Engine::Image> PlaceImage;
    std::vector<MissionPicture> PlacePictures;
    Engine::Ref<Engine::Image> QuestgiverImage;
    /// The giver's shown name beside the portrait, so that the face is not taken for the foe that the mission is about.
    Engine::Ref<Engine::Text> QuestgiverName;
    Engine::Ref<Engine::Image> WinConditionImage;
    std::shared_ptr<Engine::Sprite> BossWinConditionSprite;
    Engine::Ref<Engine::SceneObject> ProgressionObject;
    std::vector<Engine::Ref<Engine::SceneObject>> ContainerContents;
    Engine::Color NormalTextColor{1};
    Engine::Color ProgressionTextColor{1};
    Engine::Ref<Map::ShardReward> ShardReward;
    Engine::Ref<Engine::SceneObject> QuestTypeBanner;
    Engine::Ref<Engine::Image> QuestTypeBG;
    std::shared_ptr<EncounterTypeSpriteEnumTable> QuestTypeIconTable;
    std::shared_ptr<WinConditionSpriteEnumTable> WinConditionIconTable;
    Engine::Ref<Engine::Text> QuestTypeText;
    /// Shown while the node's encounter is won: the pop-up then offers it again as a replay.
    Engine::Ref<Engine::SceneObject> CompletedObject;
    Engine::Ref<EncounterNodeBase> EncounterNode;
    /// Found again at every show, in hierarchy order.
    std::vector<Engine::Ref<Widgets::ItemThumbnail>> Rewards;

private:
    /// Shows the face of whoever hands out the encounter, hidden while it loads and when there is none.
    Engine::Task<> LoadCharacterImage(std::shared_ptr<Combat::Encounter> encounter);
    void UpdateQuestType();
    void ShowRewards(const Combat::Encounter& encounter, bool replay) const;
    /// What the encounter is about; once won, what came of it, where the texts say.
    static std::string DescriptionOf(const Combat::Encounter& encounter, bool won);
    /// What winning takes, or for a boss whose quest it is.
    void ShowObjective(const Combat::Encounter& encounter);
    void ShowTeamNote(const Combat::Encounter& encounter);
    void ShowGoingNote(const Combat::Encounter& encounter);
    /// The win condition's icon, the region's picture and the mission's own place.
    void ShowPictures(const Combat::Encounter& encounter, const EncounterNodeBase& node);
    /// A story encounter's title is coloured, with the boss-mask fragment it brings.
    void MarkStoryEncounter(const Combat::Encounter& encounter, const EncounterNodeBase& node);
    void EnableMapCamera(bool enabled) const;
    std::shared_ptr<Engine::Sprite> PlacePictureOf(const Combat::Encounter& encounter,
                                                   EncounterRegionType region) const;

    int PortraitLoads_ = 0;
};

}  // namespace Korvex::Map
