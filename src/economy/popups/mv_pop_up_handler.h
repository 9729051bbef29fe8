// The game's pop-up stack: the shop's stack, with the list of gained rewards. Registered under both classes.
#pragma once

#include "economy/popups/pop_up_handler.h"
#include "widgets/hero_thumbnail.h"

namespace Studio::Core {
class SystemButtonEventsHandler;
}

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Buildings {
class BuildingMaster;
}

namespace Korvex::Widgets {
class HeroThumbnail;
class ItemThumbnail;
}  // namespace Korvex::Widgets

namespace Korvex::Economy {

/// The rewards of a purchase or a claim, one thumbnail each.
class GenericRewardsPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<GenericRewardsPopup>& type);

    /// Rewards beyond the thumbnails are not shown.
    void Show(const std::vector<Studio::Data::Database::RewardData>& rewards);
    void OnCancel();

    Engine::Ref<Studio::Core::SystemButtonEventsHandler> SystemButtonHandler;

private:
    std::vector<Engine::Ref<Widgets::ItemThumbnail>> Items;
};

/// Several newly gained heroes at once, a thumbnail each; a tap on one tells of its class.
class HeroRewardsPopup : public Engine::Component, public Widgets::IHeroThumnailClickHandler {
public:
    static void Describe(Engine::Type<HeroRewardsPopup>& type);

    /// Heroes beyond the thumbnails are not shown.
    void Show(std::vector<std::shared_ptr<Characters::CharacterInstanceData>> characters);
    void Continue();
    void CharacterClicked(std::shared_ptr<Characters::CharacterInstanceData> character) override;

    Engine::Ref<Studio::Core::SystemButtonEventsHandler> SystemButtonHandler;

private:
    std::vector<Engine::Ref<Widgets::HeroThumbnail>> Heroes;
    std::vector<std::shared_ptr<Characters::CharacterInstanceData>> Characters;
};

/// The warning that the barracks have no room for the heroes to add: it leads to the capacity upgrade while a level
/// of it remains to buy, otherwise to retiring heroes.
class BarracksFullPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<BarracksFullPopup>& type);

    void Show();
    void OnCancel();
    void Action();

    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::Ref<Studio::Core::SystemButtonEventsHandler> SystemButtonHandler;
    Engine::Ref<Engine::Text> BodyText;
    Engine::Ref<Engine::Text> ButtonText;
    bool CanUpgradeBarracks = false;
};

class MvPopUpHandler : public Studio::Shop::PopUpHandler, public Studio::Core::ICoreSystem<MvPopUpHandler> {
public:
    static void Describe(Engine::Type<MvPopUpHandler>& type);

    /// Merged by kind and object, in the order of their first appearance.
    void ShowRewards(const std::vector<Studio::Data::Database::RewardData>& rewards) override;
    void ShowHeroRewards(std::vector<std::shared_ptr<Characters::CharacterInstanceData>> heroes);
    void ShowBarracksFull();

protected:
    Engine::Task<> InitialiseAsync() override;
};

}  // namespace Korvex::Economy
