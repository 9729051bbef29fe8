/*
 * Stands models on small 3D stages and ties positions on the screen to positions in a stage. A
 * mini scene makes a model under its root and, if asked, gives it a tracker that follows a UI
 * element through the scene's camera. The other tracker works the opposite way and moves its own
 * object to where a world transform appears on the screen.
 */
#include "widgets/mini_scene.h"

#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "widgets/transform_trackers.h"

namespace Korvex::Widgets {

void MiniScene::Describe(Engine::Type<MiniScene>& type) {
    type.Field("State", &MiniScene::State, Engine::Required);
    type.Field("Camera", &MiniScene::Camera, Engine::Required);
    type.Field("ModelRoot", &MiniScene::ModelRoot);
    type.Field("ModelDepth", &MiniScene::ModelDepth);
}

Engine::Task<Engine::Ref<Engine::SceneObject>> MiniScene::LoadModelIntoScene(
    Engine::TemplateReference visualReference, Engine::Ref<Engine::RectTransform> modelTransform, bool tracked) {
    // Without a model root the model hangs under the scene's own object.
    Engine::Ref<Engine::SceneObject> parent = ModelRoot ? ModelRoot : Engine::Ref<Engine::SceneObject>(&Owner());
    Engine::Ref<Engine::SceneObject> model = co_await visualReference.InstantiateObjectAsync(parent);
    // The exception reaches whoever awaits this task, so a returned model is never null.
    if (!model) throw std::runtime_error("The model " + visualReference.Address() + " could not be made");
    if (tracked) {
        auto& tracker = static_cast<UITransformTracker&>(model->AddComponent(std::make_shared<UITransformTracker>()));
        // The scene and the UI transform must be set before UpdatePosition, which returns early
        // without them. Calling it here puts the model in place before the caller receives it.
        tracker.MiniScene = this;
        tracker.UITransform = modelTransform;
        tracker.UpdatePosition();
    }
    co_return model;
}

void FactionMiniScene::Describe(Engine::Type<FactionMiniScene>& type) {
    type.Extends<MiniScene>();
    type.Field("DefaultSprite", &FactionMiniScene::DefaultSprite);
    type.Field("BackgroundSprites", &FactionMiniScene::BackgroundSprites);
    type.Field("BG", &FactionMiniScene::BG);
}

void FactionMiniScene::SetBG(const Characters::CharacterInstanceData& character) {
    if (!BG) return;
    const std::shared_ptr<Engine::Sprite>* found =
        character.FactionData ? BackgroundSprites.Find(character.FactionData->ID) : nullptr;
    // The default serves a hero without a faction, a faction without an entry and an entry whose
    // sprite is null.
    BG->Sprite = found && *found ? *found : DefaultSprite;
}

void UITransformTracker::UpdatePosition() {
    if (!MiniScene || !MiniScene->Camera || !UITransform) return;
    const Engine::Vec3 screen = UITransform->Owner().Position();
    // The element gives only x and y; its own z is replaced by the scene's model depth.
    Owner().SetPosition(MiniScene->Camera->ScreenToWorldPoint({screen.x, screen.y, MiniScene->ModelDepth}));
}

void WorldTransformTracker::Describe(Engine::Type<WorldTransformTracker>& type) {
    type.Field("WorldTransform", &WorldTransformTracker::WorldTransform);
    type.Field("MiniScene", &WorldTransformTracker::MiniScene);
    type.Field("Offset", &WorldTransformTracker::Offset);
    type.Field("ReferenceResolution", &WorldTransformTracker::ReferenceResolution);
}

void WorldTransformTracker::UpdatePosition() {
    if (!MiniScene || !MiniScene->Camera || !WorldTransform) return;
    const Engine::Vec2 screenSize(Engine::App().ScreenSize());
    // The offset is written for the reference resolution and scaled to the real screen: an x of
    // 100 at a reference width of 1000 becomes 200 on a screen 2000 wide. Both reference sizes
    // must be nonzero, and z is not scaled.
    const Engine::Vec3 offset{Offset.x * screenSize.x / ReferenceResolution.x,
                              Offset.y * screenSize.y / ReferenceResolution.y, Offset.z};
    // The offset is added after the projection, so it shifts the object by the same distance on
    // the screen however far away the target is.
    Owner().SetPosition(MiniScene->Camera->WorldToScreenPoint(WorldTransform->Position()) + offset);
}

}  // namespace Korvex::Widgets
