// Tints the sprites of a world object while it is pressed: the regions and the boss of the world map.
#pragma once

#include "engine/input/pointer.h"
#include "engine/render/renderers/sprite_renderer.h"

namespace Studio::Presentation {

/// Says whether a press should tint now.
class ITintButton3DHandler {
public:
    virtual ~ITintButton3DHandler() = default;
    virtual bool CanTint() = 0;
};

class TintButton3D : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<TintButton3D>& type);

    void OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerEnter(const Engine::PointerEvent&) override { Paint(Normal); }
    void OnPointerUp(const Engine::PointerEvent&) override { Paint(Normal); }

    std::vector<Engine::Ref<Engine::SpriteRenderer>> Sprites;
    Engine::Color Normal{1.0f};
    Engine::Color Pressed{0.75f, 0.75f, 0.75f, 1.0f};
    /// On the same object, or else the nearest above it.
    ITintButton3DHandler* Handler() const;

private:
    void OnWake() override;
    void Paint(Engine::Color color);

    Engine::Ref<Engine::Object> Handler_;
};

}  // namespace Studio::Presentation
