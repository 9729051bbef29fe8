#include "dialogue/hints/tap_here.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hand_sight.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/tap_here_measures.h"
#include "engine/animation/animator.h"
#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "engine/base/rectangles.h"
#include "engine/input/pointer.h"
#include "engine/input/world_picking.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "state/components/state_content_component.h"

namespace Studio::Dialogue {

namespace TapHereMeasures {

float HiddenBeside(const Engine::Rect& cover, std::span<const InSight> keep) {
    float hidden = 0;
    for (const InSight& thing : keep) {
        if (!Overlap(cover, thing.Rect)) continue;
        const float area = thing.Rect.Size.x * thing.Rect.Size.y;
        const float share = area > 0 ? std::min(Engine::SharedArea(cover, thing.Rect) / area, 1.0f) : 1.0f;
        hidden += thing.Weight * static_cast<float>(std::max(thing.Lines, 1)) * (thing.Partly ? share : 1.0f);
    }
    return hidden;
}

bool ShowsPicture(const Engine::SceneObject& object) {
    return std::ranges::any_of(object.GetComponentsInChildren<KeptInSight>(),
                               [](const KeptInSight* shown) { return shown->IsActiveAndEnabled(); });
}

}  // namespace TapHereMeasures

namespace {

using namespace TapHereMeasures;

/// Around the point at which a 3D target is shown, in pixels: what the hand leaves of it.
constexpr float AroundPoint = 16;
/// The same about the feet of a figure that stands on a cell pointed at, whose body the hand leaves too.
constexpr float AroundFeet = 8;
/// How far around another marker, in shares of its size, a hand reads as pointing at that one: a hand that lies
/// between two seals leaves the player to guess which of them it shows, though its tip touches only one. Where the
/// hand has another side, it lies there.
constexpr float BesideMarker = 0.75f;
/// The share of a figure's drawn width and height along its outline where a fingertip may rest: the rest of the
/// figure the hand leaves in sight.
constexpr float FigureRim = 0.06f;
/// The longest that a screen slides in for, in seconds: a hand waits no longer for its target to come to rest.
constexpr double LongestSlide = 1.0;
/// How far, in pixels, a fingertip is moved in at a time to find where the target is drawn.
constexpr float InwardStep = 4;
/// The sizes that the hand may take, largest first: a figure seen between its own bar and the bar of one in front of it
/// leaves less room beside it than the whole hand needs, and a bar that the hand covers is a number the player cannot
/// read. The smallest is still seen at a glance, since it bobs as it taps.
/// How many pieces, across and up, the drawn hand is measured in; and finely, where its slim finger alone may lie.
constexpr int ShapeParts = 4, FineShapeParts = 12;
/// How far past the outline of a marker's picture the tip reaches in at most, in pixels of the reference screen's
/// height, where the picture is that deep: a tip on its rim reads as pointing beside it. It goes only as deep as it
/// must for the picture to be drawn all round it: any further, and the finger hides more of a small seal than its tip,
/// its emblem too, once the bob presses it in.
constexpr float TipDepth = 12;
/// How far, in pixels, the drawn finger's rounded end reaches past the point that its tip is laid at, at the most.
constexpr float FingerEnd = 3;
/// The round about a fingertip that lies on a figure's body, as a share of the drawn hand's side: the finger's half
/// width at its end, so that the figure is drawn about what the tip hides.
constexpr float FingertipRound = 0.03f;
/// And at the least, as a share of his drawn width or height: a tip on a boot or a hand, which the finger covers
/// whole, reads as pointing at his feet or beside him.
constexpr float BodyAboutTip = 0.08f;
/// How far past a figure's outline the tip slides at most, as a share of his drawn width or height: into his body,
/// never as far as his middle, the half of him about his centre.
constexpr float DeepestOnBody = 0.2f;

/// Whether the object writes something in words or numbers, as a hero's card its name and class.
bool ShowsWords(const Engine::SceneObject& object) {
    for (const Engine::Text* text : object.GetComponentsInChildren<Engine::Text>()) {
        if (text->IsActiveAndEnabled() && !text->GetText().empty()) return true;
    }
    return false;
}

}  // namespace

void TapHere::Describe(Engine::Type<TapHere>& type) {
    type.Field("ReferenceResolution", &TapHere::ReferenceResolution);
    type.Field("Animator", &TapHere::Animator);
    type.Field("Hand", &TapHere::Hand);
    type.Field("Icon", &TapHere::Icon);
    type.Field("BobReach", &TapHere::BobReach);
    type.Field("Pointing", &TapHere::Pointing);
}

Engine::Task<> TapHere::SetTransform(TapHereAction* action, Engine::SceneObject* transform, Engine::Camera* cam) {
    const int placing = ++Placings_;
    // A card that slides in with its screen is pointed at once it has come to rest: a hand laid as it slides lies on
    // its edge meanwhile, or on the card beside it.
    if (const Engine::Ref<Engine::SceneObject> target(transform); target && IsInterfaceObject(*target)) {
        const Engine::Ref<TapHereAction> step(action);
        const Engine::Ref<Engine::Camera> camera(cam);
        const double until = Engine::Time().UnscaledTime() + LongestSlide;
        const auto sliding = [target, until] {
            const auto* screen =
                target ? target->GetComponentInParent<Studio::StateManagement::StateContentComponent>() : nullptr;
            return screen && screen->TweeningIn() && Engine::Time().UnscaledTime() < until;
        };
        if (sliding()) {
            co_await Engine::WaitWhile(sliding);
            // Cleared or pointed elsewhere meanwhile.
            if (!target || placing != Placings_ || (action && !step) || (cam && !camera)) co_return;
        }
    }
    Action = action;
    Transform = transform;
    TargetName_ = transform ? transform->Name() : std::string();
    Placed_.reset();
    Fitted_.reset();
    SlidFrom_.reset();
    HandScale_ = 1.0f;
    Cam = cam;
    if (auto* cover = Owner().GetComponent<HintCover>()) cover->Target = transform;
    const std::string trigger = action && !action->AnimTriggerOverride.empty() ? action->AnimTriggerOverride : "tap";
    // Shown first: an interface object places itself by its anchors when it first wakes.
    Owner().SetActive(true);
    UpdatePosition();
    co_await Engine::NextUpdate();
    if (Animator && Owner().ActiveInHierarchy()) Animator->SetTrigger(trigger);
}

void TapHere::FollowName() {
    if (!Transform || Transform->Name() == TargetName_) return;
    Engine::SceneObject* list = Transform->Parent();
    if (!list) return;
    for (int index = 0; index < list->ChildCount(); ++index) {
        Engine::SceneObject& item = list->Child(index);
        if (item.Name() == TargetName_ && item.ActiveInHierarchy()) {
            Transform = &item;
            if (auto* cover = Owner().GetComponent<HintCover>()) cover->Target = &item;
            return;
        }
    }
}

void TapHere::UpdatePosition() {
    FollowName();
    if (!Transform || !Action) return;
    StandFor(*Action);
    KeepTargetInSight(Owner().Position());
}

void TapHere::StandFor(const TapHereAction& step) {
    Engine::Vec3 position;
    if (IsInterfaceObject(*Transform)) {
        position = Transform->Position() + ScaledOffset(step.Offset, ReferenceResolution);
    } else {
        position = HintPoint(*Transform, Cam.Get()) + step.Offset;
    }
    Owner().SetPosition(position);
    Owner().SetRotation(Engine::FromEuler({0.0f, 0.0f, static_cast<float>(step.Rotation)}));
    Owner().SetLocalScale(step.Scale);
}

Engine::Rect TapHere::TargetAround(Engine::Vec3 pointed) const {
    // The authored offset moves the whole target, as it moves the point.
    const Engine::Vec3 shift = pointed - HintPoint(*Transform, Cam.Get());
    Engine::Rect target = PointedRect(*Transform, Cam.Get());
    target.Min += Engine::Vec2(shift);
    // A target shown only by its point, as a cell of the field, is pointed at from beside the figure that stands there.
    for (int axis = 0; axis < 2; ++axis) {
        if (target.Size[axis] >= 2 * AroundPoint) continue;
        target.Min[axis] -= AroundPoint - target.Size[axis] * 0.5f;
        target.Size[axis] = 2 * AroundPoint;
    }
    return target;
}

Engine::Rect TapHere::TouchedRect(Engine::Vec3 pointed, const Engine::Rect& target) const {
    Engine::Rect own = Engine::RectTransform::Of(*Transform).ScreenRect();
    own.Min += Engine::Vec2(pointed - HintPoint(*Transform, Cam.Get()));
    return own.Size.x > 0 && own.Size.y > 0 ? own : target;
}

std::optional<Engine::Rect> TapHere::BobbingHandRect() {
    Engine::SceneObject* picture = Icon ? Icon.Get() : Hand.Get();
    if (!picture || !picture->ActiveInHierarchy()) return std::nullopt;
    Engine::SceneObject* bob = Icon ? Icon->Parent() : nullptr;
    if (!bob || bob == Hand.Get()) return Engine::RectTransform::Of(*picture).ScreenRect();
    // The bob shrinks the hand about its fingertip as it presses it in, so the picture pressed in at its full size
    // holds every frame of the way there.
    const Engine::Vec3 bobAt = bob->LocalPosition(), bobScale = bob->LocalScale();
    bob->SetLocalScale(Engine::Vec3(1.0f));
    bob->SetLocalPosition({});
    const Engine::Rect resting = Engine::RectTransform::Of(*picture).ScreenRect();
    bob->SetLocalPosition({BobReach.x, BobReach.y, 0.0f});
    const Engine::Rect pressed = Engine::RectTransform::Of(*picture).ScreenRect();
    bob->SetLocalPosition(bobAt);
    bob->SetLocalScale(bobScale);
    return Engine::Union(resting, pressed);
}

std::optional<Engine::Rect> TapHere::ComingHandRect(const TapHereAction& step, Engine::SceneObject& target) {
    if (!Hand || Owner().ActiveInHierarchy() || !IsInterfaceObject(target)) return std::nullopt;
    // Laid as the step will lay it, with the pointer standing for the target meanwhile, as it stands hidden.
    const Engine::Ref<Engine::SceneObject> pointing = Transform;
    Transform = Engine::Ref<Engine::SceneObject>(&target);
    Standing_ = {};
    DrawnOnly_ = false;
    StandFor(step);
    const Engine::Vec3 pointed = Owner().Position();
    const Engine::Rect hand = HandRect();
    std::optional<HandShape> shape;
    const HandPlacement placed = LayHand(TouchedRect(pointed, TargetAround(pointed)), hand, WhatTheHandLeaves(pointed),
                                         std::nullopt, {}, {}, shape);
    Transform = pointing;
    return PlacedHand(placed, hand);
}

HandPlacement TapHere::LayHand(const Engine::Rect& touched, const Engine::Rect& drawnHand,
                               std::span<const InSight> keep, const std::optional<HandPlacement>& now,
                               const std::function<bool(Engine::Vec2)>& reaches,
                               const std::function<Engine::Vec2(Engine::Vec2, Engine::Vec2)>& onto,
                               std::optional<HandShape>& shape, float scale) {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const Engine::Rect hand{drawnHand.Min * scale, drawnHand.Size * scale};
    // On a button with words, the hand is measured by the pieces that its picture draws, the finger's end that reaches
    // past the tip among them, so that the words just inside the edge stay in sight as the finger presses in; where
    // that leaves no room, the hand is laid as a box, as on any other target. A button that shows only an icon is
    // pointed at from beside it, as any finger presses an icon.
    shape.reset();
    if (IsInterfaceObject(*Transform) && ShowsWords(*Transform)) shape = MeasuredShape();
    if (shape && scale != 1.0f) {
        for (auto* pieces : {&shape->Resting, &shape->Pressed}) {
            for (Engine::Rect& piece : *pieces) piece = {piece.Min * scale, piece.Size * scale};
        }
    }
    HandPlacement placed =
        PlaceHand(touched, hand, screen, keep, now, reaches, onto, shape ? &*shape : nullptr, ShowsPicture(*Transform));
    if (shape && Hidden(placed, *shape, keep) >= InSight::Target) {
        shape.reset();
        placed = PlaceHand(touched, hand, screen, keep, now, reaches, onto);
    }
    return placed;
}

void TapHere::KeepTargetInSight(Engine::Vec3 pointed) {
    if (!Hand) return;
    Engine::Rect target = TargetAround(pointed);
    // A figure that stands on the cell is what the player sees of it, and a figure in front may hide the cell's middle:
    // the hand points at the figure that stands there, from beside it.
    Standing_ = IsInterfaceObject(*Transform) ? nullptr : FigureStandingIn(target, Cam.Get());
    // A marker of the world is reached where it is drawn: its collider and its glow reach wider than its picture, and a
    // tip there points beside what the player sees.
    DrawnOnly_ = !IsInterfaceObject(*Transform) && !Standing_ && Cam && DrawsItself(*Transform);
    // Where a tip drawn in towards the middle meets what is drawn: the figure's body, or else the target's.
    Engine::Vec2 centre = target.Center();
    if (Standing_) {
        const Engine::Rect figure = PointedRect(*Standing_, Cam.Get());
        centre = figure.Center();
        target = Engine::Union(target, figure);
    }
    const Engine::Rect fullHand = HandRect();
    // On the field, a tap at the tip must land where a tap at the point shown does: on the target, or on the figure
    // that stands on its cell.
    std::function<bool(Engine::Vec2)> reaches;
    if (!IsInterfaceObject(*Transform)) {
        const Engine::SceneObject* there = Standing_ ? Standing_.Get() : Engine::PickWorld(Engine::Vec2(pointed));
        reaches = [this, there](Engine::Vec2 tip) {
            const Engine::SceneObject* hit = Engine::PickWorld(tip);
            return hit && ((there && hit->IsChildOf(*there)) || (Transform && hit->IsChildOf(*Transform)));
        };
    }
    // Where the hand is laid at last, the tip lies on what the player sees of the target too. The places along the
    // box's edges are first weighed by their collider alone: most of them lie beside a round picture until they are
    // drawn in onto it.
    std::function<bool(Engine::Vec2)> seen = reaches;
    if (DrawnOnly_) seen = [this, reaches](Engine::Vec2 tip) { return reaches(tip) && WellSeenAt(tip); };
    // And the hand is laid where it lies once its tip is drawn in onto what is drawn of the target.
    std::function<Engine::Vec2(Engine::Vec2, Engine::Vec2)> onto;
    if (!IsInterfaceObject(*Transform)) {
        onto = [this, centre, depth = target.Size, figures = DrawnFigures()](Engine::Vec2 tip, Engine::Vec2 inward) {
            return OntoTarget(tip, inward, glm::dot(glm::abs(inward), depth), centre, figures);
        };
    }
    // The usual place for the whole hand, unless it lies on something that weighs like a button, as a bar or the HUD:
    // then the largest hand that lies on none of them at a place along the target's outline, turned as it fits.
    const std::vector<InSight> keep = WhatTheHandLeaves(pointed);
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    // A button's labels may reach beyond it, as a caption under it does, but a tap lands on the button alone: the tip
    // touches the button's own rectangle, and the hand leaves the labels in sight.
    const Engine::Rect touched = IsInterfaceObject(*Transform) ? TouchedRect(pointed, target) : target;
    std::optional<HandShape> shape;
    float scale = 1.0f;
    HandPlacement placed =
        LayHand(touched, fullHand, keep, HandScale_ == 1.0f ? Placed_ : std::nullopt, reaches, onto, shape);
    // A hero's card is pointed at by a hand that lies beside it, nearly as large as every other hint's: resting on the
    // card, it would have to shrink to a speck to leave the face and the words in sight.
    if (IsInterfaceObject(*Transform) && ShowsPicture(*Transform)) {
        // Measured as the hand is, at its unit size and in the step's turn.
        const Engine::Vec3 pressing(BobReach * Engine::Vec2(Hand->WorldScale()), 0.0f);
        const Engine::Vec2 pressed(Owner().Rotation() * pressing);
        // What the picture draws, in pieces, the finger's rounded end past the tip among them, for what the card itself
        // shows: its words lie close to the card's edge, where only the finger reaches.
        std::vector<Engine::Rect> opaque{fullHand};
        if (std::optional<HandShape> measured = MeasuredShape(); measured && !measured->Resting.empty())
            opaque = std::move(measured->Resting);
        if (const std::optional<Fitted> card = BesideCard(touched, fullHand, opaque, pressed, screen, keep)) {
            Placed_ = HandPlacement{card->Tip};
            Fitted_.reset();
            HandScale_ = card->Scale;
            Hand->SetLocalScale({card->Scale, card->Scale, 1.0f});
            Hand->SetPosition({card->Tip, pointed.z});
            Hand->SetLocalRotation(Engine::FromEuler({0.0f, 0.0f, card->Turn}));
            // The box's panel steps off the hand as it shows.
            if (auto* box = Owner().GetComponentInParent<DialogueBox>()) box->KeepPanelClearOf(target);
            return;
        }
    }
    // A marker of the world among others, as a mission's seal on the war map, is shown by a hand as large as on a
    // button, its tip well inside the seal's picture and its middle plainly nearer that seal than any other.
    if (DrawnOnly_) {
        const Engine::Vec3 pressing(BobReach * Engine::Vec2(Hand->WorldScale()), 0.0f);
        std::vector<Engine::Rect> opaque{fullHand};
        if (std::optional<HandShape> measured = MeasuredShape(); measured && !measured->Resting.empty())
            opaque = std::move(measured->Resting);
        if (const std::optional<Fitted> beside =
                AmongMarkers(fullHand, opaque, Engine::Vec2(Owner().Rotation() * pressing), screen, keep, seen)) {
            Placed_ = HandPlacement{beside->Tip};
            Fitted_.reset();
            HandScale_ = beside->Scale;
            Hand->SetLocalScale({beside->Scale, beside->Scale, 1.0f});
            Hand->SetPosition({beside->Tip, pointed.z});
            Hand->SetLocalRotation(Engine::FromEuler({0.0f, 0.0f, beside->Turn}));
            if (auto* box = Owner().GetComponentInParent<DialogueBox>()) box->KeepPanelClearOf(target);
            return;
        }
    }
    const Engine::Rect hand{fullHand.Min * scale, fullHand.Size * scale};
    // A marker's own picture is what the player looks for: a hand that lies over more of it than the tip does costs as
    // much as a button for the share that it covers, in its usual place as where it is fitted along the outline.
    std::vector<InSight> along(keep.begin(), keep.end());
    if (DrawnOnly_) {
        InSight body{PointedRect(*Transform, Cam.Get()), InSight::Button};
        body.Rect.Min += Engine::Vec2(pointed - HintPoint(*Transform, Cam.Get()));
        body.Partly = true;
        along.push_back(body);
    }
    const auto hidden = [&](const HandPlacement& at) {
        return shape ? Hidden(at, *shape, along) : Hidden(PlacedHand(at, hand), along);
    };
    Placed_ = placed;
    float turn = HandTurn(placed.Side);
    const float placedHides = hidden(placed);
    const bool whole = placedHides < InSight::Button && (!seen || seen(placed.Tip));
    // A marker of the world among others, as the region's master among its missions, leaves no side free for the
    // whole hand: a smaller or turned one that hides less of its neighbours is taken then too.
    if ((!whole || placedHides >= InSight::Label) && onto) {
        // Looking along the outline is dear: a fitted hand stays while the target stands still and it hides no more.
        const auto still = [&](const Fitted& fitted) {
            const Engine::Rect scaled{hand.Min * fitted.Scale, hand.Size * fitted.Scale};
            const Engine::Rect turned = TurnedAboutTip(scaled, Engine::FromEuler({0.0f, 0.0f, fitted.Turn}));
            return glm::distance(FittedFor_.Min, target.Min) < 1 && glm::distance(FittedFor_.Size, target.Size) < 1 &&
                   HiddenBeside({turned.Min + fitted.Tip, turned.Size}, along) <= fitted.Hidden &&
                   (!seen || seen(fitted.Tip));
        };
        if (!Fitted_ || !still(*Fitted_)) Fitted_ = FittedAlong(target, hand, screen, along, seen, onto);
        FittedFor_ = target;
        if (Fitted_ && (!whole || Fitted_->Hidden < placedHides)) {
            Placed_ = HandPlacement{Fitted_->Tip};
            scale = Fitted_->Scale, turn = Fitted_->Turn;
        }
    } else {
        Fitted_.reset();
    }
    // A tip on a figure's outline reads as pointing at the ground beside him: the whole hand slides in, along its
    // finger or towards his middle, until the tip rests on his body, where the slim finger hides little of him.
    if (Standing_) {
        const Engine::Quat turning = Engine::FromEuler({0.0f, 0.0f, turn});
        const Engine::Vec3 way = Owner().Rotation() * (turning * Engine::Vec3(Pointing, 0.0f));
        const Engine::Rect figure = PointedRect(*Standing_, Cam.Get());
        const float side = std::max(fullHand.Size.x, fullHand.Size.y) * scale;
        const float smaller = std::min(figure.Size.x, figure.Size.y);
        // It slides onto nothing more of what it leaves in sight, his bar, his feet and every label about him, than
        // it lay on at his outline: only onto his body. Weighed by what the picture draws, at rest and pressed in, in
        // pieces fine enough to leave the empty corners beside the slim finger out.
        std::vector<Engine::Rect> pieces;
        if (std::optional<HandShape> shape = MeasuredShape(true)) {
            for (const auto* drawnPieces : {&shape->Resting, &shape->Pressed}) {
                for (const Engine::Rect& piece : *drawnPieces)
                    pieces.push_back(TurnedAboutTip({piece.Min * scale, piece.Size * scale}, turning));
            }
        }
        if (pieces.empty()) pieces.push_back(TurnedAboutTip({fullHand.Min * scale, fullHand.Size * scale}, turning));
        // The point that the cell is shown at, under his feet, is his as much as his body is, and so is his middle,
        // which the tip never reaches.
        const Engine::Rect feet{Engine::Vec2(pointed) - Engine::Vec2(AroundFeet), Engine::Vec2(2 * AroundFeet)};
        const Engine::Rect grown{figure.Min - Engine::Vec2(2), figure.Size + Engine::Vec2(4)};
        const auto his = [&](const InSight& thing) {
            const float area = thing.Rect.Size.x * thing.Rect.Size.y;
            return thing.Partly || Engine::SharedArea(thing.Rect, grown) >= 0.9f * area ||
                   (glm::distance(thing.Rect.Min, feet.Min) < 0.5f && glm::distance(thing.Rect.Size, feet.Size) < 0.5f);
        };
        const auto over = [&](Engine::Vec2 tip) {
            float hidden = 0;
            for (const InSight& thing : along) {
                if (his(thing)) continue;
                const bool covered = std::ranges::any_of(pieces, [&](const Engine::Rect& piece) {
                    return Overlap({piece.Min + tip, piece.Size}, thing.Rect);
                });
                if (covered) hidden += thing.Weight;
            }
            return hidden;
        };
        const float before = over(Placed_->Tip);
        const auto clear = [&](Engine::Vec2 tip) { return over(tip) <= before; };
        Placed_->Tip =
            OntoBody(Placed_->Tip, Engine::Vec2(way), figure.Center(),
                     std::max(side * FingertipRound, smaller * BodyAboutTip), smaller * DeepestOnBody, clear);
    }
    HandScale_ = scale;
    Hand->SetLocalScale({scale, scale, 1.0f});
    Hand->SetPosition({Placed_->Tip, pointed.z});
    Hand->SetLocalRotation(Engine::FromEuler({0.0f, 0.0f, turn}));
    if (auto* box = Owner().GetComponentInParent<DialogueBox>()) box->KeepPanelClearOf(target);
}

std::vector<InSight> TapHere::WhatTheHandLeaves(Engine::Vec3 pointed) const {
    std::vector<InSight> keep;
    const Engine::Vec2 shift(pointed - HintPoint(*Transform, Cam.Get()));
    // What the target shows: its labels, or the point where a figure or a marker of the world stands.
    if (IsInterfaceObject(*Transform)) {
        for (Engine::Rect label : TargetLabels(*Transform, Cam.Get())) {
            label.Min += shift;
            keep.push_back({label, InSight::Target});
        }
        for (InSight picture : TargetPictures(*Transform)) {
            picture.Rect.Min += shift;
            keep.push_back(picture);
        }
        // What the target shows that says what it is, as a hero's face on his card: a hand that rests on the target
        // leaves it in sight where it can.
        for (const KeptInSight* shown : Transform->GetComponentsInChildren<KeptInSight>()) {
            if (!shown->IsActiveAndEnabled()) continue;
            InSight face{Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(shown->Owner())).ScreenRect(),
                         shown->Weight()};
            face.Rect.Min += shift;
            face.OnTarget = true;
            keep.push_back(face);
            // A hand may rest on a hero's picture, but off the face in it, which tells the heroes apart.
            if (const std::optional<Engine::Rect> drawn = FaceOnScreen(*shown)) {
                InSight spared{*drawn, InSight::Label};
                spared.Rect.Min += shift;
                keep.push_back(spared);
            }
        }
    } else if (Standing_) {
        // A figure that stands there is seen by its body, as it is drawn: the fingertip touches its outline, and the
        // hand lies beside all of it, off the feet too, where the cell's point is. A hand over the legs or the weapon
        // of a figure as small as a foot soldier hides who he is.
        Engine::Rect figure = PointedRect(*Standing_, Cam.Get());
        if (const auto* visual = Standing_->GetComponent<Korvex::Combat::EntityVisualBase>(); visual && Cam) {
            if (const auto drawn = Korvex::Combat::DrawnOnScreen(*visual, *Cam)) figure = *drawn;
            // And by his bar, which says how much a blow will take of him.
            const Korvex::Combat::CanvasHealthBarController* bar = visual->HealthbarController.Get();
            if (bar && bar->HealthbarRoot && bar->HealthbarRoot->Owner().ActiveInHierarchy())
                keep.push_back({bar->HealthbarRoot->ScreenRect(), InSight::Target});
        }
        // Its middle the hand never lies on; of the rest, the less it hides the better, where a bar, a number that
        // rises from a blow or the figure in front leaves no place wholly beside it.
        keep.push_back({{figure.Min + figure.Size * 0.25f, figure.Size * 0.5f}, InSight::Target});
        const Engine::Vec2 rim = glm::max(figure.Size * FigureRim, Engine::Vec2(1));
        InSight body{{figure.Min + rim, figure.Size - 2.0f * rim}, InSight::Label};
        body.Partly = true;
        keep.push_back(body);
        keep.push_back(
            {{Engine::Vec2(pointed) - Engine::Vec2(AroundFeet), Engine::Vec2(2 * AroundFeet)}, InSight::Target});
    } else {
        const float around = DrawnOnly_ ? AroundMarker : AroundPoint;
        keep.push_back({{Engine::Vec2(pointed) - Engine::Vec2(around), Engine::Vec2(2 * around)}, InSight::Target});
        // What a marker writes beside its picture, as a mission's rating, is read as any other label of the screen.
        for (const Engine::Text* text : Transform->GetComponentsInChildren<Engine::Text>()) {
            if (!DrawnOnly_ || !text->IsActiveAndEnabled() || text->GetText().empty()) continue;
            for (const Engine::Rect& label : TargetLabels(text->Owner(), Cam.Get()))
                keep.push_back({label, InSight::Label});
        }
        if (DrawnOnly_) std::ranges::copy(BesideOtherMarkers(), std::back_inserter(keep));
    }
    const auto* box = Owner().GetComponentInParent<DialogueBox>();
    // The hand rests, so one that lies over the next card or button reads as pointing there: the player taps that.
    std::ranges::copy(
        ScreenInSight(box, Transform.Get(), Cam.Get(), {Transform.Get(), Standing_.Get()}, InSight::Control),
        std::back_inserter(keep));
    std::ranges::copy(BattleInSight(Cam.Get(), Engine::Vec2(pointed)), std::back_inserter(keep));
    return keep;
}

