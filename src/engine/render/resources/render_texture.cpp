/*
 * Settles the size of a picture kept on the graphics card, and makes it anew only when that size
 * changes or its pixels are not on the card.
 */
#include "engine/render/resources/render_texture.h"

#include "engine/application/application.h"
#include "engine/reflect/type.h"

namespace Engine {

void RenderTexture::Describe(Type<RenderTexture>& type) {
    type.Field("Width", &RenderTexture::Width);
    type.Field("Height", &RenderTexture::Height);
    type.Field("ScreenScale", &RenderTexture::ScreenScale);
    type.Field("Smooth", &RenderTexture::Smooth);
}

Vec2i RenderTexture::WantedSize() const {
    // Fractions are cut off: a screen 1921 wide at scale 0.5 gives 960. Each side stays at least
    // 1, even for a screen of size 0.
    if (ScreenScale > 0) return glm::max(Vec2i(Vec2(App().ScreenSize()) * ScreenScale), 1);
    return glm::max(Vec2i(Width, Height), 1);
}

void RenderTexture::Resize() {
    const Vec2i size = WantedSize();
    if (!OnCard() || Size() != size) KeepOnCard(size);
}

}  // namespace Engine
