/*
 * Keeps an interface element over a point of the world by projecting the anchor to the screen and
 * moving the element there. OnStart finds the battle's visualiser, hangs the element under its
 * safe area and places it once; OnLateUpdate repeats the placing while DynamicAnchor is set.
 * Without a visualiser the element stays where it was.
 */
#include "combat/scene/world_to_canvas_transform_tracker.h"

#include "combat/scene/combat_visualiser.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace Korvex::Combat {

namespace {

void PlaceOver(Engine::SceneObject& element, const Engine::SceneObject& anchor, const Engine::Camera& camera) {
    Engine::Vec3 screen = camera.WorldToScreenPoint(anchor.Position());
    // The projected z is a depth, not a place on the canvas: (800, 450, 12) becomes (800, 450, 0).
    screen.z = 0.0f;
    element.SetPosition(screen);
}

}  // namespace

void WorldToCanvasTransformTracker::Describe(Engine::Type<WorldToCanvasTransformTracker>& type) {
    type.Field("WorldSpaceAnchor", &WorldToCanvasTransformTracker::WorldSpaceAnchor, Engine::Required);
    type.Field("DynamicAnchor", &WorldToCanvasTransformTracker::DynamicAnchor);
}

void WorldToCanvasTransformTracker::OnStart() {
    CombatVisualiser = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
    if (!CombatVisualiser) return;
    Owner().SetParent(CombatVisualiser->SafeUITransform.Get(), Engine::Keep::WorldPose);
    // Done whatever DynamicAnchor says, since an element that does not follow gets its place here
    // alone.
    if (WorldSpaceAnchor && CombatVisualiser->Camera) PlaceOver(Owner(), *WorldSpaceAnchor, *CombatVisualiser->Camera);
}

void WorldToCanvasTransformTracker::OnLateUpdate() {
    if (!CombatVisualiser || !DynamicAnchor || !WorldSpaceAnchor) return;
    // While the rig shows a scripted shot, the combat camera is off.
    const Engine::Ref<Engine::Camera>& camera = CombatVisualiser->Camera && CombatVisualiser->Camera->Enabled()
                                                    ? CombatVisualiser->Camera
                                                    : CombatVisualiser->VCSCamera;
    // With neither camera the element keeps its last place.
    if (camera) PlaceOver(Owner(), *WorldSpaceAnchor, *camera);
}

}  // namespace Korvex::Combat
