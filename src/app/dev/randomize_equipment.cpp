/*
 * Sorts the authored pieces by slot, draws one for each slot and hangs a copy of its mesh under
 * the model's object. Waking makes the first draw, and the reflected action repeats it on demand.
 * `currentEquipment` and `currentMeshes` share the slot as index, which lets a new draw remove the
 * copies of the last one. Each draw ends by handing the list of meshes to the local effects
 * component, when there is one.
 */
#include "app/dev/randomize_equipment.h"

#include "combat/visuals/effects/character_local_vfx.h"
#include "engine/base/random.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"

namespace Prototype {

void Equipment::Describe(Engine::Type<Equipment>& type) {
    type.Field("EquipSlot", &Equipment::EquipSlot);
    type.Field("Mesh", &Equipment::Mesh, Engine::Required);
    type.Field("Name", &Equipment::ItemName);
    type.Field("Icon", &Equipment::Icon);
}

void RandomizeEquipment::Describe(Engine::Type<RandomizeEquipment>& type) {
    type.Field("MeshTarget", &RandomizeEquipment::MeshTarget, Engine::Required);
    type.Field("EquipMaster", &RandomizeEquipment::EquipMaster);
    type.Action("PickRandomEquipment", &RandomizeEquipment::PickRandomEquipment);
}

void RandomizeEquipment::OnWake() {
    // Looked up before the first draw, because the draw ends by passing its meshes on to it.
    LocalVFX = Owner().GetComponent<Korvex::Combat::CharacterLocalVFX>();
    PickRandomEquipment();
}

void RandomizeEquipment::PickRandomEquipment() {
    for (int slot = 0; slot < NumSlots; ++slot) {
        std::vector<std::shared_ptr<Equipment>> candidates;
        for (const std::shared_ptr<Equipment>& piece : EquipMaster) {
            if (piece && static_cast<int>(piece->EquipSlot) == slot) candidates.push_back(piece);
        }
        const auto index = static_cast<size_t>(slot);
        // Destroys the scene object of the copy, not the template it came from. Emptying the
        // reference leaves the slot bare when nothing can replace the piece.
        if (currentEquipment[index] && currentMeshes[index]) {
            currentMeshes[index]->Owner().Destroy();
            currentMeshes[index] = nullptr;
        }
        if (!candidates.empty())
            Equip(candidates[static_cast<size_t>(Engine::Rng().Range(0, static_cast<int>(candidates.size())))]);
    }
    // The extra element at index 7 is the model's own mesh, so the effects reach the body as well
    // as the pieces.
    currentMeshes[NumSlots] = MeshTarget;
    if (LocalVFX) LocalVFX->ErosionRenderables.assign(currentMeshes.begin(), currentMeshes.end());
}

void RandomizeEquipment::Equip(const std::shared_ptr<Equipment>& newItem) {
    // The enum value serves as the array index, from 0 for `Helmet` to 6 for `GloveRight`.
    // `newItem` must not be null.
    const auto slot = static_cast<size_t>(newItem->EquipSlot);
    currentEquipment[slot] = newItem;
    Engine::SkinnedMeshRenderer& copy = newItem->Mesh.Instantiate(&MeshTarget->Owner());
    copy.Owner().SetLayer("Dynamic");
    // A model with no skeleton set lends its own scene object instead.
    copy.Skeleton =
        MeshTarget->Skeleton ? MeshTarget->Skeleton : Engine::Ref<Engine::SceneObject>(&MeshTarget->Owner());
    currentMeshes[slot] = copy;
}

}  // namespace Prototype
