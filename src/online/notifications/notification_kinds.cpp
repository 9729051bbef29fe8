/*
 * Supplies what the kinds of reminder share: the waiting time behind each frequency key, the
 * localised body and a default for what a tap opens.
 */
#include "online/notifications/notification_kinds.h"

#include <limits>

#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"

namespace Studio::PushNotifications {

double GetTimeByFrequency(std::type_index frequency) {
    constexpr double day = 86400.0;
    if (frequency == typeid(Daily)) return day;
    if (frequency == typeid(Weekly)) return 7 * day;
    // A month is a flat 30 days, 2,592,000 seconds, whatever the calendar says.
    if (frequency == typeid(Monthly)) return 30 * day;
    return std::numeric_limits<int>::max();
}

void PNBase::Describe(Engine::Type<PNBase>& /*type*/) {}

std::string PNBase::LocalisedText() const {
    return Presentation::Localised(MessageKey);
}

// Invalid means no particular state; a kind that should open one overrides this.
StateManagement::StateType PNBase::GetIntentState() const {
    return StateManagement::StateOf<StateManagement::State::Invalid>();
}

void PNGenericComeBack1Day::Describe(Engine::Type<PNGenericComeBack1Day>& type) {
    type.Extends<PNBase>();
}

void PNGenericComeBackWeekly::Describe(Engine::Type<PNGenericComeBackWeekly>& type) {
    type.Extends<PNBase>();
}

}  // namespace Studio::PushNotifications
