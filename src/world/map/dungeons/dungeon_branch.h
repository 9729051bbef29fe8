// The authored side of a dungeon branch: its floors, art and texts. Its schedule is a content record under the same id.
#pragma once

#include "combat/simulation/references.h"
#include "core/events/events.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Map {

class BranchData;

class DungeonBranch : public Engine::Asset, public Studio::Core::ParamContainer {
public:
    static void Describe(Engine::Type<DungeonBranch>& type);

    /// False without a record; a branch with no floors is completed by any record.
    bool IsCompleted(const BranchData* playerData) const;
    int FloorCount() const { return static_cast<int>(Encounters.size()); }
    /// The entry requirement at `index` as an event parameter; null past the list.
    std::shared_ptr<Studio::Core::EventsBase::ParamBase> GetParam(int index) const override;

    // A reference that is loading or loaded is shared; one that is not set gives null at once.
    Engine::Task<std::shared_ptr<Engine::Sprite>> LoadBGSprite();
    Engine::Task<std::shared_ptr<Engine::Sprite>> LoadFloorSprite();
    Engine::Task<std::shared_ptr<Engine::Sprite>> LoadEntranceSprite();
    /// Releases the three pictures.
    void Unload();

    /// The asset's name.
    std::string ID;
    Combat::AssetReferenceEncounterTheme EncounterThemeAssetRef;
    /// Floors whose rewards the branch screen shows as the next milestone, from 0.
    std::vector<int> MilestoneIndices;
    /// One per floor, in floor order.
    std::vector<std::shared_ptr<Combat::Encounter>> Encounters;
    /// Only the first is ever checked: an alignment that three heroes of the team must share.
    std::vector<Studio::Core::InspectableParam> Requirements;
    std::string RequirementStringShort;
    std::string RequirementStringLong;
    std::string RequirementStringWarning;
    std::string RequirementStringWarningLong;
    std::string NotificationString;
    std::string IntroString;
    std::shared_ptr<Engine::Sprite> RequirementIcon;
    /// Floors of a replayable branch are chosen freely and do not advance the saved floor.
    bool Replayable = false;
    Engine::AssetReferenceT<Engine::Sprite> BGSpriteReference;
    Engine::AssetReferenceT<Engine::Sprite> FloorSpriteReference;
    Engine::AssetReferenceT<Engine::Sprite> BaseSpriteReference;

private:
    void OnLoaded() override { ID = Name(); }
};

/// Every branch definition.
class DungeonMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<DungeonMaster>& type);

    /// The first definition with that id, or null.
    std::shared_ptr<DungeonBranch> GetBranch(std::string_view id) const;

    std::vector<std::shared_ptr<DungeonBranch>> Branches;
    /// The branches, by id, whose names are feminine where a language gives names a gender: the words said of them
    /// (cleared, new, ended) take their feminine form.
    std::vector<std::string> FeminineNames;
};

}  // namespace Korvex::Map
