// The tap hint: a pointer in the dialogue box that follows an interface element or a 3D object and shows the player
// where to tap. It stays until a later step or the end of the dialogue clears it. The pointer belongs to the box;
// the steps only place and clear it. Its hand is laid beside the target so that what it points at stays readable, and
// the instruction's panel moves off the target.
#pragma once

#include <span>
#include <vector>
#include "dialogue/dialogue.h"
#include "dialogue/hints/hint_placement.h"

#include "engine/base/geometry.h"

namespace Engine {
class Animator;
}

namespace Korvex::Combat {
class EntityVisualBase;
}

namespace Studio::Dialogue {

class TapHereAction;

/// The box's pointer. It keeps weak handles to its target and the step that placed it, which may go first.
class TapHere : public Engine::Component {
public:
    static void Describe(Engine::Type<TapHere>& type);

    /// Places and shows the pointer once an interface target has come to rest on its screen, then plays its tap
    /// animation a frame later.
    Engine::Task<> SetTransform(TapHereAction* action, Engine::SceneObject* transform, Engine::Camera* cam);
    void UpdatePosition();
    /// Forgets the target and hides the pointer.
    void Clear();
    /// Where the hand will lie, in screen pixels, once `step` points at `target` of the interface as the screen stands
    /// now: for the words written before it, which then leave it room. None while the pointer shows, or for a target
    /// of the world, whose hand is fitted to what is drawn there as it shows.
    std::optional<Engine::Rect> ComingHandRect(const TapHereAction& step, Engine::SceneObject& target);
    /// Where the hand's picture is drawn, in screen pixels, over the whole of its bob, from rest to pressed in: what
    /// keeps clear of it stays clear on every frame, and need not move as the hand does. None while it is hidden.
    std::optional<Engine::Rect> BobbingHandRect();

