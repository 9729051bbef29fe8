#include "dialogue/hints/tap_here.h"

// Where the hand lies beside one card among others, on one marker among others, or along a target's outline.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "dialogue/dialogue_box.h"
#include "dialogue/hints/hand_sight.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/tap_here_measures.h"
#include "engine/base/geometry.h"
#include "engine/base/rectangles.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Studio::Dialogue {

namespace {

using namespace TapHereMeasures;

constexpr float HandScales[] = {1.0f, 0.8f, 0.6f, 0.5f, 0.4f};
/// The turns, in degrees, that the hand may take there: as drawn it lies right of and below the tip, then right and
/// above, left and above, and left and below.
constexpr float HandQuarterTurns[] = {0.0f, 90.0f, 180.0f, 270.0f};
/// Where the places along a target's edges are looked for: how many steps along each edge, and how far the tip reaches
/// in, in pixels.
constexpr int AlongSteps = 16;
constexpr float AlongReach = 6;
/// How much of a hand that points at a hero's card lies on the card: all of it but the rounded edges of its picture.
/// The sizes that the hand takes beside a hero's card or a marker among others, largest first: never much smaller than
/// every other hint's, so that the player sees at once which one is meant.
constexpr float PlainHandScales[] = {1.0f, 0.875f, 0.75f};
/// How far inside a hero's card its edge the fingertip rests, as a share of the card's shorter side: past the card's
/// rim, so that the tip reads as on the card and not on the gap beside it.
constexpr float CardTipInset = 0.07f;
/// How far from the corners of a hero's card its fingertip stays, as a share of the edge that it rests by: a tip at a
/// corner of a row's card lies as near the gap to the next card as to its own.
constexpr float CardCornerShare = 0.1f;
/// How far from the screen's other buttons the hand that points at a hero's card keeps, as a share of the card's
/// shorter side: a hand beside a button reads as pointing at it.
constexpr float CardButtonClearance = 0.1f;
/// How much nearer its own card than any other the middle of a hand that points at a hero's card lies, at the least,
/// as a share of the card's shorter side.
constexpr float CardClearlyNearer = 0.25f;
/// What a tip off the middle of a card's edge costs: less than a hand drawn an eighth smaller.
constexpr float OffMiddle = 0.1f;
/// How far inside the rim of a marker's picture, among other markers, the fingertip rests, as a share of the picture's
/// width: past the dark ring at its edge, so that the tip reads as on that seal and not on the ground beside it.
constexpr float MarkerTipInset = 0.12f;
/// In how many directions about a marker's middle its fingertip is looked for.
constexpr int MarkerTipWays = 24;
/// How much nearer the marker that it points at than any other the middle of the hand lies, at the least, as a share
/// of the marker's width: a hand between two seals reads as showing either.
constexpr float MarkerClearlyNearer = 0.3f;

/// What a hand fitted along a figure's outline costs for each share of its full size that it is drawn smaller: less
/// than any figure beside the target that it would hide, so that a smaller hand is taken to leave him in sight, but
/// enough that a hand laid over a rim of the target's body is taken at a size that the player reads at a glance.
constexpr float SmallerHand = 0.6f;

}  // namespace

