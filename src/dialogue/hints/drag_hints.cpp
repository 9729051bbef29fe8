#include "dialogue/hints/drag_hints.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/drag_hand_pose.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "engine/animation/animator.h"
#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/base/text.h"
#include "engine/input/world_picking.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Dialogue {

namespace {

constexpr double PressSeconds = 0.3;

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

/// Moves the battle's speech bubble now to where it will stand: a lesson marks the walk's goal just before its hint
/// shows, and the bubble steps aside from it only at its next late update, while the hand is turned once, off the
/// bubble where it stands when it shows.
void SettleTheBubble() {
    auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
    auto* presenter =
        battle ? dynamic_cast<Korvex::Combat::CombatVisualiser*>(battle->CombatVisualiser.Get()) : nullptr;
    if (presenter) presenter->SettleSpeechBubble();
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
    const Engine::Ref<Engine::Camera> cam(HintCamera());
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
    SettleTheBubble();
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
    return Gesture{HintPoint(*start, HintCamera()) + ScaledOffset(Offset, ReferenceResolution), EndPoint(destination)};
}

Engine::Vec3 DragHereAction::EndPoint(const Engine::Ref<Engine::SceneObject>& destination) const {
    Engine::Camera* cam = HintCamera();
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
        const auto startPoint = [&] { return HintPoint(*start, HintCamera()) + offset; };
        Engine::Ref<Engine::SceneObject> hint(Hint());
        if (!hint) co_return;
        // A drag that rests at its end rings that end for the whole of its loop: a player who looks while the finger
        // still presses at the start, or who sees it travel a single cell, knows where it goes all the same.
        const auto markEnd = [&] {
            const Engine::Camera* cam = HintCamera();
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
            Turn(*hint,
                 self->PressTurn_ + std::remainder(self->LiftTurn_ - self->PressTurn_, 360.0f) * TurnedShare(share));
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
    const Engine::Ref<Engine::Camera> cam(HintCamera());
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
    Engine::Camera* cam = HintCamera();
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
    const Engine::Camera* cam = HintCamera();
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
        const auto startPoint = [&card] { return HintPoint(card->Owner(), HintCamera()); };
        const auto endPoint = [&self, &destination, endOffset] {
            Engine::Camera* cam = HintCamera();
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
            MarkTarget(*hint, true, destination.Get(), HintCamera());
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
