// BehaviourPlayerControl: the ways that the game plans for the player, to strike a foe, kick an object or use the
// ability on a target, keep out of hazards, and a blow from afar out of the foes' reach, where they can. Auto-play
// weighs the fire alone as it chooses its target, and only then picks, for a blow from afar, the cell to strike from.
#include <limits>

#include "combat/behaviours/targeting/front_line.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_generator.h"
#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "core/services/i_localisation_manager.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Combat {

using Category = GridEntityCategory;
using Engine::Ref;
using Engine::Task;

namespace {

/// What a way to a target costs the hero who walks it, least first. The fire comes first: the hazard cells it walks
/// into, her own cell left out. Then whether it takes her off the high ground that she stands on, and with it the aim
/// it gives her, which a player who put her up there means her to keep. Then, for a hero who strikes from afar, how
/// many foes could strike her where it ends:
/// that is the whole point of a shot, and a walk that takes her among them to shoot is what no player asks for. Then
/// whether she is left standing on a hazard, which she has still to get out of, and which looks to the player as if
/// she burns there. Then the steps it takes, so that of two ways alike the shorter is walked.
///
/// Auto-play weighs the fire alone here, and keeps a way that does not burn. It picks the nearest target by the
/// lengths of these ways, and a shooter sent to the cell that the fewest foes can strike walks away from the foe the
/// team closes on: measured over the campaign's battles, that lost it bosses and masters that it had won. The cell that
/// it strikes the chosen target from is weighed afterwards, by `WayToActOn`.
struct WayCost {
    int Entered = 0;
    bool LeavesTheHeight = false;
    int Threats = 0;
    bool EndsOnOne = false;
    size_t Steps = 0;
    auto operator<=>(const WayCost&) const = default;
};

template <class List, class Item>
bool Holds(const List& list, const Item& item) {
    return std::ranges::find(list, item) != list.end();
}

/// Whether the cell touches none of the target's cells: a blow struck from there is struck from afar.
bool Apart(const KorvexGridCell& cell, KorvexEntityBase& target) {
    const auto touches = [&](const KorvexEntityBase& part) {
        const KorvexGridCell* at = part.OccupiedCell();
        return at && (at == &cell || at->HasAsNeighbour(cell));
    };
    if (touches(target)) return false;
    return std::ranges::none_of(target.GridChildren(), [&](const auto& part) { return part && touches(*part); });
}

/// Whether the cell gives whoever stands on it a boon that ends as they step off it, as the high ground's aim does.
bool GivesWhileStoodOn(const KorvexGridCell& cell) {
    for (const Ref<KorvexEntityBase>& occupant : cell.OccupyingEntities) {
        const auto* tile = dynamic_cast<const Environment*>(occupant.Get());
        if (!tile || !tile->HasCategory(Category::BuffTile) || !tile->Generator) continue;
        for (const AssetReferenceGenerator& data : tile->Generator->GeneratorAssetRefs) {
            if (!data || !data->EffectAssetRef) continue;
            for (const auto& modifier : data->EffectAssetRef->ModInstances) {
                if (std::ranges::any_of(modifier.LifetimePhases, [](CombatEffects::ReceiverPhase phase) {
                        return Engine::HasAny(phase, CombatEffects::ReceiverPhase::TileExit);
                    }))
                    return true;
            }
        }
    }
    return false;
}

/// Whether the walk ends off the high ground that the hero stands on.
bool LeavesTheHeight(const CellPath& path, const KorvexGridCell* here) {
    const KorvexGridCell* end = path.empty() ? here : path.back().Get();
    return here && end && end != here && GivesWhileStoodOn(*here) && !GivesWhileStoodOn(*end);
}

/// How many of the hero's foes could strike the cell on their next turn.
int ThreatsOn(const KorvexGridCell& cell, const CombatantList& foes) {
    return static_cast<int>(std::ranges::count_if(foes, [&](const Ref<Combat::Combatant>& foe) {
        return foe && foe->InSimulation() && foe->AttackableCellIndices.contains(cell.Index);
    }));
}

/// How many of the foes whose reach is listed could strike the cell.
int StrikersOf(const KorvexGridCell& cell, const std::vector<std::set<int>>& reach) {
    return static_cast<int>(
        std::ranges::count_if(reach, [&](const std::set<int>& cells) { return cells.contains(cell.Index); }));
}

/// Whether the hero's blow reaches past the cells beside her, as a shot does.
bool StrikesFromAfar(const Combat::Combatant& hero) {
    return std::ranges::any_of(hero.AttackRangeData, [](const auto& range) {
        return range && !range->AbsolutePositions &&
               std::ranges::any_of(range->RangeCellData, [](const ArenaGrid::RangeCellData& offset) {
                   return std::max(std::abs(offset.Coordinates.x), std::abs(offset.Coordinates.y)) > 1;
               });
    });
}

/// What the cell that a hero played by the game strikes from costs her, least first. The fire comes first, as in every
/// way the game plans for her: the burning cells that the walk there enters, then whether she is left standing in the
/// embers. Then the high ground's aim, which a walk off it throws away. Then how many foes could strike her there, and
/// last the steps, so that of two cells alike the nearer is taken.
struct StrikingCellCost {
    int Entered = 0;
    bool EndsOnOne = false;
    bool LeavesTheHeight = false;
    int Threats = 0;
    size_t Steps = 0;
    auto operator<=>(const StrikingCellCost&) const = default;
};

}  // namespace

