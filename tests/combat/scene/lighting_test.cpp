/*
 * Checks how battle rooms get their baked light, draw order, merged geometry and vignettes, by
 * building small scenes from YAML text and reading back what the components made of them. Most
 * light tests fill a zone's lists first and then call Generate, which bakes the colours and hands
 * the texture to cloned materials; tests of start-up behaviour step a few frames instead. Baked
 * cells lie in flat arrays with x running fastest, then y, then z, so a grid 9 wide is read at x +
 * 9y + 81z. StaticColors keeps the lasting bake, while Colors also carries a passing flare.
 * Vignette fades are tasks, either awaited to their end or stepped part way.
 */
#include "combat/scene/mesh_combining.h"
#include "combat/scene/probe_texture.h"
#include "combat/scene/vignette_3d.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Lighting = Testing::GameFixture;

TEST_F(Lighting, AZoneBakesLightFromAboveIntoTheLayersOverTheFloor) {
    Engine::SceneObject& root = Build("ProbeTexture: {ProbeGridMin: [0, 0, 0, 0], ProbeGridMax: [9, 9, 9, 0]}");
    ProbeTexture& zone = *root.GetComponent<ProbeTexture>();
    zone.Generate();
    const auto alpha = [&](int x, int y, int z) { return zone.StaticColors()[x + 9 * y + 81 * z].a; };
    // The floor of this grid lies at layer 4, so layers 0 to 3 must stay at exactly zero, with no
    // light leaking down.
    for (int y = 0; y <= 3; ++y) EXPECT_EQ(alpha(2, y, 6), 0.0f) << "below the floor, layer " << y;
    EXPECT_EQ(alpha(4, 4, 4), 1.0f) << "the column under the centre is lit from the floor up";
    EXPECT_EQ(alpha(4, 8, 4), 1.0f);
    // Compared off the centre column, because there the light is already full at layer 4 and could
    // not grow with height.
    EXPECT_LT(alpha(1, 4, 1), alpha(1, 5, 1)) << "a layer above the floor takes more of the light";
    // The mask is flat, 9 entries to a row: this is the last entry of row 0, on the rim, and the
    // next check takes the middle one.
    EXPECT_EQ(zone.FloorMask()[0 * 9 + 8], 0.0f) << "the border is no floor";
    EXPECT_EQ(zone.FloorMask()[4 * 9 + 4], 1.0f);
}

TEST_F(Lighting, AnOccluderDarkensItsCellAndALampAddsItsColourAfterwards) {
    Engine::SceneObject& root = Build(R"(
ProbeTexture: {ProbeGridMin: [0, 0, 0, 0], ProbeGridMax: [9, 9, 9, 0], StaticLightObjects: [Lamp]}
Children:
  Block: {Position: [4.5, 4.5, 4.5], Occluder: {OcclusionAmount: 1}}
  Lamp: {Position: [4.5, 4.5, 4.5], ProbeLight: {LightColor: "#ff800080", PropagateDownwards: true}})");
    ProbeTexture& zone = *root.GetComponent<ProbeTexture>();
    // The occluder is added by hand, while the lamp comes in through StaticLightObjects. Both must
    // be listed before Generate, which reads them for the bake.
    zone.OccluderObjects.emplace_back(*root.FindChild("Block"));
    zone.Generate();
    // Position 4.5 falls in cell 4 on each axis, so block and lamp share index 4 + 36 + 324 = 364.
    // A lamp applied before the occluder would be darkened with the rest, and red could not come
    // out at 1.
    const Engine::Color lit = zone.StaticColors()[4 + 9 * 4 + 81 * 4];
    EXPECT_NEAR(lit.r, 1.0f, 1e-3f) << "the occluder took all, and the lamp gave its own";
    // Hex 80 is 128/255, about 0.502, which is why green gets a wider tolerance than red.
    EXPECT_NEAR(lit.g, 0.5f, 0.01f);
    EXPECT_NEAR(zone.StaticColors()[4 + 9 * 3 + 81 * 4].r, 0.5f, 0.01f) << "half of it reaches the cell below";
}

