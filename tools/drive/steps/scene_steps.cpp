// Looking for scene objects.
#include "drive/steps/steps.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Drive {
namespace {

// Looks the path up afresh on every call and keeps no pointer, so the wait steps can use it as
// their condition while scenes load and objects come and go.
bool IsShown(Driver& driver, const std::string& path) {
    driver.App();
    return Engine::Scenes().FindObject(path) != nullptr;
}

// Indents by two blanks a level. An inactive object gets its own line, but nothing below it is
// printed: one named Map at depth 2 shows as four blanks and "Map (inactive)".
void PrintTree(const Engine::SceneObject& object, int depth) {
    std::string line = std::string(2 * depth, ' ') + object.Name() + (object.ActiveSelf() ? "" : " (inactive)");
    // typeid of the dereferenced pointer gives the component's actual class, not the base it is
    // listed by. A class that the type registry does not know is left out of the line.
    for (const Engine::Component* component : object.GetComponents<Engine::Component>()) {
        if (const auto* entry = Engine::Types().Find(typeid(*component))) line += " +" + entry->Name;
    }
    fmt::print("{}\n", line);
    if (!object.ActiveSelf()) return;
    for (const auto& child : object.Children()) PrintTree(*child, depth + 1);
}

/// Where a finger would touch it: the middle of a widget, or of a collider as the last camera drawn sees it.
Engine::Vec2 TouchPoint(const Engine::SceneObject& object) {
    // A widget has its place on the screen already, so no camera is needed; only objects of the
    // world go on to the projection below.
    if (const auto* rect = object.GetComponent<Engine::RectTransform>()) return rect->ScreenRect().Center();
    const std::vector<Engine::Camera*> cameras = Engine::Camera::InDrawingOrder();
    // Callers meet this in two ways: a step fails with it, while CollectTappable catches it and
    // passes over the object.
    if (cameras.empty()) throw Failure("no camera sees it");
    // The collider may sit on an object below this one, and then that object's position is the one
    // to touch. Without a collider the object's own position serves.
    const auto* collider = object.GetComponentInChildren<Engine::Collider>();
    const Engine::Vec3 place = collider ? collider->Owner().Position() : object.Position();
    const Engine::Vec3 screen = cameras.back()->WorldToScreenPoint(place);
    return {screen.x, screen.y};
}

// Climbs from what was hit towards the root, so a touch that lands on a child, such as the label
// inside a button, counts as reaching the button. With nothing hit the answer is false.
bool IsWithin(const Engine::SceneObject* hit, const Engine::SceneObject& object) {
    for (; hit; hit = hit->Parent()) {
        if (hit == &object) return true;
    }
    return false;
}

/// Where a finger touches the object at `path`; fails when it is not there or something else is on top, unless, for
/// a `drag` that starts on an object of the world, what is on top lets the drag through to it.
Engine::Vec2 ReachableTouchPoint(Driver& driver, const std::string& path, bool drag = false) {
    driver.App();
    const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
    if (!object) throw Failure("no such object is active");
    const Engine::Vec2 point = TouchPoint(*object);
    const Engine::PointerTarget target = Engine::InputSystem::Pick(point);
    const Engine::SceneObject* hit = target.Hit;
    // Having no RectTransform is what marks an object of the world here. For a widget the `drag`
    // flag therefore changes nothing, and the finger has to meet the widget itself.
    const bool inWorld = !object->GetComponent<Engine::RectTransform>();
    // Has to come before the test of what was hit: when the drag passes through, the hit is the
    // thing on top, and IsWithin would refuse it.
    if (drag && inWorld && Engine::InputSystem::LetsDragsThrough(target, point)) return point;
    if (!IsWithin(hit, *object))
        throw Failure(fmt::format("at ({:.0f}, {:.0f}) the finger meets {}", point.x, point.y,
                                  hit ? "'" + hit->Name() + "'" : "nothing"));
    return point;
}

// The handler is an interface beside Component, so each component is asked by dynamic_cast whether
// it also implements it.
bool HandlesPointer(const Engine::SceneObject& object) {
    for (const Engine::Component* component : object.GetComponents<Engine::Component>()) {
        if (dynamic_cast<const Engine::IPointerHandler*>(component)) return true;
    }
    return false;
}

/// Every active object that listens to the pointer and that a finger at its touch point would reach, depth first.
void CollectTappable(const Engine::SceneObject& object, std::vector<std::string>& paths) {
    // Ends the whole branch, since nothing below an inactive object is active in the hierarchy.
    if (!object.ActiveInHierarchy()) return;
    // Without a widget or a collider, TouchPoint would fall back on the bare position, which is no
    // surface that a finger could meet.
    if (HandlesPointer(object) &&
        (object.GetComponent<Engine::RectTransform>() || object.GetComponentInChildren<Engine::Collider>())) {
        try {
            // Compares the handler, not the hit: a finger on a button may hit its label while the
            // button is what gets the event. An object covered by another finds a different
            // handler at its point and is left out.
            if (Engine::InputSystem::Pick(TouchPoint(object)).Handler == &object) paths.push_back(object.Path());
        } catch (const Failure&) {
            // Seen by no camera.
        }
    }
    // Outside the try block, so the children are visited even when the object itself is not
    // tappable or no camera sees it.
    for (const auto& child : object.Children()) CollectTappable(*child, paths);
}

std::vector<std::string> Tappable(Driver& driver) {
    driver.App();
    std::vector<std::string> paths;
    for (const Engine::SceneObject* root : Engine::Scenes().ActiveRoots()) CollectTappable(*root, paths);
    return paths;
}

/// The text as a player reads it: a no-break space, which only keeps words on one line, reads as a space.
std::string AsRead(std::string text) {
    // Two bytes in UTF-8, so each replacement shortens the text by one: "10" and "000" joined by
    // it take 7 bytes, and 6 afterwards. The search can go on at `at + 1` because a single blank
    // now stands at `at`.
    static constexpr std::string_view NoBreakSpace = "\u00a0";
    for (size_t at = text.find(NoBreakSpace); at != std::string::npos; at = text.find(NoBreakSpace, at + 1))
        text.replace(at, NoBreakSpace.size(), " ");
    return text;
}

// Looks for the part within one label at a time, so words spread over two labels do not match.
// Only the label's text goes through AsRead; the part is compared as it is, and a script writes it
// with ordinary blanks. A disabled label does not count, but its children are still searched.
bool ShowsText(const Engine::SceneObject& object, std::string_view part) {
    if (!object.ActiveInHierarchy()) return false;
    for (const Engine::Text* text : object.GetComponents<Engine::Text>()) {
        if (text->IsActiveAndEnabled() && Engine::Contains(AsRead(text->PlainText()), part)) return true;
    }
    for (const auto& child : object.Children()) {
        if (ShowsText(*child, part)) return true;
    }
    return false;
}

}  // namespace

