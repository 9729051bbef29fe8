// While the battle waits for its note to be tapped away, a tap anywhere else, on a dim button, on the field or where a
// button stood before it stepped aside, would do nothing, and a player who taps again and again takes the game for
// hung. Each such tap says in the corner's note that the battle waits for the note, as a tap on the dim End turn does,
// and has the note's line that says how to go on swell once. A tap that something takes, a lit button, the note
// itself, the pause or End turn with its own words, is left to it. The HUD owns it.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class LastingNote;

class HeldNoteTaps : public Engine::Component {
public:
    static void Describe(Engine::Type<HeldNoteTaps>& type);

    Engine::Ref<LastingNote> Note;
    /// The text key of what a swallowed tap says.
    std::string Text;
    /// A press held longer, in real seconds, is a hold, which the controls explain themselves.
    float TapSeconds = 0.5f;
    /// A finger that moved further, as a share of the screen's height, dragged rather than tapped.
    float TapDistance = 0.03f;

    /// Whether a tap at the point, released now, is one that the held note swallows.
    static bool Swallowed(Engine::Vec2 screenPoint);

private:
    void OnUpdate() override;

    bool Down_ = false;
    Engine::Vec2 DownAt_{0};
    double DownSince_ = 0;
};

}  // namespace Korvex::Combat
