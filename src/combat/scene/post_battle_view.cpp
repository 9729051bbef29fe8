/*
 * Copies the source camera's place and settings onto the camera of its own object once at each
 * enabling; changes to the source after that do not show until the next one.
 */
#include "combat/scene/post_battle_view.h"

#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Combat {

void PostBattleView::Describe(Engine::Type<PostBattleView>& type) {
    type.Field("Source", &PostBattleView::Source);
}

void PostBattleView::OnEnable() {
    auto* view = Owner().GetComponent<Engine::Camera>();
    // Without a camera here or a source nothing is changed, the pointer flag included.
    if (!view || !Source) return;
    const Engine::Camera& source = *Source;
    Owner().SetPosition(source.Owner().Position());
    Owner().SetRotation(source.Owner().Rotation());
    // A setting not in this list keeps the value that this camera already had.
    view->FieldOfView = source.FieldOfView;
    view->NarrowestAspect = source.NarrowestAspect;
    view->Orthographic = source.Orthographic;
    view->OrthographicSize = source.OrthographicSize;
    view->NearClip = source.NearClip;
    view->FarClip = source.FarClip;
    view->Depth = source.Depth;
    view->Viewport = source.Viewport;
    view->Layers = source.Layers;
    view->Backdrop = source.Backdrop;
    view->BackgroundColor = source.BackgroundColor;
    view->Atmosphere = source.Atmosphere;
    view->PostProcessing = source.PostProcessing;
    // The field is only seen behind the results: a tap there is meant for them, not for a figure.
    view->TakesPointer = false;
}

}  // namespace Korvex::Combat
