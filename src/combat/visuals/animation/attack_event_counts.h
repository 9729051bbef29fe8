// The criteria that repeat a command once for each further hit of an attack, counted from the figure's clips.
#pragma once

#include "combat/simulation/commands/ce_visual_command_base.h"

namespace Korvex::Combat {

/// The hits of the first clip whose name ends in "_attack", less one.
class CEVCDuplicateAttackAnimationEventCount : public CEVisualCommandDuplicateCriteriaBase {
public:
    int GetDuplicationCount(const KorvexEntityBase* entity) const override;
};

class CEVCDuplicateCriticalAnimationEventCount : public CEVisualCommandDuplicateCriteriaBase {
public:
    int GetDuplicationCount(const KorvexEntityBase* entity) const override;
};

}  // namespace Korvex::Combat
