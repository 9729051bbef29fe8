#include "dialogue/hints/tap_here.h"

#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "engine/animation/animator.h"
#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "engine/input/world_picking.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Dialogue {

void TapHere::Describe(Engine::Type<TapHere>& type) {
    type.Field("ReferenceResolution", &TapHere::ReferenceResolution);
    type.Field("Animator", &TapHere::Animator);
    type.Field("Hand", &TapHere::Hand);
}

Engine::Task<> TapHere::SetTransform(TapHereAction* action, Engine::SceneObject* transform, Engine::Camera* cam) {
    Action = action;
    Transform = transform;
    Cam = cam;
    if (auto* cover = Owner().GetComponent<HintCover>()) cover->Target = transform;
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
    KeepTargetInSight(position);
}

void TapHere::KeepTargetInSight(Engine::Vec3 pointed) {
    if (!Hand) return;
    // The authored offset moves the whole target, as it moves the point.
    const Engine::Vec3 shift = pointed - HintPoint(*Transform, Cam.Get());
    Engine::Rect target = PointedRect(*Transform, Cam.Get());
    target.Min += Engine::Vec2(shift);
    HandPlacement placement = PlaceHand(target, HandRect(), Engine::Vec2(Engine::App().ScreenSize()));
    if (!IsInterfaceObject(*Transform))
        placement.Tip = OntoTarget(placement.Tip, target.Center() + Engine::Vec2(shift));
    Hand->SetPosition({placement.Tip, pointed.z});
    Hand->SetLocalRotation(Engine::FromEuler({0.0f, 0.0f, HandTurn(placement.Side)}));
    if (auto* box = Owner().GetComponentInParent<DialogueBox>()) box->KeepPanelClearOf(target);
}

Engine::Rect TapHere::HandRect() {
    Hand->SetLocalPosition({});
    Hand->SetLocalRotation({});
    Engine::Rect drawn = Engine::RectTransform::Of(*Hand).ScreenRect();
    drawn.Min -= Engine::Vec2(Hand->Position());
    // The picture's margin beyond the fingertip is empty: the hand itself lies right of and below the tip.
    const Engine::Vec2 high{drawn.Max().x, std::min(drawn.Max().y, 0.0f)};
    drawn.Min.x = std::max(drawn.Min.x, 0.0f);
    drawn.Size = glm::max(high - drawn.Min, Engine::Vec2(0));
    return drawn;
}

Engine::Vec2 TapHere::OntoTarget(Engine::Vec2 tip, Engine::Vec2 centre) const {
    // The box around a 3D object is wider than its outline: the tip is drawn in from the box's edge, towards the
    // middle, to where a tap still reaches the object.
    const auto hits = [this](Engine::Vec2 point) {
        const Engine::SceneObject* hit = Engine::PickWorld(point);
        return hit && Transform && hit->IsChildOf(*Transform);
    };
    if (hits(tip) || !hits(centre)) return tip;
    Engine::Vec2 outside = tip, inside = centre;
    for (int step = 0; step < 10; ++step) {
        const Engine::Vec2 middle = (outside + inside) * 0.5f;
        (hits(middle) ? inside : outside) = middle;
    }
    return inside;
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
