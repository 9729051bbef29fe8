// Where a hint's finger and the instruction's panel go so that neither hides what the finger points at: the fingertip
// touches an edge of the target and the hand lies outside it, on the side with room, where it hides no label of the
// screen if it can. One rule for every hint, so that no step needs its own coordinates.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/geometry.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Studio::Dialogue {

/// The screen rectangle, in pixels, that a target takes: an interface element's own rectangle with the labels shown
/// in it, or the box around a 3D object's colliders as the camera sees them; its point when it has neither.
Engine::Rect TargetRect(const Engine::SceneObject& target, const Engine::Camera* cam);
/// The same, drawn tight about a 3D object: a sprite that turns to face the camera is taken as the quad it is drawn in,
/// a glow drawn without a picture is left out, and a figure of the battle is taken as its posed triangles, so that a
/// finger laid at its edge touches the marker or the figure and not the ground around it.
Engine::Rect PointedRect(const Engine::SceneObject& target, const Engine::Camera* cam);
/// What the player reads of a target: where the glyphs of the texts shown in it are drawn; with none, the pictures
/// inside an interface target, as an icon button's icon; or else the whole target.
std::vector<Engine::Rect> TargetLabels(const Engine::SceneObject& target, const Engine::Camera* cam);

/// Something on the screen behind a dialogue that its box and speaker should leave in sight, and what hiding it costs:
/// what the dialogue asks the player to tap most, any other button less, a label less again, and an object of the world
/// behind the interface least.
struct InSight {
    static constexpr float Target = 100, Button = 10, Label = 1, World = 0.5f;
    /// A panel or a card of the interface, which only a speaker's figure keeps off.
    static constexpr float Panel = 0.75f;
    /// Another control beside the one that a finger points at, as the next card of a list: a resting hand that lies
    /// over it reads as pointing at it, and a tap meant for the target goes there. That misleads more than a label
    /// half hidden.
    static constexpr float Control = Label * 2;
    /// A picture that shows something but says nothing in words, as a crest or an emblem: less than a label, since
    /// what a player must read comes before what only adorns the screen.
    static constexpr float Picture = 0.6f;
    /// A side of the frame of a window, a panel or a card: a box that stands across it cuts the window, which reads
    /// as clumsy but hides nothing that a player reads. Less than a picture, more than lifting a box off its edge.
    static constexpr float Frame = 0.4f;
    Engine::Rect Rect;
    float Weight = Label;
    /// The lines of words that it holds, as a list of chances does: hiding each of them costs the weight.
    int Lines = 1;
    /// Hiding part of it costs only that share of its weight, and a narrowed box may stand beside what it leaves: a
    /// figure whose feet a box stands over still shows, as a window does whose frame a box crosses at its edge.
    bool Partly = false;
    /// Something that the target shows inside itself, as a card's badge: only a hand that rests on the target hides
    /// it, since beside it the finger's end touches a little of what it shows, as of an icon button's icon.
    bool OnTarget = false;
    /// A side of the frame of a window that steps aside for a speaker: a box across it reads as pasted on the window.
    bool WindowFrame = false;
    /// The stretch of a side of a panel's frame level with words in it that a speaker's shown line speaks of.
    bool HoldsSpokenOf = false;
    /// A side of the frame of a panel that boxes keep whole, standing within it where it leaves them room.
    bool KeptWhole = false;
};

struct HandPlacement {
    /// Where the fingertip goes, in screen pixels: just inside the target's edge, so that a tap there reaches it.
    Engine::Vec2 Tip;
    /// On which side of the tip the hand lies, x to the right and y up: (1, -1) as drawn, or (-1, 1) upside down.
    Engine::Vec2 Side{1, -1};
    /// Whether the hand lies above or below the target rather than beside it.
    bool Vertical = true;
    /// Which edge of the target the tip touches: below or left of it (-1), or above or right of it (1), and how far
    /// along that edge, as a share of it, and how far inside it, in pixels.
    float Edge = -1, At = 0.5f, Depth = 0;
    /// Where the hand rests on the target itself instead, if it does: the tip's place in the room that the target
    /// leaves the whole hand, as shares of it across and up.
    std::optional<Engine::Vec2> On;
    /// Whether the hand lies where a placement that was taken before lay, so that it is kept while it hides no more.
    bool SamePlace(const HandPlacement& other) const {
        return Vertical == other.Vertical && Edge == other.Edge && At == other.At && Depth == other.Depth &&
               Side == other.Side && On == other.On;
    }
};

