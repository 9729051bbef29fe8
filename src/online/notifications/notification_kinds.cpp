#include "online/notifications/notification_kinds.h"

#include "core/core_manager.h"
#include "engine/reflect/type.h"

namespace Studio::PushNotifications {

void PNBase::Describe(Engine::Type<PNBase>& type) {
    type.Field("MessageKey", &PNBase::MessageKey);
    type.Field("IntentState", &PNBase::IntentState);
}

std::string PNBase::LocalisedText() const {
    return LOCALISE(MessageKey);
}

void PNGeneral::Describe(Engine::Type<PNGeneral>& type) {
    type.Extends<PNBase>();
    type.Field("Frequency", &PNGeneral::Frequency, Engine::Required);
}

}  // namespace Studio::PushNotifications
