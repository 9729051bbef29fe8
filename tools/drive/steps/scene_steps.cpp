// Looking for scene objects.
#include "drive/steps/steps.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Drive {
namespace {

bool IsShown(Driver& driver, const std::string& path) {
    driver.App();
    return Engine::Scenes().FindObject(path) != nullptr;
}

void PrintTree(const Engine::SceneObject& object, int depth) {
    std::string line = std::string(2 * depth, ' ') + object.Name() + (object.ActiveSelf() ? "" : " (inactive)");
    for (const Engine::Component* component : object.GetComponents<Engine::Component>()) {
        if (const auto* entry = Engine::Types().Find(typeid(*component))) line += " +" + entry->Name;
    }
    fmt::print("{}\n", line);
    if (!object.ActiveSelf()) return;
    for (const auto& child : object.Children()) PrintTree(*child, depth + 1);
}

/// Where a finger would touch it: the middle of a widget, or of a collider as the last camera drawn sees it.
Engine::Vec2 TouchPoint(const Engine::SceneObject& object) {
    if (const auto* rect = object.GetComponent<Engine::RectTransform>()) return rect->ScreenRect().Center();
    const std::vector<Engine::Camera*> cameras = Engine::Camera::InDrawingOrder();
    if (cameras.empty()) throw Failure("no camera sees it");
    const auto* collider = object.GetComponentInChildren<Engine::Collider>();
    const Engine::Vec3 place = collider ? collider->Owner().Position() : object.Position();
    const Engine::Vec3 screen = cameras.back()->WorldToScreenPoint(place);
    return {screen.x, screen.y};
}

bool IsWithin(const Engine::SceneObject* hit, const Engine::SceneObject& object) {
    for (; hit; hit = hit->Parent()) {
        if (hit == &object) return true;
    }
    return false;
}

}  // namespace

void AddSceneSteps(StepTable& steps) {
    steps.Add("wait object", "PATH [within SECONDS]: until it is active", [](Driver& driver, Arguments& words) {
        const std::string path = words.Word();
        driver.StepUntil(path, [&] { return IsShown(driver, path); }, words.Limit());
    });
    steps.Add("wait no object", "PATH [within SECONDS]", [](Driver& driver, Arguments& words) {
        const std::string path = words.Word();
        driver.StepUntil(path + " to go", [&] { return !IsShown(driver, path); }, words.Limit());
    });
    steps.Add("expect object", "PATH", [](Driver& driver, Arguments& words) {
        if (!IsShown(driver, words.Word())) throw Failure("no such object is active");
    });
    steps.Add("expect no object", "PATH", [](Driver& driver, Arguments& words) {
        if (IsShown(driver, words.Word())) throw Failure("the object is active");
    });
    steps.Add("tap", "PATH: presses and releases where a finger would; fails when something else is on top",
              [](Driver& driver, Arguments& words) {
                  driver.App();
                  const Engine::SceneObject* object = Engine::Scenes().FindObject(words.Word());
                  if (!object) throw Failure("no such object is active");
                  const Engine::Vec2 point = TouchPoint(*object);
                  const Engine::SceneObject* hit = Engine::InputSystem::Pick(point).Hit;
                  if (!IsWithin(hit, *object))
                      throw Failure(fmt::format("at ({:.0f}, {:.0f}) the finger meets {}", point.x, point.y,
                                                hit ? "'" + hit->Name() + "'" : "nothing"));
                  driver.App().Post({.Type = Engine::InputEvent::Kind::PointerDown, .Position = point});
                  driver.Step();
                  driver.App().Post({.Type = Engine::InputEvent::Kind::PointerUp, .Position = point});
                  driver.Step();
              });
    steps.Add("print tree", "[PATH]: the objects and their components", [](Driver& driver, Arguments& words) {
        driver.App();
        if (words.IsEmpty()) {
            for (const Engine::SceneObject* root : Engine::Scenes().ActiveRoots()) PrintTree(*root, 0);
        } else if (const Engine::SceneObject* object = Engine::Scenes().FindObject(words.Word())) {
            PrintTree(*object, 0);
        } else {
            throw Failure("no such object is active");
        }
    });
}

}  // namespace Drive
