#include "economy/popups/quit_handler.h"

#include "core/back_button/system_button_events.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"

namespace Studio::Core {

void QuitHandler::Describe(Engine::Type<QuitHandler>& type) {
    type.Action("ShowQuitPrompt", &QuitHandler::ShowQuitPrompt);
    type.Action("Quit", &QuitHandler::Quit);
}

void QuitHandler::ShowQuitPrompt() {
    Shop::PurchaseConfirmation* prompt = CoreManager::Require<Shop::PopUpHandler>().RequestPopUp(
        ProjectSpecific::PopUpType::BasicConfirmation, "EXIT_H", "EXIT_B", "EXIT_BUTTON");
    if (!prompt) return;
    prompt->Confirm->Clicked.Subscribe(this, &QuitHandler::ClosePrompt);
    prompt->Confirm->Clicked.Subscribe(this, &QuitHandler::Quit);
    prompt->Cancel->Clicked.Subscribe(this, &QuitHandler::ClosePrompt);
    if (prompt->BGButton) prompt->BGButton->Clicked.Subscribe(this, &QuitHandler::ClosePrompt);
    prompt->SystemButtonHandler->BackButtonPressed.Subscribe(this, &QuitHandler::ClosePrompt);
}

void QuitHandler::Quit() {
    CoreManager::QuitApp();
}

void QuitHandler::ClosePrompt() {
    CoreManager::Require<Shop::PopUpHandler>().RemovePopUp();
}

}  // namespace Studio::Core
