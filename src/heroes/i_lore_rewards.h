// What the lore screen tells the hero lists: how many of a hero's lore pages wait for their reward to be claimed.
// The screen's content implements it; the hero factory asks it through the state machine.
#pragma once

#include <memory>

namespace Korvex::Characters {

class CharacterInstanceData;

class ILoreRewards {
public:
    virtual ~ILoreRewards() = default;
    virtual int PendingLoreRewards(const std::shared_ptr<CharacterInstanceData>& character) = 0;
};

}  // namespace Korvex::Characters
