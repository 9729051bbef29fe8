// A picture that a camera draws into every frame, for the interface to show: a 3D stage inside a screen. Its pixels
// live on the graphics card alone, so nothing on the processor side can read or change them.
#pragma once

#include "engine/render/resources/texture.h"

namespace Engine {

/// Drawn by every enabled camera whose `TargetTexture` it is, before the cameras of the screen; transparent where the
/// camera drew nothing. An interface image shows it as it would a sprite.
class RenderTexture : public Sprite {
public:
    static void Describe(Type<RenderTexture>& type);

    /// It has a pixel until a camera first draws into it.
    RenderTexture() { KeepOnCard({1, 1}); }

    /// The size that it has for this frame: `Width` by `Height`, or the screen's times `ScreenScale`.
    Vec2i WantedSize() const;
    /// Gives it the size that it should have now; a change of size loses the picture.
    void Resize();

    int Width = 256;
    int Height = 256;
    /// Above 0, it follows the screen's size at this scale, and a camera drawing into it sees what it would see on
    /// the screen.
    float ScreenScale = 0.0f;
};

}  // namespace Engine