std::vector<Engine::Rect> TapHere::OtherMarkers() const {
    std::vector<Engine::Rect> markers;
    for (const KeptInSight* marker : Engine::Scenes().FindComponents<KeptInSight>()) {
        const Engine::SceneObject& owner = marker->Owner();
        if (marker->As != KeptInSight::Kind::Marker || !marker->IsActiveAndEnabled()) continue;
        if (owner.IsChildOf(*Transform) || Transform->IsChildOf(owner)) continue;
        const Engine::Rect drawn = PointedRect(owner, Cam.Get());
        // A place on the map that holds no mission now keeps its plate, undrawn.
        if (drawn.Size.x <= 0 || drawn.Size.y <= 0 || !Cam || !DrawnAt(owner, drawn.Center(), *Cam)) continue;
        markers.push_back(drawn);
    }
    return markers;
}

std::vector<InSight> TapHere::BesideOtherMarkers() const {
    std::vector<InSight> keep;
    for (const Engine::Rect& drawn : OtherMarkers()) {
        keep.push_back({{drawn.Min - drawn.Size * BesideMarker, drawn.Size * (1 + 2 * BesideMarker)}, InSight::World});
        // A hand over the marker itself, its picture or its plate, reads as pointing at it, whatever its tip touches:
        // that costs as much as covering the target, more than any place beside them.
        keep.push_back({drawn, InSight::Target});
    }
    return keep;
}

