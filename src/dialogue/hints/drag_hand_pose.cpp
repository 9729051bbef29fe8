#include "dialogue/hints/drag_hand_pose.h"

#include <algorithm>
#include <cmath>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hand_sight.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/walk_hand.h"
#include "engine/animation/animator.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/input/world_picking.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Dialogue {

namespace {

/// The hint's hand about its fingertip, unturned, as the tap hint's is measured.
Engine::Rect UnturnedHand(Engine::SceneObject& hint) {
    auto* transform = hint.GetComponent<Engine::RectTransform>();
    if (!transform) return {};
    const Engine::Quat turned = hint.Rotation();
    hint.SetRotation({});
    transform->RebuildLayout();
    const Engine::Rect drawn = transform->ScreenRect();
    hint.SetRotation(turned);
    return HandAboutTip(drawn, Engine::Vec2(hint.Position()));
}

/// The box about the fingertip that the hint's whole picture takes, unturned: its empty corners too.
Engine::Rect PictureAboutTip(Engine::SceneObject& hint) {
    Engine::SceneObject* icon = hint.FindChild("Icon");
    auto* transform = hint.GetComponent<Engine::RectTransform>();
    if (!icon || !transform) return {};
    const Engine::Quat turned = hint.Rotation();
    hint.SetRotation({});
    transform->RebuildLayout();
    Engine::Rect drawn = Engine::RectTransform::Of(*icon).ScreenRect();
    hint.SetRotation(turned);
    drawn.Min -= Engine::Vec2(hint.Position());
    return drawn;
}

/// That box turned about the tip, as the screen holds it, without what lies beyond the tip: a hand turned by less than
/// a quarter takes a wider box than its hand alone.
Engine::Rect TurnedPicture(const Engine::Rect& picture, float degrees) {
    Engine::Rect box = TurnedAboutTip(picture, Engine::FromEuler({0.0f, 0.0f, degrees}));
    Engine::Vec2 low = box.Min, high = box.Max();
    for (int axis = 0; axis < 2; ++axis) {
        if (box.Center()[axis] > 0)
            low[axis] = std::max(low[axis], 0.0f);
        else
            high[axis] = std::min(high[axis], 0.0f);
    }
    return {low, glm::max(high - low, Engine::Vec2(0))};
}

/// Where along the slide the hand is looked at, besides its press and its lift.
constexpr int SlideSamples = 6;

/// The scale that the hint's press leaves its picture at, where its animator shrinks it as the finger goes down.
float PressedScale(const Engine::SceneObject& hint) {
    const auto* animator = hint.GetComponent<Engine::Animator>();
    const Engine::AnimatorState* down =
        animator && animator->Controller ? animator->Controller->States.Find("Down") : nullptr;
    const Engine::KeyTrack* scale = down && down->Clip ? down->Clip->Tracks().Find("Icon/Scale") : nullptr;
    return scale && !scale->IsEmpty() ? scale->Evaluate(scale->EndTime()).x : 1.0f;
}

/// The bars over the figures of the field, as the screen shows them now.
std::vector<Engine::Rect> FiguresBars() {
    std::vector<Engine::Rect> bars;
    using Bar = Korvex::Combat::CanvasHealthBarController;
    for (const Bar* bar : Engine::Scenes().FindComponents<Bar>()) {
        if (bar->HealthBarType != Bar::HealthBarDisplayType::Standard || !bar->HealthbarRoot) continue;
        const Engine::SceneObject& shown = bar->HealthbarRoot->Owner();
        if (!shown.ActiveInHierarchy() || Engine::CanvasGroup::Opacity(shown) < 0.05f) continue;
        bars.push_back(bar->HealthbarRoot->ScreenRect());
    }
    return bars;
}

/// How many of `bars` the palm lies on, with its fingertip at `tip`.
float PalmOnBars(const std::vector<Engine::Vec2>& palm, Engine::Vec2 tip, const std::vector<Engine::Rect>& bars,
                 float rim) {
    float touched = 0;
    for (const Engine::Rect& bar : bars) {
        const Engine::Rect near{bar.Min - tip - Engine::Vec2(rim), bar.Size + Engine::Vec2(2 * rim)};
        if (std::ranges::any_of(palm, [&near](Engine::Vec2 point) { return near.Contains(point); })) ++touched;
    }
    return touched;
}

/// Where along its slide the palm is looked at, besides where it rests: often enough that it cannot pass a bar between
/// two looks.
constexpr int DropSamples = 16;

/// The radius of the hole inside the drop cursor's ring, as a share of the cursor's side.
constexpr float CrossHole = 0.3f;

/// The share of the figure drawn in `body` that lies outside a round hole of `radius` about `middle`, its upper half
/// counting twice.
float OutsideHole(const Engine::Rect& body, Engine::Vec2 middle, float radius) {
    constexpr int Across = 8;
    float outside = 0, all = 0;
    for (int x = 0; x < Across; ++x) {
        for (int y = 0; y < Across; ++y) {
            const Engine::Vec2 share = (Engine::Vec2(x, y) + 0.5f) / static_cast<float>(Across);
            const float weight = share.y >= 0.5f ? 2.0f : 1.0f;
            all += weight;
            if (glm::distance(body.Min + body.Size * share, middle) > radius) outside += weight;
        }
    }
    return all > 0 ? outside / all : 0.0f;
}

/// The share of the slide by which the hand has turned to its lift: the tip is then still well before the goal.
constexpr float TurnedBy = 0.8f;
/// How far a walk's hand may turn between its press and its lift, in degrees: a little, to keep its palm off the
/// figures beside the walker as it presses, but never so far that it reads as another gesture.
constexpr float MostTurnedOnAWalk = 30.0f;

}  // namespace

