#include "economy/popups/pop_up_handler.h"

#include "core/back_button/system_button_events.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "presentation/localisation/i_localisation_manager.h"

namespace Studio::Shop {

void PurchaseConfirmation::Describe(Engine::Type<PurchaseConfirmation>& type) {
    type.Field("Confirm", &PurchaseConfirmation::Confirm, Engine::Required);
    type.Field("Cancel", &PurchaseConfirmation::Cancel, Engine::Required);
    type.Field("Cost", &PurchaseConfirmation::Cost, Engine::Required);
    type.Field("TitleText", &PurchaseConfirmation::TitleText, Engine::Required);
    type.Field("MsgText", &PurchaseConfirmation::MsgText, Engine::Required);
    type.Field("SystemButtonHandler", &PurchaseConfirmation::SystemButtonHandler, Engine::Required);
}

void PopUpHandler::Describe(Engine::Type<PopUpHandler>& type) {
    type.Field("Confirmation", &PopUpHandler::Confirmation, Engine::Required);
}

PurchaseConfirmation* PopUpHandler::RequestPopUp(Core::ProjectSpecific::PopUpType, std::string_view title,
                                                 std::string_view body, std::string_view buttonText) {
    Confirmation->Owner().SetActive(true);
    Confirmation->TitleText->SetText(Presentation::Localised(title));
    Confirmation->MsgText->SetText(Presentation::Localised(body));
    Confirmation->Cost->SetText(Presentation::Localised(buttonText));
    Confirmation->Confirm->Clicked.Clear();
    Confirmation->Cancel->Clicked.Clear();
    Confirmation->SystemButtonHandler->BackButtonPressed.Clear();
    return Confirmation.Get();
}

}  // namespace Studio::Shop
