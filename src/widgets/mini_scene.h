// A small 3D stage with its own camera, placed in a loaded scene out of the main view, that a screen shows behind or
// inside its interface: the town, the world map, team selection, hero inspection, the new hero and recruitment. The
// hub controller collects them by the state that each serves; they live as long as the scene that holds them.
#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Widgets {

class MiniScene : public Engine::Component {
public:
    static void Describe(Engine::Type<MiniScene>& type);

    /// Copies the model under `ModelRoot`, in its own local placement. With `tracked` it then follows the interface
    /// element `modelTransform` at `ModelDepth` from the camera, from its first drawn frame. The caller owns the model.
    Engine::Task<Engine::Ref<Engine::SceneObject>> LoadModelIntoScene(Engine::TemplateReference visualReference,
                                                                      Engine::Ref<Engine::RectTransform> modelTransform,
                                                                      bool tracked);

    /// The name of the state that the stage serves.
    std::string State;
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::SceneObject> ModelRoot;
    /// From `Camera`, where tracked models stand.
    float ModelDepth = 10;
};

/// A stage whose backdrop follows the hero's faction.
class FactionMiniScene : public MiniScene {
public:
    static void Describe(Engine::Type<FactionMiniScene>& type);

    /// The backdrop of the hero's faction; the default for a hero with none, or a faction that the table lacks.
    void SetBG(const Characters::CharacterInstanceData& character);

    std::shared_ptr<Engine::Sprite> DefaultSprite;
    /// By faction id; the first entry of a faction counts.
    Engine::OrderedMap<std::string, std::shared_ptr<Engine::Sprite>> BackgroundSprites;
    Engine::Ref<Engine::SpriteRenderer> BG;
};

}  // namespace Korvex::Widgets
