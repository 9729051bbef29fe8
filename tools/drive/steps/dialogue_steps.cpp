// Following the dialogue's pointing finger, as a new player does: the finger's tip is where the tap goes.
#include <cmath>
#include <numbers>

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/entities/non_combatant.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/drag_hints.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/tap_here.h"
#include "drive/steps/steps.h"
#include "engine/application/application.h"
#include "engine/input/input_system.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Drive {
namespace {

/// The tap hint's picture of a hand.
constexpr const char* PicturePath = "Dialogue/Box/TapHere/Hand/Bob/Icon";
/// What the tap hint's animation presses in and lets out.
constexpr const char* BobPath = "Dialogue/Box/TapHere/Hand/Bob";

/// Where the finger's tip is drawn, in pixels: of the hand's picture as it is placed and turned, the painted point that
/// reaches farthest the way its finger points, which in the picture itself is down and to the right. Taken from the
/// pixels rather than from the hand's pivot, so that a pivot that misses the painted tip fails the tap.
std::optional<Engine::Vec2> DrawnFingertip(Engine::SceneObject& drawn) {
    const auto* picture = drawn.GetComponent<Engine::Image>();
    if (!picture || !picture->Sprite) return std::nullopt;
    const Engine::Rect area = Engine::RectTransform::Of(drawn).LocalRect();
    const Engine::Bitmap& pixels = picture->Sprite->Picture();
    if (pixels.Size.x <= 0 || pixels.Size.y <= 0) return std::nullopt;
    const auto onScreen = [&](Engine::Vec2 share) {
        return Engine::Vec2(drawn.TransformPoint(Engine::Vec3(area.Min + share * area.Size, 0)));
    };
    const Engine::Vec2 pointing = onScreen({1, 0}) - onScreen({0, 1});
    std::optional<Engine::Vec2> tip;
    float farthest = 0;
    for (int y = 0; y < pixels.Size.y; ++y) {
        for (int x = 0; x < pixels.Size.x; ++x) {
            if (pixels.At(x, y).a < 128) continue;
            const Engine::Vec2 point = onScreen({(static_cast<float>(x) + 0.5f) / static_cast<float>(pixels.Size.x),
                                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels.Size.y)});
            const float reach = glm::dot(point, pointing);
            if (!tip || reach > farthest) tip = point, farthest = reach;
        }
    }
    return tip;
}

/// Whether the hand's bob is at rest, neither pressed in nor shrunk; true for a hand that does not bob.
bool HandAtRest() {
    const Engine::SceneObject* bob = Engine::Scenes().FindObject(BobPath);
    if (!bob) return true;
    return glm::length(bob->LocalPosition()) < 0.01f && std::abs(bob->LocalScale().x - 1.0f) < 0.001f;
}

/// How far a fingertip that points at a button lies inside it at the least, as a share of the hand's size, unless the
/// button is thinner: a tip on its rim is a tap that lands beside it as often as on it.
constexpr float TipDepthOfHand = 0.035f;

/// How far from the drawn tip a tap aimed at it lands at most, as a share of the hand's size: a finger, or a mouse led
/// by the eye, lands a few pixels off the point it aims at.
constexpr float TapSpread = 0.04f;

/// How far `tip` lies inside `rect`, to its nearest edge; below 0 outside it.
float DepthIn(const Engine::Rect& rect, Engine::Vec2 tip) {
    return std::min({tip.x - rect.Min.x, rect.Max().x - tip.x, tip.y - rect.Min.y, rect.Max().y - tip.y});
}

