// What the caravan and the inbox tell the town when what its badges count may have changed. The town's hub controller
// fills it while the hub's data is loaded, as `CoreManager::Get<ITownBadges>()`, so that these screens need to know
// nothing of the town; while it is not loaded there is no badge to bring up to date, and the town checks them all again
// as it opens.
#pragma once

namespace Korvex::Economy {

class ITownBadges {
public:
    virtual ~ITownBadges() = default;

    /// The player's recruitment contracts may have changed.
    virtual void CaravanChanged() = 0;
    /// New messages came into the inbox.
    virtual void MessagesArrived() = 0;
};

}  // namespace Korvex::Economy