Task<> BehaviourPlayerControl::CacheBoardStateAsync() {
    co_await BehaviourSimple::CacheBoardStateAsync();
    if (Combatant()) PreferExpectedWays();
}

// The analysis keeps, for each target, the way to the first reachable cell from which it is in reach, in the order in
// which the search found the cells: that cell may lie across the embers, or be one, or stand among the foes, while
// another cell from which the same target is in reach is clear, or out of their reach. The player asked to strike the
// target, not to walk into the fire or into the foes' blows, so the way that costs her least takes its place; among
// equals the analysis's own order holds. A target in reach from where she stands is struck from there. Played by the
// game, only a way into the fire is bettered, by one that burns less.
void BehaviourPlayerControl::PreferExpectedWays() {
    Combat::Combatant& hero = *Combatant();
    KorvexGridCell* here = hero.OccupiedCell();
    if (!here || !CombatSimulator) return;
    const bool forThePlayer = !PlayedByTheGame();
    // The foes' reach as they stand now, which the danger marks show too; the last turn's may be out of date.
    const CombatantList& foes = CombatSimulator->GetOpponents(hero);
    for (const Ref<Combat::Combatant>& foe : foes) {
        if (foe && foe->InSimulation()) foe->CacheReachableTiles();
    }

    const auto costOf = [&](const CellPath& path, bool fromAfar) {
        WayCost cost;
        cost.Entered = BurningCellsEntered(path, here);
        if (forThePlayer)
            cost.Steps =
                static_cast<size_t>(std::ranges::count_if(path, [&](const auto& cell) { return cell.Get() != here; }));
        const KorvexGridCell* end = path.empty() ? here : path.back().Get();
        cost.EndsOnOne = end && end != here && end->Burns();
        if (forThePlayer) cost.LeavesTheHeight = LeavesTheHeight(path, here);
        if (forThePlayer && fromAfar && end) cost.Threats = ThreatsOn(*end, foes);
        return cost;
    };

    // Each candidate is the way to a reachable tile's cell from which the target is in reach.
    const auto bestOf = [&](std::shared_ptr<EntityPathPair>& way, KorvexEntityBase& target, const auto& reachesFrom) {
        if (!forThePlayer && costOf(way->Path, false) == WayCost{}) return;
        if (reachesFrom(*here)) {
            if (way->Path.size() != 1 || way->Path.front().Get() != here)
                way = std::make_shared<EntityPathPair>(&target, 0, 0, CellPath{Ref(here)});
            return;
        }
        std::vector<std::shared_ptr<EntityPathPair>> candidates;
        bool fromAfar = false;
        for (const auto& [tile, pair] : ReachableTiles) {
            KorvexGridCell* from = pair ? pair->FinalCell.Get() : nullptr;
            if (!from || !reachesFrom(*from)) continue;
            candidates.push_back(pair);
            fromAfar = fromAfar || Apart(*from, target);
        }
        WayCost least = costOf(way->Path, fromAfar);
        for (const auto& pair : candidates) {
            const WayCost cost = costOf(pair->Path, fromAfar);
            if (cost < least) {
                way = pair;
                least = cost;
            }
        }
    };

    for (auto& [enemy, way] : ReachableEnemies) {
        if (!enemy || !way) continue;
        bestOf(way, *enemy, [&](KorvexGridCell& from) {
            const auto* struck = TilesToEnemies.Find(Ref(&from));
            return struck && Holds(*struck, enemy);
        });
    }

    for (auto& [object, way] : ReachableProps) {
        if (!object || !way) continue;
        bestOf(way, *object, [&](KorvexGridCell& from) {
            return std::ranges::any_of(hero.InteractPickingRangeData, [&](const auto& range) {
                const auto found = GridSystem->GetEntityPathsFromRangeDataSingleCell(
                    &from, hero.Forward, range.get(), Category::Prop, Category::None, Category::BlocksPlayerMovement,
                    Category::None, hero.RangeOffsets, {}, nullptr);
                return std::ranges::any_of(found, [&](const auto& pair) { return pair->Entity == object; });
            });
        });
    }

    // An ability's walk: only an entry that walks at all can be bettered, by another placement that reaches the same
    // target, with whichever pickable it is used on there.
    for (auto& [target, entry] : ReachableAbilityPickablesByTarget) {
        if (!target || !entry.PathPair || !target->OccupiedCell()) continue;
        struct Placement {
            std::shared_ptr<EntityPathPair> Pair;
            Ref<KorvexEntityBase> Pickable;
        };
        std::vector<Placement> placements;
        // Only a blow keeps its striker out of the foes' reach; a friend's mend is walked to as any other way.
        const bool aimedAtAFoe = target->HasCategory(Category::Enemy);
        bool fromAfar = false;
        for (const auto& [pair, pickables] : ReachableTargetPickables) {
            if (!pair || pair->Path.empty()) continue;
            const auto* byPickable = AbilityPickablesToEffectedByPlacement.Find(pair->Path.back());
            if (!byPickable) continue;
            for (const auto& pickable : pickables) {
                const auto* effected = byPickable->Find(pickable);
                if (!effected || !Holds(*effected, Ref(target->OccupiedCell()))) continue;
                placements.push_back({pair, pickable});
                fromAfar = fromAfar || (aimedAtAFoe && Apart(*pair->Path.back(), *target));
                break;
            }
        }
        WayCost least = costOf(entry.PathPair->Path, fromAfar);
        for (const Placement& placement : placements) {
            const WayCost cost = costOf(placement.Pair->Path, fromAfar);
            if (cost < least) {
                entry = {placement.Pair, placement.Pickable};
                least = cost;
            }
        }
    }
}