TEST_F(Lighting, AnEffectLampFlaresForItsLengthAndLeavesTheBakedColour) {
    Engine::SceneObject& root = Build(R"(
ProbeTexture: {ProbeGridMin: [0, 0, 0, 0], ProbeGridMax: [9, 9, 9, 0], EffectLights: [Flare]}
Children:
  Flare: {Position: [2.5, 4.5, 2.5], ProbeLight: {LightColor: "#ff4000", EffectLength: 0.5}})");
    ProbeTexture& zone = *root.GetComponent<ProbeTexture>();
    zone.Generate();
    const int cell = 2 + 9 * 4 + 81 * 2;
    // Kept as a copy, not a reference, so that the later comparison has the colour from before the
    // flare.
    const Engine::Color baked = zone.StaticColors()[cell];
    zone.StartEffectLight(0);
    // A few frames are enough for the flare to show and too few for it to run out.
    Step(3);
    EXPECT_GT(zone.Colors()[cell].r, baked.r + 0.5f);
    // Waiting 1 outlasts the EffectLength of 0.5. The comparison after it is exact, so the flare
    // may leave no remainder in the cell.
    Play("wait 1");
    EXPECT_EQ(zone.Colors()[cell], baked);
}

TEST_F(Lighting, AZoneLightsTheProbeLitMaterialsUnderItsRootsAndKeepsThemDrawnTogether) {
    Engine::SceneObject& root = Build(R"(
ProbeTexture: {ProbeGridMin: [0, 0, 0, 0], ProbeGridMax: [9, 9, 9, 0]}
Children:
  Props:
    Children:
      A: {MeshRenderer: {Mesh: Primitives/Cube}}
      B: {MeshRenderer: {Mesh: Primitives/Cube}}
      Line: {LineRenderer: {}})");
    ProbeTexture& zone = *root.GetComponent<ProbeTexture>();
    // The search root has to be known before Generate, which clones the materials found under it
    // and points the clones at the new texture.
    zone.DynamicMaterialSearchTransforms.emplace_back(*root.FindChild("Props"));
    zone.Generate();
    const auto& a = root.FindChild("Props/A")->GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    const auto& b = root.FindChild("Props/B")->GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    // Sharing one clone is what lets both cubes still be drawn together; a clone per renderer
    // would look the same but split them.
    EXPECT_EQ(a, b) << "one clone for the zone's one source material";
    EXPECT_EQ(a->GetTexture("_ProbeMap"), zone.texture);
    EXPECT_EQ(a->GetVector("ProbeExtentsWSMax"), Engine::Vec4(9, 9, 9, 0));
    EXPECT_EQ(zone.texture->Depth(), 9);
    EXPECT_NE(root.FindChild("Props/Line")->GetComponent<Engine::Renderer>()->SharedMaterial(), a)
        << "another shader is left alone";

    // The heroes' clones are shared by every zone, and follow the one they are in.
    Engine::SceneObject& other = Build("ProbeTexture: {ProbeGridMin: [0, 0, 20, 0], ProbeGridMax: [9, 9, 29, 0]}");
    ProbeTexture& next = *other.GetComponent<ProbeTexture>();
    Engine::SceneObject& hero = Build("MeshRenderer: {Mesh: Primitives/Sphere}");
    // The first zone makes the hero's clone and hands it to the next one. That zone then generates
    // its own texture before writing its properties into the clone, so the hero ends on the second
    // zone's light without being cloned again.
    zone.FindAndCloneHeroMaterials(hero);
    zone.CopyHeroMaterialsToZone(next);
    next.Generate();
    next.SetHeroMaterialProperties();
    EXPECT_EQ(hero.GetComponent<Engine::MeshRenderer>()->SharedMaterial()->GetTexture("_ProbeMap"), next.texture);
}

