// Drawing one camera's picture with OpenGL ES 3. Only the drawing of a frame uses it.
#pragma once

#include <optional>

#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/target.h"
#include "engine/render/lighting.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderers/draw_list.h"

namespace Engine::Gl {

/// One camera's picture in one frame: the sun's shadow map, then the opaque things, the sky and the translucent ones.
/// The uniforms that it sets are declared in the content's shaders/scene.glsl.
class CameraPass {
public:
    /// `area` is in the pixels of `framebuffer`. Without `postProcessing` the camera's volumes are left out.
    CameraPass(const Camera& camera, GLuint framebuffer, Rect area, bool postProcessing = false);

    const PostProcessLook& Look() const { return Look_; }

    void Draw(int shadowResolution) {
        Prepare(shadowResolution);
        DrawScene();
    }
    /// What `Draw` hands over first: what the camera sees is gathered, its area cleared and the sun's map drawn. The
    /// renderer's threads draw these while the caller goes on.
    void Prepare(int shadowResolution);
    /// The rest: the opaque things, the sky and the translucent ones.
    void DrawScene();

    /// Whether drawing leaves no pixel of its area as it was: it clears them, or an opaque sky fills what nothing else
    /// covers. The colour the area held then never shows, so clearing it first is wasted.
    bool PaintsEveryPixel() const;

    /// Covers the area with one material.
    void DrawOverlay(const Material& material);

private:
    struct Buffers;

    DrawList Collect(const Mat4& viewProjection, bool castersOnly) const;
    void CollectLights();
    Mat4 SunViewProjection(int side) const;
    /// Whether it was drawn anew, rather than kept.
    bool DrawShadowMap(int side);
    /// Everything that the sun's map is drawn from: the sun's view, the pass's uniforms that move, and each caster's
    /// shape, pose, joints, material and values, as bytes. The map is drawn again only when this changes.
    std::vector<std::byte> DescribeCasters(const DrawList& list) const;
    void BindArea() const;
    void Clear() const;
    void DrawSky();
    /// Whether an opaque floor among the list's calls covers every sample of the area nearer than the far plane, where
    /// the sky is drawn: then the sky would only be tested and turned away at each sample.
    bool FloorHidesSky(const DrawList& list) const;
    bool PlaneCoversArea(const Mat4& model) const;
    const Material& Sky() const;
    void Upload(const DrawList& list) const;
    void Execute(const DrawList::Call& call, const char* passKeyword);
    const Program& Use(const Material& material, const PropertyBlock* overrides, std::span<const std::string> keywords);
    void SetSceneUniforms(const Program& program) const;

    const Camera& Camera_;
    GLuint Framebuffer_;
    Rect Area_;
    Buffers& Buffers_;
    const Atmosphere& Air_;
    PostProcessLook Look_;
    Mat4 ViewProjection_;
    Mat4 ShadowMatrix_{1.0f};
    std::vector<Vec4> LightPlaces_;
    std::vector<Vec4> LightColors_;
    /// What `Prepare` gathered, and whether the sun's map was drawn for it.
    std::optional<DrawList> List_;
    bool ReadsShadows_ = false;
    /// The programs that have this pass's uniforms already.
    std::vector<const Program*> Prepared_;
};

}  // namespace Engine::Gl
