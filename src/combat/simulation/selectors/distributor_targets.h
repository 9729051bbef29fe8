// Selectors that answer "starting from this entity, who takes part?": whom an action may be aimed at, and whose
// distributors carry an effect. They keep no state, so any number of effects can share one.
#pragma once

#include "combat/effects/effect_rules.h"
#include "combat/grid/range_data.h"
#include "combat/simulation/generators/generator_type.h"
#include "combat/simulation/selectors/selection.h"

namespace Korvex::Combat {

/// Drops the dead, and whatever lies in the playable dead zone, from what a subclass selects.
class KorvexDistributorTargetDataBase : public CombatEffects::DistributorTargetDataGeneric<KorvexEntityBase> {
public:
    using Generator = CombatEffects::CEGenerator<KorvexEntityBase>;

    static void Describe(Engine::Type<KorvexDistributorTargetDataBase>& type);

    /// Each distributor once.
    std::vector<CombatEffects::CEDistributor<KorvexEntityBase>*> GetTargetDistributors(
        KorvexEntityBase& fromEntity, Generator* callingGenerator) override;
    Selection GetTargetEntities(KorvexEntityBase& fromEntity) override;

    /// The cells of the unfiltered selection.
    std::vector<ArenaGrid::RangeCellWrapper> GetRangeCells(KorvexEntityBase& fromEntity);

    ArenaGrid::GridEntityCategory Include = ArenaGrid::GridEntityCategory::None;
    ArenaGrid::GridEntityCategory Exclude = ArenaGrid::GridEntityCategory::None;
    ArenaGrid::GridEntityCategory BlockedBy = ArenaGrid::GridEntityCategory::None;
    bool IncludeDeadEntities = false;

protected:
    virtual Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) = 0;
};

class DistributorTargets_Self : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

class DistributorTargets_OccupiedTile : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// Without the owner.
class DistributorTargets_Allies : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

class DistributorTargets_Team : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

class DistributorTargets_Opponents : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

class DistributorTargets_Players : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

class DistributorTargets_RandomOpponent : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// The closest entity of any kind, tiles included, and only if that one passes the filters.
class DistributorTargets_ClosestSingle : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

class DistributorTargetsInShape : public KorvexDistributorTargetDataBase {
public:
    static void Describe(Engine::Type<DistributorTargetsInShape>& type);

    std::shared_ptr<ArenaGrid::RangeData> Range;
    ArenaGrid::Direction Direction = ArenaGrid::Direction::SourceForward;
};

/// Whatever stands in the shape around the owner and can be reached past `BlockedBy`.
class DistributorTargets_GridRangeBased : public DistributorTargetsInShape {
public:
    static void Describe(Engine::Type<DistributorTargets_GridRangeBased>& type);

    /// Gives the tile under each entity in its place.
    bool ReturnOccupiedTiles = false;

private:
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// Whatever stands where the shape can be put down, anywhere on the board.
class DistributorTargets_GridRangeValidTerminalTiles : public DistributorTargetsInShape {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// The opponent whose turn it is, if the owner can attack it without moving.
class DistributorTargets_InStationaryAttackRange : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

class DistributorTargets_LastAttackedBy : public KorvexDistributorTargetDataBase {
public:
    static void Describe(Engine::Type<DistributorTargets_LastAttackedBy>& type);

    bool ExcludeOutOfRange = false;

private:
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// Everyone whose last attacker is the owner.
class DistributorTargets_LastAttackedBySource : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// Everyone whose last healer is the owner.
class DistributorTargets_LastHealedBySource : public KorvexDistributorTargetDataBase {
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// Whom a generator's last effect went to: how a sub-effect follows its parent.
class DistributorTargets_PreviousDistributors : public KorvexDistributorTargetDataBase {
public:
    static void Describe(Engine::Type<DistributorTargets_PreviousDistributors>& type);

    /// `None` is the generator that asks.
    GeneratorType PreviousGeneratorType = GeneratorType::None;

private:
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

/// At most one entity of each cell, anywhere on the board. `Ally` and `Opponent` mean nothing here.
class DistributorTargets_Random : public KorvexDistributorTargetDataBase {
public:
    static void Describe(Engine::Type<DistributorTargets_Random>& type);

    int NumberOfTargets = 0;
    /// So many of the targets are first taken from cells that hold one of these categories.
    int NumberOfFavouredTargets = 0;
    ArenaGrid::GridEntityCategory FavouredTargets = ArenaGrid::GridEntityCategory::None;

private:
    Selection GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator* caller) override;
};

}  // namespace Korvex::Combat