std::optional<TapHere::Fitted> TapHere::BesideCard(const Engine::Rect& card, const Engine::Rect& hand,
                                                   std::span<const Engine::Rect> opaque, Engine::Vec2 pressing,
                                                   Engine::Vec2 screen, std::span<const InSight> keep) const {
    // The other cards of the list: their faces, names and numbers the hand leaves in sight; their frames it may cross,
    // the lower ones first, and an empty slot more readily still. A whole card counted as a control would leave no
    // side free in the middle of a row.
    std::vector<InSight> around, own;
    std::vector<Engine::Rect> siblings;
    if (const Engine::SceneObject* list = Transform->Parent()) {
        for (int index = 0; index < list->ChildCount(); ++index) {
            Engine::SceneObject& other = list->Child(index);
            if (&other == Transform.Get() || !other.ActiveInHierarchy() || !IsInterfaceObject(other)) continue;
            const Engine::Rect rect = Engine::RectTransform::Of(other).ScreenRect();
            if (rect.Size.x <= 0 || rect.Size.y <= 0) continue;
            siblings.push_back(rect);
            const bool hero = ShowsPicture(other);
            InSight frame{rect, hero ? InSight::Frame : InSight::Frame * 0.5f};
            frame.Partly = true;
            around.push_back(frame);
            if (!hero) continue;
            // The upper part of a card holds its badges and the top of the face: its frame there weighs more.
            InSight upper{{{rect.Min.x, rect.Min.y + rect.Size.y * 0.5f}, {rect.Size.x, rect.Size.y * 0.5f}},
                          InSight::Frame};
            upper.Partly = true;
            around.push_back(upper);
            for (const KeptInSight* shown : other.GetComponentsInChildren<KeptInSight>()) {
                if (!shown->IsActiveAndEnabled()) continue;
                if (const std::optional<Engine::Rect> face = FaceOnScreen(*shown))
                    around.push_back({*face, InSight::Control});
            }
        }
    }
    // What else the screen keeps in sight, but for the controls that are those cards themselves, and the box's words
    // and all else on its panel, since the panel steps off the hand: weighed here, they would move the hand as the
    // panel moves.
    std::vector<Engine::Rect> words;
    std::optional<Engine::Rect> panel;
    if (const auto* box = Owner().GetComponentInParent<DialogueBox>()) {
        if (box->BodyText) words = TargetLabels(box->BodyText->Owner(), nullptr);
        if (const Engine::RectTransform* shown = box->ShownPanel()) panel = shown->ScreenRect();
    }
    const auto within = [](const Engine::Rect& inner, const Engine::Rect& outer) {
        return Engine::SharedArea(inner, outer) >= 0.99f * inner.Size.x * inner.Size.y;
    };
    // The screen's other buttons, but for the list's own and the box's, which the hand keeps clear of.
    std::vector<Engine::Rect> buttons;
    const auto* box = Owner().GetComponentInParent<DialogueBox>();
    for (const Engine::Button* button : Engine::Scenes().FindComponents<Engine::Button>()) {
        const Engine::SceneObject& other = button->Owner();
        if (!button->IsActiveAndEnabled() || !IsInterfaceObject(other) ||
            (box && box->Root && other.IsChildOf(*box->Root)) || other.IsChildOf(*Transform) ||
            Transform->IsChildOf(other) || Engine::CanvasGroup::Opacity(other) < 0.05f ||
            (Transform->Parent() && other.IsChildOf(*Transform->Parent())))
            continue;
        buttons.push_back(Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(other)).ScreenRect());
    }
    for (const InSight& thing : keep) {
        const bool listed = thing.Weight == InSight::Control &&
                            std::ranges::any_of(siblings, [&](const Engine::Rect& r) { return within(thing.Rect, r); });
        const bool spoken = std::ranges::any_of(words, [&](const Engine::Rect& r) {
            return glm::distance(r.Min, thing.Rect.Min) < 0.5f && glm::distance(r.Size, thing.Rect.Size) < 0.5f;
        });
        if (listed || spoken || (panel && within(thing.Rect, *panel))) continue;
        (thing.OnTarget || thing.Weight == InSight::Target ? own : around).push_back(thing);
    }
    const float clearance = std::min(card.Size.x, card.Size.y) * CardButtonClearance;
    const auto besideAButton = [&](const Engine::Rect& drawn) {
        const Engine::Rect near{drawn.Min - Engine::Vec2(clearance), drawn.Size + Engine::Vec2(2 * clearance)};
        return std::ranges::any_of(buttons, [&](const Engine::Rect& r) { return Overlap(near, r); });
    };
    // A hand that lies about as near another card as the one it points at, a hero's or an empty place's, reads as
    // pointing there, or between them: its middle lies clearly nearer its own card than any other.
    const float clearly = std::min(card.Size.x, card.Size.y) * CardClearlyNearer;
    const auto nearerAnother = [&](const Engine::Rect& drawn) {
        return !Engine::ClearlyNearer(drawn.Center(), card, siblings, clearly);
    };
    // The tip lies just inside the card's edge, where a tap a little beside it still reaches the card; the hand lies
    // off the card beyond that.
    const float inset = std::max(AroundTip, std::min(card.Size.x, card.Size.y) * CardTipInset);
    const Engine::Rect inner{card.Min + Engine::Vec2(inset + 1), card.Size - Engine::Vec2(2 * (inset + 1))};
    const Engine::Rect onScreen{{0, 0}, screen};
    std::optional<Fitted> best;
    float least = std::numeric_limits<float>::max();
    for (const float size : PlainHandScales) {
        for (const float turn : HandQuarterTurns) {
            const Engine::Rect scaled{hand.Min * size, hand.Size * size};
            const Engine::Quat turning = Engine::FromEuler({0.0f, 0.0f, turn});
            const Engine::Rect turned = TurnedAboutTip(scaled, turning);
            std::vector<Engine::Rect> pieces;
            for (const Engine::Rect& piece : opaque)
                pieces.push_back(TurnedAboutTip({piece.Min * size, piece.Size * size}, turning));
            const Engine::Vec2 pressed(turning * Engine::Vec3(pressing * size, 0.0f));
            for (int axis = 0; axis < 2; ++axis) {
                for (const float edge : {-1.0f, 1.0f}) {
                    for (int step = 0; step <= AlongSteps; ++step) {
                        const float at = CardCornerShare + (1 - 2 * CardCornerShare) * step / AlongSteps;
                        Engine::Vec2 tip;
                        tip[axis] = edge > 0 ? card.Max()[axis] - inset : card.Min[axis] + inset;
                        tip[1 - axis] = card.Min[1 - axis] + card.Size[1 - axis] * at;
                        const Engine::Rect drawn{turned.Min + tip, turned.Size};
                        if (!Engine::Within(drawn, onScreen) || Engine::SharedArea(drawn, inner) > 0) continue;
                        if (nearerAnother(drawn) || besideAButton(drawn)) continue;
                        // Through its whole bob: what the card pointed at shows by what the hand's picture draws,
                        // with the finger's rounded end that reaches past the tip, and the rest of the screen by the
                        // hand's box.
                        float hidden = HiddenBeside(Engine::Union(drawn, {drawn.Min + pressed, drawn.Size}), around);
                        for (const InSight& thing : own) {
                            const bool covered = std::ranges::any_of(pieces, [&](const Engine::Rect& piece) {
                                return Overlap({piece.Min + tip, piece.Size}, thing.Rect) ||
                                       Overlap({piece.Min + tip + pressed, piece.Size}, thing.Rect);
                            });
                            if (covered) hidden += thing.Weight;
                        }
                        // A larger hand first, then a tip nearer the middle of the card's edge.
                        const float cost = hidden + SmallerHand * (1 - size) + OffMiddle * std::abs(at - 0.5f);
                        if (cost < least) best = Fitted{tip, size, turn, hidden}, least = cost;
                    }
                }
            }
        }
    }
    return best;
}