/// The pieces that a drawn hand takes about its fingertip, unturned: as it rests, and as far in as its tap presses it.
/// The hand pressed in is kept off every word and number, the target's own most; what says nothing, as the edge of a
/// card beside the target, it covers only for a moment, and only the resting hand is kept off that.
struct HandShape {
    std::vector<Engine::Rect> Resting, Pressed;
};

/// `hand` is the rectangle of the drawn hand relative to its fingertip, unturned. The tip touches an edge of the target
/// from inside and the hand lies outside that edge, on the side and at the place along it where it hides least of
/// `keep`, kept on the screen; towards the middle of the screen when two places hide as little. The place taken `now`
/// is kept while none hides less, so that the hand does not jump while the screen moves. Where `reaches` is given, a
/// place whose tip it refuses, as one where a tap would land on something else, is taken only when no other is left.
/// Where `onto` is given, it draws each place's tip in, straight in from the edge, onto what is drawn of the target,
/// as onto a figure's outline within the box around it, and the hand is measured where it lies then. Where `shape` is
/// given, the pieces that the drawn hand takes about its tip, unturned, it is these that hide what they lie on, and not
/// the box around them: the finger's end that reaches back over the tip, on a button, hides the words just inside the
/// edge that the tip touches, and the empty corner beside the finger hides nothing. Such a target of the interface is
/// touched a finger's width inside its edge where that hides no more; and where every place beside it hides
/// something, the whole hand may rest on the target instead. With `ontoPicture`, for a card that shows a picture of
/// what it is, as a hero's card its hero, the hand rests on that picture where it can, keeping off what else the card
/// shows, or else its tip reaches well in onto it from beside the card: a tip a finger inside the card's edge, with the
/// hand in the gap beside it, reads as pointing at the gap, or at a button over it, and a hand over the card, at the
/// height of the next card's marks, as pointing between the two.
HandPlacement PlaceHand(Engine::Rect target, Engine::Rect hand, Engine::Vec2 screen, std::span<const InSight> keep,
                        const std::optional<HandPlacement>& now = std::nullopt,
                        const std::function<bool(Engine::Vec2)>& reaches = {},
                        const std::function<Engine::Vec2(Engine::Vec2, Engine::Vec2)>& onto = {},
                        const HandShape* shape = nullptr, bool ontoPicture = false);
/// The turn about the screen's depth axis, in degrees, that puts the hand on `side`.
float HandTurn(Engine::Vec2 side);
/// The hand's rectangle once placed, turned onto its side.
Engine::Rect PlacedHand(const HandPlacement& placement, Engine::Rect hand);
/// Whether two rectangles share more than an edge.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b);

/// What `cover` hides of `keep`: the weights of what it overlaps. `byShare`, only the share of each weight that it
/// covers, but never less than a few labels' worth for a button that it touches, except for the dialogue's targets,
/// which count whole as soon as any of them is hidden, and for what counts `Partly`, which counts by its share alone.
float Hidden(const Engine::Rect& cover, std::span<const InSight> keep, bool byShare = false);
/// What a hand drawn in the pieces of `shape`, placed so, hides of `keep`: the whole weight of each thing that a
/// resting piece lies over, or, if it weighs a label or more, a pressed one.
float Hidden(const HandPlacement& placement, const HandShape& shape, std::span<const InSight> keep);
/// The stretches of `band`, as tall as it and from left to right, that overlap nothing of `keep` that weighs `least` or
/// more, but for what counts `Partly`, and are at least `narrowest` wide. What lies beyond the band's ends is not
/// looked at.
std::vector<Engine::Rect> ClearStretches(const Engine::Rect& band, std::span<const InSight> keep, float narrowest,
                                         float least);
/// The widest of them; none when there is no such stretch.
std::optional<Engine::Rect> WidestClearStretch(const Engine::Rect& band, std::span<const InSight> keep, float narrowest,
                                               float least);

}  // namespace Studio::Dialogue
