// The drawing of one regular node of the campaign map: its icon, power icon, rating and background, and the node's
// fades, erosion when it is won, reveal when it is placed, and the replay animation. Owned by the node's object.
#pragma once

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class PlayableDirector;
class SpriteRenderer;
class WorldText;
}  // namespace Engine

namespace Korvex::Map {

/// Whatever fades with its region.
class IMapAlphaController {
public:
    virtual ~IMapAlphaController() = default;

    virtual Engine::Task<> SetChildrenAlpha(float alpha, bool instant) = 0;
};

class MapNodeVisual : public Engine::Component, public IMapAlphaController {
public:
    static void Describe(Engine::Type<MapNodeVisual>& type);

    /// Shown when populated; an empty node stays hidden through any fade.
    void SetNodeMask(bool visible);
    void AssignAlphaToRenderers();
    void EnableRenderers(bool enabled);
    Engine::Task<> SetChildrenAlpha(float alpha, bool instant) override;
    void SetRatingTargetAlpha(float powerAlpha);

    /// The node is taken off the map.
    Engine::Task<> ErosionAsync();
    /// The node is placed on the map.
    Engine::Task<> RevealAsync();
    /// The node comes back completed.
    Engine::Task<> AnimateReplayNodeAsync();

    Engine::Task<> AnimateAlpha();
    Engine::Task<> AnimateErosion();
    Engine::Task<> AnimateReveal();

    float GlobalAlpha = 1;
    float BGAlpha = 0.75f;
    float NodeAlpha = 1;
    float RatingAlpha = 1;
    int NodeAlphaMask = 0;
    int RatingAlphaMask = 0;
    float FadeSmoothingSpeed = 8;
    float ErosionDuration = 1.2f;
    float GlowDuration = 0.5f;
    float RevealGlowDuration = 1;
    Engine::Ref<Engine::SpriteRenderer> NodeSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> PowerIconSpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> BGSpriteRenderer;
    Engine::Ref<Engine::WorldText> Text;
    bool Visible = true;
    Engine::Curve ErosionBlend = Engine::Curve::EaseInOut();
    Engine::Ref<Engine::SceneObject> Arrow;
    float TargetAlpha = 1;
    float Erosion = 0;
    bool isAnimatingAlpha = false;
    bool isAnimatingErosion = false;
    Engine::Color NodeColor{1};
    Engine::Color PowerIconColor{1};
    Engine::Color TextColor{1};
    Engine::Color BGColor{1};
    std::shared_ptr<Engine::Material> DefaultSpriteMaterial;
    std::shared_ptr<Engine::Material> ErodeSpriteMaterial;
    Engine::Ref<Engine::PlayableDirector> ReplayDirector;
    Engine::Ref<Engine::SceneObject> ReplayNodeRoot;
    /// The stand-in's copy of the power, written as the node's own when the return starts: while the node's drawing is
    /// hidden, the mission keeps its number in sight.
    Engine::Ref<Engine::WorldText> ReplayRating;

private:
    void SetErosionValues(float erosion, float glow) const;
};

}  // namespace Korvex::Map
