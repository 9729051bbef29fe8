#pragma once

#include "engine/scene/component.h"
#include "platform/device/tracking.h"

namespace Studio::Core {

/// Starts the services of other companies, once the version record has allowed the game to go on.
class IThirdPartySystems {
public:
    virtual ~IThirdPartySystems() = default;
    virtual Engine::Task<> InitialiseAsync() = 0;
};

class ThirdPartySystems : public Engine::Component, public IThirdPartySystems {
public:
    Engine::Task<> InitialiseAsync() override {
        Platform::Tracking().AttributionStarted = true;
        return {};
    }
};

}  // namespace Studio::Core
