#include "dialogue/hints/hint_placement.h"

#include <algorithm>
#include <cmath>

#include "combat/hud/touch/drawn_figures.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "dialogue/hints/hint_point.h"
#include "engine/base/rectangles.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/text_layout.h"
#include "engine/ui/world_text.h"

namespace Studio::Dialogue {

namespace {

/// How far the fingertip reaches into the target, in pixels, at most half the target's depth.
constexpr float Reach = 6.0f;
/// On the interface, how far in the tip lies where that leaves what is around in sight, as a share of the hand's
/// smaller side, at most half the target's depth: about the width of its finger. A tip a few pixels in rests on the
/// frame that a card or a button draws at its edge, where the player may read it as pointing beside the target.
constexpr float FingerIn = 0.2f;
/// On a card that shows a picture of what it is, how far the tip reaches in onto it, as a share of the card's depth.
constexpr float OntoPicture = 0.14f;
/// Of a glyph's size, below and above its baseline.
constexpr float Descent = 0.25f, Ascent = 0.8f;

/// The hand's rectangle on its side: as drawn it lies right of and below the tip, and upside down left of and above.
Engine::Rect Turned(const Engine::Rect& hand, Engine::Vec2 side) {
    if (side.x > 0) return hand;
    return {-hand.Max(), hand.Size};
}

/// Where the text's glyphs are drawn on the screen; none for an empty text.
std::optional<Engine::Rect> Ink(const Engine::Text& text) {
    auto* transform = text.Owner().GetComponent<Engine::RectTransform>();
    if (!transform) return std::nullopt;
    const Engine::Rect local = transform->LocalRect();
    const Engine::Rect screen = transform->ScreenRect();
    const Engine::Vec2 scale{local.Size.x != 0 ? screen.Size.x / local.Size.x : 1.0f,
                             local.Size.y != 0 ? screen.Size.y / local.Size.y : 1.0f};
    std::optional<Engine::Rect> ink;
    for (const Engine::PlacedCharacter& glyph : text.Layout().Characters) {
        if (!glyph.Face && !glyph.Sprite) continue;
        const Engine::Vec2 low{glyph.Pen.x, glyph.Pen.y - glyph.Size * Descent};
        const Engine::Vec2 high{glyph.Pen.x + glyph.Advance, glyph.Pen.y + glyph.Size * Ascent};
        const Engine::Rect box{screen.Min + low * scale, (high - low) * scale};
        ink = ink ? Engine::Union(*ink, box) : box;
    }
    return ink;
}

/// Where a text of the world draws its glyphs on the screen, as the camera shows them; none for an empty text. A text
/// that faces the camera is drawn upright in the camera's plane, whatever its object's turn; measured on its object's
/// plane, as a power written flat on the tilted war table, it would take about half its drawn height.
std::optional<Engine::Rect> WorldInk(const Engine::WorldText& text, const Engine::Camera& cam) {
    std::optional<Engine::Rect> ink;
    const Engine::SceneObject& owner = text.Owner();
    const Engine::Mat4 matrix =
        text.FaceCamera ? Engine::ComposeMatrix(owner.Position(), cam.Owner().Rotation(), owner.WorldScale())
                        : owner.WorldMatrix();
    const Engine::Vec2 box = -text.BoxSize * 0.5f;
    for (const Engine::PlacedCharacter& glyph : text.Layout().Characters) {
        if (!glyph.Face && !glyph.Sprite) continue;
        for (int corner = 0; corner < 4; ++corner) {
            const Engine::Vec2 local = box + Engine::Vec2{glyph.Pen.x + (corner & 1 ? glyph.Advance : 0.0f),
                                                          glyph.Pen.y + glyph.Size * (corner & 2 ? Ascent : -Descent)};
            const Engine::Vec3 screen = cam.WorldToScreenPoint(Engine::Vec3(matrix * Engine::Vec4(local, 0, 1)));
            if (screen.z <= 0) continue;
            const Engine::Rect point{{screen.x, screen.y}, {0, 0}};
            ink = ink ? Engine::Union(*ink, point) : point;
        }
    }
    return ink;
}

std::vector<Engine::Rect> ShownTexts(const Engine::SceneObject& target, const Engine::Camera* cam) {
    std::vector<Engine::Rect> rects;
    for (Engine::Text* text : target.GetComponentsInChildren<Engine::Text>()) {
        if (!text->IsActiveAndEnabled()) continue;
        const auto* world = dynamic_cast<const Engine::WorldText*>(text);
        const auto ink = world ? (cam ? WorldInk(*world, *cam) : std::nullopt) : Ink(*text);
        if (ink) rects.push_back(*ink);
    }
    return rects;
}

void Include(std::optional<Engine::Rect>& seen, const Engine::Bounds& bounds, const Engine::Camera& cam) {
    if (bounds.IsEmpty()) return;
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vec3 world{corner & 1 ? bounds.Max.x : bounds.Min.x, corner & 2 ? bounds.Max.y : bounds.Min.y,
                                 corner & 4 ? bounds.Max.z : bounds.Min.z};
        const Engine::Vec3 screen = cam.WorldToScreenPoint(world);
        if (screen.z <= 0) continue;
        const Engine::Rect point{{screen.x, screen.y}, {0, 0}};
        seen = seen ? Engine::Union(*seen, point) : point;
    }
}

/// A sprite that turns to face the camera is drawn as a quad in the camera's plane; its world bounds are a far larger
/// cube that holds it at any turn, so the quad's own corners are what the player sees.
void IncludeFacing(std::optional<Engine::Rect>& seen, const Engine::SpriteRenderer& sprite, const Engine::Camera& cam) {
    const Engine::SceneObject& owner = sprite.Owner();
    const Engine::Mat4 matrix = Engine::ComposeMatrix(owner.Position(), cam.Owner().Rotation(), owner.WorldScale());
    const Engine::Vec2 size =
        sprite.Size ? *sprite.Size : Engine::Vec2(sprite.Sprite->Size()) / sprite.Sprite->PixelsPerUnit;
    const Engine::Rect rect{-size * (sprite.Sprite ? sprite.Sprite->Pivot : Engine::Vec2(0.5f)), size};
    for (int corner = 0; corner < 4; ++corner) {
        const Engine::Vec2 local{corner & 1 ? rect.Max().x : rect.Min.x, corner & 2 ? rect.Max().y : rect.Min.y};
        const Engine::Vec3 screen = cam.WorldToScreenPoint(Engine::Vec3(matrix * Engine::Vec4(local, 0.0f, 1.0f)));
        if (screen.z <= 0) continue;
        const Engine::Rect point{{screen.x, screen.y}, {0, 0}};
        seen = seen ? Engine::Union(*seen, point) : point;
    }
}

/// The box around what is drawn of the object on the screen, or else around its colliders. Loosely, a sprite that
/// faces the camera counts with the cube that holds it at any turn.
std::optional<Engine::Rect> SeenBounds(const Engine::SceneObject& target, const Engine::Camera& cam, bool tight) {
    std::optional<Engine::Rect> seen;
    for (Engine::Renderer* renderer : target.GetComponentsInChildren<Engine::Renderer>()) {
        // Smoke and sparks reach far beyond what the player sees as the object.
        if (!renderer->IsActiveAndEnabled() || dynamic_cast<Engine::ParticleSystem*>(renderer)) continue;
        const auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer);
        // A quad with no picture draws its material alone, as a halo glows about a marker: it is not the marker.
        if (tight && sprite && !sprite->Sprite) continue;
        if (tight && sprite && sprite->FaceCamera && sprite->Sprite)
            IncludeFacing(seen, *sprite, cam);
        else
            Include(seen, renderer->WorldBounds(), cam);
    }
    if (seen) return seen;
    for (Engine::Collider* collider : target.GetComponentsInChildren<Engine::Collider>()) {
        if (collider->IsActiveAndEnabled()) Include(seen, collider->WorldBounds(), cam);
    }
    return seen;
}

}  // namespace