// The target was chosen by the nearest way that keeps out of the fire, and stays the one chosen: a shooter who chose
// her target by a safer cell's longer way turned from the foe that the others close on. But that nearest cell often
// stands among the foes, where a gunslinger played by the game shot from a foe's face and was cut down, while another
// cell within the same walk serves the shot as well. So, for a blow or a shot at a foe that reaches from afar, she
// strikes from the cell that costs her least: walking into no more fire than the nearest way does, then out of the
// foes' reach, or where the fewest can reach her. A blow that only reaches beside its target, a mend for a friend,
// and every foe's own turn, keep the way that the strategy chose; a support hero keeps to the cells behind the
// fighters that its strategies allow.
std::shared_ptr<EntityPathPair> BehaviourPlayerControl::WayToActOn(const KorvexEntityBase& target,
                                                                   std::shared_ptr<EntityPathPair> way,
                                                                   bool ability) const {
    const Combat::Combatant* hero = Combatant();
    KorvexGridCell* here = hero ? hero->OccupiedCell() : nullptr;
    if (!PlayedByTheGame() || !here || !CombatSimulator || !target.OccupiedCell()) return way;
    if (ability && !target.HasCategory(Category::Enemy)) return way;
    const Ref<KorvexEntityBase> aimed(const_cast<KorvexEntityBase*>(&target));
    const auto reachesFrom = [&](const KorvexGridCell& from) {
        if (!ability) {
            const auto* struck = TilesToEnemies.Find(Ref(const_cast<KorvexGridCell*>(&from)));
            return struck && Holds(*struck, aimed);
        }
        const CellsByPickable* byPickable = &AbilityPickablesToEffected;
        if (&from != here) {
            byPickable = AbilityPickablesToEffectedByPlacement.Find(Ref(const_cast<KorvexGridCell*>(&from)));
            if (!byPickable) return false;
        }
        const auto* effected = byPickable->Find(aimed);
        return effected && Holds(*effected, Ref(target.OccupiedCell()));
    };

    const FrontLine line(*this);
    const bool keepsBehind = FrontLine::Plays(*this, CharacterRole::Support) && line.Exists();
    std::vector<std::shared_ptr<EntityPathPair>> candidates;
    if (reachesFrom(*here))
        candidates.push_back(std::make_shared<EntityPathPair>(aimed.Get(), 0, 0, CellPath{Ref(here)}));
    bool fromAfar = false;
    for (const auto& [tile, pair] : ReachableTiles) {
        KorvexGridCell* from = pair ? pair->FinalCell.Get() : nullptr;
        if (!from || from == here || !reachesFrom(*from) || (keepsBehind && !line.StrikesFromBehind(pair))) continue;
        candidates.push_back(pair);
    }
    for (const auto& candidate : candidates) fromAfar = fromAfar || Apart(*candidate->Path.back(), *aimed);
    if (!fromAfar) return way;

    const std::vector<std::set<int>> threatened = FoesReachWithout(*here);
    const auto costOf = [&](const CellPath& path) {
        const KorvexGridCell* end = path.empty() ? here : path.back().Get();
        StrikingCellCost cost;
        cost.Entered = BurningCellsEntered(path, here);
        cost.EndsOnOne = end && end != here && end->Burns();
        cost.LeavesTheHeight = LeavesTheHeight(path, here);
        cost.Threats = end ? static_cast<int>(std::ranges::count_if(
                                 threatened, [&](const std::set<int>& reach) { return reach.contains(end->Index); }))
                           : 0;
        cost.Steps =
            static_cast<size_t>(std::ranges::count_if(path, [&](const auto& cell) { return cell.Get() != here; }));
        return cost;
    };
    std::shared_ptr<EntityPathPair> best = way;
    StrikingCellCost least = costOf(way ? way->Path : CellPath{Ref(here)});
    for (const auto& candidate : candidates) {
        const StrikingCellCost cost = costOf(candidate->Path);
        if (cost < least) {
            best = candidate;
            least = cost;
        }
    }
    return best;
}

