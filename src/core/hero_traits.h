// Traits of a hero that the event log, the content tables and the battle rules all speak of.
#pragma once

#include "engine/reflect/enum_table.h"

namespace Korvex {

ENGINE_ENUM(CharacterAlignment, None, Chaos, Order, Might);
ENGINE_ENUM(CharacterRole, None, Assault, Tank, Support);

}  // namespace Korvex
