// Makes room beside a window for a speaker, on a screen that leaves the speaker's box no room above or under it, as
// the results of a battle do on a wide screen: there the box could stand nowhere without crossing the window's frame.
// On the window itself; the screen owns it, and the window stands in its authored place whenever nobody speaks.
#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class RectTransform;
template <class T>
class Type;
}  // namespace Engine

namespace Studio::Dialogue {

/// While the running dialogue shows a speaker's box, or is still to show one, and the screen leaves the box no room
/// under the window, glides the window along its row towards `Side`, drawn at `Scale` of its size, until its frame,
/// drawn whole, stands `Margin` from that edge of the screen: the box and its speaker then stand in the room left on
/// the other side. Once it stands aside it stays there until the window closes: had it glided back when the last
/// line was read, the player's next tap, aimed at one of its buttons, would land where the button no longer stands.
/// The window takes its taps as ever while it glides.
class WindowAside : public Engine::Component {
public:
    static void Describe(Engine::Type<WindowAside>& type);

    /// Whether one of them is on its way to make room: a box placed now would be placed beside a window that still
    /// moves.
    static bool MakingRoom();

    /// 1 to glide towards the right edge, -1 towards the left.
    float Side = 1;
    /// Between the window's drawn frame and the screen's edge at the end of the glide, in the interface's units.
    float Margin = 16;
    /// Of the window's size while it stands aside.
    float Scale = 1;
    /// Of each glide.
    float Seconds = 0.4f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// How far from its authored place the window stands aside, in the interface's units: 0 where the room under it
    /// holds the speaker's panel.
    float Wanted() const;
    /// Where the window is to stand: where it is wanted, or where it stood aside last while the window stays open.
    float Target() const;
    void Pose();

    std::optional<Engine::Vec2> Authored_;
    /// Of the way aside, from 0 in the authored place to 1 aside.
    float Share_ = 0;
    float From_ = 0;
    /// Where the window stands aside, or stood aside last.
    float Shift_ = 0;
    float Wanted_ = 0;
    /// Of the glide under way, from 0 to 1; 1 once the window stands.
    float Progress_ = 1;
    /// Whether it has stood aside since the window opened.
    bool Held_ = false;
};

}  // namespace Studio::Dialogue
