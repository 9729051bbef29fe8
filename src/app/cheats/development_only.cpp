/*
 * Switches the owner off at wake; the ordinary `if` needs MORVANE_DEVELOPMENT defined as a value
 * in every build.
 */
#include "app/cheats/development_only.h"

#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Cheats {

void DevelopmentOnly::Describe(Engine::Type<DevelopmentOnly>& /*type*/) {}

void DevelopmentOnly::OnWake() {
    if (!MORVANE_DEVELOPMENT) Owner().SetActive(false);
}

}  // namespace Korvex::Cheats
