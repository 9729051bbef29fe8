// A ribbon over the turn strip's row that says, for a moment, that the foes are acting, as the turn passes from the
// heroes to them: their figures walk and strike while the rest of the HUD steps aside for each blow, and a player who
// looks up should read that it is their turn, not a pause. As the view leaves a won room for the next one, it says that
// the room is won. Under the acting one's portrait it says whether a hero or a foe acts. It lives on the HUD, follows
// the acting one that the turn strip shows, which keeps step with what the field shows, and fades its own words, which
// take no finger.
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

class TurnBanner : public Engine::Component {
public:
    static void Describe(Engine::Type<TurnBanner>& type);

    /// A foe of the heroes, and not one of theirs.
    static bool IsFoe(const Combatant* combatant);

    /// Fades; its alpha is the banner's.
    Engine::Ref<Engine::CanvasGroup> Look;
    Engine::Ref<Engine::Text> Words;
    /// The text keys of what the banner says: as the foes begin, and as a room that leads on is won.
    std::string FoesTurnText;
    std::string RoomWonText;
    /// Under the acting one's portrait: the words for a hero, and those for a foe.
    Engine::Ref<Engine::SceneObject> HeroCaption;
    Engine::Ref<Engine::SceneObject> FoeCaption;
    /// In the game's own time, so that a pause holds it and a faster battle shortens it.
    float ShowSeconds = 1.4f;
    float FadeSeconds = 0.25f;

    /// How long the banner has yet to stay; 0 while it is away or fading out.
    double SecondsLeft() const { return std::max(0.0, Until_ - Now_); }

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void Announce(const std::string& key);
    bool CurrentRoomWon() const;

    Engine::Ref<CombatSimulator> Simulator_;
    bool Searched_ = false;
    Engine::Ref<Combatant> Acting_;
    bool FoeActing_ = false;
    int RoomIndex_ = -1;
    bool RoomWon_ = false;
    bool SayingFoesTurn_ = false;
    double Now_ = 0;
    double Until_ = 0;
};

}  // namespace Korvex::Combat