    Engine::Ref<Engine::SceneObject> Transform;
    Engine::Ref<TapHereAction> Action;
    Engine::Ref<Engine::Camera> Cam;
    Engine::Vec2 ReferenceResolution{1920, 1080};
    Engine::Ref<Engine::Animator> Animator;
    /// The drawn hand, a child whose pivot is the fingertip. Without one the pointer is drawn where it stands.
    Engine::Ref<Engine::SceneObject> Hand;
    /// The hand's picture, whose opaque pixels are what the player sees of it: the rounded end of its finger reaches
    /// a little past the point that it presses. Without one, the hand is measured as its rectangle beside the tip.
    Engine::Ref<Engine::SceneObject> Icon;
    /// How far the tap animation presses the hand towards its tip at most, in pixels of the reference screen: on a
    /// button, the finger's end reaches that much further in over what the button says.
    Engine::Vec2 BobReach{0.0f};
    /// The way that the drawn finger points, from the hand to its tip, in the hand's own frame before it is turned: a
    /// tip on a figure's outline is slid on that way, the whole hand with it, onto his body.
    Engine::Vec2 Pointing{-1.0f, 1.0f};

protected:
    void OnLateUpdate() override { UpdatePosition(); }

private:
    /// Lays the hand beside the target, and the box's panel off it.
    void KeepTargetInSight(Engine::Vec3 pointed);
    /// Where the pointer stands for the step's target, turned and sized as the step asks.
    void StandFor(const TapHereAction& step);
    /// The target's rectangle on the screen, moved with the step's offset to `pointed`, and no smaller than the room
    /// that a finger needs around a point.
    Engine::Rect TargetAround(Engine::Vec3 pointed) const;
    /// For a target of the interface: the rectangle that a tap lands in, without the labels that reach beyond it.
    Engine::Rect TouchedRect(Engine::Vec3 pointed, const Engine::Rect& target) const;
    /// The hand's place beside `touched`, by `PlaceHand`: measured by the pieces that its picture draws where the
    /// target is a button with words and that leaves room, which `shape` then holds; else as a box. The hand drawn
    /// at `scale` of its size.
    HandPlacement LayHand(const Engine::Rect& touched, const Engine::Rect& hand, std::span<const InSight> keep,
                          const std::optional<HandPlacement>& now, const std::function<bool(Engine::Vec2)>& reaches,
                          const std::function<Engine::Vec2(Engine::Vec2, Engine::Vec2)>& onto,
                          std::optional<HandShape>& shape, float scale = 1.0f);
    /// A hand fitted beside a target where the usual places lie on a bar or the HUD.
    struct Fitted {
        Engine::Vec2 Tip;
        float Scale = 1;
        /// Degrees about the screen's depth axis.
        float Turn = 0;
        /// What it hides there.
        float Hidden = 0;
    };
    /// The hand, in any quarter turn and down to the smallest size, whose tip lies on the outline of `target` where a
    /// tap `reaches` it, drawn in by `onto`, which lies whole on the screen and hides least of `keep`, and less than a
    /// button's worth: the rim of the target's own body by the share that it covers, and a smaller hand counted as
    /// hiding a little more, so that a hand that only touches the rim is drawn at a size read at a glance. None when
    /// every such place hides more. A figure seen only in the narrow band between its own bar and the bar of one in
    /// front of it leaves no room for the whole hand beside its middle.
    std::optional<Fitted> FittedAlong(const Engine::Rect& target, const Engine::Rect& hand, Engine::Vec2 screen,
                                      std::span<const InSight> keep, const std::function<bool(Engine::Vec2)>& reaches,
                                      const std::function<Engine::Vec2(Engine::Vec2, Engine::Vec2)>& onto) const;
    /// The hand beside a hero's `card`, at no less than three quarters of its size and in any quarter turn, whose tip
    /// lies inside the card past its rim and away from its corners, and the rest of it off the card and nearer it than
    /// any other card, which hides least of the other cards' faces,
    /// names and numbers and of `keep`: a neighbour's frame, its lower part first, or an empty slot it may cross. None
    /// when no such place lies whole on the screen. The hand is weighed over its whole bob, `pressing` in pixels at its
    /// full size, and over the card by the pieces that its picture draws about the tip, `opaque`.
    std::optional<Fitted> BesideCard(const Engine::Rect& card, const Engine::Rect& hand,
                                     std::span<const Engine::Rect> opaque, Engine::Vec2 pressing, Engine::Vec2 screen,
                                     std::span<const InSight> keep) const;
    /// The hand beside a marker of the world that others stand near, as a mission's seal on the war map, at no less
    /// than three quarters of its size and in any quarter turn, whose tip lies well inside the marker's picture, where
    /// `seen` says a tap reaches it, and the rest of it over no other marker and clearly nearer this one than any
    /// other, which hides least of `keep`. None for a marker alone, or when no such place lies whole on the screen.
    /// The hand is weighed by the pieces that its picture draws, `opaque`, over its whole bob, `pressing`.
    std::optional<Fitted> AmongMarkers(const Engine::Rect& hand, std::span<const Engine::Rect> opaque,
                                       Engine::Vec2 pressing, Engine::Vec2 screen, std::span<const InSight> keep,
                                       const std::function<bool(Engine::Vec2)>& seen) const;
    /// Where every other marker of the world that takes a tap is drawn.
    std::vector<Engine::Rect> OtherMarkers() const;
    /// What the hand should leave in sight: the target's labels most, then every label of the screen, and what the
    /// world shows beside the target, as its figures.
    std::vector<InSight> WhatTheHandLeaves(Engine::Vec3 pointed) const;
    /// About every other marker of the world that takes a tap, the ground where a hand would read as pointing at it.
    std::vector<InSight> BesideOtherMarkers() const;
    /// The drawn hand's rectangle about its fingertip, in screen pixels, at its full size.
    Engine::Rect HandRect();
    /// The pieces that the drawn hand takes about its fingertip, at its full size, the finger's rounded end that
    /// reaches a little past the tip among them, at rest and pressed in, `finely` in smaller pieces. None without the
    /// icon's picture.
    std::optional<HandShape> MeasuredShape(bool finely = false);
    /// A figure of the battle that a tap can reach, and the box on the screen around it as it is drawn.
    struct DrawnFigure {
        Korvex::Combat::EntityVisualBase* Visual = nullptr;
        Engine::Rect Rect;
    };
    /// Every such figure, as the screen shows it now.
    std::vector<DrawnFigure> DrawnFigures() const;
    /// From `tip` straight `inward`, as far as `depth`, or else towards `centre`, the first point where a tap reaches
    /// the 3D target: where the figure that stands on it is drawn in front of `figures`, or else where the target's
    /// colliders are.
    Engine::Vec2 OntoTarget(Engine::Vec2 tip, Engine::Vec2 inward, float depth, Engine::Vec2 centre,
                            std::span<const DrawnFigure> figures) const;
    /// Whether a tap at `point` reaches the figure that stands on the cell pointed at: where he is drawn in front of
    /// `figures`.
    bool StandingDrawnAt(Engine::Vec2 point, std::span<const DrawnFigure> figures) const;
    /// From a `tip` on the outline of the figure that stands on the cell, on along the finger's way `along` or towards
    /// his `centre`, no further in than `deepest`, the first point where he is drawn most about the fingertip, `round`
    /// pixels about it and then twice as far: the tip then rests on his body, plainly, and not on the ground beside him
    /// nor on an arm that swings away from under it as he sways. The tip as it is where he is drawn on no more than one
    /// side of it anywhere on the way. The way ends where the hand, slid on with its tip, would no longer be `clear`.
    Engine::Vec2 OntoBody(Engine::Vec2 tip, Engine::Vec2 along, Engine::Vec2 centre, float round, float deepest,
                          const std::function<bool(Engine::Vec2)>& clear);

