// From a recipe to coloured triangles.
#pragma once

#include "pack/models/model_recipe.h"

namespace Pack {

/// Every three points are a triangle, wound as a `Solid` is. Colours are sRGB.
struct Surface {
    std::vector<Engine::Vec3> Points;
    std::vector<Engine::Vec3> Colors;
};

/// A bone, with the surfaces that follow it in its own space.
struct SculptedNode {
    std::string Name;
    int Parent = -1;
    BoneRecipe Pose;
    Surface Lit;
    Surface Glowing;
};

/// The first node holds the shapes that name no bone. The same recipe always gives the same triangles.
/// Throws std::runtime_error at an unknown bone or colour.
std::vector<SculptedNode> Sculpt(const ModelRecipe& recipe);

}  // namespace Pack
