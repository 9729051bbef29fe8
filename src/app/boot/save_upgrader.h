// The save upgrade service. It lives in the boot scene for the whole run.
#pragma once

#include "data/save/i_save_upgrader.h"
#include "engine/scene/component.h"

namespace Korvex {

class SaveUpgrader final : public Engine::Component, public Studio::Data::Database::ISaveUpgrader {
public:
    static constexpr int CurrentVersion = 4;

    Engine::Task<> PreDatabaseLoadCheck() override;
    Engine::Task<> CheckSaveUpgrade() override;

private:
    /// Starts the act's map afresh, and works out what older builds did not record.
    Engine::Task<> SaveUp_2_3();

    /// Leaves a compensation in the inbox.
    Engine::Task<> SaveUp_3_4();
};

}  // namespace Korvex
