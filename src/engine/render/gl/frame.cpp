#include "engine/application/application.h"
#include "engine/render/drawing.h"
#include "engine/render/gl/camera_pass.h"
#include "engine/render/resources/render_texture.h"

namespace Engine {
namespace {

void ClearTarget(const Gl::Target& target, float alpha) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glClearColor(0.0f, 0.0f, 0.0f, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// The interface gathers its quads while the renderer's threads draw the first camera's sun map, unless it hid the
/// screen in the frame before, as it does while a picture covers the screen: then the map would be drawn for nothing.
struct ScreenHidden {
    bool InFrameBefore = false;
};

/// Null when the cameras can draw straight to the screen.
Gl::Target* PrepareTarget(Vec2i size, int samples) {
    struct Kept {
        std::unique_ptr<Gl::Target> Target;
        GLenum ScreenFormat = 0;
    };
    Kept& kept = Global<Kept>();
    if (!kept.ScreenFormat) kept.ScreenFormat = Gl::ScreenColorFormat();
    std::unique_ptr<Gl::Target>& target = kept.Target;
    if (target && !target->Matches(size, samples, kept.ScreenFormat)) target.reset();
    if (size == App().ScreenSize() && samples <= 1) return nullptr;
    if (!target) target = std::make_unique<Gl::Target>(size, samples, kept.ScreenFormat);
    return target.get();
}

/// Without a graphics card, several samples cost three times the rest of the frame. Screenshots can afford that.
int AffordableSamples(int wanted) {
    if (App().Options().Mode == WindowMode::Headless) return wanted;
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe") ? 1 : wanted;
}

/// Stops after the first camera's sun map when `hidesScreen` says so, and then says so itself.
bool DrawInOrder(const std::vector<Camera*>& cameras, const RenderQuality& quality,
                 const std::function<bool()>& hidesScreen) {
    const Vec2i screen = App().ScreenSize();
    const Vec2i size = glm::max(Vec2i(Vec2(screen) * Clamp(quality.ResolutionScale, 0.1f, 2.0f)), 1);
    Gl::Target* target = PrepareTarget(size, AffordableSamples(quality.AntiAliasing));
    for (const Camera* camera : cameras) {
        const Rect area{camera->Viewport.Min * Vec2(size), glm::max(camera->Viewport.Size * Vec2(size), 1.0f)};
        Gl::CameraPass pass(*camera, target ? target->Framebuffer() : 0, area, true);
        // With several samples a clear costs as much as a pass over the picture. A screen with alpha keeps it, since
        // the clear is what sets it.
        const bool fills = target && camera->Viewport == Rect{{0, 0}, {1, 1}} && target->ColorFormat() == GL_RGB8;
        if (target && camera == cameras.front() && !(fills && pass.PaintsEveryPixel())) ClearTarget(*target, 1.0f);
        pass.Prepare(quality.ShadowResolution);
        if (camera == cameras.front() && hidesScreen && hidesScreen()) return true;
        pass.DrawScene();
    }
    if (target) target->CopyTo(0, screen);
    return false;
}

/// Each into its picture, cleared first by the first camera that draws there in this frame.
void DrawIntoTextures(const RenderQuality& quality) {
    std::vector<const RenderTexture*> cleared;
    for (const Camera* camera : Camera::DrawingIntoTextures()) {
        RenderTexture& picture = *camera->TargetTexture;
        picture.Resize();
        const Gl::TextureTarget& target = Gl::Device::Current().TargetOf(picture);
        glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
        if (std::ranges::find(cleared, &picture) == cleared.end()) {
            cleared.push_back(&picture);
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        const Vec2 size(target.Size());
        const Rect area{camera->Viewport.Min * size, glm::max(camera->Viewport.Size * size, 1.0f)};
        Gl::CameraPass(*camera, target.Framebuffer(), area).Draw(quality.ShadowResolution);
    }
}

/// Once, for the camera that fills most of the screen; of equals, the last that drew a backdrop hides the others.
/// Nothing is drawn when that camera's look leaves the picture as it is.
void PostProcess(const std::vector<Camera*>& cameras) {
    const auto filled = [](const Camera* camera) {
        return camera->Backdrop == Backdrop::Nothing ? 0.0f : camera->Viewport.Size.x * camera->Viewport.Size.y;
    };
    const Camera& base = **std::ranges::max_element(cameras.rbegin(), cameras.rend(), {}, filled);
    Gl::CameraPass pass(base, 0, base.PixelRect(), true);
    if (pass.Look().HasFinish()) pass.DrawOverlay(*StockMaterial("Materials/PostProcess"));
}

}  // namespace

void DrawCameras(const std::function<bool()>& hidesScreen) {
    FrameStatistics() = {};
    Gl::Device::Current().Sweep();
    // The interface over the screen may still show these pictures.
    DrawIntoTextures(*Rendering().Quality);
    const std::vector<Camera*> cameras = Camera::InDrawingOrder();
    bool& hidden = Global<ScreenHidden>().InFrameBefore;
    if (hidden || cameras.empty()) {
        hidden = hidesScreen();
        if (!cameras.empty() && !hidden) DrawInOrder(cameras, *Rendering().Quality, nullptr);
    } else {
        hidden = DrawInOrder(cameras, *Rendering().Quality, hidesScreen);
    }
    if (!cameras.empty() && !hidden) PostProcess(cameras);
    // The interface follows on the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, App().ScreenSize().x, App().ScreenSize().y);
}

void FinishDrawing() {
    glFinish();
}

Bitmap TakePicture(const Camera& camera, Vec2i size) {
    App().BeginDrawing();
    const RenderQuality best;
    Gl::Target target(size, best.AntiAliasing);
    Gl::Target readable(size, 1);
    ClearTarget(target, 0.0f);
    Gl::CameraPass(camera, target.Framebuffer(), {{}, size}).Draw(best.ShadowResolution);
    target.CopyTo(readable.Framebuffer(), size);

    Bitmap image{size, std::vector<Pixel>(static_cast<size_t>(size.x) * size.y)};
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    return image;
}

}  // namespace Engine
