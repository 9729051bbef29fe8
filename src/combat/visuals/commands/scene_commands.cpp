#include "combat/visuals/commands/scene_commands.h"

#include "engine/reflect/type.h"

namespace Korvex::Combat {

void CESCCameraShake::Describe(Engine::Type<CESCCameraShake>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("ShakeTimeOverride", &CESCCameraShake::ShakeTimeOverride);
    type.Field("ShakeMagnitudeOverride", &CESCCameraShake::ShakeMagnitudeOverride);
}

void CESCDelay::Describe(Engine::Type<CESCDelay>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("SecondsToDelay", &CESCDelay::SecondsToDelay);
}

}  // namespace Korvex::Combat