Engine::Rect TapHere::HandRect() {
    // Measured unturned, where the picture's margin beyond the fingertip is known to be empty: the hand itself lies
    // right of and below the tip. Then turned as the step turns the pointer.
    const Engine::Quat turned = Owner().Rotation();
    Owner().SetRotation({});
    Hand->SetLocalPosition({});
    Hand->SetLocalRotation({});
    Hand->SetLocalScale(Engine::Vec3(1.0f));
    const Engine::Rect drawn = Engine::RectTransform::Of(*Hand).ScreenRect();
    Owner().SetRotation(turned);
    return TurnedAboutTip(HandAboutTip(drawn, Engine::Vec2(Hand->Position())), turned);
}

std::optional<HandShape> TapHere::MeasuredShape(bool finely) {
    std::optional<std::vector<Engine::Rect>>& parts = finely ? FineIconParts_ : IconParts_;
    if (!parts && Icon) parts = OpaqueParts(*Icon, finely ? FineShapeParts : ShapeParts);
    Engine::SceneObject* bob = Icon ? Icon->Parent() : nullptr;
    if (!parts || parts->empty() || !bob || !Hand) return std::nullopt;
    // Measured unturned and at rest, as the hand is.
    const Engine::Quat turned = Owner().Rotation();
    const Engine::Vec3 bobAt = bob->LocalPosition(), bobScale = bob->LocalScale();
    Owner().SetRotation({});
    Hand->SetLocalPosition({});
    Hand->SetLocalRotation({});
    Hand->SetLocalScale(Engine::Vec3(1.0f));
    if (bob != Hand.Get()) {
        bob->SetLocalPosition({});
        bob->SetLocalScale(Engine::Vec3(1.0f));
    }
    const Engine::Vec2 tip(Hand->Position());
    HandShape shape;
    for (const Engine::Rect& part : *parts) {
        // A pixel wider about, as the picture's edge is smoothed over one.
        const Engine::Rect drawn = ShareOnScreen(*Icon, part);
        shape.Resting.push_back({drawn.Min - tip - Engine::Vec2(1), drawn.Size + Engine::Vec2(2)});
    }
    const Engine::Vec2 pressing = BobReach * Engine::Vec2(Hand->WorldScale());
    if (bob != Hand.Get()) {
        bob->SetLocalPosition(bobAt);
        bob->SetLocalScale(bobScale);
    }
    Owner().SetRotation(turned);
    for (Engine::Rect& part : shape.Resting) {
        shape.Pressed.push_back(TurnedAboutTip({part.Min + pressing, part.Size}, turned));
        part = TurnedAboutTip(part, turned);
    }
    return shape;
}

