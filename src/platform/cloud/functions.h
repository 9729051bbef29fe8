// The cloud's callable functions.
#pragma once

#include "platform/cloud/cloud_types.h"

namespace Platform {

/// The server's callable functions, which act for the app's signed-in user. Owned by that app.
class IFunctions {
public:
    virtual ~IFunctions() = default;

    virtual Engine::Task<CloudValue> CallAsync(std::string name, CloudFields arguments) = 0;
};

/// A reference to one function, valid while the application runs.
class CloudFunction {
public:
    CloudFunction(IFunctions& functions, std::string name) : Functions_(&functions), Name_(std::move(name)) {}

    Engine::Task<CloudValue> CallAsync(CloudFields arguments = {}) const {
        return Functions_->CallAsync(Name_, std::move(arguments));
    }

private:
    IFunctions* Functions_;
    std::string Name_;
};

}  // namespace Platform
