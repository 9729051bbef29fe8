// Ties a mini scene's 3D stage to the flat interface, every frame while enabled: a model under an interface element,
// or an interface element over a 3D object. Both do nothing while their mini scene is unset.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Korvex::Widgets {

class MiniScene;

/// Added at run time to a model that a screen shows in a mini scene.
class UITransformTracker : public Engine::Component {
public:
    void UpdatePosition();

    Engine::Ref<Engine::RectTransform> UITransform;
    Engine::Ref<Widgets::MiniScene> MiniScene;

private:
    void OnLateUpdate() override { UpdatePosition(); }
};

class WorldTransformTracker : public Engine::Component {
public:
    static void Describe(Engine::Type<WorldTransformTracker>& type);

    void UpdatePosition();

    Engine::Ref<Engine::SceneObject> WorldTransform;
    Engine::Ref<Widgets::MiniScene> MiniScene;
    /// In pixels of the reference resolution.
    Engine::Vec3 Offset{0};
    Engine::Vec2 ReferenceResolution{1920, 1080};

private:
    void OnLateUpdate() override { UpdatePosition(); }
};

}  // namespace Korvex::Widgets
