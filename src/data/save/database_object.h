// Everything that the declaration of a save class needs; model/database_node.h shows how to write one.
#pragma once

#include "data/save/model/database_dictionary.h"
#include "data/save/model/database_list.h"
