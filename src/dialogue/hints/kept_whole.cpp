/*
 * Registers the fields of KeptWhole with the engine's reflection, each under its own name.
 */
#include "dialogue/hints/kept_whole.h"

#include "engine/reflect/type.h"
#include "engine/render/camera.h"

namespace Studio::Dialogue {

void KeptWhole::Describe(Engine::Type<KeptWhole>& type) {
    type.Field("FrameOnly", &KeptWhole::FrameOnly);
    type.Field("SeenBy", &KeptWhole::SeenBy);
}

}  // namespace Studio::Dialogue
