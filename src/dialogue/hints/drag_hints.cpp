#include "dialogue/hints/drag_hints.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hand_sight.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/walk_hand.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/base/text.h"
#include "engine/input/world_picking.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget.h"

namespace Studio::Dialogue {

namespace {

constexpr double PressSeconds = 0.3;

Engine::Camera* CurrentCamera() {
    auto* system = Core::CoreManager::Dialogue();
    return system ? system->GetCurrentCamera() : nullptr;
}

bool IsBlank(std::string_view text) {
    return Engine::Trim(text).empty();
}

void Place(Engine::SceneObject& object, Engine::Vec3 position) {
    object.SetPosition(position);
}

/// The line that the finger draws behind it, from where it pressed to where it is, so that the way it shows reads at
/// a glance; none where the hint has no such line.
void DrawPath(Engine::SceneObject& hint, Engine::Vec2 from, Engine::Vec2 tip) {
    Engine::SceneObject* path = hint.FindChild("Path");
    auto* rect = path ? path->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return;
    const Engine::Vec2 way = tip - from;
    const float scale = std::max(hint.WorldScale().x, 1.0e-3f);
    path->SetPosition({from.x, from.y, 0.0f});
    path->SetRotation(Engine::FromEuler({0.0f, 0.0f, glm::degrees(std::atan2(way.y, way.x))}));
    rect->SetSize(0, glm::length(way) / scale);
}

/// The hole inside the ring that marks a drag's goal, as a share of the ring's side.
constexpr float RingHole = 0.82f;

/// Shows the hint's ring round what the drag goes to, unturned, or hides it: round the middle of an empty cell, and
/// round the whole of a figure that stands there, which shows through the ring's hole instead of under its rim.
void MarkTarget(Engine::SceneObject& hint, bool shown, const Engine::SceneObject* destination = nullptr,
                const Engine::Camera* cam = nullptr) {
    Engine::SceneObject* target = hint.FindChild("Target");
    if (!target) return;
    const bool ringed = shown && destination && cam;
    // Through the hint's cover: a window that opens over the goal keeps the ring away until it closes.
    if (auto* cover = hint.GetComponent<HintCover>())
        cover->SetShown(*target, ringed);
    else
        target->SetActive(ringed);
    if (!ringed) return;
    Engine::Vec2 middle(HintPoint(*destination, cam));
    float grow = 1;
    if (const Engine::SceneObject* figure = FigureStandingIn({middle - Engine::Vec2(16), Engine::Vec2(32)}, cam)) {
        const Engine::Rect body = PointedRect(*figure, cam);
        middle = body.Center();
        const float side = Engine::RectTransform::Of(*target).Size().x * std::max(hint.WorldScale().x, 1.0e-3f);
        const float needed = glm::length(body.Size) / RingHole;
        if (side > 0) grow = std::max(1.0f, needed / side);
    }
    target->SetPosition({middle.x, middle.y, 0.0f});
    target->SetRotation({});
    target->SetLocalScale(Engine::Vec3(grow, grow, 1.0f));
}

/// Turns the hint by `degrees` about the screen's depth axis.
void Turn(Engine::SceneObject& hint, float degrees) {
    hint.SetRotation(Engine::FromEuler({0.0f, 0.0f, degrees}));
}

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

/// A turn other than the authored one costs a little, so that it is taken only where it hides less.
constexpr float Turning = 0.3f;
/// The palm's points are taken 32 across its picture, and the palm reaches further than three quarters of the picture's
/// side from the tip: the points stand less than this share of that reach apart, and all that the picture draws lies
/// within it of one of them. A palm point that near the goal may be drawn over it.
constexpr float PalmRimShare = 24.0f;
/// Where along the slide the hand is looked at, besides its press and its lift.
constexpr int SlideSamples = 6;

/// How the hint's hand is turned, in degrees about the screen's depth axis: as it presses and as it lifts. It turns
/// from the one to the other as it slides.
struct HandTurns {
    float Press = 0, Lift = 0;
    /// What the hand hides as it lifts, and how far it turns from the way it has come.
    float LiftCost = 0;
};

/// The scale that the hint's press leaves its picture at, where its animator shrinks it as the finger goes down.
float PressedScale(const Engine::SceneObject& hint) {
    const auto* animator = hint.GetComponent<Engine::Animator>();
    const Engine::AnimatorState* down =
        animator && animator->Controller ? animator->Controller->States.Find("Down") : nullptr;
    const Engine::KeyTrack* scale = down && down->Clip ? down->Clip->Tracks().Find("Icon/Scale") : nullptr;
    return scale && !scale->IsEmpty() ? scale->Evaluate(scale->EndTime()).x : 1.0f;
}

/// What the hint's picture draws of its palm, unturned, about its fingertip: pressed, since the hand slides and lifts
/// with the finger down, and the press shrinks the picture about its middle, not about the fingertip. Unpressed, as
/// the hand grows back where it lets go, with `pressed` false.
std::vector<Engine::Vec2> PalmOfHint(Engine::SceneObject& hint, bool pressed = true) {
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

/// The hand's palm about its fingertip as a drop carries it, turned as it lies there: pressed as it slides and rests,
/// and grown back to its full size as it lets go, when it reaches furthest.
struct DropPalm {
    std::vector<Engine::Vec2> Pressed, Lifted;
    /// How far apart the points stand, within which the picture is drawn between them.
    float Rim = 0;
};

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

/// Turns the hint, authored at `rotation` degrees, by a quarter turn or more where that lays its hand, all through the
/// gesture from `from` to `to`, off what the player reads: the start's labels or icon as it presses there, and along
/// the way and where it lifts, the screen's labels, the figures and, in a battle, the HUD, the bars and the bubble over
/// the hero. `pointed` are the objects of the world that the gesture shows.
/// A walk from one cell of the field to another (`startCell` to `goalCell`) is shown as a finger that leads the way:
/// as it lifts, the hand trails behind its tip at whatever angle keeps its palm off every cell but those it has come
/// across, so that a player who copies the palm rather than the tip lets go on no cell beside the goal, and off the
/// goal itself; as it presses, the hand lies off the figures beside the one it presses on, and it turns between the two
/// as it slides.
/// A drop onto the figure `liftOn` lifts with the fingertip on him and the palm off him, so that he stays in sight, and
/// off every figure's bar, his own too, from its press to its lift at full size: it may turn by half a quarter more
/// on its way for that.
HandTurns TurnForGesture(Engine::SceneObject& hint, int rotation, const Engine::SceneObject& start, Engine::Vec2 from,
                         Engine::Vec2 to, std::initializer_list<const Engine::SceneObject*> pointed,
                         const Korvex::Combat::KorvexGridCell* startCell = nullptr,
                         const Korvex::Combat::KorvexGridCell* goalCell = nullptr,
                         const Engine::SceneObject* liftOn = nullptr) {
    const Engine::Rect hand = UnturnedHand(hint);
    Engine::Camera* cam = CurrentCamera();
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
        // It presses with a quarter turn, and a drop may turn it by half a quarter more as it slides, where the hand
        // would lie on a bar as it comes to rest.
        std::optional<HandTurns> best;
        float least = 0;
        for (const float press : {0.0f, -90.0f, 90.0f, 180.0f}) {
            for (const float aside : {0.0f, -45.0f, 45.0f}) {
                if (aside != 0 && !liftOn) continue;
                const float lift = press + aside;
                float cost = (press != 0 ? Turning : 0.0f) + (aside != 0 ? Turning : 0.0f) +
                             onFigure(lift) * InSight::Target + onBars(press, lift) * InSight::Target;
                cost += Hidden(placed(press, from), atStart);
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
    // Only the cells within the hand's reach of the lift are looked at.
    float reach = 0;
    for (const Engine::Vec2& point : palm) reach = std::max(reach, glm::length(point));
    std::vector<ShownCell> near;
    for (const ShownCell& cell : cells) {
        if (std::ranges::any_of(cell.Corners,
                                [&](Engine::Vec2 corner) { return glm::distance(corner, to) < reach * 2; }))
            near.push_back(cell);
    }
    std::optional<float> lift;
    float least = 0;
    for (const float turn : turns) {
        const Engine::Vec2 palmWay(turning(turn) * Engine::Vec3(palmMiddle, 0.0f));
        const float length = glm::length(palmWay);
        float cost = length > 0 ? (1 - glm::dot(palmWay / length, behind)) * Turning : Turning;
        std::vector<Engine::Vec2> lifted;
        for (const Engine::Vec2& point : palm)
            lifted.push_back(to + Engine::Vec2(turning(turn) * Engine::Vec3(point, 0)));
        cost += PalmAtLift(lifted, near, way, goalCell, reach / PalmRimShare) + hides(turn, to);
        if (!lift || cost < least) lift = turn, least = cost;
    }
    // As it presses: the hand turns from there as little as it may, since a hand that swings reads as two gestures.
    std::optional<float> press;
    float pressLeast = 0;
    for (const float turn : turns) {
        const float apart = std::abs(std::remainder(turn - *lift, 360.0f));
        float cost = apart / 180.0f * Turning + Hidden(placed(turn, from), atStart) + hides(turn, from);
        for (int sample = 1; sample < SlideSamples; ++sample) {
            const float share = static_cast<float>(sample) / SlideSamples;
            cost += hides(turn + std::remainder(*lift - turn, 360.0f) * share, glm::mix(from, to, share));
        }
        if (!press || cost < pressLeast) press = turn, pressLeast = cost;
    }
    const HandTurns chosen{static_cast<float>(rotation) + *press, static_cast<float>(rotation) + *lift, least};
    hint.SetRotation(Engine::FromEuler({0.0f, 0.0f, chosen.Press}));
    return chosen;
}

/// Where on the goal of a walk its finger may lift, in the world: its middle first, then nearer the side that faces
/// the cell that the walk starts from, but never nearer than a fifth of the goal's side to that edge. None unless
/// both are cells.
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

/// Where on the cell of the figure that stands at `destination` the ghost's cursor comes to rest, in the world: of a
/// few points on the cell where the card, let go, takes that figure, and where the fingertip that holds the ghost,
/// `tipOffset` from its cursor on the screen, lies on the figure as drawn, the one where the figure stands most inside
/// the ring of the cross, since the player is to see what the ability strikes: the ghost's face fades as it comes to
/// rest, and only the cross is left over him. A cross or a tip that ends on the floor beside the figure reads as a
/// drag to the floor. `ghost` is the cross's rectangle about its cursor, and the fingertip slides there from `from`
/// with `palm`. None when no figure stands there.
std::optional<Engine::Vec3> RestOnCell(const Engine::SceneObject& destination, Engine::Rect ghost,
                                       Engine::Vec2 tipOffset, Engine::Vec2 from, const DropPalm& palm) {
    Engine::Camera* cam = CurrentCamera();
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

}  // namespace

template <class T>
void DragHintAction::DescribeDrag(Engine::Type<T>& type) {
    type.template Extends<DialogueAction>();
    type.Field("DestinationObjectName", &DragHintAction::DestinationObjectName);
    type.Field("Scale", &DragHintAction::Scale);
    type.Field("Rotation", &DragHintAction::Rotation);
    type.Field("WaitForObject", &DragHintAction::WaitForObject);
    type.Field("AnimateTime", &DragHintAction::AnimateTime);
    type.Field("RestTime", &DragHintAction::RestTime);
    type.Field("MovementCurve", &DragHintAction::MovementCurve);
    type.Field("AnimatorComponent", &DragHintAction::AnimatorComponent);
}

Engine::SceneObject* DragHintAction::Hint() {
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    return box ? box->DragHere.Get() : nullptr;
}

void DragHintAction::FillAnimator() {
    if (AnimatorComponent) return;
    if (Engine::SceneObject* hint = Hint()) AnimatorComponent = hint->GetComponent<Engine::Animator>();
}

void DragHintAction::Trigger(const std::string& name) const {
    if (AnimatorComponent) AnimatorComponent->SetTrigger(name);
}

Engine::Task<Engine::Ref<Engine::SceneObject>> DragHintAction::FindObject(std::string path, std::string message) {
    if (IsBlank(path)) co_return nullptr;
    Engine::Ref<Engine::SceneObject> found(Engine::Scenes().FindObject(path));
    while (!found && WaitForObject) {
        Engine::Log::Debug("DragHereAction waiting for object to load: {}", message);
        co_await Engine::DelayFrames(10);
        found = Engine::Scenes().FindObject(path);
    }
    co_return found;
}

bool DragHintAction::Running() const {
    const Engine::SceneObject* hint = Hint();
    return !DestroyCancellationToken.IsCancellationRequested() && hint && hint->ActiveSelf();
}

float DragHintAction::Factor(float timer) const {
    const float share = AnimateTime > 0 ? timer / AnimateTime : 1.0f;
    return std::clamp(MovementCurve.Evaluate(share), 0.0f, 1.0f);
}

void DragHereAction::Describe(Engine::Type<DragHereAction>& type) {
    DescribeDrag(type);
    type.Field("SceneObjectPath", &DragHereAction::SceneObjectPath);
    type.Field("Offset", &DragHereAction::Offset);
    type.Field("ReferenceResolution", &DragHereAction::ReferenceResolution);
}

Engine::Task<> DragHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DestroyCancellationToken = DestroyToken();
    FillAnimator();
    const Engine::Vec3 offset = ScaledOffset(Offset, ReferenceResolution);
    const Engine::Ref<Engine::Camera> cam(CurrentCamera());
    const Engine::Ref<Engine::SceneObject> start = co_await FindObject(SceneObjectPath, SceneObjectPath);
    const Engine::Ref<Engine::SceneObject> destination =
        co_await FindObject(DestinationObjectName, DestinationObjectName);
    Engine::SceneObject* hint = Hint();
    if (!start || !cam || !hint) co_return;
    if (auto* cover = hint->GetComponent<HintCover>()) cover->Target = start;
    // Shown first: an interface object places itself by its anchors when it first wakes.
    hint->SetActive(true);
    Place(*hint, HintPoint(*start, cam.Get()) + offset);
    hint->SetLocalScale(Scale);
    // The figure pressed on is the one that the drag moves.
    const Engine::Vec2 from(HintPoint(*start, cam.Get()) + offset);
    const Engine::SceneObject* dragged = FigureStandingIn({from - Engine::Vec2(16), Engine::Vec2(32)}, cam.Get());
    const auto* startCell = start->GetComponent<Korvex::Combat::KorvexGridCell>();
    const auto* goalCell = destination ? destination->GetComponent<Korvex::Combat::KorvexGridCell>() : nullptr;
    LiftAt_.reset();
    HandTurns turns = TurnForGesture(*hint, Rotation, *start, from, Engine::Vec2(EndPoint(destination)),
                                     {start.Get(), destination.Get(), dragged}, startCell, goalCell);
    // A walk lifts on its goal, but not always on its middle: on cells small beside the hand, no turn keeps the palm
    // off the goal with the tip there, and a tip nearer the side that the finger comes from lays the palm over the
    // way instead. Still well inside the goal, so that a finger that lifts there ends the walk.
    if (const auto lifts = LiftsOnTheGoal(startCell, goalCell); !lifts.empty()) {
        float least = turns.LiftCost;
        // Only where a finger that lifts there lands on what it lands on at the middle: not on a figure drawn over the
        // goal's near side, as the walker's own head, which would take the walk back.
        const auto* touch = Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
        const auto landsOn = [&](Engine::Vec2 point) -> const Korvex::Combat::EntityVisualBase* {
            return touch ? Korvex::Combat::FrontFigureOnRay(cam->ScreenPointToRay(point), touch->LayerMask) : nullptr;
        };
        const Engine::Vec2 middle(EndPoint(destination));
        const auto* landed = landsOn(middle);
        const Engine::SceneObject* picked = Engine::PickWorld(middle);
        for (size_t index = 1; index < lifts.size(); ++index) {
            const Engine::Vec3 at = cam->WorldToScreenPoint(lifts[index]);
            if (landsOn(Engine::Vec2(at)) != landed || Engine::PickWorld(Engine::Vec2(at)) != picked) continue;
            const HandTurns there = TurnForGesture(*hint, Rotation, *start, from, Engine::Vec2(at),
                                                   {start.Get(), destination.Get(), dragged}, startCell, goalCell);
            if (there.LiftCost + Turning * static_cast<float>(index) < least)
                turns = there, least = there.LiftCost + Turning * static_cast<float>(index), LiftAt_ = lifts[index];
        }
        hint->SetRotation(Engine::FromEuler({0.0f, 0.0f, turns.Press}));
    }
    PressTurn_ = turns.Press;
    LiftTurn_ = turns.Lift;
    DrawPath(*hint, from, from);
    LoopAsync(Engine::Ref<DragHereAction>(this), start, destination, offset).Forget();
}

std::optional<DragHereAction::Gesture> DragHereAction::ShownGesture() const {
    const Engine::SceneObject* start =
        IsBlank(SceneObjectPath) ? nullptr : Engine::Scenes().FindObject(SceneObjectPath);
    if (!start) return std::nullopt;
    const Engine::Ref<Engine::SceneObject> destination(
        IsBlank(DestinationObjectName) ? nullptr : Engine::Scenes().FindObject(DestinationObjectName));
    return Gesture{HintPoint(*start, CurrentCamera()) + ScaledOffset(Offset, ReferenceResolution),
                   EndPoint(destination)};
}

Engine::Vec3 DragHereAction::EndPoint(const Engine::Ref<Engine::SceneObject>& destination) const {
    Engine::Camera* cam = CurrentCamera();
    if (destination && LiftAt_ && cam) {
        // At the depth of the destination's own point, as the finger is drawn there.
        const Engine::Vec3 point = HintPoint(*destination, cam);
        const Engine::Vec3 at = cam->WorldToScreenPoint(*LiftAt_);
        return {at.x, at.y, point.z};
    }
    if (destination) return HintPoint(*destination, cam);
    // No destination: the middle of the screen.
    if (cam) return cam->ViewportToScreenPoint({0.5f, 0.5f, 0.0f});
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    return {screen.x / 2, screen.y / 2, 0.0f};
}

Engine::Task<> DragHereAction::LoopAsync(Engine::Ref<DragHereAction> self, Engine::Ref<Engine::SceneObject> start,
                                         Engine::Ref<Engine::SceneObject> destination, Engine::Vec3 offset) {
    while (true) {
        co_await Engine::Delay(0);
        if (!self || !start) co_return;
        self->FillAnimator();
        const auto startPoint = [&] { return HintPoint(*start, CurrentCamera()) + offset; };
        Engine::Ref<Engine::SceneObject> hint(Hint());
        if (!hint) co_return;
        // A drag that rests at its end rings that end for the whole of its loop: a player who looks while the finger
        // still presses at the start, or who sees it travel a single cell, knows where it goes all the same.
        const auto markEnd = [&] {
            const Engine::Camera* cam = CurrentCamera();
            const bool ringed = self && self->RestTime > 0 && destination && cam;
            if (hint) MarkTarget(*hint, ringed, destination.Get(), cam);
        };
        Place(*hint, startPoint());
        Turn(*hint, self->PressTurn_);
        DrawPath(*hint, Engine::Vec2(startPoint()), Engine::Vec2(startPoint()));
        markEnd();

        co_await Engine::Delay(PressSeconds);
        if (!self) co_return;
        self->Trigger("Down");
        co_await Engine::Delay(PressSeconds);

        bool slid = false;
        for (float timer = 0;; timer += Engine::Time().DeltaTime()) {
            if (timer > (self ? self->AnimateTime : 0.0f)) {
                slid = true;
                break;
            }
            if (!self || !self->Running() || !start || !hint) break;
            const float share = self->Factor(timer);
            Place(*hint, glm::mix(startPoint(), self->EndPoint(destination), share));
            Turn(*hint, self->PressTurn_ + std::remainder(self->LiftTurn_ - self->PressTurn_, 360.0f) * share);
            DrawPath(*hint, Engine::Vec2(startPoint()), Engine::Vec2(hint->Position()));
            markEnd();
            co_await Engine::NextUpdate();
        }
        if (!slid || !self || !self->Running() || !hint) co_return;
        Place(*hint, self->EndPoint(destination));
        Turn(*hint, self->LiftTurn_);
        DrawPath(*hint, Engine::Vec2(startPoint()), Engine::Vec2(hint->Position()));
        if (self->RestTime > 0) {
            markEnd();
            co_await Engine::Delay(self->RestTime);
            if (!self || !self->Running() || !hint) co_return;
        }
        self->Trigger("Up");
        co_await Engine::Delay(PressSeconds);
    }
}

void DragAbilityHereAction::Describe(Engine::Type<DragAbilityHereAction>& type) {
    DescribeDrag(type);
}

Engine::Task<> DragAbilityHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DestroyCancellationToken = DestroyToken();
    FillAnimator();
    const Engine::Ref<Engine::Camera> cam(CurrentCamera());
    const Engine::Ref<Engine::SceneObject> destination =
        co_await FindObject(DestinationObjectName, DestinationObjectName);
    Engine::Ref<Korvex::Combat::AbilityCard> card(Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>());
    while (!card && WaitForObject) {
        Engine::Log::Debug("DragHereAction waiting for ability card");
        co_await Engine::DelayFrames(10);
        card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    }
    Engine::SceneObject* hint = Hint();
    // Without a destination the hint ends at the middle of the screen, as the plain drag hint does.
    if (!card || !cam || (!destination && !IsBlank(DestinationObjectName)) || !hint ||
        !card->GhostAbilityCardTransform || !card->GhostCursorTransform) {
        co_return;
    }
    if (card->GhostCursorImage) card->GhostCursorImage->SetEnabled(true);
    if (auto* cover = hint->GetComponent<HintCover>()) cover->Target = Engine::Ref<Engine::SceneObject>(&card->Owner());
    hint->SetActive(true);
    Place(*hint, HintPoint(card->Owner(), cam.Get()));
    hint->SetLocalScale(Scale);
    // A walk's path shown before is put away; this drag's own grows from the button.
    DrawPath(*hint, Engine::Vec2(hint->Position()), Engine::Vec2(hint->Position()));
    const Engine::Vec3 endOffset = card->GhostAbilityCardTransform->Position() - card->GhostCursorTransform->Position();
    // The ghost, as big as its cursor, about the cursor.
    Engine::Rect ghost;
    if (card->GhostCursorImage) {
        ghost = Engine::RectTransform::Of(card->GhostCursorImage->Owner()).ScreenRect();
        ghost.Min -= Engine::Vec2(card->GhostCursorTransform->Position());
    }
    Ghost_ = ghost;
    TipOffset_ = Engine::Vec2(endOffset);
    GhostFaded_.clear();
    for (Engine::Graphic* drawn : card->GhostAbilityCardTransform->GetComponentsInChildren<Engine::Graphic>()) {
        const Engine::SceneObject& owner = drawn->Owner();
        const bool cross = owner.IsChildOf(*card->GhostCursorTransform) ||
                           (card->GhostCursorImage && &owner == &card->GhostCursorImage->Owner());
        // Enough left of the face that the ghost still reads as the button carried there.
        GhostFaded_.push_back({Engine::Ref<Engine::Graphic>(drawn), drawn->Color.a, cross ? 0.45f : 0.15f});
    }
    // Where the drop rests depends on how the hand is turned, which keeps its palm off the bars there, and the turn on
    // where it rests: each is chosen again for the other until they agree.
    Rest_.reset();
    PressTurn_ = HandTurn_ = static_cast<float>(Rotation);
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds && destination; ++round) {
        RestView_ = Engine::Mat4(0.0f);
        FollowCamera(*destination);
        const auto end = ShownGesture();
        if (!end) break;
        // The foe that the drop strikes, whom the resting hand leaves in sight but for its fingertip.
        const Engine::Vec2 point(HintPoint(*destination, cam.Get()));
        const HandTurns turns =
            TurnForGesture(*hint, Rotation, card->Owner(), Engine::Vec2(end->From), Engine::Vec2(end->To),
                           {&card->Owner(), destination.Get()}, nullptr, nullptr,
                           FigureStandingIn({point - Engine::Vec2(16), Engine::Vec2(32)}, cam.Get()));
        PressTurn_ = turns.Press;
        if (turns.Lift == HandTurn_) break;
        HandTurn_ = turns.Lift;
        // The last turn taken is kept, with the rest chosen for it.
        if (round + 1 == Rounds) {
            RestView_ = Engine::Mat4(0.0f);
            FollowCamera(*destination);
        }
    }
    Place(*hint, card->GhostAbilityCardTransform->Position());
    LoopAsync(Engine::Ref<DragAbilityHereAction>(this), card, destination, endOffset).Forget();
}

std::optional<DragHereAction::Gesture> DragAbilityHereAction::ShownGesture() const {
    const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    const Engine::SceneObject* destination =
        IsBlank(DestinationObjectName) ? nullptr : Engine::Scenes().FindObject(DestinationObjectName);
    Engine::Camera* cam = CurrentCamera();
    if (!card || !destination || !cam || !card->GhostAbilityCardTransform || !card->GhostCursorTransform)
        return std::nullopt;
    // The ghost follows the finger, and the battle reads the cell under the ghost's cursor.
    const Engine::Vec3 offset = card->GhostAbilityCardTransform->Position() - card->GhostCursorTransform->Position();
    return DragHereAction::Gesture{HintPoint(card->Owner(), cam), CursorEnd(*destination, cam) + offset};
}

namespace {

/// Whether what the ghost draws lies over the bar over a figure of the field, whose health it would hide on its way.
bool OverAFiguresBar(const Engine::SceneObject& ghost) {
    std::vector<Engine::Rect> drawn;
    for (const Engine::Graphic* graphic : ghost.GetComponentsInChildren<Engine::Graphic>())
        if (graphic->Enabled() && graphic->Owner().ActiveInHierarchy())
            drawn.push_back(Engine::RectTransform::Of(graphic->Owner()).ScreenRect());
    using Bar = Korvex::Combat::CanvasHealthBarController;
    for (const Bar* bar : Engine::Scenes().FindComponents<Bar>()) {
        if (bar->HealthBarType != Bar::HealthBarDisplayType::Standard || !bar->HealthbarRoot ||
            !bar->HealthbarRoot->Owner().ActiveInHierarchy())
            continue;
        const Engine::Rect shown = bar->HealthbarRoot->ScreenRect();
        if (std::ranges::any_of(drawn, [&](const Engine::Rect& rect) { return Overlap(rect, shown); })) return true;
    }
    return false;
}

}  // namespace

void DragAbilityHereAction::FadeGhost(float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    for (const Faded& faded : GhostFaded_) {
        if (faded.Drawn) faded.Drawn->Color.a = faded.Alpha * (1 - share * (1 - faded.Kept));
    }
}

void DragAbilityHereAction::FollowCamera(const Engine::SceneObject& destination) const {
    const Engine::Camera* cam = CurrentCamera();
    if (!cam) return;
    const Engine::Mat4 view = cam->ProjectionMatrix() * cam->ViewMatrix();
    if (view == RestView_) return;
    RestView_ = view;
    DropPalm palm;
    if (Engine::SceneObject* hint = Hint()) {
        const Engine::Quat turning = Engine::FromEuler({0.0f, 0.0f, HandTurn_});
        const auto turned = [&turning](std::vector<Engine::Vec2> points) {
            for (Engine::Vec2& point : points) point = Engine::Vec2(turning * Engine::Vec3(point, 0.0f));
            return points;
        };
        palm.Pressed = turned(PalmOfHint(*hint));
        palm.Lifted = turned(PalmOfHint(*hint, false));
        float reach = 0;
        for (const Engine::Vec2& point : palm.Lifted) reach = std::max(reach, glm::length(point));
        palm.Rim = reach / PalmRimShare;
    }
    const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    const Engine::Vec2 from = card ? Engine::Vec2(HintPoint(card->Owner(), cam)) : Engine::Vec2(0);
    Rest_ = RestOnCell(destination, Ghost_, TipOffset_, from, palm);
}

Engine::Vec3 DragAbilityHereAction::CursorEnd(const Engine::SceneObject& destination, const Engine::Camera* cam) const {
    FollowCamera(destination);
    return Rest_ && cam ? cam->WorldToScreenPoint(*Rest_) : HintPoint(destination, cam);
}

Engine::Task<> DragAbilityHereAction::LoopAsync(Engine::Ref<DragAbilityHereAction> self,
                                                Engine::Ref<Korvex::Combat::AbilityCard> card,
                                                Engine::Ref<Engine::SceneObject> destination, Engine::Vec3 endOffset) {
    const auto stop = [&card, &self] {
        if (self) self->FadeGhost(0);
        if (!card) return;
        if (card->GhostCursorImage) card->GhostCursorImage->SetEnabled(false);
        // The ghost goes back onto its card, where the card's own drag starts from, unless the player holds it.
        if (!card->PickedUp && card->GhostAbilityCardTransform) card->GhostAbilityCardTransform->SetLocalPosition({});
    };
    while (true) {
        co_await Engine::Delay(0);
        Engine::Ref<Engine::SceneObject> hint(Hint());
        const bool lost = !destination && !IsBlank(self ? self->DestinationObjectName : std::string());
        if (!self || !card || lost || !hint || !card->GhostAbilityCardTransform) {
            stop();
            co_return;
        }
        self->FillAnimator();
        const Engine::Ref<Engine::SceneObject> ghost = card->GhostAbilityCardTransform;
        const auto startPoint = [&card] { return HintPoint(card->Owner(), CurrentCamera()); };
        const auto endPoint = [&self, &destination, endOffset] {
            Engine::Camera* cam = CurrentCamera();
            if (!destination && cam) return cam->ViewportToScreenPoint({0.5f, 0.5f, 0.0f}) + endOffset;
            return destination && cam && self ? self->CursorEnd(*destination, cam) + endOffset : endOffset;
        };
        // The ghost that the player holds follows the finger, which aims it with its cross; the hand shows on. The
        // line behind it starts on the button, so that the drag plainly comes from there and not from the hero whom
        // it passes on its way.
        // Its face fades over the last part of the slide, so that it has faded by the time it rests on the foe; a
        // player who picks the card up holds it unfaded.
        // Over a figure's bar on its way it fades as it does on the foe, so that the bar reads through it.
        const auto placeBoth = [&](Engine::Vec3 point, float faded = 0.0f) {
            Place(*hint, point);
            DrawPath(*hint, Engine::Vec2(startPoint()), Engine::Vec2(point));
            const bool held = card && card->PickedUp;
            if (ghost && card && !held) Place(*ghost, point);
            const float overBar = ghost && !held && OverAFiguresBar(*ghost) ? 1.0f : 0.0f;
            self->OverBar_ += (overBar - self->OverBar_) * Engine::Clamp01(Engine::Time().SmoothDeltaTime() * 12.0f);
            self->FadeGhost(held ? 0.0f : std::max(faded, self->OverBar_));
        };
        constexpr float FadeFrom = 0.6f;
        Turn(*hint, self->PressTurn_);
        placeBoth(startPoint());
        // A walk's ring that an earlier drag left on is not this drag's goal.
        MarkTarget(*hint, false);
        if (self->AnimatorComponent) {
            self->AnimatorComponent->ResetTrigger("Up");
            self->AnimatorComponent->ResetTrigger("Down");
        }
        co_await Engine::Delay(PressSeconds);
        if (!self) {
            stop();
            co_return;
        }
        self->Trigger("Down");
        co_await Engine::Delay(PressSeconds);

        bool slid = false;
        for (float timer = 0;; timer += Engine::Time().SmoothDeltaTime()) {
            if (timer > (self ? self->AnimateTime : 0.0f)) {
                slid = true;
                break;
            }
            if (!self || !self->Running() || !card || !hint) break;
            const float share = self->Factor(timer);
            Turn(*hint, self->PressTurn_ + (self->HandTurn_ - self->PressTurn_) * share);
            placeBoth(glm::mix(startPoint(), endPoint(), share), (share - FadeFrom) / (1 - FadeFrom));
            co_await Engine::NextUpdate();
        }
        if (!slid || !self || !self->Running() || !card || !hint) {
            stop();
            co_return;
        }
        Turn(*hint, self->HandTurn_);
        placeBoth(endPoint(), 1);
        // The hand holds the ghost on its target for a while before it lets go, ringed as a walk's goal is: a slide
        // that turns back at once is only ever seen on its way, and the eye never finds where the drop is made.
        if (self->RestTime > 0) {
            MarkTarget(*hint, true, destination.Get(), CurrentCamera());
            for (float rest = 0; rest < self->RestTime; rest += Engine::Time().SmoothDeltaTime()) {
                co_await Engine::NextUpdate();
                if (!self || !self->Running() || !card || !hint) break;
                placeBoth(endPoint(), 1);
            }
            if (hint) MarkTarget(*hint, false);
            if (!self || !self->Running() || !card || !hint) {
                stop();
                co_return;
            }
        }
        if (!card->PickedUp) self->Trigger("Up");
        co_await Engine::Delay(PressSeconds);
    }
}

void HideDragHereAction::Describe(Engine::Type<HideDragHereAction>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> HideDragHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    if (box && box->DragHere) box->DragHere->SetActive(false);
}

}  // namespace Studio::Dialogue
