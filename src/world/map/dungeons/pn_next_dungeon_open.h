// The reminder of the next dungeon branch to open for the player. The notification service makes it, as it makes every
// kind of reminder.
#pragma once

#include "online/notifications/notification_kinds.h"

namespace Korvex::Map {

class PNNextDungeonOpen final : public Studio::PushNotifications::PNBase,
                                public Studio::PushNotifications::IPNSpecific {
public:
    static void Describe(Engine::Type<PNNextDungeonOpen>& type);

    /// The earliest opening of a recurring or time-limited branch that the player holds and has not completed; the
    /// first on equal times. Its text is the branch's notification text.
    double TimeUntilTriggered(bool& shouldTrigger) override;
};

}  // namespace Korvex::Map
