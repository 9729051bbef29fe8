// The kinds of reminder. The notification service makes one of every registered class that extends `PNBase`, and sorts
// it by what it implements: `IPNSpecific` for one that names its own moment, `IPNType` for one that calls the player
// back after a fixed time.
#pragma once

#include <typeindex>

#include "engine/base/object.h"
#include "state/states.h"

namespace Studio::PushNotifications {

/// How long a general reminder waits. The classes are only keys.
class PushNotificationFrequency {
public:
    virtual ~PushNotificationFrequency() = default;
};
class Daily : public PushNotificationFrequency {};
class Weekly : public PushNotificationFrequency {};
class Monthly : public PushNotificationFrequency {};

/// In seconds; a type that is no frequency waits as long as an int can count.
double GetTimeByFrequency(std::type_index frequency);

class PNBase : public Engine::Object {
public:
    static void Describe(Engine::Type<PNBase>& type);

    /// The text of `MessageKey` in the current language.
    std::string LocalisedText() const;

    /// What a tap on the notification opens; `State::Invalid` for the game's own start.
    virtual StateManagement::StateType GetIntentState() const;

    /// The key of the body.
    std::string MessageKey;

protected:
    explicit PNBase(std::string messageKey = {}) : MessageKey(std::move(messageKey)) {}
};

/// Announces a particular moment, such as the opening of a dungeon.
class IPNSpecific {
public:
    virtual ~IPNSpecific() = default;

    /// In seconds from now. `shouldTrigger` says whether there is anything to announce.
    virtual double TimeUntilTriggered(bool& shouldTrigger) = 0;
};

class IPNTypeBase {
public:
    virtual ~IPNTypeBase() = default;

    virtual bool Available() const = 0;
    virtual std::type_index FrequencyType() const = 0;
};

/// Calls the player back once `TFrequency` has passed.
template <class TFrequency>
class IPNType : public IPNTypeBase {
public:
    std::type_index FrequencyType() const final { return typeid(TFrequency); }
};

class PNGenericComeBack1Day final : public PNBase, public IPNType<Daily> {
public:
    static void Describe(Engine::Type<PNGenericComeBack1Day>& type);

    PNGenericComeBack1Day() : PNBase("PUSH_COMEBACK_1DAY") {}
    bool Available() const override { return true; }
};

class PNGenericComeBackWeekly final : public PNBase, public IPNType<Weekly> {
public:
    static void Describe(Engine::Type<PNGenericComeBackWeekly>& type);

    PNGenericComeBackWeekly() : PNBase("PUSH_COMEBACK_7DAY") {}
    bool Available() const override { return true; }
};

}  // namespace Studio::PushNotifications
