// What a newly gained hero will be worth at its quality's level cap, as the screens that reveal a hero show it.
#pragma once

#include <memory>

#include "engine/async/task.h"

namespace Korvex::Characters {
class CharacterInitData;
}

namespace Korvex::Economy {

/// The level cap of the record's quality: the level that the projected rating is for. The record's own level when the
/// roster knows no cap for it.
int ProjectedMaxLevel(const Characters::CharacterInitData& record);

/// The rating of a copy of the record at the level cap of its quality; 0 when the hero cannot be built.
Engine::Task<int> ProjectedMaxRatingAsync(std::shared_ptr<Characters::CharacterInitData> record);

}  // namespace Korvex::Economy
