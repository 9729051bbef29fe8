#pragma once

#include "online/accounts/accounts_manager.h"

namespace Studio::Accounts {

/// The game's accounts service, in the boot scene.
class ProjectAccounts : public AccountsManager {
public:
    std::string ProjectID() const override { return "Morvane"; }

    // TODO: the account screens, with linking, unlinking and the check for an existing save behind them.
    Engine::Task<bool> ShowStartupPrompt() override { co_return false; }
    void ShowInGameAccountOptions() override {}
};

}  // namespace Studio::Accounts
