#include "economy/popups/quit_handler.h"

#include "core/back_button/system_button_events.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "state/components/state_content_component.h"
#include "state/components/state_root_component.h"
#include "state/state_manager.h"

namespace Studio::Core {
namespace {

// The town's handler lies under every screen that opens over it, and a screen's own handler is there only once the
// screen has come in: a press while a change of state runs, or before the new state's screen shows, is not the town's.
bool ScreenIsComingIn() {
    using StateManagement::StateManager;
    if (StateManager::IsNull()) return false;
    if (StateManager::IsChangingState()) return true;
    const auto* root = StateManager::Instance()->GetCurrentStateRootComponent();
    const auto* content = root ? root->ContentComponent.Get() : nullptr;
    return content && !content->Owner().ActiveInHierarchy();
}

}  // namespace

void QuitHandler::Describe(Engine::Type<QuitHandler>& type) {
    type.Action("ShowQuitPrompt", &QuitHandler::ShowQuitPrompt);
    type.Action("Quit", &QuitHandler::Quit);
}

void QuitHandler::ShowQuitPrompt() {
    if (ScreenIsComingIn()) return;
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