TEST_F(Lighting, AZonePlacedByHandFindsItsTaggedThingsInsideItsCubeAndLightsItsHeroes) {
    Define("Lighting/Warm: {ProbeTextureSettings: {TopLightingColor: '#ff8000', BounceAmount: 1}}");
    Engine::SceneObject& root = Build(R"(
ProbeTexture:
  {ProbeGridMin: [0, 0, 0, 0], ProbeGridMax: [9, 9, 9, 0], UseEditorInit: true, Settings: Lighting/Warm,
   HeroMaterialSearchTransforms: [Hero]}
Children:
  Pit: {Tag: PitOpening, Position: [2.5, 0.5, 2.5]}
  FarPit: {Tag: PitOpening, Position: [30, 0.5, 2.5]}
  EdgePit: {Tag: PitOpening, Position: [13.5, 4.5, 4.5]}
  Lamp: {Tag: ProbeLightStatic, Position: [6.5, 6.5, 6.5], ProbeLight: {LightColor: "#0000ff"}}
  Hero: {Children: {Figure: {MeshRenderer: {Mesh: Primitives/Sphere, Material: Materials/Figure}}}}
)");
    // There is no call to Generate here: with UseEditorInit set, the zone gathers its tagged
    // objects and bakes by itself in these first frames.
    Step(2);
    ProbeTexture& zone = *root.GetComponent<ProbeTexture>();
    ASSERT_TRUE(zone.texture);
    // The cube reaches N units from the middle of the grid on every axis, borders included.
    ASSERT_EQ(zone.PitOpeningObjects.size(), 2u);
    // The grid's middle is 4.5 and N is 9, so the cube spans -4.5 to 13.5. EdgePit at x = 13.5
    // sits exactly on the border and counts, while FarPit at x = 30 does not.
    EXPECT_EQ(zone.PitOpeningObjects[1].Get(), root.FindChild("EdgePit"));
    // The mask is mirrored along its rows: the pit in cell 2, 2 is found in row 2 at column 8 - 2
    // = 6, not at column 2.
    EXPECT_EQ(zone.FloorMask()[2 * 9 + 8 - 2], 0.0f) << "the pit's column is no floor";
    EXPECT_NEAR(zone.StaticColors()[4 + 9 * 4 + 81 * 4].r, 1.0f, 1e-3f) << "the preset's bounce";
    EXPECT_NEAR(zone.StaticColors()[6 + 9 * 6 + 81 * 6].b, 1.0f, 1e-3f) << "the tagged lamp";
    const auto& hero = root.FindChild("Hero/Figure")->GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(hero->GetTexture("_ProbeMap"), zone.texture);
    EXPECT_TRUE(hero->IsKeywordEnabled("_RUNTIMEMODE"));
    // A hero's clone takes a fixed suffix, unlike a zone's prop clones, which are named after the
    // zone's object.
    EXPECT_EQ(hero->Name(), zone.RuntimeTextureProbeHeroMaterials->front()->Name() + "_CLONED");
}