    /// Whether the player sees the target at `point`: for a marker of the world that draws itself, on its picture
    /// or its model; anywhere else for any other target.
    bool SeenAt(Engine::Vec2 point) const;
    /// The same a few pixels around `point` too, where a fingertip rests: the drawn finger's end reaches a little past
    /// the point it is laid at, and a tip on the picture's rim reads as pointing beside it.
    bool WellSeenAt(Engine::Vec2 point) const;

    /// A list that recycles its items names each after what it shows: when the item pointed at comes to show
    /// something else, the finger moves to the sibling that bears the name now.
    void FollowName();

    /// Counts the pointer's placings and clearings, so that a placing that waits for its target to come to rest
    /// knows when it has been overtaken.
    int Placings_ = 0;
    /// Where the hand lies now, kept while no other place hides less, and how large it is drawn there.
    std::optional<HandPlacement> Placed_;
    float HandScale_ = 1.0f;
    /// What the icon's picture draws of itself, in pieces, measured once.
    std::optional<std::vector<Engine::Rect>> IconParts_, FineIconParts_;
    /// The hand fitted along the target, if it is, and the target's rectangle when it was fitted.
    std::optional<Fitted> Fitted_;
    Engine::Rect FittedFor_;
    /// The last tip slid onto a figure's body, and where it went.
    std::optional<std::pair<Engine::Vec2, Engine::Vec2>> SlidFrom_;
    /// The figure on the cell pointed at, which a tap may reach for it.
    Engine::Ref<const Engine::SceneObject> Standing_;
    /// The target is a marker of the world that a tap reaches only where it is drawn.
    bool DrawnOnly_ = false;
    /// The target's name as it was pointed at.
    std::string TargetName_;
};

/// Points at the object of that name or "/" path, once it exists. Refuses a tap.
class TapHereAction : public DialogueAction {
public:
    static void Describe(Engine::Type<TapHereAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    /// What the finger will point at once the step runs, as the screen stands now, so that the words written before it
    /// leave room for it: the object at the path, unless the step chooses among what lies there.
    virtual Engine::SceneObject* ComingTarget() const;

    std::string SceneObjectPath;
    Engine::Vec3 Offset{0.0f};
    Engine::Vec3 Scale{1.0f};
    /// Degrees about the screen's depth axis.
    int Rotation = 0;
    /// The pointer's animation trigger; "tap" when empty.
    std::string AnimTriggerOverride;
};

class HideTapHereAction : public DialogueAction {
public:
    static void Describe(Engine::Type<HideTapHereAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

}  // namespace Studio::Dialogue