/// The drag that the dialogue's moving finger shows now: the last drag hint that the running dialogue has begun.
std::optional<Studio::Dialogue::DragHereAction::Gesture> ShownDrag() {
    if (!Engine::Scenes().FindObject("Dialogue/Box/DragHere")) return std::nullopt;
    const auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue());
    const Studio::Dialogue::Dialogue* dialogue = system ? system->CurrentDialogue() : nullptr;
    if (!dialogue) return std::nullopt;
    const int reached = std::min(system->CurrentActionIdx(), static_cast<int>(dialogue->Actions.size()) - 1);
    for (int index = reached; index >= 0; --index) {
        if (const auto* drag = dynamic_cast<const Studio::Dialogue::DragHereAction*>(dialogue->Actions[index].Get()))
            return drag->ShownGesture();
        if (const auto* drag =
                dynamic_cast<const Studio::Dialogue::DragAbilityHereAction*>(dialogue->Actions[index].Get()))
            return drag->ShownGesture();
    }
    return std::nullopt;
}

/// What the shown finger points at; none while it points at nothing.
const Studio::Dialogue::TapHere* ShownFinger() {
    const Engine::SceneObject* pointer = Engine::Scenes().FindObject("Dialogue/Box/TapHere");
    const auto* finger = pointer ? pointer->GetComponent<Studio::Dialogue::TapHere>() : nullptr;
    return finger && finger->Transform ? finger : nullptr;
}

/// The figure that stands on a cell of the battle's field, which a finger on the cell means as much as the cell: a tap
/// on the figure is a tap on its cell. None when the object is no cell, or nothing stands on it.
const Engine::SceneObject* FigureOn(const Engine::SceneObject& meant) {
    const auto* cell = meant.GetComponent<Korvex::Combat::KorvexGridCell>();
    const auto* battle = cell ? Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>() : nullptr;
    if (!battle) return nullptr;
    const auto standsThere = [cell](const auto& figure) -> const Engine::SceneObject* {
        if (!figure || !figure->InSimulation() || figure->OccupiedCell() != cell || !figure->VisualEntity)
            return nullptr;
        return &figure->VisualEntity->VisualObject();
    };
    for (const auto* list : {&battle->Players, &battle->Enemies}) {
        for (const auto& figure : *list) {
            if (const Engine::SceneObject* found = standsThere(figure)) return found;
        }
    }
    for (const auto& figure : battle->NonCombatants) {
        if (const Engine::SceneObject* found = standsThere(figure)) return found;
    }
    return nullptr;
}

/// Whether a tap that reaches `hit` is a tap on `meant`: on it or inside it, or on the figure that stands on it.
bool Reaches(const Engine::SceneObject* hit, const Engine::SceneObject& meant) {
    if (!hit) return false;
    if (hit->IsChildOf(meant) || meant.IsChildOf(*hit)) return true;
    const Engine::SceneObject* figure = FigureOn(meant);
    return figure && hit->IsChildOf(*figure);
}

/// How far, in pixels, what is drawn of a marker of the world reaches around the fingertip at the least: a tip on the
/// outline of its picture reads as pointing beside it.
constexpr float TipDepthInPicture = 2;

/// Whether the fingertip lies on what the finger means, as the player sees it: the object, or the figure on its cell.
/// A marker that draws itself is seen where its picture or its model is, not across the box around a round picture.
bool Touches(Engine::Vec2 tip, const Engine::SceneObject& meant, const Engine::Camera* cam) {
    const Engine::SceneObject* figure = FigureOn(meant);
    if (!figure && cam && !Studio::Dialogue::IsInterfaceObject(meant) && Studio::Dialogue::DrawsItself(meant)) {
        constexpr float Around = TipDepthInPicture;
        return std::ranges::all_of(
            std::initializer_list<Engine::Vec2>{{0, 0}, {Around, 0}, {-Around, 0}, {0, Around}, {0, -Around}},
            [&](Engine::Vec2 by) { return Studio::Dialogue::DrawnAt(meant, tip + by, *cam); });
    }
    if (Studio::Dialogue::PointedRect(meant, cam).Contains(tip)) return true;
    return figure && Studio::Dialogue::PointedRect(*figure, cam).Contains(tip);
}

bool OnScreen(Driver& driver, Engine::Vec2 point) {
    const Engine::Vec2 screen(driver.App().ScreenSize());
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

/// The running dialogue's step, while one runs.
const Studio::Dialogue::DialogueAction* CurrentStep() {
    const auto* system = dynamic_cast<Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue());
    return system && system->IsRunning() ? system->CurrentAction() : nullptr;
}

