#include "dialogue/hints/tap_here.h"

#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hint_point.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Studio::Dialogue {

void TapHere::Describe(Engine::Type<TapHere>& type) {
    type.Field("ReferenceResolution", &TapHere::ReferenceResolution);
    type.Field("Animator", &TapHere::Animator);
}

Engine::Task<> TapHere::SetTransform(TapHereAction* action, Engine::SceneObject* transform, Engine::Camera* cam) {
    Action = action;
    Transform = transform;
    Cam = cam;
    const std::string trigger = action && !action->AnimTriggerOverride.empty() ? action->AnimTriggerOverride : "tap";
    // Shown first: an interface object places itself by its anchors when it first wakes.
    Owner().SetActive(true);
    UpdatePosition();
    co_await Engine::NextUpdate();
    if (Animator && Owner().ActiveInHierarchy()) Animator->SetTrigger(trigger);
}

void TapHere::UpdatePosition() {
    if (!Transform || !Action) return;
    const TapHereAction& action = *Action;
    Engine::Vec3 position;
    if (IsInterfaceObject(*Transform)) {
        position = Transform->Position() + ScaledOffset(action.Offset, ReferenceResolution);
    } else {
        position = HintPoint(*Transform, Cam.Get()) + action.Offset;
    }
    Owner().SetPosition(position);
    Owner().SetRotation(Engine::FromEuler({0.0f, 0.0f, static_cast<float>(action.Rotation)}));
    Owner().SetLocalScale(action.Scale);
}

void TapHere::Clear() {
    Transform = nullptr;
    Action = nullptr;
    Cam = nullptr;
    Owner().SetActive(false);
}

void TapHereAction::Describe(Engine::Type<TapHereAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("SceneObjectPath", &TapHereAction::SceneObjectPath);
    type.Field("Offset", &TapHereAction::Offset);
    type.Field("Scale", &TapHereAction::Scale);
    type.Field("Rotation", &TapHereAction::Rotation);
    type.Field("AnimTriggerOverride", &TapHereAction::AnimTriggerOverride);
}

Engine::Task<> TapHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DialogueSystem* system = System();
    const Engine::Ref<Engine::Camera> cam(system ? system->GetCurrentCamera() : nullptr);
    Engine::Ref<Engine::SceneObject> target;
    // Looked for every 10 frames, so the pointer never shows before then, even for an object that exists at once.
    do {
        target = Engine::Scenes().FindObject(SceneObjectPath);
        co_await Engine::DelayFrames(10);
        if (dialogueCancellationToken.IsCancellationRequested()) co_return;
    } while (!target);
    if (!cam || !target) co_return;
    system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    TapHere* pointer = box ? box->TapHere.Get() : nullptr;
    if (!pointer) co_return;
    pointer->Clear();
    co_await pointer->SetTransform(this, target.Get(), cam.Get());
}

void HideTapHereAction::Describe(Engine::Type<HideTapHereAction>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> HideTapHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    if (box && box->TapHere) box->TapHere->Clear();
}

}  // namespace Studio::Dialogue