namespace {

Engine::Rect RectOf(const Engine::SceneObject& target, const Engine::Camera* cam, bool tight) {
    if (IsInterfaceObject(target)) {
        Engine::Rect rect = target.GetComponent<Engine::RectTransform>()->ScreenRect();
        for (const Engine::Rect& text : ShownTexts(target, cam)) rect = Engine::Union(rect, text);
        return rect;
    }
    if (cam) {
        // A figure of the battle is seen as its triangles are drawn, bent by its bones: the boxes around its parts
        // reach far wider, and a finger laid at their edge would point at the ground beside it.
        const auto* figure = tight ? target.GetComponent<Korvex::Combat::EntityVisualBase>() : nullptr;
        if (const auto drawn = figure ? Korvex::Combat::DrawnOnScreen(*figure, *cam) : std::nullopt) return *drawn;
        if (const auto seen = SeenBounds(target, *cam, tight)) return *seen;
    }
    const Engine::Vec3 point = HintPoint(target, cam);
    return {{point.x, point.y}, {0, 0}};
}

}  // namespace

Engine::Rect TargetRect(const Engine::SceneObject& target, const Engine::Camera* cam) {
    return RectOf(target, cam, false);
}

Engine::Rect PointedRect(const Engine::SceneObject& target, const Engine::Camera* cam) {
    return RectOf(target, cam, true);
}

