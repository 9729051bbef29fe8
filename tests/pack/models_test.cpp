/*
 * Tests the solids that models are made of and the recipes that combine them. The solids are
 * checked through their signed volume, which shows holes and faces turned inwards as a wrong
 * number. The recipes go through the packer, and the written model is loaded again with the
 * engine's own reader, so that the packing and the loading must agree.
 */
#include "pack/models/models.h"

#include "engine/base/files.h"
#include "engine/render/resources/model.h"
#include "pack/content_build.h"
#include "pack/models/solids.h"
#include "support/game_fixture.h"

namespace Pack {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

/// Right only for a closed solid whose faces all look outwards, because it is measured from a point far outside.
float Volume(const Solid& solid) {
    const Vec3 from(3.0f, 5.0f, 7.0f);
    float volume = 0.0f;
    // Each face forms a tetrahedron with the outside point, and the triple product is six times
    // its signed volume. Faces that look towards the point subtract and the others add, so the sum
    // is the solid's volume.
    for (const Triangle& face : solid) volume += glm::dot(face[0] - from, glm::cross(face[1] - from, face[2] - from));
    return volume / 6.0f;
}

TEST(Solids, AreClosedAndFaceOutwardsWhicheverWayTheyAreWritten) {
    std::vector<Vec2> notched{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vec2> diamond{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, cone{{1, 0}, {0, 3}};
    std::vector<Vec4> rod{{0, 0, 0, 1}, {2, 0, 0, 1}};
    // The second round repeats the checks with the point lists reversed. The slab is 3 x 2 less a
    // 1 x 1 notch, times 2, so 10; the blade is a pyramid, 2 x 3 / 3 = 2. With four sides, a
    // circle of radius 1 is a square of area 2, so the lathe gives 2 and the tube 4.
    for (int direction = 0; direction < 2; ++direction) {
        EXPECT_NEAR(Volume(Slab(notched, 2.0f)), 10.0f, 1e-3f);
        EXPECT_NEAR(Volume(Blade(diamond, 3.0f)), 2.0f, 1e-3f);
        EXPECT_NEAR(Volume(Lathe(cone, 4)), 2.0f, 1e-3f);
        EXPECT_NEAR(Volume(Tube(rod, 4)), 4.0f, 1e-3f);
        for (auto* points : {&notched, &diamond, &cone}) std::ranges::reverse(*points);
        std::ranges::reverse(rod);
    }
    EXPECT_NEAR(Volume(Box({1, 2, 3}, 0.0f)), 6.0f, 1e-3f);
    // Cutting 0.05 off the edges, 24 long in all, takes away about 24 x 0.05² / 2 = 0.03.
    EXPECT_NEAR(Volume(Box({1, 2, 3}, 0.05f)), 5.97f, 0.01f);
}

class ModelRecipes : public Testing::GameFixture {
protected:
    std::vector<std::string> BuildRecipe(const std::string& recipe) {
        // The recipe starts on the second line of the file, which is why its errors name
        // art.yaml:2. A further call overwrites the file.
        Engine::WriteFile(Source.Path() / "art.yaml", "Thing: !ModelRecipe\n  " + recipe);
        ContentBuild build(Source.Path(), Output.Path());
        BuildModels(build);
        return build.Mistakes.Errors();
    }

    Engine::TemporaryFolder Source, Output;
};

TEST_F(ModelRecipes, AMirroredShapeReachesTheGameOnTheOtherSidesBone) {
    ASSERT_THAT(
        BuildRecipe(R"({Palette: {Skin: Pink, Pink: "#ff8080"}, Bones: {ArmR: {At: [2, 0, 0]}, ArmL: {At: [-5, 0, 0]}},
        Shapes: [{Bone: ArmR, Box: 1, At: [1, 0, 0], Mirror: x, Color: Skin, Shade: 0}]})"),
        testing::IsEmpty());
    const auto model = Engine::ModelData::FromGltf(*Engine::ReadFile(Output.Path() / "files/models/Thing.glb"));
    ASSERT_EQ(model.Parts.size(), 2u);
    for (const Engine::ModelPart& part : model.Parts) {
        // The right box stands at 2 + 1 = 3 and its mirror image at -5 - 1 = -6, with the middle
        // half a unit up.
        const Vec3 middle(part.Name == "ArmR" ? 3.0f : -6.0f, 0.5f, 0.0f);
        for (const Engine::Vertex& vertex : part.Geometry.Vertices) {
            // Faces of a unit box lie 0.5 from its middle along their normals; a mirrored face
            // whose normal was not turned would give -0.5.
            EXPECT_NEAR(glm::dot(vertex.Position - middle, vertex.Normal), 0.5f, 1e-4f) << part.Name;
            EXPECT_NEAR(vertex.Tint.g, 0.5f, 0.01f);
        }
    }
}

TEST_F(ModelRecipes, MistakesAreReported) {
    for (const auto& [recipe, error] : {std::pair{"Shapes: [{Box: 1, Color: Mauve}]", "'Mauve'"},
                                        {"Shapes: [{Box: 1, Bone: Tail}]", "no bone 'Tail'"},
                                        {"Shapes: [{Box: 1, Sphere: 1}]", "art.yaml:2: a shape is one solid"},
                                        {"Shapes: [{Slab: [[0, 0], [1, 1]]}]", "three points"},
                                        {"Shapes: []", "no solid"}}) {
        // Exactly one error is allowed, so a mistake must not cause further ones.
        EXPECT_THAT(BuildRecipe(recipe), testing::ElementsAre(testing::HasSubstr(error)));
    }
}

}  // namespace
}  // namespace Pack
