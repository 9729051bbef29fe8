// Pictures that are drawn off screen.
#pragma once

#include <GLES3/gl3.h>

#include "engine/base/geometry.h"

namespace Engine::Gl {

/// Colour and depth, with one or several samples for each pixel.
class Target {
public:
    /// `colorFormat` is GL_RGBA8 or GL_RGB8. Samples can be merged straight into a framebuffer of the same size only
    /// when its colour has the same format, so a target that is shown takes the screen's.
    Target(Vec2i size, int samples, GLenum colorFormat = GL_RGBA8);
    ~Target();
    Target(const Target&) = delete;

    bool Matches(Vec2i size, int samples, GLenum colorFormat = GL_RGBA8) const {
        return size == Size_ && samples == Samples_ && colorFormat == ColorFormat_;
    }
    GLuint Framebuffer() const { return Framebuffer_; }
    GLenum ColorFormat() const { return ColorFormat_; }

    /// Stretches the picture over another framebuffer, and leaves that one bound.
    void CopyTo(GLuint framebuffer, Vec2i size);

private:
    Vec2i Size_;
    int Samples_;
    GLenum ColorFormat_;
    GLuint Framebuffer_ = 0;
    GLuint Renderbuffers_[2] = {};
    /// Samples cannot be merged and stretched in one step, nor merged into another format; made when first needed.
    std::unique_ptr<Target> Resolved_;
    /// Whether merging the samples straight into a framebuffer of the same size failed once: the driver says so only
    /// by an error.
    bool MergesInTwoSteps_ = false;
};

/// GL_RGBA8, or GL_RGB8 when the screen's colour has no alpha.
GLenum ScreenColorFormat();

/// Colour that shaders can read afterwards, and depth.
class TextureTarget {
public:
    explicit TextureTarget(Vec2i size);
    ~TextureTarget();
    TextureTarget(const TextureTarget&) = delete;

    Vec2i Size() const { return Size_; }
    GLuint Framebuffer() const { return Framebuffer_; }
    GLuint ColorTexture() const { return Texture_; }

private:
    Vec2i Size_;
    GLuint Framebuffer_ = 0;
    GLuint Texture_ = 0;
    GLuint Depth_ = 0;
};

/// Depth as the sun sees it.
class ShadowMap {
public:
    explicit ShadowMap(int side);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;

    /// Binds and clears it.
    void BeginDrawing() const;

    int Side() const { return Side_; }
    GLuint TextureId() const { return Texture_; }

    /// Whether the map was last drawn from exactly this account of its casters (see `CameraPass`), and so may be
    /// kept as it is.
    bool Holds(const std::vector<std::byte>& casters) const { return HoldsAny_ && casters == Casters_; }
    void Keep(std::vector<std::byte> casters) {
        Casters_ = std::move(casters);
        HoldsAny_ = true;
    }

private:
    int Side_;
    std::vector<std::byte> Casters_;
    bool HoldsAny_ = false;
    GLuint Framebuffer_ = 0;
    GLuint Texture_ = 0;
};

}  // namespace Engine::Gl
