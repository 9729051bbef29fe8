/*
 * Draws a text in the world through a helper renderer that the text adds to its own object on
 * waking. The text keeps the settings and supplies the quads; the renderer reads them at each
 * submit and follows the text's enabled state.
 */
#include "engine/ui/world_text.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/draw_list.h"
#include "engine/ui/drawing/painter.h"

namespace Engine {

class WorldText::GlyphRenderer final : public Renderer {
public:
    explicit GlyphRenderer(WorldText& source) : Source_(source) {}

    Bounds WorldBounds() const override {
        // The box's diagonal is used on all three axes, since a text that faces the camera can
        // turn any way: 10 by 2 gives about 10.2.
        return Bounds::Around({}, Vec3(glm::length(Source_->BoxSize))).Transformed(Owner().WorldMatrix());
    }

    void Submit(DrawList& list) const override {
        const SceneObject& object = Owner();
        // Facing the camera replaces only the rotation; position and world scale remain the
        // object's.
        const Mat4 matrix = Source_->FaceCamera
                                ? ComposeMatrix(object.Position(), list.ViewRotation, object.WorldScale())
                                : object.WorldMatrix();
        for (const Quad& quad : Source_->Quads()) {
            std::array<Vertex, 4> corners;
            for (int index = 0; index < 4; ++index) {
                const Quad::Corner& corner = quad.Corners[index];
                // The shader has no use for a normal, so that carries the style.
                corners[index] = {
                    matrix * Vec4(corner.Position, 0, 1), {quad.Edge, quad.Blur, 1}, corner.Tint, corner.Uv};
            }
            list.AddQuad(corners, quad.Picture);
        }
    }

private:
    const char* DefaultMaterial() const override {
        return Source_->OnTop ? "Materials/WorldTextOnTop" : "Materials/WorldText";
    }

    Ref<WorldText> Source_;
};

void WorldText::Describe(Type<WorldText>& type) {
    type.Extends<Text>();
    type.Field("BoxSize", &WorldText::BoxSize);
    type.Field("FaceCamera", &WorldText::FaceCamera);
    type.Field("OnTop", &WorldText::OnTop);
    type.Field("SortingOrder", &WorldText::SortingOrder);
}

void WorldText::OnWake() {
    const auto renderer = std::make_shared<GlyphRenderer>(*this);
    // Copied once here, whereas the box size, `FaceCamera` and `OnTop` are read through `Source_`
    // whenever they are needed.
    renderer->SortingOrder = SortingOrder;
    // Starts hidden; `OnEnable` shows it.
    renderer->SetEnabled(false);
    Renderer_ = renderer;
    Owner().AddComponent(renderer);
}

void WorldText::OnEnable() {
    if (Renderer_) Renderer_->SetEnabled(true);
}

void WorldText::OnDisable() {
    if (Renderer_) Renderer_->SetEnabled(false);
}

}  // namespace Engine
