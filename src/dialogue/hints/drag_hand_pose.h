// How the drag hint's hand lies as it shows a gesture: turned so that its palm hides least of what the player reads,
// where a walk's finger lifts on its goal, and where an ability's ghost comes to rest on the figure it strikes. Read
// from the screen and the world at the call; keeps nothing.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace Korvex::Combat {
class KorvexGridCell;
}

namespace Studio::Dialogue {

/// A turn other than the authored one costs a little, so that it is taken only where it hides less.
inline constexpr float Turning = 0.3f;
/// The palm's points are taken 32 across its picture, and the palm reaches further than three quarters of the picture's
/// side from the tip: the points stand less than this share of that reach apart, and all that the picture draws lies
/// within it of one of them. A palm point that near the goal may be drawn over it.
inline constexpr float PalmRimShare = 24.0f;

/// How far the hand has turned from its press towards its lift, from 0 to 1, when its tip has come `slid` of the way
/// from the start to the goal. It is turned whole a little before the tip arrives: a hand still turning as its tip
/// reaches the goal lays its palm where neither turn was chosen to lay it, as over the cell beside the goal, and on a
/// field drawn back for the notes a few degrees take the palm across a cell.
float TurnedShare(float slid);

/// How the hint's hand is turned, in degrees about the screen's depth axis: as it presses and as it lifts. It turns
/// from the one to the other as it slides; a walk's hand by `TurnedShare`.
struct HandTurns {
    float Press = 0, Lift = 0;
    /// What the hand hides as it presses, slides and lifts, and how far it turns from the way it has come.
    float LiftCost = 0;
};

/// The hand's palm about its fingertip as a drop carries it, turned as it lies there: pressed as it slides and rests,
/// and grown back to its full size as it lets go, when it reaches furthest.
struct DropPalm {
    std::vector<Engine::Vec2> Pressed, Lifted;
    /// How far apart the points stand, within which the picture is drawn between them.
    float Rim = 0;
};

/// What the hint's picture draws of its palm, unturned, about its fingertip: pressed, since the hand slides and lifts
/// with the finger down, and the press shrinks the picture about its middle, not about the fingertip. Unpressed, as
/// the hand grows back where it lets go, with `pressed` false.
std::vector<Engine::Vec2> PalmOfHint(Engine::SceneObject& hint, bool pressed = true);

/// Turns the hint, authored at `rotation` degrees, by a quarter turn or more where that lays its hand, all through the
/// gesture from `from` to `to`, off what the player reads: the start's labels or icon as it presses there, and along
/// the way and where it lifts, the screen's labels, the figures and, in a battle, the HUD, the bars and the bubble over
/// the hero. `pointed` are the objects of the world that the gesture shows.
/// A walk from one cell of the field to another (`startCell` to `goalCell`) is shown as a finger that leads the way:
/// as it lifts, the hand trails behind its tip at whatever angle keeps its palm off every cell but those it has come
/// across, so that a player who copies the palm rather than the tip lets go on no cell beside the goal, and off the
/// goal itself; as it presses, the hand lies off the figures beside the one it presses on where it can, turned from its
/// lift by a little at most, and it turns between the two as it slides, its finger still leading.
/// A drop onto the figure `liftOn` lifts with the fingertip on him and the palm off him, so that he stays in sight, and
/// off every figure's bar, his own too, from its press to its lift at full size: it may turn by half a quarter more
/// on its way for that.
HandTurns TurnForGesture(Engine::SceneObject& hint, int rotation, const Engine::SceneObject& start, Engine::Vec2 from,
                         Engine::Vec2 to, std::initializer_list<const Engine::SceneObject*> pointed,
                         const Korvex::Combat::KorvexGridCell* startCell = nullptr,
                         const Korvex::Combat::KorvexGridCell* goalCell = nullptr,
                         const Engine::SceneObject* liftOn = nullptr);

/// Where on the goal of a walk its finger may lift, in the world: its middle first, then nearer the side that faces
/// the cell that the walk starts from, but never nearer than a fifth of the goal's side to that edge. None unless
/// both are cells.
std::vector<Engine::Vec3> LiftsOnTheGoal(const Korvex::Combat::KorvexGridCell* start,
                                         const Korvex::Combat::KorvexGridCell* goal);

/// Where on the cell of the figure that stands at `destination` the ghost's cursor comes to rest, in the world: of a
/// few points on the cell where the card, let go, takes that figure, and where the fingertip that holds the ghost,
/// `tipOffset` from its cursor on the screen, lies on the figure as drawn, the one where the figure stands most inside
/// the ring of the cross, since the player is to see what the ability strikes: the ghost's face fades as it comes to
/// rest, and only the cross is left over him. A cross or a tip that ends on the floor beside the figure reads as a
/// drag to the floor. `ghost` is the cross's rectangle about its cursor, and the fingertip slides there from `from`
/// with `palm`. None when no figure stands there.
std::optional<Engine::Vec3> RestOnCell(const Engine::SceneObject& destination, Engine::Rect ghost,
                                       Engine::Vec2 tipOffset, Engine::Vec2 from, const DropPalm& palm);

}  // namespace Studio::Dialogue
