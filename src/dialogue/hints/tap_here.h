// The tap hint: a pointer in the dialogue box that follows an interface element or a 3D object and shows the player
// where to tap. It stays until a later step or the end of the dialogue clears it. The pointer belongs to the box;
// the steps only place and clear it.
#pragma once

#include "dialogue/dialogue.h"
#include "engine/base/geometry.h"

namespace Engine {
class Animator;
}

namespace Studio::Dialogue {

class TapHereAction;

/// The box's pointer. It keeps weak handles to its target and the step that placed it, which may go first.
class TapHere : public Engine::Component {
public:
    static void Describe(Engine::Type<TapHere>& type);

    /// Places and shows the pointer, then plays its tap animation a frame later.
    Engine::Task<> SetTransform(TapHereAction* action, Engine::SceneObject* transform, Engine::Camera* cam);
    void UpdatePosition();
    /// Forgets the target and hides the pointer.
    void Clear();

    Engine::Ref<Engine::SceneObject> Transform;
    Engine::Ref<TapHereAction> Action;
    Engine::Ref<Engine::Camera> Cam;
    Engine::Vec2 ReferenceResolution{1920, 1080};
    Engine::Ref<Engine::Animator> Animator;

protected:
    void OnLateUpdate() override { UpdatePosition(); }
};

/// Points at the object of that name or "/" path, once it exists. Refuses a tap.
class TapHereAction : public DialogueAction {
public:
    static void Describe(Engine::Type<TapHereAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string SceneObjectPath;
    Engine::Vec3 Offset{0.0f};
    Engine::Vec3 Scale{1.0f};
    /// Degrees about the screen's depth axis.
    int Rotation = 0;
    /// The pointer's animation trigger; "tap" when empty.
    std::string AnimTriggerOverride;
};

class HideTapHereAction : public DialogueAction {
public:
    static void Describe(Engine::Type<HideTapHereAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

}  // namespace Studio::Dialogue
