#pragma once

#include "core/core_manager.h"

namespace Korvex::Economy {

// TODO: a placeholder with no calendar.
class DailyLoginSystem : public Engine::Component, public Studio::Core::ICoreSystem<DailyLoginSystem> {
public:
    void RefreshDailyLoginData() {}
    bool CanClaimReward() const { return false; }

private:
    void OnWake() override { Studio::Core::CoreManager::RegisterCoreGameplaySystem(this); }
};

}  // namespace Korvex::Economy
