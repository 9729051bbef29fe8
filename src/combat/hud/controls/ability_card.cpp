#include "combat/hud/controls/ability_card.h"

#include "engine/reflect/type.h"
#include "engine/ui/image.h"

namespace Korvex::Combat {

void AbilityCard::Describe(Engine::Type<AbilityCard>& type) {
    type.Field("GhostCursorImage", &AbilityCard::GhostCursorImage);
    type.Field("GhostAbilityCardTransform", &AbilityCard::GhostAbilityCardTransform);
    type.Field("GhostCursorTransform", &AbilityCard::GhostCursorTransform);
}

}  // namespace Korvex::Combat
