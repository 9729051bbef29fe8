// The daily-login calendar: one claim per UTC day of the synchronised clock, walking through authored months. A
// month has one day per reward and then a hero day; each month is played once, and after the last the calendar closes.
// A component of the boot scene, reached as `CoreManager::Get<DailyLoginSystem>()`.
#pragma once

#include "core/core_manager.h"
#include "data/save/rewards/reward_data.h"
#include "engine/assets/asset.h"
#include "state/listener_handler_component.h"
#include "state/state_handlers.h"
#include "state/states.h"

namespace Korvex::Characters {
class CharacterInstanceData;
class ScriptableCharacterInitData;
}  // namespace Korvex::Characters

namespace Korvex::Economy {

class DailyLoginData;

class DailyLoginMonth : public Engine::Asset {
public:
    static void Describe(Engine::Type<DailyLoginMonth>& type);

    /// Always the asset's name.
    std::string ID;
    std::shared_ptr<Characters::ScriptableCharacterInitData> CharacterReward;
    /// One per item day, in day order.
    std::vector<Studio::Data::Database::RewardData> Rewards;

private:
    void OnLoaded() override { ID = Name(); }
};

class DailyLoginMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<DailyLoginMaster>& type);

    /// In the order they are played.
    std::vector<std::shared_ptr<DailyLoginMonth>> Months;
};

class DailyLoginSystem : public Studio::StateManagement::ListenerHandlerComponent,
                         public Studio::Core::ICoreSystem<DailyLoginSystem>,
                         public Studio::StateManagement::IStateDataHandler<State::DailyLogin>,
                         public Studio::StateManagement::IStateHandler<State::Hub> {
public:
    static void Describe(Engine::Type<DailyLoginSystem>& type);

    bool CanClaimReward() const;
    /// Seconds until the next UTC midnight.
    static double TimeUntilAvailable();
    /// None when no month is current, or the saved one is no longer authored.
    std::shared_ptr<DailyLoginMonth> GetCurrentMonth() const;
    /// Records a finished month and starts the next unfinished one.
    void RefreshDailyLoginData();
    /// The view of the current month's hero, for the calendar.
    Engine::Task<> LoadNewCharacter();

    Engine::Task<> LoadStateData(State::DailyLogin) override { return LoadNewCharacter(); }
    Engine::Task<> UnloadStateData(State::DailyLogin) override;

    /// A new UTC day by the synchronised clock allows one claim, however little time has passed.
    static bool CanClaim(const DailyLoginData& data, const DailyLoginMonth* month, double startOfDay);
    /// The rotation of `RefreshDailyLoginData`; true when it changed the record.
    static bool RotateMonths(DailyLoginData& data, const DailyLoginMaster& master);

    std::shared_ptr<DailyLoginMaster> Master;
    std::shared_ptr<Characters::CharacterInstanceData> Character;

private:
    void OnListenerAwake() override { Studio::Core::CoreManager::RegisterCoreGameplaySystem(this); }
    void OnListenerDestroy() override;
    std::shared_ptr<DailyLoginData> Data() const;
};

}  // namespace Korvex::Economy
