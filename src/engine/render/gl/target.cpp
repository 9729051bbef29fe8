/*
 * Creates the framebuffers that are drawn to off screen, each owning its GL objects from
 * constructor to destructor. `Target` draws into renderbuffers that shaders cannot read, so its
 * picture leaves through `CopyTo`, which merges samples and stretches as needed. `TextureTarget`
 * and `ShadowMap` draw into textures that shaders sample later. The constructors leave their new
 * framebuffer bound, so callers bind the one they want afterwards.
 */
#include "engine/render/gl/target.h"

namespace Engine::Gl {
namespace {

/// For the bound two-dimensional texture: blended between texels, and its edge held beyond its borders.
void SampleSmoothlyToTheEdge() {
    // The default minifying filter expects mipmaps, which these textures do not have; without this
    // line they would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

Target::Target(Vec2i size, int samples, GLenum colorFormat)
    : Size_(size), Samples_(samples), ColorFormat_(colorFormat) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    glGenFramebuffers(1, &Framebuffer_);
    glGenRenderbuffers(2, Renderbuffers_);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer_);
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        // Only the storage is limited to what the driver offers; `Samples_` keeps the count asked
        // for. With 8 wanted and 4 possible, `Matches` still compares against 8, so the target is
        // not made anew in every frame. A count of 0 means ordinary storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, mostSamples) : 0, format,
                                         size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(Renderbuffers_[0], colorFormat, GL_COLOR_ATTACHMENT0);
    // The stencil holds the marks that keep a silhouette off its own whole.
    attach(Renderbuffers_[1], GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
}

Target::~Target() {
    glDeleteFramebuffers(1, &Framebuffer_);
    glDeleteRenderbuffers(2, Renderbuffers_);
}

void Target::CopyTo(GLuint framebuffer, Vec2i size) {
    const auto blit = [this](GLuint from, GLuint to, Vec2i toSize) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        // Only colour is copied; depth and stencil stay behind. At equal size each pixel is taken
        // exactly, otherwise neighbours are blended.
        glBlitFramebuffer(0, 0, Size_.x, Size_.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                          toSize == Size_ ? GL_NEAREST : GL_LINEAR);
    };
    // A software renderer spends a whole pass over the picture on each step, so the samples are merged straight into
    // the framebuffer where they can be.
    if (Samples_ > 1 && size == Size_ && !MergesInTwoSteps_) {
        // Clears an error left by an earlier call, which the check after the blit would otherwise
        // take for its own.
        glGetError();
        blit(Framebuffer_, framebuffer, size);
        MergesInTwoSteps_ = glGetError() != GL_NO_ERROR;
        // After a failed merge the same call goes on with the two steps below, so the picture
        // still arrives, and later calls skip the attempt.
        if (!MergesInTwoSteps_) return glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    GLuint from = Framebuffer_;
    if (Samples_ > 1) {
        // Same size and format as this target, as a merge requires; the stretch then starts from
        // its single samples.
        if (!Resolved_) Resolved_ = std::make_unique<Target>(Size_, 1, ColorFormat_);
        blit(Framebuffer_, Resolved_->Framebuffer_, Size_);
        from = Resolved_->Framebuffer_;
    }
    blit(from, framebuffer, size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

GLenum ScreenColorFormat() {
    GLint previous = 0;
    // The query needs the screen bound, so the binding found here is put back afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

TextureTarget::TextureTarget(Vec2i size) : Size_(size) {
    glGenTextures(1, &Texture_);
    glBindTexture(GL_TEXTURE_2D, Texture_);
    // Null reserves the storage without filling it, so its content is undefined until the clear
    // below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SampleSmoothlyToTheEdge();
    glGenRenderbuffers(1, &Depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, Depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &Framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, Depth_);
    // Shown before anything was drawn into it, it is transparent.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

TextureTarget::~TextureTarget() {
    glDeleteFramebuffers(1, &Framebuffer_);
    glDeleteRenderbuffers(1, &Depth_);
    glDeleteTextures(1, &Texture_);
}

ShadowMap::ShadowMap(int side) : Side_(side) {
    glGenTextures(1, &Texture_);
    glBindTexture(GL_TEXTURE_2D, Texture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, side, side);
    SampleSmoothlyToTheEdge();
    // Sampling then gives the result of a depth comparison instead of the depth itself, as
    // `sampler2DShadow` requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &Framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Texture_, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &Framebuffer_);
    glDeleteTextures(1, &Texture_);
}

void ShadowMap::BeginDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer_);
    // `glClear` obeys the depth mask, so a pass that left it off would keep the old depths in the
    // map. The clear ignores the viewport and therefore reaches the border too.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The untouched border is what everything beyond the map samples, so nothing out there is in shadow.
    glViewport(1, 1, Side_ - 2, Side_ - 2);
}

}  // namespace Engine::Gl
