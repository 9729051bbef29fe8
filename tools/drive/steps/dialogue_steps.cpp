// Following the dialogue's pointing finger, as a new player does: the finger's tip is where the tap goes.
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/entities/non_combatant.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/drag_hints.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/tap_here.h"
#include "drive/steps/steps.h"
#include "engine/application/application.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Drive {
namespace {

constexpr const char* PointerPath = "Dialogue/Box/TapHere/Hand";

/// Where the shown finger's tip is, in pixels; none while it is hidden.
std::optional<Engine::Vec2> Fingertip() {
    const Engine::SceneObject* finger = Engine::Scenes().FindObject(PointerPath);
    const auto* rect = finger ? finger->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    // The tip is the pivot, wherever the hand is turned.
    return Engine::Vec2(finger->Position());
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

/// Whether the fingertip lies on what the finger means, as the player sees it: the object, or the figure on its cell.
bool Touches(Engine::Vec2 tip, const Engine::SceneObject& meant, const Engine::Camera* cam) {
    if (Studio::Dialogue::PointedRect(meant, cam).Contains(tip)) return true;
    const Engine::SceneObject* figure = FigureOn(meant);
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

}  // namespace

void AddDialogueSteps(StepTable& steps) {
    steps.Add(
        "tap hint",
        "[within SECONDS]: once the dialogue's finger points, taps where its tip is; fails when that is off the "
        "screen or the finger points at something that may not be tapped; a finger on a cell of the battle's field "
        "may touch the figure that stands on it",
        [](Driver& driver, Arguments& words) {
            AwaitHint(driver, words, "the dialogue's finger to point", Fingertip);
            // The finger follows a target that may still be moving into place.
            driver.Wait(0.5);
            const std::optional<Engine::Vec2> tip = Fingertip();
            if (!tip) throw Failure("the finger went away");
            if (!OnScreen(driver, *tip))
                throw Failure(fmt::format("the finger points off the screen, at ({:.0f}, {:.0f})", tip->x, tip->y));
            const Engine::PointerTarget target = Engine::InputSystem::Pick(*tip);
            // The field takes a finger as a gesture, not as a press of a button.
            const bool onTheField = !target.Handler && !target.IsInterface && target.Hit;
            if (!target.Handler && !onTheField)
                throw Failure(fmt::format("the finger points at {}, which takes no tap",
                                          target.Hit ? "'" + target.Hit->Name() + "'" : "nothing"));
            if (target.IsInterface && !Studio::Core::EventSystemSingleton::PermitInput(target.Handler))
                throw Failure(
                    fmt::format("the finger points at '{}', which may not be tapped now", target.Handler->Name()));
            if (onTheField && !Studio::Core::EventSystemSingleton::PermitCustom(Engine::InputSystem::GestureInput))
                throw Failure(fmt::format("the finger points at '{}' on the field, which takes no finger now",
                                          target.Hit->Name()));
            // The tip must touch what it is meant to show: a tap that still lands beside it, as on a marker's wide
            // collider, teaches the player nothing.
            if (const Studio::Dialogue::TapHere* finger = ShownFinger()) {
                const Engine::SceneObject& meant = *finger->Transform;
                if (!Touches(*tip, meant, finger->Cam.Get()))
                    throw Failure(fmt::format("the finger's tip at ({:.0f}, {:.0f}) lies beside '{}', not on it",
                                              tip->x, tip->y, meant.Name()));
                if (!Reaches(target.Hit, meant))
                    throw Failure(fmt::format("a tap at the finger's tip reaches {}, not '{}'",
                                              target.Hit ? "'" + target.Hit->Name() + "'" : "nothing", meant.Name()));
            }
            Post(driver, Engine::InputEvent::Kind::PointerMove, *tip);
            Post(driver, Engine::InputEvent::Kind::PointerDown, *tip);
            Post(driver, Engine::InputEvent::Kind::PointerUp, *tip);
        });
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
        "read line",
        "[within SECONDS]: once the dialogue's line is written out and waits for a tap, reads it for a second "
        "and taps the box",
        [](Driver& driver, Arguments& words) {
            const double limit = words.Accept("within") ? words.Number() : Driver::DefaultWaitLimit;
            driver.App();
            driver.StepUntil(
                "a dialogue's line to wait for a tap",
                [] { return dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(CurrentStep()) != nullptr; },
                limit);
            driver.Wait(1);
            Play(driver, "tap Dialogue/Box/DialogueBoxInput");
        });
}

}  // namespace Drive
