// The game's pop-up stack: the shop's stack, with the list of gained rewards. Registered under both classes.
#pragma once

#include "economy/popups/pop_up_handler.h"

namespace Studio::Core {
class SystemButtonEventsHandler;
}

namespace Korvex::HeroScreens {
class ItemThumbnail;
}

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
    std::vector<Engine::Ref<HeroScreens::ItemThumbnail>> Items;
};

class MvPopUpHandler : public Studio::Shop::PopUpHandler, public Studio::Core::ICoreSystem<MvPopUpHandler> {
public:
    static void Describe(Engine::Type<MvPopUpHandler>& type);

    /// Merged by kind and object, in the order of their first appearance.
    void ShowRewards(const std::vector<Studio::Data::Database::RewardData>& rewards) override;

protected:
    Engine::Task<> InitialiseAsync() override;
};

}  // namespace Korvex::Economy
