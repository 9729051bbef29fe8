// The bundle offer, put in front of the player in the town and on the campaign map: once while the offer runs, and
// once more after it has ended unbought, as a last chance. Both showings are recorded in the save, so they hold across
// restarts and devices. The controller lives on the town's scene; the modal is its child.
#pragma once

#include "economy/shop/shop_items.h"
#include "state/listener_handler_component.h"
#include "state/state_handlers.h"
#include "state/states.h"

namespace Studio::Shop {

struct TransactionEventArgs;

/// The bundle card of the modal: it sells the bundle also after the offer's end, and shows no bought or ended mark.
class BundleModalItem : public BundleShopItem {
public:
    static void Describe(Engine::Type<BundleModalItem>& type);

    void Refresh() override;
};

class BundleModal : public Engine::Component {
public:
    static void Describe(Engine::Type<BundleModal>& type);

    /// The close button; in the last-chance showing it asks first.
    void Close();
    void ConfirmClose();
    void HandleTransactionComplete(const TransactionEventArgs& args);

    Engine::Ref<BundleModalItem> ShopItem;

private:
    void OnEnable() override;
    void OnDisable() override;
    void CloseConfirmation();
};

class BundleModalController : public StateManagement::ListenerHandlerComponent,
                              public StateManagement::IStateHandler<Korvex::State::Hub>,
                              public StateManagement::IStateHandler<Korvex::State::Campaign> {
public:
    static void Describe(Engine::Type<BundleModalController>& type);

    void OnEnterState(Korvex::State::Hub, StateManagement::StateType) override { TryShowBundleModal().Forget(); }
    void OnEnterState(Korvex::State::Campaign, StateManagement::StateType) override { TryShowBundleModal().Forget(); }
    Engine::Task<> TryShowBundleModal();

    /// Which showing applies to the offer at `now`: 1 while it runs, 2 after its end, 0 for none.
    static int ShowingFor(const Data::Database::ActiveBundleData& offer, double now);

    Engine::Ref<BundleModal> Modal;
};

}  // namespace Studio::Shop