// Her own body stands in the foes' way while they are measured, but not once she has walked off: a foe behind her,
// who could not get round her, would seem to reach none of the cells that she steps back to. So they are measured
// with her cell empty, and again as the board stands, which the danger marks and the foes' own turns read.
std::vector<std::set<int>> BehaviourPlayerControl::FoesReachWithout(KorvexGridCell& here) const {
    Combat::Combatant& hero = *Combatant();
    const CombatantList& foes = CombatSimulator->GetOpponents(hero);
    const auto remeasure = [&] {
        for (const Ref<Combat::Combatant>& foe : foes) {
            if (foe && foe->InSimulation()) foe->CacheReachableTiles();
        }
    };
    auto& occupants = here.OccupyingEntities;
    const auto at = std::ranges::find(occupants, Ref<KorvexEntityBase>(&hero));
    const std::ptrdiff_t place = at - occupants.begin();
    const bool stood = at != occupants.end();
    if (stood) {
        occupants.erase(at);
        here.RefreshCategories();
    }
    remeasure();
    std::vector<std::set<int>> reach;
    for (const Ref<Combat::Combatant>& foe : foes) {
        if (foe && foe->InSimulation()) reach.push_back(foe->AttackableCellIndices);
    }
    if (stood) {
        occupants.insert(occupants.begin() + place, Ref<KorvexEntityBase>(&hero));
        here.RefreshCategories();
        remeasure();
    }
    return reach;
}

// A careful shooter keeps her distance while a fighter holds the foes: the team's fight goes on without her walk into
// their reach, but not without her shot. With no fighter left standing, no one holds them off her, and she fights
// where she can; two shooters waiting for foes who wait too would leave the battle standing still. Once a friend has
// fallen, or stands at half health or below, the foes are no longer held either: a shot that she saves for a safer
// cell then costs the team a friend whom it might have saved. A support hero keeps behind the fighters by her own
// strategies, and is left to them. The caution is in the shot alone: her walk toward foes out of reach goes as far as
// the strategy's, since the later acts' soldiers keep to their posts, and a shooter who waited for them to come left
// the fighter to fight them alone.
bool BehaviourPlayerControl::KeepsBack() const {
    const Combat::Combatant* hero = Combatant();
    if (!hero || !CombatSimulator || !PlayedByTheGame() || !StrikesFromAfar(*hero)) return false;
    if (FrontLine::Plays(*this, CharacterRole::Support)) return false;
    bool held = false;
    for (const Ref<Combat::Combatant>& friend_ : Players()) {
        if (!friend_ || friend_.Get() == hero || friend_->StartOutOfCombat) continue;
        if (friend_->HasFlag(EntityFlag::Dead)) return false;
        if (!friend_->InSimulation()) continue;
        const auto* health = friend_->GetCEComponent<Combat::KorvexCEHealth>();
        if (health && 2 * health->Value() <= health->MaxValue) return false;
        held = held || !StrikesFromAfar(*friend_);
    }
    return held;
}