float TurnedShare(float slid) {
    return std::clamp(slid / TurnedBy, 0.0f, 1.0f);
}

std::vector<Engine::Vec2> PalmOfHint(Engine::SceneObject& hint, bool pressed) {
    Engine::SceneObject* icon = hint.FindChild("Icon");
    if (!icon) return {};
    const Engine::Quat turned = hint.Rotation();
    const Engine::Vec3 scale = icon->LocalScale();
    hint.SetRotation({});
    icon->SetLocalScale(Engine::Vec3(pressed ? PressedScale(hint) : 1.0f));
    if (auto* transform = hint.GetComponent<Engine::RectTransform>()) transform->RebuildLayout();
    std::vector<Engine::Vec2> palm = PalmOfPicture(*icon, Engine::Vec2(hint.Position()));
    icon->SetLocalScale(scale);
    hint.SetRotation(turned);
    return palm;
}

HandTurns TurnForGesture(Engine::SceneObject& hint, int rotation, const Engine::SceneObject& start, Engine::Vec2 from,
                         Engine::Vec2 to, std::initializer_list<const Engine::SceneObject*> pointed,
                         const Korvex::Combat::KorvexGridCell* startCell,
                         const Korvex::Combat::KorvexGridCell* goalCell, const Engine::SceneObject* liftOn) {
    const Engine::Rect hand = UnturnedHand(hint);
    Engine::Camera* cam = HintCamera();
    auto* system = dynamic_cast<DialogueSystem*>(Core::CoreManager::Dialogue());
    const DialogueBox* box = system ? system->Box() : nullptr;
    std::vector<InSight> atStart;
    for (const Engine::Rect& label : TargetLabels(start, cam)) atStart.push_back({label, InSight::Target});
    std::vector<InSight> along = ScreenInSight(box, &start, cam, pointed);
    std::ranges::copy(BattleInSight(cam, from), std::back_inserter(along));
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const auto turned = [&](float turn) {
        return TurnedAboutTip(hand, Engine::FromEuler({0.0f, 0.0f, static_cast<float>(rotation) + turn}));
    };
    // What the hand hides with its tip at `tip`: what the player reads there, and a share of itself off the screen,
    // which shows less of the gesture than a label covered does.
    const auto hides = [&](float turn, Engine::Vec2 tip) {
        const Engine::Rect at = turned(turn);
        const Engine::Rect shown{at.Min + tip, at.Size};
        float cost = Hidden(shown, along);
        const float area = shown.Size.x * shown.Size.y;
        if (area > 0) cost += (1 - Engine::SharedArea(shown, {{0, 0}, screen}) / area) * InSight::Label * 2;
        return cost;
    };
    const auto placed = [&](float turn, Engine::Vec2 tip) {
        const Engine::Rect at = turned(turn);
        return Engine::Rect{at.Min + tip, at.Size};
    };
    const bool walk = startCell && goalCell && startCell != goalCell && glm::distance(from, to) > 1;
    if (!walk) {
        std::vector<Engine::Vec2> palm;
        Engine::Rect body;
        if (liftOn && cam) {
            palm = PalmOfHint(hint);
            body = PointedRect(*liftOn, cam);
        }
        // The share of the palm that lies over the figure as the finger lifts on him.
        const auto onFigure = [&](float turn) {
            if (palm.empty()) return 0.0f;
            const Engine::Quat turning = Engine::FromEuler({0.0f, 0.0f, static_cast<float>(rotation) + turn});
            const auto over = std::ranges::count_if(palm, [&](Engine::Vec2 point) {
                return body.Contains(to + Engine::Vec2(turning * Engine::Vec3(point, 0.0f)));
            });
            return static_cast<float>(over) / static_cast<float>(palm.size());
        };
        // The palm lies on no figure's bar as it slides, rests or grows back to let go, the struck one's included.
        std::vector<Engine::Vec2> lifted;
        if (liftOn) lifted = PalmOfHint(hint, false);
        const std::vector<Engine::Rect> bars = liftOn ? FiguresBars() : std::vector<Engine::Rect>{};
        float reach = 0;
        for (const Engine::Vec2& point : lifted) reach = std::max(reach, glm::length(point));
        const auto turned = [rotation](const std::vector<Engine::Vec2>& points, float turn) {
            const Engine::Quat turning = Engine::FromEuler({0.0f, 0.0f, static_cast<float>(rotation) + turn});
            std::vector<Engine::Vec2> on;
            for (const Engine::Vec2& point : points) on.emplace_back(turning * Engine::Vec3(point, 0.0f));
            return on;
        };
        const auto onBars = [&](float press, float lift) {
            if (bars.empty()) return 0.0f;
            float touched = PalmOnBars(turned(lifted, lift), to, bars, reach / PalmRimShare);
            for (int sample = 1; sample <= DropSamples; ++sample) {
                const float share = static_cast<float>(sample) / DropSamples;
                touched += PalmOnBars(turned(palm, press + (lift - press) * share), glm::mix(from, to, share), bars,
                                      reach / PalmRimShare);
            }
            return touched;
        };
        // A drop's finger leads the way to the figure, with the hand trailing behind it towards where it came from,
        // as a finger that carries something does: a palm that goes ahead reads as a finger pointing back at the
        // button, away from the figure. Turned aside from that, the more the worse, as much as a label hidden.
        Engine::Vec2 palmMiddle(0);
        for (const Engine::Vec2& point : palm) palmMiddle += point / static_cast<float>(palm.size());
        const Engine::Vec2 behind = glm::distance(from, to) > 1 ? glm::normalize(from - to) : Engine::Vec2(0);
        const auto leads = [&](float turn) {
            const Engine::Quat turning = Engine::FromEuler({0.0f, 0.0f, static_cast<float>(rotation) + turn});
            const Engine::Vec2 palmWay(turning * Engine::Vec3(palmMiddle, 0.0f));
            const float length = glm::length(palmWay);
            if (!liftOn || palm.empty() || length <= 0 || glm::length(behind) <= 0) return 0.0f;
            return (1 - glm::dot(palmWay / length, behind)) * 0.5f * InSight::Label;
        };
        // It presses with a quarter turn, and a drop may turn it by half a quarter more as it slides, where the hand
        // would lie on a bar as it comes to rest. A drop's hand may press at any of a few finer turns too, so that it
        // can trail behind its finger without lying on the button's own name.
        std::vector<float> presses{0.0f, -90.0f, 90.0f, 180.0f};
        const Engine::Rect picture = liftOn ? PictureAboutTip(hint) : Engine::Rect{};
        if (liftOn) {
            for (int turn = 15; turn < 360; turn += 15)
                if (turn % 90 != 0) presses.push_back(static_cast<float>(turn));
        }
        std::optional<HandTurns> best;
        float least = 0;
        for (const float press : presses) {
            for (const float aside : {0.0f, -45.0f, 45.0f}) {
                if (aside != 0 && !liftOn) continue;
                const float lift = press + aside;
                float cost = (press != 0 ? Turning : 0.0f) + (aside != 0 ? Turning : 0.0f) +
                             onFigure(lift) * InSight::Target + onBars(press, lift) * InSight::Target + leads(press) +
                             leads(lift);
                cost += Hidden(placed(press, from), atStart);
                // The box of its whole picture, as turned, is kept off the button's name too: turned by less than a
                // quarter, it is wider than the hand alone.
                if (liftOn) {
                    // Grown a little: the press shrinks the picture about its middle, not about the tip.
                    const Engine::Rect box = TurnedPicture(picture, static_cast<float>(rotation) + press);
                    const Engine::Vec2 margin = box.Size * 0.2f;
                    cost += Hidden({box.Min + from - margin, box.Size + 2.0f * margin}, atStart);
                }
                for (int sample = 1; sample <= SlideSamples; ++sample) {
                    const float share = static_cast<float>(sample) / SlideSamples;
                    cost += hides(press + aside * share, glm::mix(from, to, share));
                }
                if (!best || cost < least) best = HandTurns{press, lift}, least = cost;
            }
        }
        const HandTurns chosen{static_cast<float>(rotation) + best->Press, static_cast<float>(rotation) + best->Lift,
                               least};
        hint.SetRotation(Engine::FromEuler({0.0f, 0.0f, chosen.Press}));
        return chosen;
    }
    const std::vector<ShownCell> cells = ShownCells(cam);
    const auto way = CellsOnTheWay(cells, from, to, startCell, goalCell);
    std::vector<Engine::Vec2> palm = PalmOfHint(hint);
    if (palm.empty()) palm = PalmAboutTip(hand);
    Engine::Vec2 palmMiddle(0);
    for (const Engine::Vec2& point : palm) palmMiddle += point / static_cast<float>(palm.size());
    const Engine::Vec2 behind = glm::normalize(from - to);
    std::vector<float> turns;
    for (int turn = 0; turn < 360; turn += 5) turns.push_back(static_cast<float>(turn));
    const auto turning = [rotation](float turn) {
        return Engine::FromEuler({0.0f, 0.0f, static_cast<float>(rotation) + turn});
    };
    // As it lifts: a finger that leads, with the hand behind it, reads as the drag; the more it turns aside, the less.
    // It rests there pressed, then grows back to its full size about its middle as it lets go, and reaches further:
    // the palm lies off the goal and the cells beside it at both sizes. Only the cells within the grown hand's reach
    // of the lift are looked at.
    std::vector<Engine::Vec2> grown = PalmOfHint(hint, false);
    if (grown.empty()) grown = palm;
    const auto reachOf = [](const std::vector<Engine::Vec2>& points) {
        float far = 0;
        for (const Engine::Vec2& point : points) far = std::max(far, glm::length(point));
        return far;
    };
    const float reach = std::max(reachOf(palm), reachOf(grown));
    std::vector<ShownCell> near;
    for (const ShownCell& cell : cells) {
        if (std::ranges::any_of(cell.Corners,
                                [&](Engine::Vec2 corner) { return glm::distance(corner, to) < reach * 2; }))
            near.push_back(cell);
    }
    std::vector<float> liftCosts;
    for (const float turn : turns) {
        const Engine::Vec2 palmWay(turning(turn) * Engine::Vec3(palmMiddle, 0.0f));
        const float length = glm::length(palmWay);
        const float cost = length > 0 ? (1 - glm::dot(palmWay / length, behind)) * Turning : Turning;
        const auto laid = [&](const std::vector<Engine::Vec2>& points) {
            std::vector<Engine::Vec2> on;
            for (const Engine::Vec2& point : points)
                on.push_back(to + Engine::Vec2(turning(turn) * Engine::Vec3(point, 0)));
            return PalmAtLift(on, near, way, goalCell, reachOf(points) / PalmRimShare);
        };
        liftCosts.push_back(cost + std::max(laid(palm), laid(grown)) + hides(turn, to));
    }
    // As it presses: turned from its lift by no more than `MostTurnedOnAWalk`, and as little as it may, since a hand
    // that swings as it slides reads as two gestures, or as a finger that points back at where it came from. Press and
    // lift are chosen together, so that a lift that leaves no press beside it that hides little is not taken.
    std::optional<float> press, lift;
    float least = 0;
    for (size_t index = 0; index < turns.size(); ++index) {
        const float lifted = turns[index];
        for (float apart = -MostTurnedOnAWalk; apart <= MostTurnedOnAWalk; apart += 5.0f) {
            const float turn = lifted + apart;
            float cost = liftCosts[index] + std::abs(apart) / 180.0f * Turning + Hidden(placed(turn, from), atStart) +
                         hides(turn, from);
            for (int sample = 1; sample < SlideSamples; ++sample) {
                const float share = static_cast<float>(sample) / SlideSamples;
                cost += hides(turn - apart * TurnedShare(share), glm::mix(from, to, share));
            }
            if (!press || cost < least) press = turn, lift = lifted, least = cost;
        }
    }
    const HandTurns chosen{static_cast<float>(rotation) + *press, static_cast<float>(rotation) + *lift, least};
    hint.SetRotation(Engine::FromEuler({0.0f, 0.0f, chosen.Press}));
    return chosen;
}

