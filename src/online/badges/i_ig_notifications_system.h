// The in-game notices that badges show, as a scene service that features raise and clear.
#pragma once

#include <optional>
#include <string>

#include "engine/reflect/enum_table.h"

namespace Studio::InGameNotifications {

class IGNotificationComponent;

ENGINE_ENUM(IGNType, Invalid = -1, DailyGachaAvailable, CollectCaravan, CollectGuild, CollectForge, CollectBarracks,
            MarketFreeDaily, CaravanCanRecruit, SummonCanSummon, MessagesAvailable, NewDungeonBranchAvailable,
            DailyLoginAvailable, LoreRewardAvailable);

struct IGNData {
    IGNType Type = IGNType::Invalid;
    /// The count to show; 0 for none.
    int Number = 0;
};

/// What waits for the player. Features raise and clear a type, and the badges of that type follow. Nothing is saved.
/// A scene service, reached as `CoreManager::IGN`.
class IIGNotificationsSystem {
public:
    virtual ~IIGNotificationsSystem() = default;

    virtual void RegisterListener(IGNotificationComponent& listener) = 0;
    virtual void DeregisterListener(IGNotificationComponent& listener) = 0;

    /// Raising an active type updates its number.
    virtual void Notify(IGNType type, int number = 0) = 0;
    virtual void Clear(IGNType type) = 0;

    /// Nothing unless the type is active.
    virtual std::optional<IGNData> GetData(IGNType type) const = 0;
    bool IsNotificationActive(IGNType type) const { return GetData(type).has_value(); }
};

}  // namespace Studio::InGameNotifications
