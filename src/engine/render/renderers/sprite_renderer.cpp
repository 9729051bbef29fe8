/*
 * Draws a picture as one quad, on its object's plane or turned to the camera; the bounds and the
 * quad start from the same local rectangle.
 */
#include "engine/render/renderers/sprite_renderer.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/draw_list.h"

namespace Engine {

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Extends<Renderer>();
    type.Field("Sprite", &SpriteRenderer::Sprite);
    type.Field("Size", &SpriteRenderer::Size);
    type.Field("FaceCamera", &SpriteRenderer::FaceCamera);
}

// Needs a sprite or a size. A pivot of (0.5, 0) with a size of (2, 4) puts the low corner at (-1,
// 0).
Rect SpriteRenderer::LocalRect() const {
    const Vec2 size = Size ? *Size : Vec2(Sprite->Size()) / Sprite->PixelsPerUnit;
    return {-size * (Sprite ? Sprite->Pivot : Vec2(0.5f)), size};
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!Sprite && !Size) return {};
    const Rect rect = LocalRect();
    // The cube holds the quad however it turns about a pivot inside it: a 3 by 4 picture has a
    // diagonal of 5, and the cube reaches 5 each way.
    const Bounds local = FaceCamera ? Bounds::Around({}, Vec3(glm::length(rect.Size) * 2.0f))
                                    : Bounds::Around({rect.Center(), 0.0f}, {rect.Size, 0.0f});
    return local.Transformed(Owner().WorldMatrix());
}

void SpriteRenderer::Submit(DrawList& list) const {
    const Mat4 matrix =
        FaceCamera ? ComposeMatrix(Owner().Position(), list.ViewRotation, Owner().WorldScale()) : Owner().WorldMatrix();
    const Rect rect = LocalRect();
    list.AddQuad({matrix * Vec4(rect.Center(), 0.0f, 1.0f)}, matrix[0] * rect.Size.x * 0.5f,
                 matrix[1] * rect.Size.y * 0.5f, Sprite.get());
}

}  // namespace Engine
