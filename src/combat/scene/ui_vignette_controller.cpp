/*
 * Keeps the clear ellipse of a full-screen image over a world point, by projecting that point and
 * one on the rim through the combat camera and handing the result to the image's material.
 * SetVignetteProperties stores the point and radius and raises Enabled; OnLateUpdate then repeats
 * UpdatePosition with the stored values, so the ellipse follows the camera. Init has to run first:
 * without VignetteMaterial nothing reaches the shader.
 */
#include "combat/scene/ui_vignette_controller.h"

#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/resources/material.h"
#include "engine/ui/image.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Korvex::Combat {

void UIVignetteController::Describe(Engine::Type<UIVignetteController>& type) {
    type.Field("VignetteImage", &UIVignetteController::VignetteImage, Engine::Required);
    type.Field("AlphaFader", &UIVignetteController::AlphaFader);
    type.Field("CombatCamera", &UIVignetteController::CombatCamera);
    type.Field("VignetteTileRadius", &UIVignetteController::VignetteTileRadius);
    type.Field("VignetteAspectRatio", &UIVignetteController::VignetteAspectRatio);
    type.Field("VerticalOffset", &UIVignetteController::VerticalOffset);
    type.Field("TileDimension", &UIVignetteController::TileDimension);
}

void UIVignetteController::Init() {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    ScreenAspectRatio = screen.x / screen.y;
    if (VignetteImage && VignetteImage->OwnMaterial()) VignetteMaterial = VignetteImage->Material;
}

void UIVignetteController::UpdatePosition(Engine::Vec3 worldPosition, float radius) {
    if (!CombatCamera) return;
    const Engine::Vec3 centre = worldPosition + Engine::Vec3(0.0f, 1.0f, 0.0f) * VerticalOffset;
    // The rim is taken along the camera's own right, so it lies level with the centre on screen
    // however the camera is turned, and the distance below is a share of the screen's width.
    const Engine::Vec3 right = CombatCamera->Owner().Rotation() * Engine::Vec3(1.0f, 0.0f, 0.0f);
    WorldRefPoint1 = CombatCamera->WorldToViewportPoint(centre);
    WorldRefPoint2 = CombatCamera->WorldToViewportPoint(centre + right * TileDimension * radius);
    const float distance = glm::length(Engine::Vec2(WorldRefPoint2) - Engine::Vec2(WorldRefPoint1));
    // A rim that falls on the centre (a camera looking along the right direction) gives no size to show.
    if (!VignetteMaterial || !(distance > 0.0f)) return;
    // Both viewport axes run from 0 to 1, so the height is corrected by the screen's shape. On a
    // 1600 by 1000 screen a rim 0.1 from the centre gives 10 across and, with VignetteAspectRatio
    // 1, 10 / 1.6 = 6.25 down.
    const float scale = 1.0f / distance;
    VignetteMaterial->SetVector(
        "_ScaleOffset", {scale, scale / ScreenAspectRatio * VignetteAspectRatio, WorldRefPoint1.x, WorldRefPoint1.y});
}

void UIVignetteController::SetVignetteProperties(Engine::Vec3 worldPosition, float radius, float intensity) {
    WorldSpacePosition = worldPosition;
    VignetteTileRadius = radius;
    Enabled = true;
    if (!CombatCamera) return;
    UpdatePosition(WorldSpacePosition, VignetteTileRadius);
    if (VignetteImage) {
        VignetteImage->SetEnabled(true);
        VignetteImage->Color = {1.0f, 1.0f, 1.0f, intensity};
    }
    if (AlphaFader) AlphaFader->SetEnabled(true);
}

// Enabled falls after the fade, so the ellipse keeps following its point while it can still be
// seen. With no fader the image is hidden at once.
Engine::Task<> UIVignetteController::DisableAsync() {
    if (AlphaFader) co_await AlphaFader->TweenAsync(true, std::nullopt, -1);
    Enabled = false;
    if (AlphaFader) AlphaFader->SetEnabled(false);
    if (VignetteImage) VignetteImage->SetEnabled(false);
}

void UIVignetteController::OnLateUpdate() {
    if (Enabled && CombatCamera) UpdatePosition(WorldSpacePosition, VignetteTileRadius);
}

}  // namespace Korvex::Combat