TEST_F(Lighting, EachGroupKeepsItsSourcesBesideItsClonesAndTheMovingOnesMayTakeTheSimplerShader) {
    Engine::SceneObject& root = Build(R"(
ProbeTexture: {ProbeGridMin: [0, 0, 0, 0], ProbeGridMax: [9, 9, 9, 0], Zone: ., UseFasterShader: true}
Children:
  Props:
    Children:
      Crate: {MeshRenderer: {Mesh: Primitives/Cube}}
      Hidden: {Active: false, MeshRenderer: {Mesh: Primitives/Cube, Material: Materials/Glowing}}
  Foes:
    Children:
      A: {MeshRenderer: {Mesh: Primitives/Cube, Material: Materials/Figure}}
      B: {MeshRenderer: {Mesh: Primitives/Cube, Material: Materials/Figure}}
)");
    ProbeTexture& zone = *root.GetComponent<ProbeTexture>();
    zone.DynamicMaterialSearchTransforms.emplace_back(*root.FindChild("Props"));
    zone.EnemyMaterialSearchTransforms.emplace_back(*root.FindChild("Foes"));
    zone.Generate();
    // Hidden carries a different material from Crate, so counting it would give two sources. The
    // assertion also guards the calls to front() below.
    ASSERT_EQ(zone.RuntimeTextureProbeDynamicMaterials.size(), 1u) << "a switched-off object is left out";
    const auto& prop = zone.ClonedRuntimeTextureProbeDynamicMaterials.front();
    // Crate names no material, so its source is the default one, and the list keeps that shared
    // asset itself rather than the clone.
    EXPECT_EQ(zone.RuntimeTextureProbeDynamicMaterials.front(),
              Engine::Assets().Get<Engine::Material>("Materials/Lit"));
    EXPECT_EQ(prop->Name(), zone.RuntimeTextureProbeDynamicMaterials.front()->Name() + "_" + root.Name());
    EXPECT_TRUE(prop->IsKeywordEnabled("_SIMPLEDYNAMIC"));
    EXPECT_TRUE(prop->IsKeywordEnabled("_RUNTIMEMODESHADOW"));
    EXPECT_EQ(zone.ClonedRuntimeTextureProbeEnemyMaterials.size(), 2u) << "each foe its own";
    // The source is listed once per clone, repeats included, so that the same index in both lists
    // pairs a clone with what it was made from.
    EXPECT_EQ(zone.RuntimeTextureProbeEnemyMaterials[0], zone.RuntimeTextureProbeEnemyMaterials[1]);
    EXPECT_FLOAT_EQ(zone.ClonedRuntimeTextureProbeEnemyMaterials[0]->GetFloat("_LightProbeOffset"), 1.1f);

    zone.UseFasterShader = false;
    // The switch is read again on a rebuild, which must also take the keyword off a material that
    // already had it.
    zone.Rebuild();
    EXPECT_FALSE(prop->IsKeywordEnabled("_SIMPLEDYNAMIC"));
}

