// A building's panel of upgrades, as the caravan's screen holds it beside its draws. The town's building screens fill
// it; the caravan only resets and fills it each time that it opens.
#pragma once

namespace Korvex::Economy {

class IUpgradePanel {
public:
    virtual ~IUpgradePanel() = default;

    /// The small view, every row and preview reset, then filled.
    virtual void Init() = 0;
};

}  // namespace Korvex::Economy
