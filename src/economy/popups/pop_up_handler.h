// TODO: a placeholder with one confirmation and no stack: only what the quit prompt needs.
#pragma once

#include "core/core_manager.h"

namespace Engine {
class Button;
}

namespace Studio::Core {
class SystemButtonEventsHandler;
}

namespace Studio::Core::ProjectSpecific {
ENGINE_ENUM(PopUpType, BasicConfirmation);
}

namespace Studio::Shop {

class PurchaseConfirmation : public Engine::Component {
public:
    static void Describe(Engine::Type<PurchaseConfirmation>& type);

    Engine::Ref<Engine::Button> Confirm;
    Engine::Ref<Engine::Button> Cancel;
    Engine::Ref<Engine::Text> Cost;
    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::Text> MsgText;
    Engine::Ref<Core::SystemButtonEventsHandler> SystemButtonHandler;
};

class PopUpHandler : public Engine::Component, public Core::ICoreSystem<PopUpHandler> {
public:
    static void Describe(Engine::Type<PopUpHandler>& type);

    /// Shows the pop-up with the texts of those keys, and with no actions on its buttons.
    PurchaseConfirmation* RequestPopUp(Core::ProjectSpecific::PopUpType type, std::string_view title,
                                       std::string_view body, std::string_view buttonText);
    void RemovePopUp() { Confirmation->Owner().SetActive(false); }

private:
    void OnWake() override { Core::CoreManager::RegisterCoreGameplaySystem(this); }

    Engine::Ref<PurchaseConfirmation> Confirmation;
};

}  // namespace Studio::Shop