TEST_F(Lighting, AMovingLampsCellIsStoredAndItsPreviousOneOnlyWhenAsked) {
    Engine::SceneObject& root = Build(R"(
ProbeTexture: {ProbeGridMin: [0, 0, 0, 0], ProbeGridMax: [9, 9, 9, 0]}
Children:
  Lamp: {Position: [1.5, 2.5, 3.5], ProbeLight: {}}
)");
    ProbeTexture& zone = *root.GetComponent<ProbeTexture>();
    ProbeLight& lamp = *root.FindChild("Lamp")->GetComponent<ProbeLight>();
    // The returned position is in grid units with its fraction kept; the whole cell goes into the
    // lamp as 1 + 18 + 243 = 262. Passing true stores that cell as the previous one too.
    EXPECT_EQ(zone.MapLightPositionToIndices(lamp, true), Engine::Vec3(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(lamp.GridIndex, 1 + 9 * 2 + 81 * 3);
    EXPECT_EQ(lamp.PreviousGridIndex, lamp.GridIndex);
    lamp.Owner().SetPosition({-0.5f, 2.5f, 3.5f});
    // With false the previous cell is left alone, so it still says 262 after the lamp has moved to
    // 261.
    zone.MapLightPositionToIndices(lamp, false);
    EXPECT_EQ(lamp.GridIndex, 9 * 2 + 81 * 3) << "a cell truncates toward zero";
    EXPECT_EQ(lamp.PreviousGridIndex, 1 + 9 * 2 + 81 * 3);
    // -0.5 truncates to 0 and stays inside, but -1.5 truncates to -1 and is outside. Rounding down
    // would have lost the lamp half a unit earlier.
    lamp.Owner().SetPosition({-1.5f, 2.5f, 3.5f});
    zone.MapLightPositionToIndices(lamp, true);
    EXPECT_EQ(lamp.GridIndex, -1) << "outside the grid";
}

TEST_F(Lighting, CombinedMeshesSortByTheirBiasesWithinFiftyOfTheirQueue) {
    CombineMeshCustom mesh;
    // The rows follow 2050 - priority + 10 * zone - the slot's offset, held within 2000 to 2100.
    // Slot 1 with a list of one entry gets no offset. Priority 80 would give 1970 and is raised to
    // 2000; zone 9 would give 2140 and is cut to 2100.
    const struct {
        int Priority, Zone;
        std::vector<int> Slots;
        int Slot, Queue;
    } cases[] = {{0, 0, {}, 0, 2050},  {0, 1, {}, 0, 2060},  {5, 0, {}, 0, 2045}, {0, 0, {3}, 0, 2047},
                 {0, 0, {3}, 1, 2050}, {80, 0, {}, 0, 2000}, {0, 9, {}, 0, 2100}};
    for (const auto& c : cases) {
        mesh.RenderPriority = c.Priority;
        mesh.ZoneRenderOffset = c.Zone;
        mesh.MultiMatRenderOffsets = c.Slots;
        EXPECT_EQ(mesh.RenderQueueOf(c.Slot), c.Queue) << c.Priority << " " << c.Zone << " " << c.Slot;
    }
}

TEST_F(Lighting, ACombinedMeshStartsOnABlackLightGridAndSwitchesItsChildrenWithoutARendererOfItsOwn) {
    Engine::SceneObject& root = Build(R"(
CombineMeshCustom: {CombinedChildren: [Floor]}
Children:
  Floor:
    MeshRenderer: {Mesh: Primitives/Plane}
    CombineMeshCustom: {Initialize3DTextureAtStart: true, AbsoluteGridMax: [4, 4, 4, 0], ZoneRenderOffset: 1}
)");
    Step(2);
    auto& floor = *root.FindChild("Floor")->GetComponent<Engine::MeshRenderer>();
    const auto& material = floor.SharedMaterial();
    EXPECT_NE(material, Engine::Assets().Get<Engine::Material>("Materials/Lit")) << "its own copy";
    // Until a zone supplies its light, the grid is a single opaque black pixel, so the mesh starts
    // unlit rather than without a texture.
    EXPECT_EQ(material->GetTexture("_ProbeMap")->Picture().Pixels, std::vector{Engine::Pixel(0, 0, 0, 255)});
    EXPECT_EQ(material->GetVector("ProbeExtentsWSMax"), Engine::Vec4(4, 4, 4, 0));

    // The root has no renderer, so the call has to reach Floor through CombinedChildren. It also
    // sets the child's queue, 2050 + 10 * 1 for its zone offset.
    root.GetComponent<CombineMeshCustom>()->SetCustomBakeKeyword(true);
    EXPECT_TRUE(material->IsKeywordEnabled("_CUSTOMBAKED"));
    EXPECT_EQ(material->RenderQueue(), 2060);
    EXPECT_TRUE(root.FindChild("Floor")->GetComponent<CombineMeshCustom>()->OutputPropertyBlock);
    root.GetComponent<CombineMeshCustom>()->SetCustomBakeKeyword(false);
    EXPECT_FALSE(material->IsKeywordEnabled("_CUSTOMBAKED"));
    EXPECT_EQ(material->RenderQueue(), 2060) << "the draw order stays";
}

TEST_F(Lighting, AnAssembledGridLeavesItsBorderAndPitsBareAndShowsTheWallsThatFaceAPit) {
    Define(R"(
Test/Tile:
  MeshRenderer: {Mesh: Primitives/Cube}
  Children: {Wall: {Active: false}}
)");
    Engine::SceneObject& root = Build(R"(
GridAssembly: {Tileset: [Test/Tile], TileParent: Tiles, NumCellsPerAxis: 5, GridExtents: [0, 2, 0, 2]}
Children:
  Tiles:
  Pit: {Tag: PitOpening, Position: [4, 0, 4]}
  EdgePit: {Tag: PitOpening, Position: [6, 0, 0]}
)");
    GridAssembly& grid = *root.GetComponent<GridAssembly>();
    // Tiles stand 2 units apart, so the pit at 4, 4 is cell [2][2] and the one at 6, 0 is cell
    // [3][0]. In the table below 1 marks a pit, 2 a tile and 0 the bare border; a pit is marked
    // even on the border. The first index runs along x, the second along z.
    grid.PopulateCells();
    const std::vector<std::vector<int>> expected = {
        {0, 0, 0, 0, 0}, {0, 2, 2, 2, 0}, {0, 2, 1, 2, 0}, {1, 2, 2, 2, 0}, {0, 0, 0, 0, 0}};
    EXPECT_EQ(grid.GridContentsIndex, expected);
    // The inner 3 by 3 block has nine cells, less the one taken by the pit.
    EXPECT_EQ(root.FindChild("Tiles")->ChildCount(), 8);
    // Works for cells that hold a tile, whose first child is the Wall that the definition leaves
    // switched off.
    const auto wall = [&](int i, int j) { return grid.GridContents[i][j]->Child(0).ActiveSelf(); };
    EXPECT_TRUE(wall(2, 3)) << "the tile beyond the pit in z";
    EXPECT_TRUE(wall(3, 2)) << "the tile beyond the pit in x";
    // This tile lies before the pit in x, and a wall is shown on the far side alone.
    EXPECT_FALSE(wall(1, 2));
    EXPECT_FALSE(wall(3, 1)) << "a pit in the first row faces no wall in z";
    EXPECT_EQ(grid.GridContents[1][1]->Position(), Engine::Vec3(2, 0, 2));

    grid.PopulateCells();
    // The count is taken a frame after the second assembly; if the first set of tiles had stayed
    // there would be 16.
    Step(1);
    EXPECT_EQ(root.FindChild("Tiles")->ChildCount(), 8) << "the old tiles went";
}

TEST_F(Lighting, MeshesUnderAnObjectAreMergedIntoOneAtStart) {
    Engine::SceneObject& root = Build(R"(
MeshCombine: {CombineTarget: Merged}
Children:
  A: {MeshRenderer: {Mesh: Primitives/Cube}}
  B: {Position: [3, 0, 0], MeshRenderer: {Mesh: Primitives/Cube}}
  Merged: {Active: false})");
    Step(2);
    // Merged is declared without a renderer, so finding one here shows that the merge added it.
    const auto* merged = root.FindChild("Merged")->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Mesh->Geometry().TriangleCount(), 24) << "two cubes of twelve";
    EXPECT_FALSE(root.FindChild("A")->ActiveSelf());
    // B stands at x = 3 and a cube reaches 0.5 from its middle, so 3.5 shows that the children's
    // positions went into the merged vertices.
    EXPECT_NEAR(merged->Mesh->Geometry().ComputeBounds().Max.x, 3.5f, 1e-4f);
}

TEST_F(Lighting, AVignetteGroupFadesInAndOutAndAnEmptyGroupChangesNothing) {
    Engine::SceneObject& root = Build(R"(
Vignette3DController: {StaticVignetteRenderers: [Frame]}
Children:
  Frame: {MeshRenderer: {Mesh: Primitives/Cube, Enabled: false}}
  Near: {Tag: Vignette, Vignette3DShape: {VignetteIndex: 0, Renderer: Near}, MeshRenderer: {Mesh: Primitives/Plane, Enabled: false}}
  Far: {Tag: Vignette, Vignette3DShape: {VignetteIndex: 1, Renderer: Far}, MeshRenderer: {Mesh: Primitives/Plane}}
  Untagged: {Vignette3DShape: {VignetteIndex: 0, Renderer: Untagged}, MeshRenderer: {Mesh: Primitives/Plane}})");
    Vignette3DController& vignette = *root.GetComponent<Vignette3DController>();
    // Shapes have to be gathered before a fade, which works on this list and not on the scene.
    vignette.FindVignetteShapes();
    EXPECT_EQ(vignette.DynamicVignetteShapes.size(), 2u) << "only the shapes of objects tagged Vignette";
    const auto shown = [&](const char* name) {
        return root.FindChild(name)->GetComponent<Engine::MeshRenderer>()->Enabled();
    };
    // Reads what the shaders are given, not the controller's own field. The property must already
    // exist, so this is first called after a fade has set it.
    const auto level = [] { return Engine::GlobalShaderProperties().Find("_VignetteGlobal")->Numbers.x; };

    // The arguments are the direction, the length of the fade and the group. Group 5 has no
    // shapes, so even a fade of zero length must leave the level alone.
    Await(vignette.AnimateVignetteAsync(true, 0, 5));
    EXPECT_FALSE(vignette.isAnimating);
    EXPECT_EQ(vignette.VignetteGlobal, 0.0f) << "no shape of that group";

    Await(vignette.AnimateVignetteAsync(true, 1, 0));
    EXPECT_EQ(vignette.VignetteGlobal, 1.0f);
    EXPECT_EQ(level(), 1.0f);
    EXPECT_TRUE(shown("Near"));
    EXPECT_TRUE(shown("Frame"));
    // Far starts enabled, so fading in group 0 had to switch it off; Near and the static Frame
    // start disabled and had to be switched on.
    EXPECT_FALSE(shown("Far")) << "the other groups are hidden";

    Await(vignette.AnimateVignetteAsync(false, 0, 0));
    EXPECT_EQ(level(), 0.0f);
    EXPECT_FALSE(shown("Near"));
    EXPECT_FALSE(shown("Frame"));
}

TEST_F(Lighting, AVignetteGroupByTagWaitsForNoAnimationButOneByIndexDoesNot) {
    Engine::SceneObject& root = Build(R"(
Vignette3DController: {}
Children:
  Near: {Tag: Vignette, Vignette3DShape: {VignetteIndex: 0, Renderer: Near}, MeshRenderer: {Mesh: Primitives/Plane}})");
    Vignette3DController& vignette = *root.GetComponent<Vignette3DController>();
    vignette.FindVignetteShapes();
    // The task is kept rather than awaited, so that the fade is still running when the second
    // request comes.
    Engine::Task<> fading = vignette.AnimateVignetteAsync(true, 1, 0);
    Step(5);
    const float partWay = vignette.VignetteGlobal;
    EXPECT_GT(partWay, 0.0f);
    Await(vignette.AnimateVignetteAsync(false, 0, std::string("Vignette")));
    // Equality is exact: the tag form must neither change the level nor let the running fade
    // advance before it returns.
    EXPECT_EQ(vignette.VignetteGlobal, partWay) << "the tag form gives way to the running fade";
    Await(std::move(fading));
    EXPECT_EQ(vignette.VignetteGlobal, 1.0f);

    // The same request as before now takes effect, since no fade is running any more.
    Await(vignette.AnimateVignetteAsync(false, 0, std::string("Vignette")));
    EXPECT_EQ(vignette.VignetteGlobal, 0.0f);
    EXPECT_FALSE(root.FindChild("Near")->GetComponent<Engine::MeshRenderer>()->Enabled());
    // The level is already 0 here, so after the list is emptied a fade in by index must leave it
    // there.
    vignette.ClearVignetteShapes();
    Await(vignette.AnimateVignetteAsync(true, 0, 0));
    EXPECT_EQ(vignette.VignetteGlobal, 0.0f) << "a room without shapes shows none";
}

}  // namespace
