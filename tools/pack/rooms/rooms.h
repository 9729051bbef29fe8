// Rooms, from a drawing and its legend to the templates that a battle loads. docs/combat-content.md has the format.
#pragma once

#include "pack/content_build.h"

namespace Pack {

/// Replaces each `!Room` with a room template at its address and a layout template at "<address>/Layout".
/// Gives the addresses of all that it has added.
std::vector<std::string> ExpandRooms(Library& definitions, Report& mistakes);

void BuildRooms(ContentBuild& build);

}  // namespace Pack
