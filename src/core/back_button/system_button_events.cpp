#include "core/back_button/system_button_events.h"

#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_screen_transition.h"
#include "core/services/i_tool_tip_manager.h"
#include "engine/reflect/type.h"

namespace Studio::Core {
namespace {

bool GatePermitsBack() {
    return EventSystemSingleton::PermitCustom("Escape");
}

}  // namespace

void SystemButtonEventsHandler::Describe(Engine::Type<SystemButtonEventsHandler>& type) {
    type.Field("BackButtonPressed", &SystemButtonEventsHandler::AuthoredResponse);
}

void SystemButtonEventsHandler::Press() const {
    AuthoredResponse.Invoke();
    BackButtonPressed.Raise();
}

void SystemButtonEventsHandler::OnEnable() {
    if (auto* stack = SystemButtonEventHandlerStack::Instance()) CoreExtensions::AddUnique(stack->ButtonStack, this);
}

void SystemButtonEventsHandler::OnDisable() {
    if (!SystemButtonEventHandlerStack::IsNull())
        std::erase(SystemButtonEventHandlerStack::Instance()->ButtonStack, this);
}

void SystemButtonEventHandlerStack::OnLateUpdate() {
    if (!Engine::Input().WasBackPressed()) return;
    // A window that only tells, as a fighter's profile, was opened whatever the guide held back and leads nowhere but
    // back, so the key closes it even while it is ignored or kept back everywhere else: through a new player's
    // tutorial too, where it could otherwise only be closed by its cross.
    const bool reading = ReadingWindowOnTop();
    if (!reading) {
        if (!SystemButtonEnabled) return PressedWhileIgnored.Raise();
        // A press that a running guide keeps back is told to it, so that it can say why nothing happens.
        if (!EventSystemSingleton::PermitKey("Escape")) return;
    }
    // Asking closes an open tooltip, and then that is all the press does.
    if (CoreManager::ToolTip() && !CoreManager::ToolTip()->PermitInput(nullptr)) return;
    if (!CoreManager::IsNull() && CoreManager::Instance()->IsConnectivityPopupShown()) return;
    if (reading) return PressNewest();
    CallBackButtonPressed();
}

bool SystemButtonEventHandlerStack::ReadingWindowOnTop() const {
    return !ButtonStack.empty() && ButtonStack.back() &&
           EventSystemSingleton::PermitKeyInReadingWindow(ButtonStack.back()->Owner());
}

void SystemButtonEventHandlerStack::PressNewest() const {
    if (CoreManager::ScreenTransition() && CoreManager::ScreenTransition()->IsTransitionActive()) return;
    if (!ButtonStack.empty()) ButtonStack.back()->Press();
}

void SystemButtonEventHandlerStack::CallBackButtonPressed() {
    auto* dialogue = CoreManager::Dialogue();
    if (dialogue && dialogue->IsRunning() && !GatePermitsBack()) return dialogue->OnInput();
    PressNewest();
}

void SystemButtonEventsCaller::Describe(Engine::Type<SystemButtonEventsCaller>& type) {
    type.Action("CallBackButton", &SystemButtonEventsCaller::CallBackButton);
}

}  // namespace Studio::Core