std::vector<TapHere::DrawnFigure> TapHere::DrawnFigures() const {
    std::vector<DrawnFigure> figures;
    const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
    if (!touch || !Cam) return figures;
    for (auto* visual : Engine::Scenes().FindComponents<Korvex::Combat::EntityVisualBase>()) {
        const Engine::Collider* collider = visual->Collider.Get();
        if (!visual->SimulationEntity || !collider || !collider->IsActiveAndEnabled() ||
            !touch->LayerMask.Contains(collider->Owner().Layer()))
            continue;
        if (const auto drawn = Korvex::Combat::DrawnOnScreen(*visual, *Cam)) figures.push_back({visual, *drawn});
    }
    return figures;
}

Engine::Vec2 TapHere::OntoTarget(Engine::Vec2 tip, Engine::Vec2 inward, float depth, Engine::Vec2 centre,
                                 std::span<const DrawnFigure> figures) const {
    // The box around a 3D object is wider than its outline: the tip is drawn in from the box's edge, towards the
    // middle, to where a tap still reaches the object. A figure that stands there is reached where it is drawn in
    // front of the others, which the box that takes its taps reaches beyond.
    const auto standing = std::ranges::find_if(
        figures, [this](const DrawnFigure& figure) { return Standing_ && &figure.Visual->Owner() == Standing_.Get(); });
    const auto hits = [&](Engine::Vec2 point) {
        if (standing != figures.end()) return StandingDrawnAt(point, figures);
        const Engine::SceneObject* hit = Engine::PickWorld(point);
        return hit && ((Transform && hit->IsChildOf(*Transform)) || (Standing_ && hit->IsChildOf(*Standing_))) &&
               SeenAt(point);
    };
    // Past the rim of a marker's picture, where it is deep enough there, but short of the point that it is shown at,
    // which the hand leaves in sight: a small marker leaves only a thin ring between the two.
    const auto deeper = [&](Engine::Vec2 on, Engine::Vec2 towards) {
        if (!DrawnOnly_ || glm::length(towards) <= 0) return on;
        const Engine::Vec2 point(HintPoint(*Transform, Cam.Get()));
        const float depth = TipDepth * static_cast<float>(Engine::App().ScreenSize().y) / ReferenceResolution.y;
        const Engine::Vec2 way = Engine::Normalized(towards);
        // The drawn finger's rounded end reaches a few pixels past the tip, along the finger rather than straight in:
        // the picture is drawn that much further round it too.
        const auto drawnRound = [&](Engine::Vec2 at) {
            constexpr float Round = AroundTip + FingerEnd;
            return std::ranges::all_of(
                std::initializer_list<Engine::Vec2>{{0, 0}, {Round, 0}, {-Round, 0}, {0, Round}, {0, -Round}},
                [&](Engine::Vec2 by) { return SeenAt(at + by); });
        };
        for (float by = AroundTip + 1; by <= depth; by += 1) {
            const Engine::Vec2 in = on + way * by;
            const Engine::Vec2 off = glm::abs(in - point);
            if (std::max(off.x, off.y) <= AroundMarker) break;
            if (hits(in) && drawnRound(in)) return in;
        }
        // Where the picture is nowhere drawn all round a tip, as across a thin ring, the tip goes as deep as it may.
        for (const float share : {1.0f, 0.5f}) {
            const Engine::Vec2 in = on + way * depth * share;
            const Engine::Vec2 off = glm::abs(in - point);
            if (std::max(off.x, off.y) > AroundMarker && hits(in)) return in;
        }
        return on;
    };
    if (hits(tip)) return deeper(tip, inward);
    // Straight in from the edge, in steps, and then to the outline between the last two; or else towards the middle.
    Engine::Vec2 outside = tip, inside = centre;
    bool found = false;
    for (float along = InwardStep; along <= depth && !found; along += InwardStep) {
        const Engine::Vec2 point = tip + inward * along;
        if (hits(point)) {
            inside = point, found = true;
        } else {
            outside = point;
        }
    }
    if (!found && !hits(centre)) return tip;
    for (int step = 0; step < 4; ++step) {
        const Engine::Vec2 middle = (outside + inside) * 0.5f;
        (hits(middle) ? inside : outside) = middle;
    }
    return deeper(inside, inside - outside);
}

