/*
 * Builds a model whose definition carries RandomizeEquipment and checks what it ends up wearing,
 * first after building and then after a second pick. The fixture loads the art sources, adds the
 * small definitions above and opens an empty scene, so both tests start from the same three
 * candidates. Both read the component's parallel arrays, currentEquipment and currentMeshes, which
 * are indexed by slot.
 */
#include "app/dev/randomize_equipment.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "support/game_fixture.h"

namespace {

using namespace Prototype;

// Two chest pieces and one weapon; nothing for the head, the shoulders or the hands.
constexpr const char* Content = R"(
Test/Piece: {SkinnedMeshRenderer: {Model: Models/Guard}}
Test/Plate: !Equipment {EquipSlot: Chest, Mesh: Test/Piece, Name: Plate}
Test/Mail: !Equipment {EquipSlot: Chest, Mesh: Test/Piece, Name: Mail}
Test/Blade: !Equipment {EquipSlot: OneHandedWeapon, Mesh: Test/Piece}
Test/Dressed:
  SkinnedMeshRenderer: {Model: Models/Guard}
  CharacterLocalVFX: {}
  RandomizeEquipment: {MeshTarget: ., EquipMaster: [Test/Plate, Test/Mail, Test/Blade]}
)";

class RandomEquipment : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseSource("art/parts/bodies.yaml");
        UseSource("art/parts/clothes.yaml");
        UseSource("art/parts/weapons.yaml");
        UseSource("art/figures/enemies.yaml");
        Define(Content);
        Await(Engine::Scenes().LoadSceneAsync("Empty"));
    }
};

TEST_F(RandomEquipment, EverySlotWithCandidatesIsDressedOnTheBodysSkeleton) {
    Engine::SceneObject& model = Build("{Use: Test/Dressed}");
    auto& dressing = *model.GetComponent<RandomizeEquipment>();
    const auto slot = [](EquipmentSlot which) { return static_cast<size_t>(which); };
    // No candidate names this slot, so both arrays must hold null here instead of a piece meant
    // for another slot.
    EXPECT_EQ(dressing.currentEquipment[slot(EquipmentSlot::Helmet)], nullptr);
    EXPECT_EQ(dressing.currentMeshes[slot(EquipmentSlot::Helmet)], nullptr);
    // The pick is random, so either chest piece is right; the weapon slot has one candidate and
    // its result is fixed.
    const std::string chest = dressing.currentEquipment[slot(EquipmentSlot::Chest)]->ItemName;
    EXPECT_TRUE(chest == "Plate" || chest == "Mail") << chest;
    // Test/Blade sets no Name, so this is the default ItemName.
    EXPECT_EQ(dressing.currentEquipment[slot(EquipmentSlot::OneHandedWeapon)]->ItemName, "new Equipment");
    for (EquipmentSlot worn : {EquipmentSlot::Chest, EquipmentSlot::OneHandedWeapon}) {
        const Engine::Ref<Engine::SkinnedMeshRenderer>& mesh = dressing.currentMeshes[slot(worn)];
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->Owner().Parent(), &model);
        EXPECT_EQ(mesh->Owner().Layer(), "Dynamic");
        EXPECT_EQ(mesh->Skeleton.Get(), &model);
    }
    // The last entry is the body's own mesh, not a worn piece.
    EXPECT_EQ(dressing.currentMeshes.back(), dressing.MeshTarget);
    // The dissolve covers the body and every slot, worn or empty.
    const auto& erosion = model.GetComponent<Korvex::Combat::CharacterLocalVFX>()->ErosionRenderables;
    ASSERT_EQ(erosion.size(), 8U);
    EXPECT_EQ(erosion[slot(EquipmentSlot::Chest)].Get(), dressing.currentMeshes[slot(EquipmentSlot::Chest)].Get());
    EXPECT_EQ(erosion.back().Get(), dressing.MeshTarget.Get());
}

TEST_F(RandomEquipment, PickingAgainReplacesEveryWornPiece) {
    Engine::SceneObject& model = Build("{Use: Test/Dressed}");
    auto& dressing = *model.GetComponent<RandomizeEquipment>();
    // Copied, not bound by reference: the next pick refills these entries, and a reference would
    // then show the new mesh. Slots 3 and 4 are the chest and the weapon, so reordering
    // EquipmentSlot would break these numbers.
    const Engine::Ref<Engine::SkinnedMeshRenderer> oldChest = dressing.currentMeshes[3];
    const Engine::Ref<Engine::SkinnedMeshRenderer> oldBlade = dressing.currentMeshes[4];
    dressing.PickRandomEquipment();
    // The old pieces are checked after a frame has passed, so removal may wait until then.
    Step();
    EXPECT_FALSE(oldChest);
    EXPECT_FALSE(oldBlade);
    EXPECT_TRUE(dressing.currentMeshes[3]);
    EXPECT_TRUE(dressing.currentMeshes[4]);
    // MeshTarget is the model itself, so its body renderer is not among the children: one chest
    // and one weapon make 2, and leftovers from the first pick would make 4.
    const auto worn = std::ranges::count_if(model.Children(), [](const auto& child) {
        return child->template GetComponent<Engine::SkinnedMeshRenderer>() != nullptr;
    });
    EXPECT_EQ(worn, 2);
}

}  // namespace
