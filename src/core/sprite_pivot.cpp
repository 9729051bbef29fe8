/*
 * Fits an image's transform to the sprite it holds, and leaves an image without one untouched.
 */
#include "core/sprite_pivot.h"

#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Core::CoreExtensions {

void SetPivotFromSprite(Engine::Image& image, Engine::Vec2 defaultImageScale) {
    if (!image.Sprite) return;
    image.Owner().GetOrAddComponent<Engine::RectTransform>().SetPivot(image.Sprite->Pivot);
    // A zero on either axis cannot be divided by, so the scale then stays as it was.
    if (defaultImageScale.x == 0.0f || defaultImageScale.y == 0.0f) return;
    image.Owner().SetLocalScale({Engine::Vec2(image.Sprite->Size()) / defaultImageScale, 1.0f});
}

}  // namespace Studio::Core::CoreExtensions
