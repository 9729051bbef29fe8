/*
 * Binds the names an author writes in a model recipe to the fields that the sculptor later walks.
 * The Describe functions register fields, while ShapeList reads its own node because shapes nest
 * inside shapes. Shape's Check turns down combinations that the solid builders could not make
 * sense of.
 */
#include "pack/models/model_recipe.h"

namespace Pack {

void ShapeRepeat::Describe(Engine::Type<ShapeRepeat>& type) {
    // Required only where a Repeat is written; a shape without one keeps the default Count of 1
    // and is placed once.
    type.Field("Count", &ShapeRepeat::Count, Engine::Required);
    type.Field("Move", &ShapeRepeat::Move);
    type.Field("Turn", &ShapeRepeat::Turn);
}

// Takes the entries in written order and ignores their keys, so a list and a map give the same
// shapes.
void ShapeList::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    if (node.IsScalar()) return reader.Error(node, "expected a list or a map of shapes");
    for (const Engine::DataNode& item : node.Items) Engine::ReadValue(Items.emplace_back(), item, reader);
}

void ShapeList::CopyFrom(const ShapeList& other, Engine::Copier&) {
    Items = other.Items;
}

void Shape::Describe(Engine::Type<Shape>& type) {
    type.Field("Box", &Shape::Box);
    type.Field("Prism", &Shape::Prism);
    type.Field("Cone", &Shape::Cone);
    type.Field("Sphere", &Shape::Sphere);
    type.Field("Lathe", &Shape::Lathe);
    type.Field("Tube", &Shape::Tube);
    type.Field("Slab", &Shape::Slab);
    type.Field("Blade", &Shape::Blade);
    type.Field("Shapes", &Shape::Shapes);
    type.Field("Sides", &Shape::Sides);
    type.Field("Arc", &Shape::Arc);
    type.Field("Depth", &Shape::Depth);
    type.Field("Bevel", &Shape::Bevel);
    type.Field("Taper", &Shape::Taper);
    type.Field("Lean", &Shape::Lean);
    type.Field("Bone", &Shape::Bone);
    type.Field("At", &Shape::At);
    type.Field("Turn", &Shape::Turn);
    type.Field("Scale", &Shape::Scale);
    type.Field("Mirror", &Shape::Mirror);
    type.Field("Repeat", &Shape::Repeat);
    type.Field("Color", &Shape::Color);
    type.Field("Glow", &Shape::Glow);
    type.Field("Jitter", &Shape::Jitter);
    type.Field("Vary", &Shape::Vary);
    type.Field("Shade", &Shape::Shade);
    type.Check(&Shape::Check);
}

void Shape::Check(Engine::Problems& problems) const {
    // Counts the kinds of solid that are written: a Box with a Tube gives 2. None at all is fine,
    // since the shape may just be a group.
    const int solids = Box.has_value() + Prism.has_value() + Cone.has_value() + Sphere.has_value() + !Lathe.empty() +
                       !Tube.empty() + !Slab.empty() + !Blade.empty();
    if (solids > 1) problems.emplace_back("a shape is one solid; list the others under Shapes");
    if (Lathe.size() == 1 || Tube.size() == 1) problems.emplace_back("a lathe or tube needs at least two points");
    // At most one of the two is filled once the solid count holds, so the sum is the length of
    // whichever is written; 0 means neither.
    if (const size_t corners = Slab.size() + Blade.size(); corners == 1 || corners == 2) {
        problems.emplace_back("an outline needs at least three points");
    }
    if (Sides < 3) problems.emplace_back("a solid needs at least three sides");
    // The sculptor uses each letter's distance from 'x' as an axis index, so other letters must
    // not get through. An empty Mirror passes.
    if (Mirror.find_first_not_of("xyz") != Mirror.npos) problems.emplace_back("Mirror takes x, y or z, or several");
}

void BoneRecipe::Describe(Engine::Type<BoneRecipe>& type) {
    type.Field("Parent", &BoneRecipe::Parent);
    type.Field("At", &BoneRecipe::At);
    type.Field("Turn", &BoneRecipe::Turn);
    type.Field("Scale", &BoneRecipe::Scale);
}

void ModelRecipe::Describe(Engine::Type<ModelRecipe>& type) {
    type.Extends<Shape>();
    type.Field("Palette", &ModelRecipe::Palette);
    type.Field("Bones", &ModelRecipe::Bones);
}

}  // namespace Pack
