// Looking for scene objects.
#include "drive/steps/steps.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/world.h"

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