/// A tap on the line's own box, as a reader taps it to go on; where no box shows, on the dialogue's tap target. Beside
/// a guide's last line a tap on a button would press that button.
void TapTheLine(Driver& driver) {
    const auto* system = Studio::Core::CoreManager::Dialogue();
    const std::optional<Engine::Rect> panel = system ? system->ShownPanelRect() : std::nullopt;
    if (!panel) return Play(driver, "tap Dialogue/Box/DialogueBoxInput");
    for (const auto kind : {Engine::InputEvent::Kind::PointerMove, Engine::InputEvent::Kind::PointerDown,
                            Engine::InputEvent::Kind::PointerUp})
        Post(driver, kind, panel->Center());
}

/// Waits, as long as the step's "within" allows, until `shown` gives the hint, and gives it.
template <class Probe>
auto AwaitHint(Driver& driver, Arguments& words, const char* what, Probe shown) {
    const double limit = words.Accept("within") ? words.Number() : Driver::DefaultWaitLimit;
    driver.App();
    driver.StepUntil(what, [&shown] { return shown().has_value(); }, limit);
    auto hint = shown();
    if (!hint) throw Failure("the hint went away");
    return *hint;
}

/// Waits, as long as the step's "within" allows, for the dialogue's finger, and then for its hand at rest; gives where
/// its tip is drawn then.
Engine::Vec2 RestingFingertip(Driver& driver, Arguments& words) {
    AwaitHint(driver, words, "the dialogue's finger to point", Fingertip);
    // The finger follows a target that may still be moving into place. Its bob only presses it further in, so the tap
    // waits for the hand at rest, where the tip lies least far inside.
    driver.Wait(0.5);
    driver.StepUntil("the finger's bob to come to rest", HandAtRest, 2);
    const std::optional<Engine::Vec2> tip = Fingertip();
    if (!tip) throw Failure("the finger went away");
    return *tip;
}

/// Fails unless the fingertip lies on the screen and on what the finger shows, as the player sees it: inside a button,
/// off its rim; on a marker of the world where it is drawn.
void ExpectTipOnTarget(Driver& driver, Engine::Vec2 tip) {
    if (!OnScreen(driver, tip))
        throw Failure(fmt::format("the finger points off the screen, at ({:.0f}, {:.0f})", tip.x, tip.y));
    const Studio::Dialogue::TapHere* finger = ShownFinger();
    if (!finger) return;
    // The tip must touch what it is meant to show: a tap that still lands beside it, as on a marker's wide collider,
    // teaches the player nothing.
    const Engine::SceneObject& meant = *finger->Transform;
    if (!Touches(tip, meant, finger->Cam.Get()))
        throw Failure(fmt::format("the finger's tip at ({:.0f}, {:.0f}) lies beside '{}', not on it", tip.x, tip.y,
                                  meant.Name()));
    if (!Studio::Dialogue::IsInterfaceObject(meant)) return;
    const Engine::Rect button = meant.GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect hand = Engine::RectTransform::Of(*Engine::Scenes().FindObject(PicturePath)).ScreenRect();
    const float least =
        std::min(TipDepthOfHand * std::max(hand.Size.x, hand.Size.y), 0.4f * std::min(button.Size.x, button.Size.y));
    if (DepthIn(button, tip) < least)
        throw Failure(
            fmt::format("the finger's tip at ({:.0f}, {:.0f}) lies on the rim of '{}', {:.1f} pixels inside it "
                        "where {:.1f} are wanted",
                        tip.x, tip.y, meant.Name(), DepthIn(button, tip), least));
}