// Every cell from which she could strike the target may stand where more foes can reach her than where she stands,
// as the cells in front of a boss's guards do: she then does not walk there to shoot, and the next of her choices is
// weighed instead, down to staying where she is.
bool BehaviourPlayerControl::HoldsBackFrom(const KorvexEntityBase& target, const std::shared_ptr<EntityPathPair>& way,
                                           bool ability) const {
    KorvexGridCell* here = Combatant() ? Combatant()->OccupiedCell() : nullptr;
    if (!here || !way || way->Path.empty() || (ability && !target.HasCategory(Category::Enemy)) || !KeepsBack())
        return false;
    const KorvexGridCell* end = way->Path.back().Get();
    if (!end || end == here) return false;
    const std::vector<std::set<int>> reach = FoesReachWithout(*here);
    return StrikersOf(*end, reach) > StrikersOf(*here, reach);
}

// The foe that the strategy chose may stand where only a cell among its friends reaches it, while another foe is in
// her reach from where she stands, or from a cell no more of them can strike: she shoots that one rather than stand
// idle. As the strategies do, she leaves the props alone and a foe who taunts comes first; then the foe with the least
// health left, which her shot brings down soonest.
KorvexEntityBase* BehaviourPlayerControl::StrikesInstead(std::shared_ptr<EntityPathPair>& way) const {
    KorvexGridCell* here = Combatant() ? Combatant()->OccupiedCell() : nullptr;
    if (!here || !KeepsBack()) return nullptr;
    const std::vector<std::set<int>> reach = FoesReachWithout(*here);
    const int atHome = StrikersOf(*here, reach);
    KorvexEntityBase* chosen = nullptr;
    std::pair<bool, int> best{false, std::numeric_limits<int>::max()};
    for (const auto& [enemy, pair] : ReachableEnemies) {
        if (!enemy || !pair || !enemy->InSimulation() || enemy->HasCategory(Category::Damageable)) continue;
        std::shared_ptr<EntityPathPair> safer = WayToActOn(*enemy, pair, false);
        const KorvexGridCell* end = safer && !safer->Path.empty() ? safer->Path.back().Get() : here;
        if (!end || (end != here && StrikersOf(*end, reach) > atHome)) continue;
        const KorvexEntityBase& foe = enemy->Parent ? *enemy->Parent : *enemy;
        const auto* health = foe.GetCEComponent<Combat::KorvexCEHealth>();
        const std::pair<bool, int> rank{!enemy->HasFlag(EntityFlag::Aggro),
                                        health ? health->Value() : std::numeric_limits<int>::max()};
        if (!chosen || rank < best) {
            chosen = enemy.Get();
            way = std::move(safer);
            best = rank;
        }
    }
    return chosen;
}

// A walk toward a foe out of reach, or to the room's way out, is cut where the hero's movement runs out, and that may
// be in the embers: the way goes through them because there is no other, or none as short. Played by the game, the
// hero then stops on the last clear cell before them. She crosses the fire all the same, as many times, but through
// and out on a later turn, instead of standing in it now as no player would leave her. A walk made to strike or to
// use the ability from its end is walked as it is, and so is one whose every cell this turn burns.
CellPath BehaviourPlayerControl::WalkOf(CellPath path, const KorvexGridCell* endTarget) const {
    if (!AutoPlayMoveRunning || endTarget || !KorvexCEMover) return path;
    CellPath walk = KorvexCEMover->FilterPathToStepRange(path);
    const auto burns = [](const Ref<KorvexGridCell>& cell) { return cell && cell->Burns(); };
    if (walk.empty() || !burns(walk.back())) return path;
    while (!walk.empty() && burns(walk.back())) walk.pop_back();
    return walk.empty() ? path : walk;
}