std::vector<Engine::Rect> TargetLabels(const Engine::SceneObject& target, const Engine::Camera* cam) {
    std::vector<Engine::Rect> labels = ShownTexts(target, cam);
    if (labels.empty() && IsInterfaceObject(target)) {
        // An icon button shows its icon: the plate's rim around it may be covered.
        for (Engine::Image* image : target.GetComponentsInChildren<Engine::Image>()) {
            if (&image->Owner() != &target && image->IsActiveAndEnabled() && image->Sprite)
                labels.push_back(Engine::RectTransform::Of(image->Owner()).ScreenRect());
        }
    }
    if (labels.empty()) labels.push_back(TargetRect(target, cam));
    return labels;
}

namespace {

/// Keeps the hand on the screen by moving its tip; gives how far it moved.
float KeptOnScreen(Engine::Vec2& tip, const Engine::Rect& drawn, Engine::Vec2 screen) {
    float moved = 0;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = tip[axis] + drawn.Min[axis], high = tip[axis] + drawn.Max()[axis];
        float by = 0;
        if (high > screen[axis]) by = screen[axis] - high;
        if (low + by < 0) by = -low;
        tip[axis] += by;
        moved += std::abs(by);
    }
    return moved;
}

/// The length that two stretches of an axis share.
float Shared(float min1, float max1, float min2, float max2) {
    return std::max(0.0f, std::min(max1, max2) - std::max(min1, min2));
}

/// What a hand laid beside the target costs when its middle lies past the target's end, along the edge that its tip
/// touches (`along`, 0 for a top or a bottom edge), towards another control of the target's row within a hand's
/// length: the weight of a control that it lies over, since a hand over the gap between two buttons of a bar reads as
/// pointing at the other one as much as at the target.
float BesideAnother(const Engine::Rect& drawn, const Engine::Rect& target, std::span<const InSight> keep, int along) {
    const int level = 1 - along;
    const float middle = drawn.Center()[along];
    const float past = middle < target.Min[along]     ? middle - target.Min[along]
                       : middle > target.Max()[along] ? middle - target.Max()[along]
                                                      : 0.0f;
    if (past == 0) return 0;
    const float reach = drawn.Size[along];
    for (const InSight& thing : keep) {
        if (thing.OnTarget || thing.Weight < InSight::Control || thing.Weight >= InSight::Target) continue;
        const Engine::Rect& other = thing.Rect;
        if (Shared(other.Min[level], other.Max()[level], target.Min[level], target.Max()[level]) <= 0) continue;
        const float gap = past < 0 ? target.Min[along] - other.Max()[along] : other.Min[along] - target.Max()[along];
        if (gap >= 0 && gap < reach) return InSight::Control;
    }
    return 0;
}

/// What choosing a place that is not the first one costs: less than any label that it would hide.
constexpr float AwayFromMiddle = 0.3f, OffCentre = 0.1f, Crosswise = 0.05f;
/// What resting the hand on the target itself costs, and a place off its middle there: more than any place beside it
/// with the tip a finger inside that hides nothing. A tip just inside the edge costs more again, as it rests on the
/// frame of a card that has room for the whole hand; yet less than a label hidden or another control lain over.
constexpr float OnTheTarget = 0.46f, OffTheMiddle = 0.02f, Shallow = 0.5f;
static_assert(AwayFromMiddle + OffCentre + Crosswise < OnTheTarget && OnTheTarget + OffTheMiddle < Shallow &&
              Shallow + AwayFromMiddle + OffCentre + Crosswise < InSight::Label);
/// How many of the places that hide least have their tips drawn in onto the target.
constexpr size_t DrawnInPlaces = 6;

}  // namespace