/// Fails unless a tap at the fingertip may be made now and lands on what the finger shows, as the player sees it.
void ExpectTapOnTarget(Driver& driver, Engine::Vec2 tip) {
    if (!OnScreen(driver, tip))
        throw Failure(fmt::format("the finger points off the screen, at ({:.0f}, {:.0f})", tip.x, tip.y));
    const Engine::PointerTarget target = Engine::InputSystem::Pick(tip);
    // The field takes a finger as a gesture, not as a press of a button.
    const bool onTheField = !target.Handler && !target.IsInterface && target.Hit;
    if (!target.Handler && !onTheField)
        throw Failure(fmt::format("the finger points at {}, which takes no tap",
                                  target.Hit ? "'" + target.Hit->Name() + "'" : "nothing"));
    if (target.IsInterface && !Studio::Core::EventSystemSingleton::PermitInput(target.Handler))
        throw Failure(fmt::format("the finger points at '{}', which may not be tapped now", target.Handler->Name()));
    if (onTheField && !Studio::Core::EventSystemSingleton::PermitCustom(Engine::InputSystem::GestureInput))
        throw Failure(
            fmt::format("the finger points at '{}' on the field, which takes no finger now", target.Hit->Name()));
    ExpectTipOnTarget(driver, tip);
    const Studio::Dialogue::TapHere* finger = ShownFinger();
    if (!finger) return;
    const Engine::SceneObject& meant = *finger->Transform;
    // While words are up, their tap layer takes the tap and hands it on to what lies beneath, when that is what the
    // finger shows.
    const auto reachedAt = [&meant](Engine::Vec2 point, const Engine::PointerTarget& picked) {
        const Engine::SceneObject* reached = picked.Hit;
        if (const auto* box = reached && reached->Name() == "DialogueBoxInput"
                                  ? reached->GetComponentInParent<Studio::Dialogue::DialogueBox>()
                                  : nullptr)
            reached = Studio::Dialogue::IsInterfaceObject(meant)
                          ? Studio::Dialogue::PointerHandlerBeneath(point, box->Owner())
                          : &meant;
        return reached;
    };
    const Engine::SceneObject* reached = reachedAt(tip, target);
    if (!Reaches(reached, meant))
        throw Failure(fmt::format("a tap at the finger's tip reaches {}, not '{}'",
                                  reached ? "'" + reached->Name() + "'" : "nothing", meant.Name()));
    // A player aims at the tip as drawn and lands a little beside it: on a button, every such tap reaches it too.
    if (!Studio::Dialogue::IsInterfaceObject(meant)) return;
    const Engine::Rect hand = Engine::RectTransform::Of(*Engine::Scenes().FindObject(PicturePath)).ScreenRect();
    const float spread = TapSpread * std::max(hand.Size.x, hand.Size.y);
    for (int turn = 0; turn < 8; ++turn) {
        const float angle = static_cast<float>(turn) * std::numbers::pi_v<float> / 4;
        const Engine::Vec2 beside = tip + spread * Engine::Vec2(std::cos(angle), std::sin(angle));
        const Engine::PointerTarget picked = Engine::InputSystem::Pick(beside);
        const Engine::SceneObject* there = reachedAt(beside, picked);
        const bool let = !picked.IsInterface || Studio::Core::EventSystemSingleton::PermitInput(picked.Handler);
        if (!let || !Reaches(there, meant))
            throw Failure(
                fmt::format("a tap {:.0f} pixels from the finger's tip, at ({:.0f}, {:.0f}), reaches {}, not "
                            "'{}'",
                            spread, beside.x, beside.y, there ? "'" + there->Name() + "'" : "nothing", meant.Name()));
    }
}

/// Until the dialogue's line is written out and waits for a tap.
void AwaitWrittenLine(Driver& driver, Arguments& words) {
    const double limit = words.Accept("within") ? words.Number() : Driver::DefaultWaitLimit;
    driver.App();
    driver.StepUntil(
        "a dialogue's line to wait for a tap",
        [] { return dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(CurrentStep()) != nullptr; }, limit);
}

}  // namespace

std::optional<Engine::Vec2> Fingertip() {
    Engine::SceneObject* picture = Engine::Scenes().FindObject(PicturePath);
    if (!picture || !picture->ActiveInHierarchy()) return std::nullopt;
    return DrawnFingertip(*picture);
}

