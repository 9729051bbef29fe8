// Pictures in the interface, and the ways they fill their rectangles.
#pragma once

#include "engine/ui/widget.h"

namespace Engine {

class Material;
class Sprite;

/// From the left, from the bottom, or clockwise from the top.
ENGINE_ENUM(FillMethod, None, Horizontal, Vertical, Radial);

/// `Contain` keeps the sprite's shape inside the rectangle, and `Cover` crops it to fill the rectangle.
ENGINE_ENUM(ImageMode, Stretch, Contain, Cover, Tile);

/// A sprite, nine-sliced when it has a border. With no sprite a stretched image is a plain colour and any other is
/// not drawn. A `Material` draws it with a shader of its own, whose values animations and code may set; its shader
/// reads the interface's vertices (see content/shaders/interface.glsl).
class Image : public Graphic {
public:
    static void Describe(Type<Image>& type);

    void OnEnable() override;
    void Paint(Painter& painter) const override;

    /// Replaces the shared material by a copy at the first call, so that changes touch this image alone. Null
    /// without a material.
    Engine::Material* OwnMaterial();
    /// The border that a sliced sprite keeps unstretched, in the interface's units: left, bottom, right, top. Zero
    /// for a picture that is not sliced.
    Vec4 SlicedBorder() const;

    std::shared_ptr<Engine::Sprite> Sprite;
    ImageMode Mode = ImageMode::Stretch;
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;
    /// Fills from the other end, or anticlockwise.
    bool FillReversed = false;
    /// Scales a nine-sliced border or a tile.
    float BorderScale = 1.0f;
    /// How far the picture reaches beyond the rectangle, for a shadow or glow that is part of it.
    float Bleed = 0;
    /// Adds light to what is behind.
    bool Additive = false;
    /// 0 is grey.
    float Saturation = 1.0f;
    /// Null for the interface's own.
    std::shared_ptr<Engine::Material> Material;
    /// The sprite is a picture of the whole screen, such as a camera's `TargetTexture` that follows the screen: the
    /// image shows the part of it that lies under the image.
    bool ShowsScreen = false;

private:
    Ref<Engine::Material> Own_;
};

}  // namespace Engine