HandPlacement PlaceHand(Engine::Rect target, Engine::Rect hand, Engine::Vec2 screen, std::span<const InSight> keep,
                        const std::optional<HandPlacement>& now, const std::function<bool(Engine::Vec2)>& reaches,
                        const std::function<Engine::Vec2(Engine::Vec2, Engine::Vec2)>& onto, const HandShape* shape,
                        bool ontoPicture) {
    const Engine::Vec2 toMiddle = screen * 0.5f - target.Center();
    // The axis along which the middle of the screen lies more, as shares of the screen's sides.
    const bool towardsVertical = std::abs(toMiddle.y) * screen.x >= std::abs(toMiddle.x) * screen.y;
    const Engine::Rect grown{target.Min - Engine::Vec2(1), target.Size + Engine::Vec2(2)};
    // Beside the target, the finger's end may touch what it shows inside itself, as an icon button's icon, as it
    // presses; but the resting hand lies beside it: a finger that rests on the icon hides what it points at.
    std::vector<InSight> beside(keep.begin(), keep.end());
    for (InSight& thing : beside) {
        if (thing.OnTarget) thing.Weight = std::min(thing.Weight, InSight::Picture);
    }
    struct Place {
        HandPlacement Placement;
        /// What choosing it costs beside what the hand hides: a place away from the middle, or off the edge's middle.
        float Aside = 0;
        float Cost = 0;
        /// Whether its tip reaches onto the card's picture, so that the hand lies partly on the card.
        bool OnPicture = false;
    };
    // Such a hand lies on the card's own marks too, as its badges and icons, but not on the picture that its tip
    // touches, which holds the whole hand.
    std::vector<InSight> onCard;
    const auto overCard = [&](Engine::Vec2 tip) -> std::span<const InSight> {
        onCard.clear();
        std::ranges::copy_if(keep, std::back_inserter(onCard), [&](const InSight& thing) {
            const bool picture = thing.OnTarget && thing.Rect.Size.x >= hand.Size.x && thing.Rect.Size.y >= hand.Size.y;
            return !picture || !thing.Rect.Contains(tip);
        });
        return onCard;
    };
    // What the place costs with its tip where it is; `drawIn` first draws the tip onto the target.
    const auto measure = [&](Place& place, bool drawIn) {
        Engine::Vec2& tip = place.Placement.Tip;
        const Engine::Rect drawn = Turned(hand, place.Placement.Side);
        // Kept on the screen, even if that brings it onto a target that fills the screen's edge; a tip pushed off
        // the target no longer shows it.
        float moved = KeptOnScreen(tip, drawn, screen);
        if (drawIn) {
            // Straight in from the edge that the tip touches.
            Engine::Vec2 inward(0);
            inward[place.Placement.Vertical ? 1 : 0] = -place.Placement.Edge;
            tip = onto(tip, inward);
            moved += KeptOnScreen(tip, drawn, screen);
        }
        const bool touches =
            tip.x >= grown.Min.x && tip.x <= grown.Max().x && tip.y >= grown.Min.y && tip.y <= grown.Max().y;
        const bool tapped = touches && (!reaches || reaches(tip));
        const std::span<const InSight> there = place.OnPicture      ? overCard(tip)
                                               : place.Placement.On ? std::span<const InSight>(keep)
                                                                    : beside;
        const float hidden =
            shape ? Hidden(place.Placement, *shape, there) : Hidden(PlacedHand(place.Placement, hand), there);
        // A hand whose middle lies past the target's end, over the gap between two buttons of a bar, reads as
        // pointing at the next one.
        const float aside = place.Placement.On ? 0.0f
                                               : BesideAnother(PlacedHand(place.Placement, hand), target, keep,
                                                               place.Placement.Vertical ? 0 : 1);
        place.Cost = hidden + (tapped ? 0.0f : InSight::Target) + moved * 0.001f + place.Aside + aside;
    };
    // A tip that is drawn in onto a target of the world finds its outline itself. On a button with words, whose hand
    // is measured by its pieces pressed in too, it lies a finger's width inside, or just inside where the hand would
    // hide more there.
    const bool measured = shape && !onto;
    const float finger = std::max(Reach, FingerIn * std::min(hand.Size.x, hand.Size.y));
    std::vector<Place> places;
    for (const bool vertical : {towardsVertical, !towardsVertical}) {
        const int along = vertical ? 1 : 0, across = 1 - along;
        std::vector<float> depths{Reach};
        if (measured && finger > Reach) depths = {finger, Reach};
        const float picture = target.Size[along] * OntoPicture;
        if (measured && ontoPicture && picture > finger) depths.insert(depths.begin(), picture);
        for (const float depth : depths) {
            const float reach = std::min(depth, target.Size[along] * 0.5f);
            for (const float edge : {toMiddle[along] >= 0 ? 1.0f : -1.0f, toMiddle[along] >= 0 ? -1.0f : 1.0f}) {
                // The hand is drawn upright or upside down, never a quarter turned: of the two, the one that lies
                // outside this edge.
                for (const Engine::Vec2& side : {Engine::Vec2{1, -1}, Engine::Vec2{-1, 1}}) {
                    const Engine::Rect drawn = Turned(hand, side);
                    const bool outside = edge > 0 ? drawn.Min[along] >= -reach - 1 : drawn.Max()[along] <= reach + 1;
                    if (!outside) continue;
                    // Near the ends too, beside the words that a card writes across the middle of its foot.
                    for (const float at : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
                        // On the picture, the tip keeps as far off the card's other edges too: in a corner, it
                        // points at the corner.
                        if (depth > finger && (at < OntoPicture || at > 1 - OntoPicture)) continue;
                        Place place{{{}, side, vertical, edge, at}};
                        Engine::Vec2& tip = place.Placement.Tip;
                        tip[along] = edge > 0 ? target.Max()[along] - reach : target.Min[along] + reach;
                        tip[across] = target.Min[across] + target.Size[across] * at;
                        if (edge != (toMiddle[along] >= 0 ? 1.0f : -1.0f)) place.Aside += AwayFromMiddle;
                        if (at != 0.5f) place.Aside += OffCentre;
                        if (vertical != towardsVertical) place.Aside += Crosswise;
                        if (depth != depths.front()) place.Aside += Shallow;
                        place.Placement.Depth = depth;
                        place.OnPicture = depth > finger;
                        if (ontoPicture) place.Aside += OnTheTarget;
                        measure(place, false);
                        places.push_back(place);
                    }
                }
            }
        }
    }
    // Where every place beside such a button hides something, as beside a card among cards under a line of words,
    // the hand may rest on the target itself, between what it writes and shows: it then plainly points at that and at
    // nothing else.
    for (const Engine::Vec2& side :
         measured ? std::vector<Engine::Vec2>{{1, -1}, {-1, 1}} : std::vector<Engine::Vec2>{}) {
        const Engine::Rect drawn = Turned(hand, side);
        Engine::Vec2 low = target.Min + Engine::Vec2(finger) - drawn.Min;
        Engine::Vec2 high = target.Max() - Engine::Vec2(finger) - drawn.Max();
        // On a picture, the tip reaches as far in as from an edge, or it points at the card's frame.
        if (ontoPicture) {
            low = glm::max(low, target.Min + target.Size * OntoPicture);
            high = glm::min(high, target.Max() - target.Size * OntoPicture);
        }
        if (low.x > high.x || low.y > high.y) continue;
        // On a hero's picture, the hand keeps off the face too, which may leave it only a strip beside it: looked for
        // in finer steps, out to the card's margins.
        const std::vector<float> shares =
            ontoPicture ? std::vector<float>{0.5f, 0.25f, 0.75f, 0.0f, 0.125f, 0.375f, 0.625f, 0.875f, 1.0f}
                        : std::vector<float>{0.5f, 0.25f, 0.75f};
        for (const float x : shares) {
            for (const float y : shares) {
                Place place{{low + (high - low) * Engine::Vec2(x, y), side}};
                place.Placement.On = Engine::Vec2(x, y);
                // On a card that shows its hero, the hand that rests on the picture, with the tip on it, points at
                // that card and at no other: above or beside it, over the gap to the next card or the bar over the
                // list, a hand reads as pointing between them. It may lie on the picture, but not on what the card
                // writes or its marks.
                place.OnPicture = ontoPicture;
                place.Aside = (ontoPicture ? 0.0f : OnTheTarget) + (x != 0.5f || y != 0.5f ? OffTheMiddle : 0.0f);
                measure(place, false);
                places.push_back(place);
            }
        }
    }
    // Drawing a tip in is dear, as it follows the target's outline: only the places that hide least from the box's
    // edge, and the one taken now, are drawn in and measured again, and the others are left.
    if (onto) {
        std::vector<size_t> order(places.size());
        for (size_t index = 0; index < order.size(); ++index) order[index] = index;
        std::ranges::stable_sort(order, [&](size_t a, size_t b) { return places[a].Cost < places[b].Cost; });
        std::vector<bool> drawn(places.size(), false);
        for (size_t rank = 0; rank < order.size(); ++rank) {
            Place& place = places[order[rank]];
            if (rank >= DrawnInPlaces && !(now && now->SamePlace(place.Placement))) continue;
            measure(place, true);
            drawn[order[rank]] = true;
        }
        for (size_t index = places.size(); index-- > 0;) {
            if (!drawn[index]) places.erase(places.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    std::optional<HandPlacement> best;
    float least = 0;
    for (const Place& place : places) {
        if (!best || place.Cost < least) best = place.Placement, least = place.Cost;
        if (now && now->SamePlace(place.Placement) && place.Cost <= least) best = place.Placement, least = place.Cost;
    }
    return best.value_or(HandPlacement{target.Center()});
}

float HandTurn(Engine::Vec2 side) {
    return side.x > 0 ? 0.0f : 180.0f;
}

Engine::Rect PlacedHand(const HandPlacement& placement, Engine::Rect hand) {
    Engine::Rect drawn = Turned(hand, placement.Side);
    drawn.Min += placement.Tip;
    return drawn;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    constexpr float Slack = 0.5f;
    return Engine::Overlap(a, b, Slack);
}

float Hidden(const Engine::Rect& cover, std::span<const InSight> keep, bool byShare) {
    float hidden = 0;
    for (const InSight& thing : keep) {
        if (!Overlap(cover, thing.Rect)) continue;
        const float area = thing.Rect.Size.x * thing.Rect.Size.y;
        const float share = area > 0 ? std::min(Engine::SharedArea(cover, thing.Rect) / area, 1.0f) : 1.0f;
        // A button cut by a panel reads as covered, however little of it is hidden: more than a few labels, and more
        // than sending the speaker away.
        const float least = thing.Partly ? 0.0f : std::min(thing.Weight, InSight::Label * 5);
        const float weight = thing.Weight * static_cast<float>(std::max(thing.Lines, 1));
        hidden += byShare && thing.Weight < InSight::Target ? std::max(weight * share, least) : weight;
    }
    return hidden;
}

float Hidden(const HandPlacement& placement, const HandShape& shape, std::span<const InSight> keep) {
    float hidden = 0;
    for (const InSight& thing : keep) {
        const auto over = [&](const Engine::Rect& part) { return Overlap(PlacedHand(placement, part), thing.Rect); };
        if (std::ranges::any_of(shape.Resting, over) ||
            (thing.Weight >= InSight::Label && std::ranges::any_of(shape.Pressed, over)))
            hidden += thing.Weight * static_cast<float>(std::max(thing.Lines, 1));
    }
    return hidden;
}

std::vector<Engine::Rect> ClearStretches(const Engine::Rect& band, std::span<const InSight> keep, float narrowest,
                                         float least) {
    // The band's stretches between what stands in it, by their left and right ends.
    std::vector<std::pair<float, float>> blocked;
    for (const InSight& thing : keep) {
        const Engine::Rect& rect = thing.Rect;
        if (thing.Weight < least || thing.Partly || !Overlap(band, rect)) continue;
        blocked.emplace_back(rect.Min.x, rect.Max().x);
    }
    std::ranges::sort(blocked);
    std::vector<Engine::Rect> stretches;
    float from = band.Min.x;
    const auto consider = [&](float to) {
        if (to - from >= narrowest) stretches.push_back({{from, band.Min.y}, {to - from, band.Size.y}});
    };
    for (const auto& [low, high] : blocked) {
        consider(std::min(low, band.Max().x));
        from = std::max(from, high);
    }
    consider(band.Max().x);
    return stretches;
}

std::optional<Engine::Rect> WidestClearStretch(const Engine::Rect& band, std::span<const InSight> keep, float narrowest,
                                               float least) {
    std::optional<Engine::Rect> widest;
    for (const Engine::Rect& stretch : ClearStretches(band, keep, narrowest, least)) {
        if (!widest || stretch.Size.x > widest->Size.x) widest = stretch;
    }
    return widest;
}

}  // namespace Studio::Dialogue
