// The link between the tutorial's timeline and its battle: the timeline pauses itself and starts the battle through
// it, and the battle's simulator plays the timeline on through it when the battle is over. An object of the tutorial
// scene; the scene's simulator refers back to it. Each room of the tutorial opens with the heroes in the player's
// hands, since each teaches something to try. What the Mayoress does in each of her turns is said aloud, and so is why
// the deserter backs away from the heroes.
#pragma once

#include "combat/simulation/battle/i_tutorial_battle.h"
#include "core/events/events.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
}

namespace Korvex::Combat {

class CombatSimulator;
class KorvexEntityBase;

class FTUECombatController : public Engine::Component, public ITutorialBattle {
public:
    static void Describe(Engine::Type<FTUECombatController>& type);

    /// Only in the tutorial's state.
    void PauseDirector();
    /// Only in the tutorial's state.
    void RunCombat();
    /// Plays the timeline on from where it stands.
    void EndCombat() override;
    Engine::Task<> ResetCombat();

    /// The lessons' record of the party members they have introduced, by slot, over the whole battle.
    bool WasIntroduced(int slot) const;
    void Introduce(int slot);
    /// Whether a foe of the room has lost health, or fallen, since the room began.
    bool AFoeWasHurtInThisRoom() const;

    Engine::Ref<Engine::PlayableDirector> Director;
    /// The simulator of its own scene when none is named.
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;

private:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;
    /// As a room opens, before its first turn: a hero's turn that starts on auto-play plays itself, and the room's
    /// lesson, whose dialogue starts a few frames later, would fall to whoever comes after.
    void HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args);
    /// As a turn of the Mayoress's ends, says whom she mended in it, or why she did nothing.
    void SayWhyTheMayoressPassed();
    /// As the deserter's first turn ends, with his walk away from the heroes still to be shown: says why he goes.
    void SayWhyTheDeserterFallsBack();

    /// What the room's foes have left of their health together.
    int FoesHealth() const;

    std::vector<int> Introduced_;
    int FoesHealthAtRoomStart_ = 0;
    /// Her last word on a turn of hers.
    std::string LastSaid_;
    /// Whether the deserter's walk away has been spoken of in this battle.
    bool DeserterExplained_ = false;
};

}  // namespace Korvex::Combat
