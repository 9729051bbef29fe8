// The kinds of reminder. The notification service's scene data lists the ones in use.
#pragma once

#include <optional>

#include "engine/base/object.h"
#include "engine/reflect/enum_table.h"
#include "state/states.h"

namespace Studio::PushNotifications {

ENGINE_ENUM(PushNotificationFrequency, Daily, Weekly, Monthly);

class PNBase : public Engine::Object {
public:
    static void Describe(Engine::Type<PNBase>& type);

    std::string LocalisedText() const;

    /// What a tap on the notification opens.
    StateManagement::StateType GetIntentState() const { return IntentState; }

protected:
    std::string MessageKey;

private:
    StateManagement::StateType IntentState = StateManagement::StateOf<StateManagement::State::Invalid>();
};

/// Announces a particular moment, such as the opening of a dungeon.
class PNSpecific : public PNBase {
public:
    /// In seconds from now; nothing when there is nothing to announce.
    virtual std::optional<double> TimeUntilTriggered() = 0;
};

/// Calls the player back after a fixed time away.
class PNGeneral : public PNBase {
public:
    static void Describe(Engine::Type<PNGeneral>& type);

    virtual bool Available() const { return true; }

    PushNotificationFrequency Frequency = PushNotificationFrequency::Daily;
};

}  // namespace Studio::PushNotifications
