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
/// under the window, glides the window up in the middle until the box fits under it, where its frame, drawn whole,
/// then stands `Margin` or more from the top of the screen. Where it does not, a window with `RisingLetters` rises
/// drawn smaller, as far as its letters allow, until the box fits under it. Where neither does, it glides along its row
/// towards `Side`, drawn at `Scale` of its size, until its frame stands `Margin` from that edge of the screen: the box
/// and its speaker then stand in the room left on the other side. It takes no tap while it glides. Once it has made
/// room it stays where it stands for as long as anybody is left to speak, and glides back to its authored place once
/// nobody is: a window left off the middle after its speakers looks misplaced. Its `Buttons` are hidden from the
/// first step aside until it stands at home again, so that a button is only ever drawn where it stays.
class WindowAside : public Engine::Component {
public:
    static void Describe(Engine::Type<WindowAside>& type);

    /// Whether one of them is on its way to make room: a box placed now would be placed beside a window that still
    /// moves.
    static bool MakingRoom();
    /// Whether the window stands in its authored place at its full size and is to stay there for whoever is due to
    /// speak: what it holds is drawn where it will stay.
    bool Home() const;

    /// 1 to glide towards the right edge, -1 towards the left.
    float Side = 1;
    /// Between the window's drawn frame and the screen's edge at the end of the glide, in the interface's units.
    float Margin = 16;
    /// Of the window's size while it stands aside.
    float Scale = 1;
    /// In screen pixels, the least height of the window's letters while it stands aside: on a small screen it shrinks
    /// less than `Scale` asks, rather than shrink its words past reading. 0 for no such limit.
    float LeastLetters = 0;
    /// In screen pixels, the least height of the window's letters while it rises drawn smaller, where the screen is too
    /// short for it to rise at its full size: a box beside a window that steps aside on a screen with little room at
    /// its sides lies across it. It is drawn no smaller than it would stand aside. 0 for a window that rises only at
    /// its full size.
    float RisingLetters = 0;
    /// Of the glide aside.
    float Seconds = 0.4f;
    /// What the window holds that a finger aims at; hidden while the window is not `Home`.
    Engine::Ref<Engine::SceneObject> Buttons;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// Where the window stands while it makes room: how far from its authored place, in the interface's units, and
    /// at what share of its size.
    struct Stance {
        Engine::Vec2 Shift{};
        float Scale = 1;
    };
    /// Where the window stands while it makes room: up, where the screen has room over it, or else aside. None where
    /// the room under it holds the speaker's panel.
    std::optional<Stance> Wanted() const;
    /// Where the window is to stand: as `Wanted`, or where it made room last, which it keeps while a speaker is still
    /// due or a finger is down.
    std::optional<Stance> Goal() const;
    /// Of the window's size while it stands aside or rises smaller: `Scale`, or more where that would shrink its
    /// smallest words below `least` pixels.
    float AsideScale(float least) const;
    void Pose();
    /// Keeps taps from the window and its buttons while it glides, or lets them reach it again.
    void HoldTaps(bool hold);
    void ShowButtons(bool shown);

    std::optional<Engine::Vec2> Authored_;
    /// Of the way aside, from 0 in the authored place to 1 aside.
    float Share_ = 0;
    float From_ = 0;
    /// Where the window stands aside, or stood aside last, while it glides back.
    Stance Stance_;
    std::optional<Stance> Wanted_;
    /// Of the glide under way, from 0 to 1; 1 once the window stands.
    float Progress_ = 1;
    bool Holding_ = false;
    /// Whether the window took taps before they were held.
    bool BlockedBefore_ = true;
};

}  // namespace Studio::Dialogue
