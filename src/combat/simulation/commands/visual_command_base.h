// A visual command: a small record of one step of what the player should see. The rules fill one in and address it to
// an entity by UID; the command buffer stores a copy, and the runner hands that to the entity's handlers.
#pragma once

#include <vector>

#include "engine/assets/asset.h"

namespace Korvex::Combat {

class CombatSimulator;
class VisualCommandBase;

/// The executor UID of the handlers that belong to no entity: the presenter, the cameras and the HUD.
inline constexpr int SceneExecutorUID = 0x7FFFFFFE;

/// Decides whether a command should play.
class SimulationCommandConditionalBase : public Engine::Asset {
public:
    virtual bool CheckCondition(CombatSimulator& combatSimulator, const VisualCommandBase& command) const = 0;
};

// A command that derives from one of these never plays. It opens or closes a block in a flat list of commands.
struct IParallelContainerStart {};
struct ISeriesContainerStart {};
struct IContainerEnd {};

class VisualCommandBase : public Engine::Object {
public:
    static void Describe(Engine::Type<VisualCommandBase>& type);
    static int NextID();

    explicit VisualCommandBase(int executorEntityID) : CommandExecutorEntityUID(executorEntityID) {}

    /// The copy has the same UID, and so is equal to this one. Derive from `VisualCommand` to get it.
    virtual std::shared_ptr<VisualCommandBase> ShallowCopy() const = 0;

    /// The last condition alone decides; command sets are authored against that.
    virtual void CheckConditions(CombatSimulator& combatSimulator);

    void RefreshUID() { UID = NextID(); }
    /// The name of the command's class, for messages.
    std::string Name() const;
    bool operator==(const VisualCommandBase& other) const { return UID == other.UID; }

    int UID = NextID();
    /// Whose handlers play it; -1 until that is known.
    int CommandExecutorEntityUID;
    int CommandTargetUID = 0;
    int CommandSourceUID = 0;
    int CommandOriginUID = 0;

    /// It plays at most once for each command set and flush.
    bool ForceUnique = false;
    /// How many extra times it plays.
    int DuplicateCount = 0;
    std::vector<std::shared_ptr<SimulationCommandConditionalBase>> Conditions;
    bool DisabledByConditions = false;
    /// Names the command set it was written for, to help whoever edits it; the game never reads it.
    std::string SourceVisuallCommandSet;
};

/// Stands between every concrete command and its base: `class Roar : public VisualCommand<Roar, CEVisualCommandBase>`.
template <class Self, class Base = VisualCommandBase>
class VisualCommand : public Base {
public:
    using Base::Base;

    std::shared_ptr<VisualCommandBase> ShallowCopy() const override {
        return std::shared_ptr<VisualCommandBase>(
            static_cast<VisualCommandBase*>(new Self(static_cast<const Self&>(*this))));
    }
};

}  // namespace Korvex::Combat