std::optional<TapHere::Fitted> TapHere::AmongMarkers(const Engine::Rect& hand, std::span<const Engine::Rect> opaque,
                                                     Engine::Vec2 pressing, Engine::Vec2 screen,
                                                     std::span<const InSight> keep,
                                                     const std::function<bool(Engine::Vec2)>& seen) const {
    const std::vector<Engine::Rect> others = OtherMarkers();
    // The seal is its marker's plate, where the marker has one: the whole marker reaches over the power written under
    // it, and the middle of that lies low on the seal, where a ring of tips about it reaches no rim but the lower.
    Engine::Rect picture = PointedRect(*Transform, Cam.Get());
    for (const KeptInSight* own : Transform->GetComponentsInChildren<KeptInSight>()) {
        if (own->As != KeptInSight::Kind::Marker || !own->IsActiveAndEnabled()) continue;
        if (const Engine::Rect plate = PointedRect(own->Owner(), Cam.Get()); plate.Size.x > 0 && plate.Size.y > 0) {
            picture = plate;
            break;
        }
    }
    const float side = std::min(picture.Size.x, picture.Size.y);
    // A marker alone is read plainly wherever the usual place lays the hand.
    if (others.empty() || side <= 0) return std::nullopt;
    const Engine::Vec2 centre = picture.Center();
    // The ground about the other markers is left to the test of which one the hand lies nearer, and so is the middle
    // of this one, which a tip well inside a small seal lies close to: the hand is weighed over the seal's picture
    // instead, by the share of it that it covers.
    std::vector<InSight> weighed;
    for (const InSight& thing : keep) {
        const bool ring = thing.Weight == InSight::World && std::ranges::any_of(others, [&](const Engine::Rect& r) {
                              return glm::distance(thing.Rect.Center(), r.Center()) < 0.5f;
                          });
        const bool middle = thing.Weight == InSight::Target && glm::distance(thing.Rect.Center(), centre) < 1.0f &&
                            thing.Rect.Size.x <= 2 * AroundMarker + 0.5f;
        if (!ring && !middle) weighed.push_back(thing);
    }
    InSight body{picture, InSight::Button};
    body.Partly = true;
    weighed.push_back(body);
    // The tips: in each direction from the middle, the picture's rim as it is drawn, and a little further in.
    std::vector<Engine::Vec2> tips;
    const auto shown = [&](Engine::Vec2 at) { return WellSeenAt(at) && (!seen || seen(at)); };
    for (int way = 0; way < MarkerTipWays; ++way) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(way) / MarkerTipWays;
        const Engine::Vec2 towards(std::cos(angle), std::sin(angle));
        for (float by = side * 0.5f; by > 0; by -= 1) {
            if (!shown(centre + towards * by)) continue;
            const Engine::Vec2 tip = centre + towards * std::max(by - side * MarkerTipInset, 0.0f);
            if (shown(tip)) tips.push_back(tip);
            break;
        }
    }
    const Engine::Rect onScreen{{0, 0}, screen};
    const float clearly = side * MarkerClearlyNearer;
    std::optional<Fitted> best;
    float least = std::numeric_limits<float>::max();
    for (const float size : PlainHandScales) {
        for (const float turn : HandQuarterTurns) {
            const Engine::Quat turning = Engine::FromEuler({0.0f, 0.0f, turn});
            const Engine::Rect turned = TurnedAboutTip({hand.Min * size, hand.Size * size}, turning);
            const Engine::Vec2 pressed(turning * Engine::Vec3(pressing * size, 0.0f));
            // What the hand's picture draws, in pieces, which hides what it lies over.
            std::vector<Engine::Rect> pieces;
            for (const Engine::Rect& piece : opaque)
                pieces.push_back(TurnedAboutTip({piece.Min * size, piece.Size * size}, turning));
            for (const Engine::Vec2& tip : tips) {
                const Engine::Rect drawn{turned.Min + tip, turned.Size};
                if (!Engine::Within(drawn, onScreen)) continue;
                const auto covers = [&](const Engine::Rect& r) {
                    return std::ranges::any_of(pieces, [&](const Engine::Rect& piece) {
                        return Overlap({piece.Min + tip, piece.Size}, r) ||
                               Overlap({piece.Min + tip + pressed, piece.Size}, r);
                    });
                };
                // Over another marker, its picture or its plate, or as near it as this one, the hand reads as showing
                // that one.
                if (std::ranges::any_of(others, [&](const Engine::Rect& r) { return Overlap(drawn, r); }) ||
                    !Engine::ClearlyNearer(drawn.Center(), picture, others, clearly))
                    continue;
                float hidden = 0;
                for (const InSight& thing : weighed) {
                    if (!covers(thing.Rect)) continue;
                    const float area = thing.Rect.Size.x * thing.Rect.Size.y;
                    const float share = area > 0 ? std::min(Engine::SharedArea(drawn, thing.Rect) / area, 1.0f) : 1.0f;
                    hidden +=
                        thing.Weight * static_cast<float>(std::max(thing.Lines, 1)) * (thing.Partly ? share : 1.0f);
                }
                if (hidden >= InSight::Button) continue;
                if (const float cost = hidden + SmallerHand * (1 - size); cost < least)
                    best = Fitted{tip, size, turn, hidden}, least = cost;
            }
        }
    }
    return best;
}

