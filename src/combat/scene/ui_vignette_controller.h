// The battle's screen vignette: a full-screen interface image that darkens everything but an ellipse around a point
// of the battlefield, which it keeps in place as the combat camera moves. Dialogue hints show it over a tile or a
// figure. It sits on the combat interface, which holds one.
#pragma once

#include "engine/async/task.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class Image;
class Material;
}  // namespace Engine

namespace Studio::Presentation {
class AlphaFader;
}

namespace Korvex::Combat {

class UIVignetteController : public Engine::Component {
public:
    static void Describe(Engine::Type<UIVignetteController>& type);

    /// Measures the screen and takes the image's own material.
    void Init();
    /// Centres the clear ellipse on the world position, `radius` tiles wide, and fades the image in to `intensity`.
    /// Without a combat camera it only remembers where.
    void SetVignetteProperties(Engine::Vec3 worldPosition, float radius, float intensity);
    /// Fades the image out, then hides it. Not awaited.
    void Disable() { DisableAsync().Forget(); }
    /// Places the ellipse over the world position as the combat camera sees it now.
    void UpdatePosition(Engine::Vec3 worldPosition, float radius);

    Engine::Ref<Engine::Image> VignetteImage;
    /// The image's own copy, which receives "_ScaleOffset".
    std::shared_ptr<Engine::Material> VignetteMaterial;
    Engine::Ref<Studio::Presentation::AlphaFader> AlphaFader;
    Engine::Ref<Engine::Camera> CombatCamera;
    Engine::Vec3 WorldSpacePosition{0.0f};
    float VignetteTileRadius = 4.0f;
    /// Width to height of the clear ellipse.
    float VignetteAspectRatio = 1.0f;
    /// Lifts the centre above the position, in world units.
    float VerticalOffset = 0.2f;
    /// The edge of one grid tile, in world units.
    float TileDimension = 2.0f;
    /// Where the centre and a point on the rim fall in the camera's viewport.
    Engine::Vec3 WorldRefPoint1{0.0f};
    Engine::Vec3 WorldRefPoint2{0.0f};
    float ScreenAspectRatio = 1.77777f;
    /// Shown, and following its position. Hides the component's own flag, which it has nothing to do with.
    bool Enabled = false;

private:
    void OnStart() override { Init(); }
    void OnLateUpdate() override;
    Engine::Task<> DisableAsync();
};

}  // namespace Korvex::Combat
