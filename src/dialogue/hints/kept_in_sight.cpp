/*
 * Turns the things marked with KeptInSight into weighted screen rectangles that the dialogue's
 * hands avoid, and finds the marked figure that stands within a given rectangle. Both searches go
 * through the scenes anew at each call and skip inactive components. The weight depends on the
 * kind alone, while the rectangle depends on the camera passed in.
 */
#include "dialogue/hints/kept_in_sight.h"

#include <algorithm>

#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_point.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_text.h"

namespace Studio::Dialogue {

void KeptInSight::Describe(Engine::Type<KeptInSight>& type) {
    type.Field("As", &KeptInSight::As);
    type.Field("Face", &KeptInSight::Face);
}

std::optional<Engine::Rect> FaceOnScreen(const KeptInSight& shown) {
    auto* transform = shown.Owner().GetComponent<Engine::RectTransform>();
    if (!shown.Face || !transform) return std::nullopt;
    const Engine::Rect picture = transform->ScreenRect();
    // The shares are two corners, not a corner and a size. For a picture of 200 by 100 at (10,
    // 20), a face of (0.25, 0.5, 0.75, 1) gives a rectangle at (60, 70) of 100 by 50.
    const Engine::Vec2 from{shown.Face->x, shown.Face->y}, to{shown.Face->z, shown.Face->w};
    return Engine::Rect{picture.Min + picture.Size * from, picture.Size * (to - from)};
}

float KeptInSight::Weight() const {
    if (As == Kind::Read) return InSight::Button;
    // A marker pointed at by mistake misleads more than a number half hidden.
    if (As == Kind::Marker) return InSight::Label * 2;
    return As == Kind::Figure ? InSight::World : InSight::Label;
}

Engine::Camera* CameraInView(Engine::Camera* cam) {
    if (!cam) return nullptr;
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    Engine::Camera* shown = cam;
    bool after = false;
    // The order matters: cameras met before `cam` are ignored, and each later match replaces the
    // one before it, so the last wins. If `cam` is not in the list, it is returned itself.
    for (Engine::Camera* camera : Engine::Camera::InDrawingOrder()) {
        if (camera == cam) {
            after = true;
            continue;
        }
        const Engine::Rect drawn = camera->PixelRect();
        // One pixel of slack on each side lets a camera whose edges fall just short of the
        // screen's still count as covering it.
        const bool covers = drawn.Min.x <= screen.Min.x + 1 && drawn.Min.y <= screen.Min.y + 1 &&
                            drawn.Max().x >= screen.Max().x - 1 && drawn.Max().y >= screen.Max().y - 1;
        if (after && covers && camera->Backdrop != Engine::Backdrop::Nothing) shown = camera;
    }
    return shown;
}

const Engine::SceneObject* FigureStandingIn(const Engine::Rect& pointedRect, const Engine::Camera* cam) {
    if (!cam) return nullptr;
    for (KeptInSight* thing : Engine::Scenes().FindComponents<KeptInSight>()) {
        if (!thing->IsActiveAndEnabled() || thing->As != KeptInSight::Kind::Figure) continue;
        // The test uses the projected position of the object, not the box it is drawn in, and the
        // first figure found inside is taken.
        if (pointedRect.Contains(Engine::Vec2(HintPoint(thing->Owner(), cam)))) return &thing->Owner();
    }
    return nullptr;
}

std::vector<InSight> WorldInSight(const Engine::Camera* cam, const Engine::SceneObject& overlay,
                                  std::initializer_list<const Engine::SceneObject*> pointed) {
    std::vector<InSight> kept;
    if (!cam) return kept;
    const Engine::Rect screen{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    for (KeptInSight* thing : Engine::Scenes().FindComponents<KeptInSight>()) {
        const Engine::SceneObject& owner = thing->Owner();
        // Checked before the window test, so an inactive thing cannot end the loop.
        if (!thing->IsActiveAndEnabled()) continue;
        // The world stands behind every window.
        if (IsCoveredByWindow(overlay, &owner)) break;
        // Null entries are allowed, so a caller may pass a figure that it did not find. Kinship is
        // tested both ways, as the mark may sit above or below the object pointed at.
        if (std::ranges::any_of(pointed, [&owner](const Engine::SceneObject* object) {
                return object && (owner.IsChildOf(*object) || object->IsChildOf(owner));
            }))
            continue;
        // A label is read where its glyphs are, not across the whole box that holds them, in the interface as on
        // the world's table.
        const bool words = IsInterfaceObject(owner) || owner.GetComponent<Engine::WorldText>();
        const std::vector<Engine::Rect> rects = words ? TargetLabels(owner, cam) : std::vector{PointedRect(owner, cam)};
        for (Engine::Rect rect : rects) {
            // A rectangle partly off the screen is kept whole, not clipped. A marker's is then cut
            // to its middle half: 100 by 80 at (200, 100) becomes 50 by 40 at (225, 120).
            if (rect.Size.x <= 0 || rect.Size.y <= 0 || !Overlap(rect, screen)) continue;
            // A hand over a marker's middle reads as pointing at it; one over its rim, as a marker close beside the
            // one pointed at leaves room for, does not.
            if (thing->As == KeptInSight::Kind::Marker) rect = {rect.Min + rect.Size * 0.25f, rect.Size * 0.5f};
            // Each rectangle carries the full weight, so one label split into two counts twice
            // when both are covered.
            kept.push_back({rect, thing->Weight()});
        }
    }
    return kept;
}

}  // namespace Studio::Dialogue
