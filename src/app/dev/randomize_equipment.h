// Dresses a character model with one random piece of equipment for each body slot, every piece a skinned mesh that
// follows the model's skeleton. It acts only when the object that carries it is made: a scene or template that wants
// randomly dressed models adds it. No game code refers to it.
#pragma once

#include <array>

#include "engine/assets/asset.h"
#include "engine/assets/template.h"
#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {
class SkinnedMeshRenderer;
class Sprite;
}  // namespace Engine

namespace Korvex::Combat {
class CharacterLocalVFX;
}

namespace Prototype {

ENGINE_ENUM(EquipmentSlot, Helmet, PauldronLeft, PauldronRight, Chest, OneHandedWeapon, GloveLeft, GloveRight);

/// One piece that may be worn.
class Equipment : public Engine::Asset {
public:
    static void Describe(Engine::Type<Equipment>& type);

    EquipmentSlot EquipSlot = EquipmentSlot::Helmet;
    Engine::TemplateOf<Engine::SkinnedMeshRenderer> Mesh;
    /// Authored as "Name".
    std::string ItemName = "new Equipment";
    std::shared_ptr<Engine::Sprite> Icon;
};

class RandomizeEquipment : public Engine::Component {
public:
    static void Describe(Engine::Type<RandomizeEquipment>& type);

    static constexpr int NumSlots = 7;

    /// Takes off every worn piece, then puts on a random one in every slot that has candidates.
    void PickRandomEquipment();
    void Equip(const std::shared_ptr<Equipment>& newItem);

    Engine::Ref<Engine::SkinnedMeshRenderer> MeshTarget;
    std::vector<std::shared_ptr<Equipment>> EquipMaster;
    Engine::Ref<Korvex::Combat::CharacterLocalVFX> LocalVFX;
    std::array<std::shared_ptr<Equipment>, NumSlots> currentEquipment;
    /// The worn pieces by slot, and `MeshTarget` last.
    std::array<Engine::Ref<Engine::SkinnedMeshRenderer>, NumSlots + 1> currentMeshes;

private:
    void OnWake() override;
};

}  // namespace Prototype
