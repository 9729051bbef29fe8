// Where a combatant's side meets the other: the fighter of its side that stands nearest the opponents, and which cells
// lie behind him. A support hero played by the game keeps to those cells, so that the fighters take the blows.
#pragma once

#include <memory>
#include <optional>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "core/hero_traits.h"

namespace Korvex::Combat {

class BehaviourBase;

class FrontLine {
public:
    /// Measured for the owning behaviour's combatant, from the board as it stands.
    explicit FrontLine(const BehaviourBase& owner);

    /// Whether the owning behaviour's combatant is a hero whose class has that role.
    static bool Plays(const BehaviourBase& owner, CharacterRole role);

    /// False with no opponent, or no ally other than the combatant himself, left on the board: then there is nobody
    /// to stand behind.
    bool Exists() const { return Front_ != nullptr; }
    /// At least a cell farther from the nearest opponent than the front fighter stands.
    bool Behind(const KorvexGridCell& cell) const;
    /// Whether a blow by the way of `pair` is struck from where the combatant stands or from a cell behind the front
    /// fighter; any blow is, with nobody to stand behind.
    bool StrikesFromBehind(const std::shared_ptr<EntityPathPair>& pair) const;
    /// The straight distance from the cell to the nearest opponent; none without opponents.
    std::optional<float> ToOpponents(const KorvexGridCell& cell) const;
    /// The straight distance from the cell to the front fighter.
    float ToFront(const KorvexGridCell& cell) const;

private:
    const BehaviourBase& Owner_;
    const KorvexGridCell* Front_ = nullptr;
    float FrontToOpponents_ = 0.0f;
};

}  // namespace Korvex::Combat