void AddDialogueSteps(StepTable& steps) {
    steps.Add(
        "tap hint",
        "[within SECONDS]: once the dialogue's finger points and the line beside it is written out, taps where its "
        "picture draws the tip, with the hand at rest; fails when that is off the screen, on the rim of the button it "
        "shows, on something that may not be tapped, or where a tap a few pixels beside it misses the button; a finger "
        "on a cell of the battle's field may touch the figure that stands on it",
        [](Driver& driver, Arguments& words) {
            Engine::Vec2 tip = RestingFingertip(driver, words);
            // A finger may come with the first word of its line, and a tap while the line is still written only writes
            // it out: the player reads the line, and then follows the finger.
            if (dynamic_cast<const Studio::Dialogue::TextAction*>(CurrentStep())) {
                driver.StepUntil(
                    "the line beside the finger to be written out",
                    [] { return !dynamic_cast<const Studio::Dialogue::TextAction*>(CurrentStep()); },
                    Driver::DefaultWaitLimit);
                driver.StepUntil("the finger's bob to come to rest", HandAtRest, 2);
                const std::optional<Engine::Vec2> now = Fingertip();
                if (!now) throw Failure("the finger went away");
                tip = *now;
            }
            ExpectTapOnTarget(driver, tip);
            Post(driver, Engine::InputEvent::Kind::PointerMove, tip);
            Post(driver, Engine::InputEvent::Kind::PointerDown, tip);
            Post(driver, Engine::InputEvent::Kind::PointerUp, tip);
        });
    steps.Add(
        "expect hint on target",
        "[within SECONDS]: once the dialogue's finger points, with the hand at rest, fails when its tip lies off the "
        "screen, beside what it shows or on the rim of a button; taps nothing, as for a finger shown beside words",
        [](Driver& driver, Arguments& words) { ExpectTipOnTarget(driver, RestingFingertip(driver, words)); });
    steps.Add(
        "drag hint",
        "[within SECONDS]: once the dialogue's moving finger shows a drag, drags from where it presses to where it "
        "lifts, taking a second; fails when either lies off the screen",
        [](Driver& driver, Arguments& words) {
            const auto gesture = AwaitHint(driver, words, "the dialogue's finger to show a drag", ShownDrag);
            const Engine::Vec2 from(gesture.From), to(gesture.To);
            if (!OnScreen(driver, from) || !OnScreen(driver, to))
                throw Failure(
                    fmt::format("the drag shown runs off the screen, from ({:.0f}, {:.0f}) to ({:.0f}, "
                                "{:.0f})",
                                from.x, from.y, to.x, to.y));
            Drag(driver, from, to, static_cast<int>(1.0 / driver.FrameSeconds));
        });
    steps.Add(
        "wait line",
        "[within SECONDS]: until the dialogue's line is written out and waits for a tap, as a player sees it before "
        "reading; taps nothing",
        [](Driver& driver, Arguments& words) { AwaitWrittenLine(driver, words); });
    steps.Add("read line",
              "[within SECONDS]: once the dialogue's line is written out and waits for a tap, reads it for a second "
              "and taps the box, on its words",
              [](Driver& driver, Arguments& words) {
                  AwaitWrittenLine(driver, words);
                  driver.Wait(1);
                  TapTheLine(driver);
              });
    steps.Add(
        "read any line",
        "within SECONDS: as read line, when a dialogue's line comes to wait for a tap within that time; else goes on, "
        "for a battle that may be won or lost",
        [](Driver& driver, Arguments& words) {
            if (!words.Accept("within")) throw Failure("the step needs 'within' and a time");
            const double limit = words.Number();
            driver.App();
            const auto waits = [] {
                return dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(CurrentStep()) != nullptr;
            };
            for (double waited = 0; waited < limit && !waits(); waited += driver.FrameSeconds) driver.Step();
            if (!waits()) return;
            driver.Wait(1);
            TapTheLine(driver);
        });
}

}  // namespace Drive
