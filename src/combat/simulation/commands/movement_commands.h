// The commands that turn and move an entity's visual.
#pragma once

#include "combat/grid/grid_types.h"
#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/base/geometry.h"

namespace Korvex::Combat {

class KorvexEntityBase;

class SimulationCommandFace : public VisualCommand<SimulationCommandFace> {
public:
    SimulationCommandFace(const KorvexEntityBase* source, ArenaGrid::Direction faceDirection);

    ArenaGrid::Direction FaceDirection;
};

class CESCMovePath : public VisualCommand<CESCMovePath, CEVisualCommandBase> {
public:
    /// Where the walk enters a cell, and which way it is heading there.
    struct MovePathPoint {
        Engine::Vec3 WorldPosition;
        Engine::Vec3 WorldDirection;
    };

    CESCMovePath() = default;
    CESCMovePath(const KorvexEntityBase& walker, Engine::Vec2i startDirectionVector,
                 ArenaGrid::Direction startDirection, ArenaGrid::Direction endDirection,
                 Engine::Vec2i endDirectionVector, Engine::Vec3 endPosition, std::vector<MovePathPoint> pathPoints);

    std::vector<MovePathPoint> PathPoints;
    /// The turns before and after the walk, each relative to the facing before it.
    ArenaGrid::Direction StartDirection = ArenaGrid::Direction::Up;
    ArenaGrid::Direction EndDirection = ArenaGrid::Direction::Up;
    Engine::Quat StartRotation;
    Engine::Quat EndRotation;
    Engine::Vec3 EndPosition;
    Engine::Vec3 VisualOffset;
};

class CESCTeleport : public VisualCommand<CESCTeleport, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCTeleport>& type);

    CESCTeleport() = default;
    CESCTeleport(const KorvexEntityBase& entity, Engine::Vec3 endPosition, Engine::Quat endRotation);

    bool IgnoreRotation = false;
    Engine::Vec3 EndPosition;
    Engine::Quat EndRotation;
    Engine::Vec2i EndForward{0, 0};

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

ENGINE_ENUM(ForceMoveMode, SimCell, Direction);

/// Slides a body in a straight line, as a shove does.
class CESCForceMove : public VisualCommand<CESCForceMove, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCForceMove>& type);

    CESCForceMove() = default;
    explicit CESCForceMove(const KorvexEntityBase& entity);

    ForceMoveMode MoveMode = ForceMoveMode::SimCell;
    ArenaGrid::Direction Direction = ArenaGrid::Direction::Up;
    /// Units a second.
    float MoveSpeed = 1.0f;
    float CellsToMove = 1.0f;
    bool DoNotWait = false;
    int Lifetime = 0;
    Engine::Vec3 EndPosition;

    void SetModInstance(ModInstance& mod) override;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

/// Stands in a sequence where a walk's own animation would be awaited; the walk is awaited by its own command, so this
/// one completes at once.
class CESCWaitOnCurrentMoveAnim : public VisualCommand<CESCWaitOnCurrentMoveAnim, CEVisualCommandBase> {
public:
    CESCWaitOnCurrentMoveAnim() = default;
    explicit CESCWaitOnCurrentMoveAnim(const KorvexEntityBase& entity);
};

/// Waits until a body's visual stands on a cell: for those that act on a walker as it passes.
class CESCWaitForVisualCellAlignment : public VisualCommand<CESCWaitForVisualCellAlignment, CEVisualCommandBase> {
public:
    int TargetUID = -1;
    int TargetCellIndex = -1;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

class CESCWaitForVisualCellExit : public VisualCommand<CESCWaitForVisualCellExit, CEVisualCommandBase> {
public:
    int TargetUID = -1;
    int TargetCellIndex = -1;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

}  // namespace Korvex::Combat