std::optional<TapHere::Fitted> TapHere::FittedAlong(
    const Engine::Rect& target, const Engine::Rect& hand, Engine::Vec2 screen, std::span<const InSight> keep,
    const std::function<bool(Engine::Vec2)>& reaches,
    const std::function<Engine::Vec2(Engine::Vec2, Engine::Vec2)>& onto) const {
    // The tips along each edge, drawn in onto what is drawn of the target, that a tap there reaches; nearest an edge's
    // middle first.
    struct Tip {
        Engine::Vec2 At;
        float Off = 0;
    };
    std::vector<Tip> tips;
    for (int axis = 0; axis < 2; ++axis) {
        const int across = 1 - axis;
        const float reach = std::min(AlongReach, target.Size[axis] * 0.5f);
        for (const float edge : {1.0f, -1.0f}) {
            for (int step = 0; step <= AlongSteps; ++step) {
                const float at = static_cast<float>(step) / AlongSteps;
                Engine::Vec2 tip, inward(0);
                tip[axis] = edge > 0 ? target.Max()[axis] - reach : target.Min[axis] + reach;
                tip[across] = target.Min[across] + target.Size[across] * at;
                inward[axis] = -edge;
                tip = onto(tip, inward);
                if (!reaches || reaches(tip)) tips.push_back({tip, std::abs(at - 0.5f)});
            }
        }
    }
    std::ranges::stable_sort(tips, {}, &Tip::Off);
    // What hides least, with a smaller hand counted as hiding a little more, wins, then the larger hand, then the tip
    // nearer an edge's middle.
    const Engine::Rect onScreen{{0, 0}, screen};
    std::optional<Fitted> best;
    float least = std::numeric_limits<float>::max();
    for (const float size : HandScales) {
        for (const float turn : HandQuarterTurns) {
            const Engine::Rect scaled{hand.Min * size, hand.Size * size};
            const Engine::Rect turned = TurnedAboutTip(scaled, Engine::FromEuler({0.0f, 0.0f, turn}));
            for (const Tip& tip : tips) {
                const Engine::Rect drawn{turned.Min + tip.At, turned.Size};
                if (!Engine::Within(drawn, onScreen)) continue;
                const float hidden = HiddenBeside(drawn, keep);
                if (hidden >= InSight::Button) continue;
                if (const float cost = hidden + SmallerHand * (1 - size); cost < least)
                    best = Fitted{tip.At, size, turn, hidden}, least = cost;
            }
        }
    }
    return best;
}

}  // namespace Studio::Dialogue