bool TapHere::StandingDrawnAt(Engine::Vec2 point, std::span<const DrawnFigure> figures) const {
    const auto standing = std::ranges::find_if(
        figures, [this](const DrawnFigure& figure) { return Standing_ && &figure.Visual->Owner() == Standing_.Get(); });
    if (standing == figures.end() || !standing->Rect.Contains(point)) return false;
    std::vector<Korvex::Combat::EntityVisualBase*> there;
    for (const DrawnFigure& figure : figures) {
        if (figure.Rect.Contains(point)) there.push_back(figure.Visual);
    }
    return Korvex::Combat::FrontFigureOnRay(Cam->ScreenPointToRay(point), there) == standing->Visual;
}

Engine::Vec2 TapHere::OntoBody(Engine::Vec2 tip, Engine::Vec2 along, Engine::Vec2 centre, float round, float deepest,
                               const std::function<bool(Engine::Vec2)>& clear) {
    if (!Standing_ || !Cam) return tip;
    const std::vector<DrawnFigure> figures = DrawnFigures();
    // Sliding is dear, as it casts rays at him: a tip laid where it lay before goes where it went then, while the hand
    // is still clear there and, where it slid, he is still drawn under it: he sways as he stands, and a tip kept where
    // his arm swung away would point at the ground.
    const auto kept = [&](const std::pair<Engine::Vec2, Engine::Vec2>& slid) {
        return glm::distance(slid.first, tip) < 0.5f && (!clear || clear(slid.second)) &&
               (slid.first == slid.second || StandingDrawnAt(slid.second, figures));
    };
    if (SlidFrom_ && kept(*SlidFrom_)) return SlidFrom_->second;
    // How much of the fingertip's round he is drawn all about, where the tip itself lies on him; and of a round twice
    // as wide, which his body fills where an arm or a blade is too thin to, and which stays under the tip as he sways.
    constexpr int Ways = 8;
    struct Around {
        int Near = -1, Far = -1;
        auto operator<=>(const Around&) const = default;
    };
    const auto around = [&](Engine::Vec2 at) {
        Around drawn;
        if (!StandingDrawnAt(at, figures)) return drawn;
        drawn = {0, 0};
        for (int way = 0; way < Ways; ++way) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(way) / Ways;
            const Engine::Vec2 out(std::cos(angle), std::sin(angle));
            drawn.Near += StandingDrawnAt(at + out * round, figures);
            drawn.Far += StandingDrawnAt(at + out * 2.0f * round, figures);
        }
        return drawn;
    };
    // On along the finger, straight towards his middle where the finger's way runs along his side, or straight up,
    // down or across where either would bring the hand over his feet or his bar: the shallowest place that he is drawn
    // most about.
    Engine::Vec2 best = tip;
    Around most = around(tip);
    float shallowest = 0;
    const std::initializer_list<Engine::Vec2> ways{along, centre - tip, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const Engine::Vec2& way : ways) {
        if (glm::length(way) <= 0) continue;
        const Engine::Vec2 step = Engine::Normalized(way);
        for (float by = 1; by <= deepest; by += 1) {
            if (clear && !clear(tip + step * by)) continue;
            const Around drawn = around(tip + step * by);
            if (drawn > most || (drawn == most && by < shallowest))
                best = tip + step * by, most = drawn, shallowest = by;
        }
    }
    // A tip that the figure is drawn round on no more than one side is still on his outline: it stays where it was.
    if (most.Near < Ways / 2 + 1) best = tip;
    SlidFrom_ = std::pair{tip, best};
    return best;
}

