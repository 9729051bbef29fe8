// A ribbon in the place of the turn strip's row that says, for a moment, that the foes are acting, as the turn passes
// from the heroes to them: their figures walk and strike while the rest of the HUD steps aside for each blow, and a
// player who looks up should read that it is their turn, not a pause. It never outlasts their turn: as a hero's
// portrait becomes the acting one, it goes at once. The row steps aside while it speaks and comes back after it, so
// that the ribbon's words and the row's portraits are never seen one through the other. As the view leaves a won room
// for the next one, it says that the room is won, longer, at once where the HUD is away. Under the acting one's
// portrait it says whether a hero or a foe acts, or that the turn plays itself: an ally of the heroes whom the player
// does not command, as the tutorial's Mayoress, acts with every button grey, and is ringed on the field as a hero is
// while it acts. It lives on the HUD, follows the acting one that the turn strip shows,
// which keeps step with what the field shows, and fades its own words, which take no finger.
#pragma once

#include <algorithm>
#include <string>

#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

class Combatant;
class CombatSimulator;
class KorvexGridCell;

class TurnBanner : public Engine::Component {
public:
    static void Describe(Engine::Type<TurnBanner>& type);

    /// A foe of the heroes, and not one of theirs.
    static bool IsFoe(const Combatant* combatant);
    /// On the heroes' side, with a behaviour of its own that takes no orders from the player.
    static bool PlaysItself(const Combatant* combatant);

    /// Fades; its alpha is the banner's.
    Engine::Ref<Engine::CanvasGroup> Look;
    /// What stands where the banner speaks: it has faded out before the banner comes, and comes back once it has gone.
    Engine::Ref<Engine::CanvasGroup> GivesWay;
    Engine::Ref<Engine::Text> Words;
    /// The text keys of what the banner says: as the foes begin, and as a room that leads on is won.
    std::string FoesTurnText;
    std::string RoomWonText;
    /// Under the acting one's portrait: the words for a hero, and those for a foe.
    Engine::Ref<Engine::SceneObject> HeroCaption;
    Engine::Ref<Engine::SceneObject> FoeCaption;
    /// In the hero's caption's place, for one of the heroes' side whose turn plays itself.
    Engine::Ref<Engine::SceneObject> OwnTurnCaption;
    /// The plate under both, which goes with them while nobody is named: after the acting one's fall, until the next
    /// turn names its own.
    Engine::Ref<Engine::SceneObject> CaptionPlate;
    /// In the game's own time, so that a pause holds it and a faster battle shortens it: the foes' turn's stay, which
    /// ends sooner where their turn does, and the won room's, which is read as the view leaves it for the next one.
    float ShowSeconds = 1.4f;
    float RoomWonSeconds = 2.2f;
    /// For each of the two fades: the row's out and the banner's in, and the other way as it goes.
    float FadeSeconds = 0.2f;

    /// Whether what it says, or last said, is the foes' turn rather than a won room.
    bool SaysFoesTurn() const { return SayingFoesTurn_; }
    /// How long the banner has yet to stay; 0 while it is away or fading out.
    double SecondsLeft() const { return std::max(0.0, Until_ - Now_); }

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void Announce(const std::string& key);
    /// Takes the ribbon away at once, for words that have stopped being true.
    void Withdraw();
    bool CurrentRoomWon() const;
    void ShowCaption(const Combatant* acting, bool foe);
    /// Rings the cell of one whose turn plays itself, as a hero's own control rings its hero's, while it acts.
    void RingWhoPlaysItself(const Combatant* acting);
    bool Ringed_ = false;
    Engine::Ref<KorvexGridCell> RingedCell_;

    Engine::Ref<CombatSimulator> Simulator_;
    bool Searched_ = false;
    Engine::Ref<Combatant> Acting_;
    bool FoeActing_ = false;
    int RoomIndex_ = -1;
    bool RoomWon_ = false;
    bool SayingFoesTurn_ = false;
    double Now_ = 0;
    double Until_ = 0;
    /// 0 with the row in sight, 1 with both away, 2 with the banner in sight.
    float Stage_ = 0;
};

}  // namespace Korvex::Combat
