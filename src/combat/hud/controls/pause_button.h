// The battle HUD's pause button. The battle pauses only while the HUD is in sight, between moves: while a move plays
// out, or a hero aims an ability, the HUD steps aside and a pause is refused. So that the player can always find the
// way to stop, the button stays in the corner from the HUD's first showing in a room until the room is decided, also
// while the foes act and while the heroes fight alone; while a pause would be refused it shows an hourglass in place of
// its mark, dimmed, with a word under it to wait, and a tap on it says why in the corner's note rather than nothing. A
// scripted scene that holds the HUD decides alone what shows. It lives on the button, which must not carry a fader of
// its own, so that the HUD's fades leave it to this.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
}

namespace Korvex::Combat {

class CombatCanvas;
class CombatSimulator;
class LastingNote;

class PauseButton : public Engine::Component {
public:
    static void Describe(Engine::Type<PauseButton>& type);

    /// Bound to the button: pauses the battle where it may be paused now, and otherwise says when it may.
    void Press();

    /// Whether a tap pauses the battle now, as the canvas decides.
    bool CanPause() const;
    /// Whether it is drawn in the look that says that a tap cannot pause now.
    bool ShowsWaiting() const { return ShowsWaiting_; }
    /// Whether the word under the hourglass is up.
    bool SaysWait() const { return WaitingWord && WaitingWord->ActiveSelf(); }

    Engine::Ref<CombatCanvas> Canvas;
    /// The button's own look, faded here alone.
    Engine::Ref<Engine::CanvasGroup> Look;
    /// Its mark, and the hourglass in its place while a pause would be refused.
    Engine::Ref<Engine::SceneObject> Mark;
    Engine::Ref<Engine::SceneObject> Waiting;
    /// The word under the hourglass, and what stands beside it under the corner's next button: the word shows with the
    /// hourglass, but not while those longer words are up, whose lines reach under it where the interface is drawn
    /// small.
    Engine::Ref<Engine::SceneObject> WaitingWord;
    Engine::Ref<Engine::SceneObject> GivesWayTo;
    Engine::Ref<LastingNote> Note;
    /// The text keys of what the note says, for a tap while a pause would be refused: while a hero's move plays out,
    /// and while a foe acts. Each says why the button waits, and when it pauses again.
    std::string WaitingText;
    std::string FoesWaitingText;
    /// How opaque it stays while a pause would be refused: plainly there, and plainly not lit.
    float WaitingAlpha = 0.6f;

private:
    void OnLateUpdate() override;

    Engine::Ref<CombatSimulator> Simulator_;
    bool Searched_ = false;
    bool HudWasAway_ = false;
    bool Shown_ = false;
    bool ShowsWaiting_ = false;
};

}  // namespace Korvex::Combat