// The way to the target is the game's choice, not the player's, and the small word under the burning cell is easily
// missed while the eye is on the target: where no way to it keeps out of the embers, the note says so before the
// second tap, or the drop, sends her in. Where none keeps her on the high ground, it says that she comes down from
// it, and aims worse for it; that costs her no health, so a drop still goes at once. A foe on watch whose reach the
// way enters strikes her on it, and that blow is weighed by her own weaknesses, not by the target's: the note names
// the watcher, with the embers or alone, or the word that rises over her would be read as what the aim promised.
void BehaviourPlayerControl::SayWhatTheWayCosts(const CellPath& way) {
    const Combat::Combatant& hero = *Combatant();
    const std::string name = hero.CharacterInstanceData ? hero.CharacterInstanceData->Name : hero.Name();
    const Combat::Combatant* watcher = WatcherOnTheWay(way);
    const std::string watching = !watcher                         ? std::string()
                                 : watcher->CharacterInstanceData ? watcher->CharacterInstanceData->Name
                                                                  : watcher->Name();
    if (WayBurns(way)) {
        WarnOfHarm(watcher ? Studio::Presentation::Localised("INFO_WAY_BURNS_WATCHED", name, watching)
                           : Studio::Presentation::Localised("INFO_WAY_BURNS", name));
    } else if (LeavesTheHeight(way, hero.OccupiedCell())) {
        Refuse(Studio::Presentation::Localised("INFO_WAY_LEAVES_THE_HEIGHT", name));
    } else if (watcher) {
        WarnOfHarm(Studio::Presentation::Localised("INFO_WAY_WATCHED", name, watching));
    }
}

// The aim shows the way and the footprints where it ends, which a player who thinks the target in reach from where
// the hero stands does not look for: a tap that walks first says so, unless the way's cost, or its watcher, is said
// already.
void BehaviourPlayerControl::SayThatTheHeroWalksFirst(const CellPath& way) {
    const KorvexGridCell* here = Combatant()->OccupiedCell();
    if (!ShownRefusal_.empty() || way.empty() || way.back().Get() == here) return;
    const Combat::Combatant& hero = *Combatant();
    const std::string name = hero.CharacterInstanceData ? hero.CharacterInstanceData->Name : hero.Name();
    Refuse(Studio::Presentation::Localised("INFO_WAY_WALKS_FIRST", name));
}

// A foe on watch strikes whoever steps into the reach that it has from where it stands, which the way's preview of the
// ground does not show: the first such foe of the way, if any.
const Combat::Combatant* BehaviourPlayerControl::WatcherOnTheWay(const CellPath& way) const {
    const KorvexGridCell* here = Combatant()->OccupiedCell();
    for (const auto& foe : Enemies()) {
        if (!foe || !foe->InSimulation() || !foe->AttackGenerator || !foe->AttackGenerator->IsOnWatch()) continue;
        const bool entered = std::ranges::any_of(way, [&](const Ref<KorvexGridCell>& cell) {
            return cell && cell.Get() != here && foe->AttackableCellIndicesWithoutMovement.contains(cell->Index);
        });
        if (entered) return foe.Get();
    }
    return nullptr;
}

bool BehaviourPlayerControl::WayBurns(const CellPath& way) const {
    return BurningCellsEntered(way, Combatant()->OccupiedCell()) > 0;
}

// A drop acts the moment the finger lifts, while the eye is still on the target: the note that the way burns, shown as
// the figure or a card came over it, is then read only once the hero stands in the fire. So a drop on a target whose
// way the game chose through the embers keeps the aim, and says so; a tap on the target then goes, as the second tap
// of an aim does. A walk that the player drew with the figure along another way is hers, and goes at once.
bool BehaviourPlayerControl::HoldDropIntoTheFire(HeldCard card) {
    const CellPath* way = nullptr;
    Ref<KorvexEntityBase> target;
    if (card == HeldCard::Ability) {
        const auto* entry = CurrentlySelectedAbilityCell && CurrentlyPathableAbilityEntity
                                ? ReachableAbilityPickablesByTarget.Find(CurrentlyPathableAbilityEntity)
                                : nullptr;
        if (entry && entry->PathPair) way = &entry->PathPair->Path;
    } else {
        target = CurrentlyPathedEnemy ? CurrentlyPathedEnemy : CurrentlyPathedProp;
        const auto* planned = target ? ReachableEnemies.Find(target) : nullptr;
        if (!planned && target) planned = ReachableProps.Find(target);
        if (planned && (*planned)->Path == CurrentDraggedPath) way = &CurrentDraggedPath;
    }
    if (!way || !WayBurns(*way)) return false;
    // The ability's aim is still up; the figure's or the attack card's becomes a first tap's on the target.
    if (target) {
        CurrentlySelectedEntity_ = nullptr;
        SelectEntity(target.Get());
    }
    const Combat::Combatant& hero = *Combatant();
    const std::string name = hero.CharacterInstanceData ? hero.CharacterInstanceData->Name : hero.Name();
    WarnOfHarm(Studio::Presentation::Localised("INFO_WAY_BURNS_DROPPED", name));
    return true;
}

}  // namespace Korvex::Combat