std::vector<Engine::Vec3> LiftsOnTheGoal(const Korvex::Combat::KorvexGridCell* start,
                                         const Korvex::Combat::KorvexGridCell* goal) {
    if (!start || !goal || start == goal) return {};
    const auto middle = [](const Korvex::Combat::KorvexGridCell& cell) {
        Engine::Vec2 sum(0);
        for (const Engine::Vec2& corner : cell.Vertices) sum += corner;
        return sum / static_cast<float>(cell.Vertices.size());
    };
    const Engine::Vec2 centre = middle(*goal), towards = middle(*start) - centre;
    if (glm::length(towards) <= 0) return {};
    const float half = 0.5f * glm::distance(goal->Vertices[0], goal->Vertices[1]);
    // Along a row or a column the edge lies half a side away, and further along a diagonal.
    const Engine::Vec2 way = glm::normalize(towards);
    std::vector<Engine::Vec3> lifts;
    for (const float share : {0.0f, 0.25f, 0.45f, 0.6f}) {
        const Engine::Vec2 at = centre + way * half * share;
        lifts.push_back({at.x, goal->WorldPosition.y, at.y});
    }
    return lifts;
}

std::optional<Engine::Vec3> RestOnCell(const Engine::SceneObject& destination, Engine::Rect ghost,
                                       Engine::Vec2 tipOffset, Engine::Vec2 from, const DropPalm& palm) {
    Engine::Camera* cam = HintCamera();
    if (!cam) return std::nullopt;
    const Engine::Vec2 point(HintPoint(destination, cam));
    const Engine::SceneObject* figure = FigureStandingIn({point - Engine::Vec2(16), Engine::Vec2(32)}, cam);
    const auto* visual = figure ? figure->GetComponent<Korvex::Combat::EntityVisualBase>() : nullptr;
    const Korvex::Combat::KorvexGridCell* cell =
        visual && visual->SimulationEntity ? visual->SimulationEntity->OccupiedCell() : nullptr;
    if (!cell) return std::nullopt;
    const Engine::Rect body = PointedRect(*figure, cam);
    std::optional<Engine::Rect> bar;
    if (const auto* health = visual->HealthbarController.Get(); health && health->HealthbarRoot)
        bar = health->HealthbarRoot->ScreenRect();
    const std::vector<Engine::Rect> bars = FiguresBars();
    // Let go there, the card takes the figure: the ray meets it, or the cell that it stands on.
    const auto takes = [&](Engine::Vec2 at) {
        const Engine::SceneObject* hit = Engine::PickWorld(at);
        if (!hit) return false;
        if (hit->IsChildOf(*figure)) return true;
        const auto* met = hit->GetComponentInParent<Korvex::Combat::EntityVisualBase>();
        return met && met->SimulationEntity && dynamic_cast<const Korvex::Combat::Tile*>(met->SimulationEntity.Get()) &&
               met->SimulationEntity->OccupiedCell() == cell;
    };
    const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
    // Well inside the figure across: a tip on its edge, by a spear held out or beside a neighbour, reads as pointing
    // past it.
    const Engine::Rect inner{{body.Min.x + body.Size.x * 0.2f, body.Min.y}, {body.Size.x * 0.6f, body.Size.y}};
    const auto onFigure = [&](Engine::Vec2 point) {
        if (!inner.Contains(point)) return false;
        if (!touch) return true;
        const auto* drawn = Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(point), touch->LayerMask);
        return drawn && &drawn->Owner() == figure;
    };
    const float margin = 0.12f * std::min(body.Size.x, body.Size.y);
    const std::array<Engine::Vec2, 4> around{Engine::Vec2(margin, 0), Engine::Vec2(-margin, 0), Engine::Vec2(0, margin),
                                             Engine::Vec2(0, -margin)};
    const std::array<Engine::Vec2, 4>& corners = cell->Vertices;
    const float hole = CrossHole * ghost.Size.x;
    std::optional<Engine::Vec3> best;
    float least = 0;
    // Points over the cell as well as on it, up the figure that stands there: the cursor may rest on the figure, which
    // takes the card as its cell does, so that the fingertip below the cursor comes to lie on him.
    Engine::Vec2 centre(0);
    for (const Engine::Vec2& corner : corners) centre += corner / static_cast<float>(corners.size());
    const Engine::Vec3 foot{centre.x, cell->WorldPosition.y, centre.y};
    const float perUnit = cam->WorldToScreenPoint(foot + Engine::Vec3(0, 1, 0)).y - cam->WorldToScreenPoint(foot).y;
    const float tall = perUnit > 0 ? body.Size.y / perUnit : 0.0f;
    for (const float rise : {0.0f, 0.2f, 0.4f, 0.6f}) {
        for (const float u : {0.5f, 0.25f, 0.75f, 0.08f, 0.92f, 0.375f, 0.625f}) {
            for (const float v : {0.5f, 0.25f, 0.75f, 0.08f, 0.92f, 0.375f, 0.625f}) {
                const Engine::Vec2 ground =
                    glm::mix(glm::mix(corners[0], corners[1], u), glm::mix(corners[3], corners[2], u), v);
                const Engine::Vec3 world{ground.x, cell->WorldPosition.y + rise * tall, ground.y};
                const Engine::Vec3 shown = cam->WorldToScreenPoint(world);
                if (shown.z <= 0 || !takes(Engine::Vec2(shown))) continue;
                const Engine::Rect over{ghost.Min + Engine::Vec2(shown), ghost.Size};
                // The cross is a ring: the figure shows through its hole, and what of him lies beyond it goes under
                // its rim. The head and shoulders tell who it is, so they count the most.
                float cost = OutsideHole(body, Engine::Vec2(shown), hole) * InSight::Button;
                // The cross is what the player aims with: it lies on the figure itself, never on a spear held out,
                // on the air over its head or on the figure behind it, though the battle would take the card there
                // too and though the ghost then hides more of the figure.
                if (!onFigure(Engine::Vec2(shown))) {
                    cost += InSight::Target * 2;
                } else if (!std::ranges::all_of(around,
                                                [&](Engine::Vec2 by) { return onFigure(Engine::Vec2(shown) + by); })) {
                    // A cross on the edge of the figure falls off it as the figure sways at rest.
                    cost += InSight::Target;
                }
                // The lower the fingertip touches him, towards his feet, the less of him its finger lies over.
                const Engine::Vec2 tip = Engine::Vec2(shown) + tipOffset;
                if (!onFigure(tip)) cost += InSight::Target;
                if (body.Size.y > 0)
                    cost += std::max(0.0f, (tip.y - body.Min.y) / body.Size.y - 0.25f) * InSight::Button;
                // The bar shows between the cross's thin lines, but reads better clear of them.
                if (bar && Overlap(over, *bar)) cost += InSight::Label;
                // The hand lies on no figure's bar, his own included, where the player reads the health he strikes:
                // not as it rests there, nor as it grows back to its full size to let go, nor on its way there.
                cost += (PalmOnBars(palm.Pressed, tip, bars, palm.Rim) + PalmOnBars(palm.Lifted, tip, bars, palm.Rim)) *
                        InSight::Target;
                for (int sample = 1; sample < DropSamples; ++sample) {
                    const Engine::Vec2 on = glm::mix(from, tip, static_cast<float>(sample) / DropSamples);
                    cost += PalmOnBars(palm.Pressed, on, bars, palm.Rim) * InSight::Button;
                }
                // Nearer the middle of the cell, and nearer the ground, where they hide as much.
                cost += (std::abs(u - 0.5f) + std::abs(v - 0.5f) + rise) * 0.01f;
                if (!best || cost < least) best = world, least = cost;
            }
        }
    }
    return best;
}

}  // namespace Studio::Dialogue