bool TapHere::SeenAt(Engine::Vec2 point) const {
    return !DrawnOnly_ || (Transform && Cam && DrawnAt(*Transform, point, *Cam));
}

bool TapHere::WellSeenAt(Engine::Vec2 point) const {
    if (!DrawnOnly_) return true;
    return std::ranges::all_of(
        std::initializer_list<Engine::Vec2>{{0, 0}, {AroundTip, 0}, {-AroundTip, 0}, {0, AroundTip}, {0, -AroundTip}},
        [&](Engine::Vec2 by) { return SeenAt(point + by); });
}

void TapHere::Clear() {
    ++Placings_;
    Placed_.reset();
    Fitted_.reset();
    SlidFrom_.reset();
    HandScale_ = 1.0f;
    Standing_ = nullptr;
    DrawnOnly_ = false;
    TargetName_.clear();
    Transform = nullptr;
    Action = nullptr;
    Cam = nullptr;
    Owner().SetActive(false);
}

void TapHereAction::Describe(Engine::Type<TapHereAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("SceneObjectPath", &TapHereAction::SceneObjectPath);
    type.Field("Offset", &TapHereAction::Offset);
    type.Field("Scale", &TapHereAction::Scale);
    type.Field("Rotation", &TapHereAction::Rotation);
    type.Field("AnimTriggerOverride", &TapHereAction::AnimTriggerOverride);
}

Engine::SceneObject* TapHereAction::ComingTarget() const {
    return Engine::Scenes().FindObject(SceneObjectPath);
}

Engine::Task<> TapHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DialogueSystem* system = System();
    const Engine::Ref<Engine::Camera> cam(system ? system->GetCurrentCamera() : nullptr);
    Engine::Ref<Engine::SceneObject> target;
    // Looked for every 10 frames, so the pointer never shows before then, even for an object that exists at once.
    do {
        target = Engine::Scenes().FindObject(SceneObjectPath);
        co_await Engine::DelayFrames(10);
        if (dialogueCancellationToken.IsCancellationRequested()) co_return;
    } while (!target);
    if (!cam || !target) co_return;
    system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    TapHere* pointer = box ? box->TapHere.Get() : nullptr;
    if (!pointer) co_return;
    pointer->Clear();
    co_await pointer->SetTransform(this, target.Get(), cam.Get());
}

void HideTapHereAction::Describe(Engine::Type<HideTapHereAction>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> HideTapHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    if (box && box->TapHere) box->TapHere->Clear();
}

}  // namespace Studio::Dialogue
