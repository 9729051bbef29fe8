#include "dialogue/hints/kept_whole.h"

#include "engine/reflect/type.h"

namespace Studio::Dialogue {

void KeptWhole::Describe(Engine::Type<KeptWhole>&) {}

}  // namespace Studio::Dialogue
