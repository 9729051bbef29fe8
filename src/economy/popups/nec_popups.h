// The two not-enough-currency pop-ups. The conversion offers hard currency for the missing soft currency; the premium
// pop-up lists the hard-currency packs that would cover the shortfall. Either tells the caller through the stack's
// two events, and empties them as it closes.
#pragma once

#include "state/listener_handler_component.h"
#include "state/state_handlers.h"

namespace Engine {
class Text;
}

namespace Studio::Core {
class SystemButtonEventsHandler;
}

namespace Studio::Shop {

struct TransactionEventArgs;

/// Shared by both: resetting, and closing on a change of state.
class NECPopupBase : public StateManagement::ListenerHandlerComponent,
                     public StateManagement::IStateHandler<StateManagement::State::All> {
public:
    Engine::Ref<Core::SystemButtonEventsHandler> SystemButtonHandler;
    Engine::Ref<Engine::Text> BodyText;

    void OnEnterState(StateManagement::State::All, StateManagement::StateType) override { CloseForStateChange(); }
    void OnExitState(StateManagement::State::All, StateManagement::StateType) override { CloseForStateChange(); }

protected:
    virtual void ClearValues() = 0;
    /// Zeroes the pop-up, empties both events of the stack and closes it.
    void ResetAll();
    /// Resets, then raises the event that was subscribed before: a continuation may open the next pop-up, which the
    /// reset must not close.
    void FinishWith(bool success);
    Engine::Task<> ConvertAsync(int missingSC);

private:
    void CloseForStateChange();
};

class NECPopupConvert : public NECPopupBase {
public:
    static void Describe(Engine::Type<NECPopupConvert>& type);

    void Show(int missingSC);
    void OnConfirmClicked() { ConvertAsync(MissingSC).Forget(); }
    void OnCancel() { FinishWith(false); }
    void ForceUpdateContentLayout();

    int MissingSC = 0;
    int RequiredToConvert = 0;

private:
    void ClearValues() override { MissingSC = RequiredToConvert = 0; }

    Engine::Ref<Engine::SceneObject> ConfirmButton;
    Engine::Ref<Engine::SceneObject> CancelButton;
    Engine::Ref<Engine::SceneObject> BGButtonButton;
    Engine::Ref<Engine::Text> CostText;
};

class NECPopupPurchasePremium : public NECPopupBase {
public:
    static void Describe(Engine::Type<NECPopupPurchasePremium>& type);

    NECPopupPurchasePremium();

    void Show(int typeRequired, int typeDeficit);
    void OnCancel() { FinishWith(false); }
    void ForceUpdateContentLayout() {}

    int RequiredToBuy = 0;
    /// The invalid kind's type id when idle.
    int TypeRequired;
    int TypeDeficit = 0;

private:
    void ClearValues() override;
    void HandleTransactionComplete(const TransactionEventArgs& args);
    void Subscribe(bool subscribe);

    Engine::Ref<Engine::SceneObject> NoPacksObject;
    std::vector<Engine::Ref<Engine::SceneObject>> PremiumItems;
    bool Subscribed = false;
};

}  // namespace Studio::Shop
