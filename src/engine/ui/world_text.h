// Texts that stand in the 3D world.
#pragma once

#include "engine/ui/text.h"

namespace Engine {

class Renderer;

/// A text in the 3D world, on its object's xy plane. It has no rectangle component: its box and its `Size` are in world
/// units.
class WorldText final : public Text {
public:
    WorldText() { Size = 0.5f; }
    static void Describe(Type<WorldText>& type);

    void Paint(Painter&) const override {}

    /// Centred on the object.
    Vec2 BoxSize{10.0f, 2.0f};
    bool FaceCamera = false;
    /// Drawn over whatever stands in front of it.
    bool OnTop = false;
    int SortingOrder = 0;

private:
    class GlyphRenderer;

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    Rect Box() const override { return {-BoxSize * 0.5f, BoxSize}; }

    Ref<Renderer> Renderer_;
};

}  // namespace Engine
