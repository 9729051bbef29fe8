// The bodies of GridSystemBase, for the one source file that instantiates it.
#pragma once

#include "combat/grid/grid_system_cells.h"
#include "combat/grid/grid_system_paths.h"
#include "combat/grid/grid_system_ranges.h"
