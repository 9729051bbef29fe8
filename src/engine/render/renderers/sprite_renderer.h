// Flat pictures in the world.
#pragma once

#include "engine/render/renderers/renderer.h"

namespace Engine {

/// A flat picture in the world, on its object's xy plane and seen from both sides.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;

    std::shared_ptr<Engine::Sprite> Sprite;
    /// In world units, in place of the sprite's own size. With this, a material that needs no picture needs no sprite.
    std::optional<Vec2> Size;
    bool FaceCamera = false;

private:
    const char* DefaultMaterial() const override { return "Materials/Sprite"; }
    Rect LocalRect() const;
};

}  // namespace Engine