// The search over all active roots that the text steps share; it stops at the first label that
// matches.
bool ShowsText(Driver& driver, std::string_view part) {
    driver.App();
    for (const Engine::SceneObject* root : Engine::Scenes().ActiveRoots()) {
        if (ShowsText(*root, part)) return true;
    }
    return false;
}

// Gives code outside this file the strict check: without the `drag` flag, anything on top of the
// object is a failure.
Engine::Vec2 ReachablePoint(Driver& driver, const std::string& path) {
    return ReachableTouchPoint(driver, path);
}

void AddSceneSteps(StepTable& steps) {
    steps.Add("wait object", "PATH [within SECONDS]: until it is active", [](Driver& driver, Arguments& words) {
        const std::string path = words.Word();
        // The condition runs again and again until it holds or the limit is reached; the first
        // argument names what is being waited for.
        driver.StepUntil(path, [&] { return IsShown(driver, path); }, words.Limit());
    });
    steps.Add("wait no object", "PATH [within SECONDS]", [](Driver& driver, Arguments& words) {
        const std::string path = words.Word();
        driver.StepUntil(path + " to go", [&] { return !IsShown(driver, path); }, words.Limit());
    });
    steps.Add("expect object", "PATH", [](Driver& driver, Arguments& words) {
        // Looks once and does not wait. An object that takes some frames to appear needs `wait
        // object` first.
        if (!IsShown(driver, words.Word())) throw Failure("no such object is active");
    });
    steps.Add("expect no object", "PATH", [](Driver& driver, Arguments& words) {
        if (IsShown(driver, words.Word())) throw Failure("the object is active");
    });
    steps.Add("tap", "PATH: presses and releases where a finger would; fails when something else is on top",
              [](Driver& driver, Arguments& words) {
                  // Everything that can refuse the tap happens here, before the first event is
                  // posted, so a refused tap leaves no finger down.
                  const Engine::Vec2 point = ReachableTouchPoint(driver, words.Word());
                  Post(driver, Engine::InputEvent::Kind::PointerDown, point);
                  Post(driver, Engine::InputEvent::Kind::PointerUp, point);
              });
    // A map draws some of its missions at random: a player takes whichever of them it shows.
    steps.Add("tap one of", "PATH... : taps the first of them that is active, as tap does; fails when none is",
              [](Driver& driver, Arguments& words) {
                  // Takes all the words that remain, so nothing can follow the paths in this step.
                  std::vector<std::string> paths;
                  while (!words.IsEmpty()) paths.push_back(words.Word());
                  if (paths.empty()) throw Failure("the step needs the objects to choose from");
                  // The order in the script decides, and only being active counts. With A gone and
                  // B and C active, B is chosen; if something covers B, the tap fails below and C
                  // is not tried.
                  const auto shown =
                      std::ranges::find_if(paths, [&](const std::string& path) { return IsShown(driver, path); });
                  if (shown == paths.end()) throw Failure("none of them is active");
                  fmt::print("tapping {}\n", *shown);
                  const Engine::Vec2 point = ReachableTouchPoint(driver, *shown);
                  Post(driver, Engine::InputEvent::Kind::PointerDown, point);
                  Post(driver, Engine::InputEvent::Kind::PointerUp, point);
              });
    steps.Add("hold", "PATH [for SECONDS]: presses there, keeps the finger down (one second unless said), and lifts it",
              [](Driver& driver, Arguments& words) {
                  const Engine::Vec2 point = ReachableTouchPoint(driver, words.Word());
                  const double seconds = words.Accept("for") ? words.Number() : 1.0;
                  Post(driver, Engine::InputEvent::Kind::PointerDown, point);
                  driver.Wait(seconds);
                  Post(driver, Engine::InputEvent::Kind::PointerUp, point);
              });
    steps.Add("drag from",
              "PATH to PATH [over SECONDS] [showing NAME]: a finger moves from one object to the other, and lifts; "
              "with showing, a screenshot is written just before it lifts",
              [](Driver& driver, Arguments& words) {
                  // Passing true lets the drag begin on an object of the world under something
                  // that lets drags through, as when a map is pulled from beneath an overlay.
                  const Engine::Vec2 from = ReachableTouchPoint(driver, words.Word(), true);
                  if (!words.Accept("to")) throw Failure("the step needs 'to' and the object to drag to");
                  const std::string target = words.Word();
                  driver.App();
                  const Engine::SceneObject* object = Engine::Scenes().FindObject(target);
                  if (!object) throw Failure("no object " + target + " is active to drag to");
                  // The target only has to be active and have a touch point. What lies on top of
                  // it there is not asked, unlike at the start of the drag.
                  const Engine::Vec2 to = TouchPoint(*object);
                  const double seconds = words.Accept("over") ? words.Number() : 0.5;
                  const std::optional<std::string> shot =
                      words.Accept("showing") ? std::optional(words.Word()) : std::nullopt;
                  // The time becomes a whole number of frames, with the fraction cut off: half a
                  // second at 0.03 seconds a frame is 16.7, so 16.
                  Drag(driver, from, to, static_cast<int>(seconds / driver.FrameSeconds), shot);
              });
    steps.Add("while object",
              "PATH TIMES SCRIPT: plays the script as long as the object is active, at most TIMES times",
              [](Driver& driver, Arguments& words) {
                  const std::string path = words.Word();
                  const int times = words.Integer();
                  // Relative to the folder of the script that holds this step; an absolute path
                  // replaces the folder, as the / operator of std::filesystem defines.
                  const std::filesystem::path script = words.ScriptFolder / words.Word();
                  // Tests the object before each round, so the script is not played at all when
                  // the object is absent at the start. Reaching TIMES ends the step without a
                  // failure, even with the object still there; a script that needs it gone says so
                  // with `expect no object`.
                  for (int played = 0; played < times && IsShown(driver, path); ++played)
                      PlayScriptFile(driver, script);
              });
    steps.Add("expect text", "TEXT: some active label shows it", [](Driver& driver, Arguments& words) {
        const std::string part = words.Word();
        if (!ShowsText(driver, part)) throw Failure("no active label shows '" + part + "'");
    });
    steps.Add("expect no text", "TEXT: no active label shows it", [](Driver& driver, Arguments& words) {
        const std::string part = words.Word();
        if (ShowsText(driver, part)) throw Failure("an active label shows '" + part + "'");
    });
    steps.Add("wait text", "TEXT [within SECONDS]: until some active label shows it",
              [](Driver& driver, Arguments& words) {
                  const std::string part = words.Word();
                  // Searches all the labels anew on each check, so a label created during the wait
                  // is found too.
                  driver.StepUntil(
                      "a label that shows '" + part + "'", [&] { return ShowsText(driver, part); }, words.Limit());
              });
    steps.Add("tappable", ": prints what a finger can reach now", [](Driver& driver, Arguments&) {
        for (const std::string& path : Tappable(driver)) fmt::print("{}\n", path);
    });
    steps.Add("print tree", "[PATH]: the objects and their components", [](Driver& driver, Arguments& words) {
        driver.App();
        if (words.IsEmpty()) {
            // Without a path, each active root starts a tree of its own at depth 0.
            for (const Engine::SceneObject* root : Engine::Scenes().ActiveRoots()) PrintTree(*root, 0);
        } else if (const Engine::SceneObject* object = Engine::Scenes().FindObject(words.Word())) {
            PrintTree(*object, 0);
        } else {
            throw Failure("no such object is active");
        }
    });
    // Hands its line back as a string where the `tappable` step prints one path a line. Both use
    // Tappable, so they agree on what a finger can reach.
    steps.Reporters.push_back([](Driver& driver) {
        const std::vector<std::string> paths = Tappable(driver);
        return paths.empty() ? std::string("nothing is tappable")
                             : "tappable: " + fmt::format("{}", fmt::join(paths, ", "));
    });
}

}  // namespace Drive
