// The end-of-act screen, the content of `EndOfAct`: the act's rewards, then a page for each region and building that
// the new act opens, with page markers, Next and Continue. It writes nothing: the rewards were paid with the boss's
// results, and the unlocks follow from the loop index.
#pragma once

#include "core/encounter_region_type.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "state/components/state_content_component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Korvex::Buildings {
class BuildingMaster;
}

namespace Korvex::Map {

/// The picture of one region or building's unlock page. A region's entry has the `State` "Invalid".
struct EndOfActUnlockConfig {
    static void Describe(Engine::Type<EndOfActUnlockConfig>& type);

    /// The region's member name, or the building's state name.
    std::string ID() const;

    std::string State = "Invalid";
    EncounterRegionType Region = EncounterRegionType::Forest;
    Engine::AssetReferenceT<Engine::Sprite> BGSpriteReference;
};

struct EndOfActUnlockData {
    std::string Heading;
    std::string Body;
    std::shared_ptr<Engine::Sprite> BG;
};

/// One page marker.
class EndOfActBlip : public Engine::Component {
public:
    static void Describe(Engine::Type<EndOfActBlip>& type);

    Engine::Ref<Engine::SceneObject> Active;
};

class EndOfActContent : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<EndOfActContent>& type);

    Engine::Task<> OnLoad() override;
    void Populate() override;
    void Depopulate() override;
    void Next();
    void Continue();

    /// The pages that reaching `loop` opens: regions first, then buildings, each only with a config.
    void CalculateUnlocks(int loop);
    const std::vector<EndOfActUnlockData>& Unlocks() const { return Unlocks_; }
    int CurrentBlipIndex() const { return CurrentBlipIndex_; }

    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::Ref<Engine::Text> Heading;
    Engine::Ref<Engine::SceneObject> UnlockObject;
    Engine::Ref<Engine::Text> UnlockedHeading;
    Engine::Ref<Engine::Text> UnlockedBody;
    Engine::Ref<Engine::SceneObject> RewardsObject;
    Engine::Ref<Engine::SceneObject> RewardsTransform;
    Engine::Ref<Engine::Image> UnlockBG;
    Engine::Ref<Engine::SceneObject> NextButton;
    Engine::Ref<Engine::SceneObject> ContinueButton;
    std::vector<EndOfActUnlockConfig> Configs;

private:
    Engine::Task<> LoadSprite(std::string id, int config);
    EndOfActUnlockConfig* FindConfig(const std::string& id);
    void UpdatePage();

    std::vector<EndOfActUnlockData> Unlocks_;
    std::vector<Engine::Ref<EndOfActBlip>> Blips;
    Engine::OrderedMap<std::string, std::shared_ptr<Engine::Sprite>> LoadedBGSprites;
    int CurrentBlipIndex_ = 0;
};

}  // namespace Korvex::Map
