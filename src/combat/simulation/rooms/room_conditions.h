// How a room is won and lost. Both sit on the room's root and keep no state: any one enabled condition is enough, and
// a victory and a defeat can hold at the same moment.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

class CombatSimulator;
class KorvexEntityBase;
class RoomInstance;

/// Why a room was lost, for the results to say. When several hold, the first of these is told. The last is the
/// player's own choice, from the pause screen, and no condition of the room's.
enum class DefeatCause { None, HeroesFell, TargetsFell, RoundsRanOut, GaveUp };

class RoomVictoryConditions : public Engine::Component {
public:
    static void Describe(Engine::Type<RoomVictoryConditions>& type);

    void Initialise(RoomInstance& roomInstance, Combat::CombatSimulator& simulator);
    bool CheckForVictory() const;
    /// Whether the entity is a leader whose fall wins the room: the one that the battle crowns, on the field and in the
    /// turn order.
    bool IsLeader(const KorvexEntityBase& entity) const;

    /// The default is that no enemy is left.
    bool DisableDefaultCondition = false;
    /// The last of the targets to die takes all its allies with it.
    bool EnableSpecificTargetDeaths = false;
    std::vector<Engine::Ref<KorvexEntityBase>> SpecificTargets;
    /// Won on reaching that round.
    bool EnableRoundCount = false;
    int RoundCount = 0;
    /// The last round that has to be held in a room that only time wins, or 0 in any other room.
    int LastRoundToHold() const {
        return DisableDefaultCondition && EnableRoundCount && RoundCount > 0 ? RoundCount - 1 : 0;
    }
    /// Won when every living hero stands on one.
    bool EnableExitTiles = false;
    std::vector<int> ExitTileIndices;
    /// How many living heroes still stand off the exit; 0 in a room without one.
    int HeroesShortOfTheExit() const;

private:
    void SetupVictoryConditions();
    void SetupTargetDeaths();
    bool CheckDefaultCondition() const;
    bool CheckTargetDeath() const;
    bool CheckRoundCount() const;
    bool CheckExitTiles() const;

    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    Engine::Ref<RoomInstance> OwningRoomInstance;
};

class RoomDefeatConditions : public Engine::Component {
public:
    static void Describe(Engine::Type<RoomDefeatConditions>& type);

    void Initialise(Combat::CombatSimulator& simulator);
    bool CheckForDefeat() const;
    /// Which of the enabled conditions holds now, or None.
    DefeatCause Cause() const;
    /// The last round in which the room can still be won, or 0 without a limit: the room is lost as round
    /// `TurnCount` begins.
    int LastRound() const { return EnableTurnCount && TurnCount > 0 ? TurnCount - 1 : 0; }

    /// The default is that no hero is left.
    bool DisableDefaultCondition = false;
    /// Lost when all of the targets are dead.
    bool EnableSpecificTargetDeath = false;
    std::vector<Engine::Ref<KorvexEntityBase>> SpecificTargets;
    /// Lost on reaching that round.
    bool EnableTurnCount = false;
    int TurnCount = 0;

private:
    bool CheckDefaultCondition() const;
    bool CheckTargetDeath() const;
    bool CheckTurnCount() const;

    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
};

}  // namespace Korvex::Combat
