// Where a combatant's side meets the other: the fighter of its side that stands nearest the opponents, and which cells
// lie behind him. A support hero played by the game keeps to those cells, so that the fighters take the blows.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "core/hero_traits.h"

namespace Korvex::Combat {

class BehaviourBase;
class Combatant;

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

    /// Whether the combatant's blow reaches past the cells beside it: a shot, a bolt, a pike's reach.
    static bool StrikesFromAfar(const Combatant& self);
    /// For a combatant that strikes from afar, the nearest of the ways by which it strikes `target` this turn and that
    /// `allowed` lets through whose cell lies behind the front fighter, else clear of every opponent, else `nearest`.
    /// A blow that reaches only beside the combatant keeps `nearest`.
    using WayFilter = std::function<bool(const std::shared_ptr<EntityPathPair>&)>;
    std::shared_ptr<EntityPathPair> ClearestWayToStrike(const KorvexEntityBase& target,
                                                        std::shared_ptr<EntityPathPair> nearest,
                                                        const WayFilter& allowed = {}) const;

private:
    const BehaviourBase& Owner_;
    const KorvexGridCell* Front_ = nullptr;
    float FrontToOpponents_ = 0.0f;
};

}  // namespace Korvex::Combat
