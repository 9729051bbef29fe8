// One hero slot of the results screen: the hero as before the battle, the experience gained, and the bar that fills
// through any level-ups once the screen lets it, in a few seconds of real time whatever the frame rate; a tap shows the
// end of the fill at once. The ribbon of a level-up hangs in the order of the cards: a hero who came in nearer his next
// level waits for the ribbons of the heroes before him.
#pragma once

#include "combat/hud/results/end_of_mission_screen.h"

namespace Korvex::Widgets {
class HeroThumbnail;
}

namespace Korvex::Combat {

/// The experience bar's fill, one frame at a time, at 40 % of the level's requirement per second, or faster where that
/// would take longer than the player should wait.
struct XPBarProgress {
    /// Entry L is what level L takes; a level past the table has none.
    static int Required(const std::vector<int>& table, int level);

    /// False once there is nothing more to show. `finalLevel` is the hero's level after the battle: the bar never
    /// shows a level beyond it, even when a step overshoots.
    bool Step(float seconds, const std::vector<int>& table, int finalLevel);

    /// How long the whole fill takes at 40 % of a level each second.
    float Seconds(const std::vector<int>& table, int finalLevel) const;
    /// Quickens the fill just enough that it ends within `longest` seconds; a shorter fill keeps its pace.
    void KeepWithin(float longest, const std::vector<int>& table, int finalLevel);

    float ToShow = 0;
    int Level = 0;
    float Experience = 0;
    int RequiredXP = 0;
    /// Set by the step that reached a new level.
    bool LeveledUp = false;
    /// Levels' worth of 40 % each second.
    float Pace = 1;
};

class HeroMissionEndThumbnail : public Engine::Component {
public:
    static void Describe(Engine::Type<HeroMissionEndThumbnail>& type);

    /// `before` is the card to its left, whose ribbon, if it will hang one, hangs first.
    void Populate(const CombatantMeta& info, Engine::AsyncManualResetEvent& xpWaitHandle,
                  const HeroMissionEndThumbnail* before = nullptr);
    /// True from the fill until the bar has shown the whole gain, or until the slot is destroyed.
    bool IsFilling() const { return Filling_; }
    /// Shows the end of the fill at the next frame, as a tap does.
    void Hurry() { HurryAsked_ = true; }
    /// Whether the cards after it may hang their ribbons: it has hung its own, or it will hang none.
    bool RibbonSettled() const { return !WillLevel_ || RibbonHung_; }

    /// Portrait, level, experience text and bar, class text and the died marker.
    Engine::Ref<Widgets::HeroThumbnail> Thumbnail;
    Engine::Ref<Engine::SceneObject> LevelUp;
    /// The whole gain, from the start; the screen lets the bar fill up to it from the frame that first shows the card.
    Engine::Ref<Engine::Text> XPIncreaseText;
    /// Under the gain: the levels as the card's disc counts them, and once the bar has filled, the level that the hero
    /// came in with and the one the gain led to, or, short of a level, the experience before and after.
    Engine::Ref<Engine::Text> OutcomeText;
    /// Says, where the gain would stand, why a hero who fell gains nothing; shown exactly when the hero fell.
    Engine::Ref<Engine::SceneObject> FellNote;
    /// Says, in the gain's place once the bar has filled, that a hero at the top level of his quality gains no more
    /// experience until he ascends.
    Engine::Ref<Engine::SceneObject> TopLevelNote;
    /// The longest that the bar takes to show a gain, in seconds of real time; 0 keeps the plain pace however long the
    /// gain.
    float LongestFill = 0;

private:
    Engine::Task<> AnimateXPAsyncVoid(CombatantMeta info, Engine::AsyncManualResetEvent* xpWaitHandle);
    void ShowXP(const CombatantMeta& info, int level, int xp) const;
    void ShowGain(int gain) const;
    /// The line under the gain, where it has words.
    void ShowOutcome(bool shown) const;
    void ShowLevel(int level) const;
    void ShowFill(float fill) const;

    /// Hangs the ribbon once the cards before it have hung theirs; false while it waits.
    bool HangRibbon();

    bool Filling_ = false;
    bool HurryAsked_ = false;
    bool WillLevel_ = false;
    bool RibbonHung_ = false;
    Engine::Ref<const HeroMissionEndThumbnail> Before_;
};

}  // namespace Korvex::Combat
