// What the game tells its makers. Sending never fails and is never awaited. Both are owned by the cloud.
#pragma once

#include "platform/cloud/cloud_types.h"

namespace Platform {

class IAnalytics {
public:
    static constexpr const char* SpendCurrencyEvent = "currency_spent";
    static constexpr const char* EarnCurrencyEvent = "currency_earned";
    static constexpr const char* CurrencyNameParameter = "currency";
    static constexpr const char* ValueParameter = "value";
    static constexpr const char* ItemNameParameter = "item";

    virtual ~IAnalytics() = default;

    /// Until this is switched on, nothing is collected.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void SetUserProperty(std::string name, std::string value) = 0;
    virtual void LogEvent(std::string name, CloudFields parameters) = 0;
};

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void RecordNonFatal(std::string message) = 0;
};

}  // namespace Platform
