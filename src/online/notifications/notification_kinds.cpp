#include "online/notifications/notification_kinds.h"

#include "engine/reflect/type.h"
#include "presentation/localisation/i_localisation_manager.h"

namespace Studio::PushNotifications {

void PNBase::Describe(Engine::Type<PNBase>& type) {
    type.Field("MessageKey", &PNBase::MessageKey);
    type.Field("IntentState", &PNBase::IntentState);
}

std::string PNBase::LocalisedText() const {
    return Presentation::Localised(MessageKey);
}

void PNGeneral::Describe(Engine::Type<PNGeneral>& type) {
    type.Extends<PNBase>();
    type.Field("Frequency", &PNGeneral::Frequency, Engine::Required);
}

}  // namespace Studio::PushNotifications
