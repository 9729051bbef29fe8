// The erosion of single renderers by an alpha clip, which a fighter's look and a hazard's look share: at a moment that
// the animation marks, one of `ErosionRenderables` is prepared for clipping and its cutoff eases towards
// `AlphaCutoffTarget`, following the target when a later moment moves it. The look that derives from it is the
// component; it says which material a renderer clips, and what else follows the end of an erosion.
#pragma once

#include "engine/animation/animation_event.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Korvex::Combat {

class RendererErosion : public Engine::Component {
public:
    bool IsAlphaEroding() const { return IsAlphaEroding_; }

    /// One renderer, by the event's number, at the event's speed. The one numbered 0 is only prepared, and cut away
    /// by its cutoff.
    void AlphaClipFadeInEvent(Engine::AnimationEvent event) { ErodeRenderer(event, 0.0f); }
    void AlphaClipFadeOutEvent(Engine::AnimationEvent event) { ErodeRenderer(event, 1.0f); }

    std::vector<Engine::Ref<Engine::Renderer>> ErosionRenderables;
    /// Of the single erosions: 0 shown, 1 gone.
    float AlphaCutoffTarget = 0.0f;

protected:
    /// The material that the renderer clips; null for none.
    virtual Engine::Material* ErosionMaterial(Engine::Renderer& renderer) const = 0;
    /// After the renderer's cutoff has reached the target.
    virtual void OnRendererEroded(Engine::Renderer&) {}

    /// Also set while a whole-body fade of the look runs.
    bool IsAlphaEroding_ = false;

private:
    void ErodeRenderer(const Engine::AnimationEvent& event, float target);
    Engine::Task<> AnimateAlphaClipOnRenderer(float start, float fadeSpeed, Engine::Ref<Engine::Renderer> renderer);
};

}  // namespace Korvex::Combat
