// Selectors that decide who receives a modifier. `from` is the entity whose distributor hands it on, usually the one
// that the effect was aimed at, and `source` the one that the effect comes from. They keep no state.
#pragma once

#include "combat/effects/effect_rules.h"
#include "combat/simulation/selectors/selection.h"

namespace Korvex::Combat {

class KorvexGridCell;

/// What an effect would do on one cell. Records of the same cell are equal.
struct RuntimeRangeCellWrapper {
    bool operator==(const RuntimeRangeCellWrapper& other) const { return Cell == other.Cell; }

    Engine::Ref<KorvexGridCell> Cell;
    /// What the effect aims at there.
    ArenaGrid::GridEntityCategory GridEntityCategories = ArenaGrid::GridEntityCategory::None;
    CombatEffects::ModifierEffectCategory BuffCategory = CombatEffects::ModifierEffectCategory::Neutral;
    bool Targetable = false;
    bool Reachable = false;
};

/// Drops the dead, and whatever lies in the playable dead zone, from what a subclass selects.
class KorvexReceiverTargetsDataBase : public CombatEffects::ReceiverTargetsDataGeneric<KorvexEntityBase> {
public:
    using Receivers = std::vector<CombatEffects::CEReceiver<KorvexEntityBase>*>;
    using RangeCells = std::vector<ArenaGrid::RangeCellWrapper>;

    static void Describe(Engine::Type<KorvexReceiverTargetsDataBase>& type);

    /// Each receiver once.
    Receivers GetTargetReceivers(KorvexEntityBase& from, KorvexEntityBase& source, bool simulated) override;

    /// For a range preview: as if a shape were turned that way.
    Receivers GetTargetReceivers(KorvexEntityBase& from, KorvexEntityBase& source,
                                 ArenaGrid::Direction overrideDirection);

    /// The cells that the selector covers: unless overridden, those of its selection.
    virtual RangeCells GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source);

    /// `Include`, with `Ally` and `Opponent` resolved for that entity.
    ArenaGrid::GridEntityCategory UpdateFilter(const KorvexEntityBase& entity) const;

    ArenaGrid::GridEntityCategory Include = ArenaGrid::GridEntityCategory::None;
    ArenaGrid::GridEntityCategory BlockedBy = ArenaGrid::GridEntityCategory::None;
    bool IncludeDeadEntities = false;

protected:
    struct Query {
        KorvexEntityBase& From;
        KorvexEntityBase& Source;
        ArenaGrid::Direction DirectionOverride = ArenaGrid::Direction::None;
        bool Simulated = false;
    };

    virtual Selection GetTargetReceiverEntitiesInternal(const Query& query) = 0;

private:
    Receivers ReceiversFor(const Query& query);
};

/// The entity that the effect went to.
class ReceiverTargets_Distributor : public KorvexReceiverTargetsDataBase {
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// The source.
class ReceiverTargets_Self : public KorvexReceiverTargetsDataBase {
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// The source's parent, or the source when it has none.
class ReceiverTargets_Parent : public KorvexReceiverTargetsDataBase {
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// The source's side without the source.
class ReceiverTargets_Allies : public KorvexReceiverTargetsDataBase {
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

class ReceiverTargets_Team : public KorvexReceiverTargetsDataBase {
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

class ReceiverTargets_Opponents : public KorvexReceiverTargetsDataBase {
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// Those that the distributor's last effect reached: how a sub-effect passes over whoever was missed.
class ReceiverTargets_PreviousReceivers : public KorvexReceiverTargetsDataBase {
public:
    RangeCells GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source) override;

private:
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// Whatever stands on the straight line between the two.
class ReceiverTargets_BetweenTwoPositions : public KorvexReceiverTargetsDataBase {
public:
    RangeCells GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source) override;

private:
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// Whatever stands in the shape around the distributor and can be reached past `BlockedBy`.
class ReceiverTargets_GridRangeBased : public KorvexReceiverTargetsDataBase {
public:
    static void Describe(Engine::Type<ReceiverTargets_GridRangeBased>& type);

    RangeCells GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source) override;

    std::shared_ptr<ArenaGrid::RangeData> Range;
    /// Here the "source" of a direction is the distributor.
    ArenaGrid::Direction Direction = ArenaGrid::Direction::SourceForward;

private:
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// Anywhere on the board. `Ally` and `Opponent` mean nothing here.
class ReceiverTargets_Random : public KorvexReceiverTargetsDataBase {
public:
    static void Describe(Engine::Type<ReceiverTargets_Random>& type);

    RangeCells GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source) override;

    int NumberOfTargets = 0;

private:
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
};

/// A chain that starts at the distributor and leaps to others of its side, and to props when `Include` has `Prop`.
class ReceiverTargets_SelectionAndOthers : public KorvexReceiverTargetsDataBase {
public:
    static void Describe(Engine::Type<ReceiverTargets_SelectionAndOthers>& type);

    RangeCells GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source) override;

    int NumberOfOthersToSelect = 0;
    /// In percent, of the chance that is left.
    int ChanceReductionPerSelected = 0;
    /// The longest leap; 0 for no limit.
    int MaxDistanceBetween = 0;
    /// The chance of the current draw, in percent.
    float CurrentChance = 0.0f;

private:
    Selection GetTargetReceiverEntitiesInternal(const Query& query) override;
    Selection ChainCandidates(KorvexEntityBase& from) const;
};

}  // namespace Korvex::Combat
