// The inventory: a pop-up over the town that lists what the player holds in three tabs, shows one chosen item, leads
// from a recruitment contract to the caravan, and summons new heroes from hero shards. An authored control of the
// town opens it by activating its object; leaving the town closes it.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "engine/animation/state_behaviour.h"
#include "engine/async/signals.h"
#include "state/listener_handler_component.h"
#include "state/state_handlers.h"
#include "widgets/item_thumbnail.h"

namespace Engine {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace Studio::Presentation {
class ConveyorGrid;
class TabButtons;
}  // namespace Studio::Presentation

namespace Korvex::Buildings {
class HubCameraDrag;
}

namespace Korvex::Content {
struct ContentHeroShardData;
}

namespace Korvex::Characters {
class CharacterInstanceData;
class SummonConfig;
}  // namespace Korvex::Characters

namespace Korvex::HeroScreens {

ENGINE_ENUM(InventorySection, All, Shards, Misc);

/// A thumbnail of the inventory, marked when its shards summon at least one hero.
class InventoryItemThumbnail : public Widgets::ItemThumbnail {
public:
    static void Describe(Engine::Type<InventoryItemThumbnail>& type);

    void Refresh() override;
    bool CanSummon() const;

    std::shared_ptr<Characters::SummonConfig> SummonConfig;
    Engine::Ref<Engine::SceneObject> Breadcrumb;
};

class InventoryPopup : public Studio::StateManagement::ListenerHandlerComponent,
                       public Studio::StateManagement::IStateHandler<Korvex::StateManagement::State::Hub>,
                       public Widgets::IItemThumnailClickHandler {
public:
    using Items = std::vector<Studio::Data::Database::ItemData>;

    static void Describe(Engine::Type<InventoryPopup>& type);

    void TabClicked(const std::string& section);
    void ItemClicked(Widgets::ItemThumbnail& thumb) override;
    void RecruitClicked();
    void SummonClicked();
    void Increment();
    void Decrement();
    void AnimFinished() { VFXWaitHandle.Set(); }
    /// Bound to the pop-up's close button.
    void Close() { Owner().SetActive(false); }
    void RefreshItems();
    void PopulateInfoPanel(Widgets::ItemThumbnail* thumb);
    void PopulateSummonPanel(Widgets::ItemThumbnail* thumb);
    void OnSummonClicked();
    /// Spends the shards on that many heroes and reveals them; input is off meanwhile, and given back on a failure.
    Engine::Task<> DoSummonAsyncVoid(std::shared_ptr<Content::ContentHeroShardData> shardContent, int totalCost);

    Items GetShardItems() const;
    /// Held hero shards, by class and then best quality first.
    static void GetShardItems(Items& items);
    Items GetMiscItems() const;
    static void AddItemsForTypeWithNonZeroQuantity(int typeID, Items& items);

    int StateListenerPriority(Korvex::StateManagement::State::Hub) const override { return 0; }
    void OnEnterState(Korvex::StateManagement::State::Hub, Studio::StateManagement::StateType) override {}
    void OnExitState(Korvex::StateManagement::State::Hub, Studio::StateManagement::StateType) override;

    Engine::Ref<Studio::Presentation::TabButtons> Tabs;
    Engine::Ref<Widgets::ItemThumbnailPopulator> Populator;
    Engine::Ref<Studio::Presentation::ConveyorGrid> Grid;
    Engine::Ref<Engine::SceneObject> NoShards;
    Engine::Ref<Engine::SceneObject> ItemInfo;
    /// The words that ask to choose an item; they stand where the details will, and only while none is chosen.
    Engine::Ref<Engine::SceneObject> Hint;
    Engine::Ref<Engine::Image> SelectedItemImage;
    Engine::Ref<Engine::Image> SelectedItemImageBG;
    Engine::Ref<Engine::Text> SelectedItemName;
    Engine::Ref<Engine::Text> SelectedItemQuantity;
    Engine::Ref<Engine::Text> SelectedItemDescription;
    Engine::Ref<Buildings::HubCameraDrag> HubCamera;
    Engine::Ref<Engine::SceneObject> RecruitButton;
    std::shared_ptr<Characters::SummonConfig> Config;
    Engine::Ref<Engine::Button> SummonButton;
    Engine::Ref<Engine::Button> IncrementButton;
    Engine::Ref<Engine::Button> DecrementButton;
    Engine::Ref<Engine::SceneObject> SummonStepper;
    Engine::Ref<Engine::Text> SummonCount;
    Engine::Ref<Engine::Text> SummonCost;
    Engine::Ref<Engine::Text> SummonBarracksCapacity;
    Engine::Ref<Engine::Image> SummonCostIcon;
    Engine::Ref<Engine::Image> SummonShard;
    /// The glowing picture of what a shard summons; other items have none to show there.
    Engine::Ref<Engine::SceneObject> SummonPicture;
    Engine::Ref<Engine::Image> SummonShardBG;
    Engine::Ref<Engine::Animator> SummonAnimator;
    std::vector<Engine::Ref<Engine::Image>> ColorQualityImages;
    std::vector<Engine::Ref<Engine::ParticleSystem>> ColorQualityParticleSystems;
    float VFXColorMultiply = 1.5f;

    Engine::AsyncManualResetEvent VFXWaitHandle;
    Engine::Ref<Widgets::ItemThumbnail> SelectedThumb;
    std::optional<Studio::Data::Database::ItemData> SelectedItem;
    int NumberToSummon = 1;
    InventorySection CurrentSection = InventorySection::All;

private:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Task<std::vector<std::shared_ptr<Characters::CharacterInstanceData>>> SummonAsync(
        std::shared_ptr<Content::ContentHeroShardData> shardContent, int totalCost);
    /// The chosen item as it is held now; its record may have been spent since it was chosen.
    void ShowSelected();
    void ShowItemInfo(bool shown);
};

/// On a state of the summon animator: leaving that state ends the summon's wait.
class SummonVFXBehaviour : public Engine::StateBehaviour {
public:
    static void Describe(Engine::Type<SummonVFXBehaviour>&) {}
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& info) override;
};

}  // namespace Korvex::HeroScreens
