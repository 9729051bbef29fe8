// A note on the battle HUD that stays until the player has had the time to read it: it goes at the player's next tap,
// or once its reading time has passed, whichever comes first. The HUD owns it; it keeps nothing of the battle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

class LastingNote : public Engine::Component {
public:
    static void Describe(Engine::Type<LastingNote>& type);

    /// Shows the text, from its start again when it shows already. The tap that asked for it does not put it away.
    void Show(const std::string& text);
    void Hide();
    bool IsShown() const { return Shown_; }

    /// How long a note of that many characters stays at the most, with no tap.
    double ReadingSeconds(int characters) const;

    /// The keys of every text that the HUD's controls say in it: a held button's words, a refused tap's, the back
    /// key's and auto-play's.
    std::vector<std::string> SaidKeys() const;
    /// The smallest box on the screen that holds the note as it stands for each of those texts, in the player's
    /// language, at the screen's scale now: its words make it taller and wider than it is authored. What it shows, and
    /// how, stays as it was.
    Engine::Rect LargestScreenRect();

    Engine::Ref<Engine::Text> Text;
    /// Fades the note in and out.
    Engine::Ref<Engine::CanvasGroup> Look;
    float CharactersReadPerSecond = 15.0f;
    /// The shortest time for a note of any length.
    float ShortestSeconds = 4.0f;
    float FadeTime = 0.25f;
    /// The control that a note speaks for, and the key of its words: a note of those words goes by shrinking into the
    /// control over `IntoTime`, so that the player sees where they went, and where to find them in short.
    Engine::Ref<Engine::SceneObject> GoesInto;
    std::string GoesIntoFor;
    float IntoTime = 0.6f;
    /// The least size of its words on the screen, in pixels, 0 for none. The interface is scaled down on a small or a
    /// narrow screen, and words smaller than this are hard to read there: they are set larger, and the note grows
    /// down to hold them.
    float LeastPixels = 0.0f;
    /// The control that the note never reaches down over, however many lines its words take: before it would, it
    /// grows wider, away from its anchored side, up to `WidestWidth`.
    Engine::Ref<Engine::SceneObject> KeepsAbove;
    float WidestWidth = 0.0f;

private:
    struct Authored {
        float FontSize = 0;
        float Width = 0;
        float Height = 0;
    };

    void OnWake() override;
    void OnUpdate() override;
    /// Sets its words at no less than `LeastPixels` at the screen's scale, and makes it as tall as they need, and as
    /// wide as it must be to stay above `KeepsAbove`.
    void FitToScreen();
    /// Gives the note the width, and then the height that its words need at that width.
    void FitHeight(Engine::RectTransform& note, float width);
    /// Draws its look on the way from its own place, at `share` 0, into the control it speaks for, at 1.
    void PoseInto(float share);

    bool Shown_ = false;
    int64_t ShownInFrame_ = -1;
    /// In the clock's unscaled time: neither auto-play's speed nor a stalled frame shortens the reading.
    double ShownAt_ = 0;
    double Until_ = 0;
    std::optional<Authored> Authored_;
    /// Whether the words shown are those that go into the control.
    bool GoesInto_ = false;
    /// Of the way into that control, from 0 to 1.
    float Into_ = 0;
};

}  // namespace Korvex::Combat
