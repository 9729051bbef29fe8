/*
 * Walks the tree of shapes and gathers coloured triangles in one node for each bone. The
 * constructor does all the work: it adds the bones, then places the recipe itself as the outermost
 * shape. Place settles the style, PlaceMirrored and PlaceRepeated multiply the copies, and Paint
 * writes triangles, while inner shapes go back through Place. Style is passed by value, so a
 * change reaches a shape's descendants but not its siblings.
 */
#include "pack/models/sculptor.h"

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "pack/models/solids.h"

namespace Pack {
namespace {

using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;

/// What a group hands down to its shapes.
struct Style {
    Mat4 Placement{1.0f};
    std::string Bone;
    bool OtherSide = false;
    Vec3 Color{0.6f};
    bool Glow = false;
    float Jitter = 0.0f;
    float Vary = 0.0f;
    float Shade = 0.2f;
};

Solid SolidOf(const Shape& shape) {
    if (shape.Box) return Box(*shape.Box, shape.Bevel);
    // A Prism of (0.5, 2) becomes the upright profile (0.5, 0) to (0.5, 2); a Cone of the same
    // numbers runs from (0.5, 0) to (0, 2).
    if (shape.Prism) return Lathe(std::array{Vec2(shape.Prism->x, 0), *shape.Prism}, shape.Sides, shape.Arc);
    if (shape.Cone) return Lathe(std::array{Vec2(shape.Cone->x, 0), Vec2(0, shape.Cone->y)}, shape.Sides, shape.Arc);
    if (shape.Sphere) return Sphere(*shape.Sphere, shape.Sides);
    if (!shape.Lathe.empty()) return Lathe(shape.Lathe, shape.Sides, shape.Arc);
    if (!shape.Tube.empty()) return Tube(shape.Tube, shape.Sides);
    if (!shape.Slab.empty()) return Slab(shape.Slab, shape.Depth);
    if (!shape.Blade.empty()) return Blade(shape.Blade, shape.Depth);
    return {};
}

/// The lowest and the highest y.
Vec2 HeightRange(const Solid& solid) {
    // Needs at least one triangle; PlaceRepeated paints no empty solid.
    Vec2 range(solid.front()[0].y);
    for (const Triangle& corners : solid) {
        for (const Vec3& corner : corners) range = {std::min(range.x, corner.y), std::max(range.y, corner.y)};
    }
    return range;
}

/// Depends on the point alone, so that the faces which meet there stay joined.
Vec3 Noise(Vec3 point, uint64_t seed) {
    // Feeds each axis into the next seed, so swapping x and y gives other noise. Rounding absorbs
    // tiny differences between corners: 0.1 and 0.1001 both become 100.
    for (int axis = 0; axis < 3; ++axis) {
        seed = Engine::Random(seed + static_cast<uint64_t>(Engine::RoundToInt(point[axis] * 997.0f))).Next();
    }
    Engine::Random random(seed);
    // Braces evaluate from left to right, which fixes the value that each axis gets; call
    // arguments would not promise that.
    return Vec3{random.Value(), random.Value(), random.Value()} * 2.0f - 1.0f;
}

std::string OnOtherSide(std::string bone) {
    // "HandL" becomes "HandR" and the reverse; a name with another ending stays as it is.
    if (bone.ends_with('L') || bone.ends_with('R')) bone.back() = bone.back() == 'L' ? 'R' : 'L';
    return bone;
}

class Sculptor {
public:
    explicit Sculptor(const ModelRecipe& recipe) : Recipe_(recipe), Nodes_{{.Name = "Shapes"}} {
        for (const auto& [name, bone] : recipe.Bones) {
            // The search sees only the nodes added so far, which is why a parent has to be listed
            // before its children.
            Nodes_.push_back({name, bone.Parent.empty() ? -1 : IndexOf(bone.Parent), bone});
        }
        Place(recipe, {});
    }

    std::vector<SculptedNode> Finish() { return std::move(Nodes_); }

private:
    int IndexOf(const std::string& bone) const {
        const auto found = std::ranges::find(Nodes_, bone, &SculptedNode::Name);
        if (found == Nodes_.end())
            throw std::runtime_error(fmt::format("there is no bone '{}' (parents go first)", bone));
        return static_cast<int>(found - Nodes_.begin());
    }

    Vec3 ColorOf(const Engine::DataNode& written) const {
        const Engine::DataNode* node = &written;
        // Follows names from entry to entry, as "roof" to "red" to "#a02010". The step limit ends
        // a circle of names, which then fails the '#' test below.
        for (size_t step = 0; step < Recipe_.Palette.Items.size() && Recipe_.Palette.Find(node->Text); ++step) {
            node = Recipe_.Palette.Find(node->Text);
        }
        if (!node->Text.starts_with('#')) {
            throw std::runtime_error(
                fmt::format("'{}' ({}) is not in the palette", node->Text, node->Place.ToString()));
        }
        Engine::Color color;
        Engine::Reader().Read(color, *node);
        return color;
    }

    void Place(const Shape& shape, Style style) {
        if (!shape.Color.IsNull()) style.Color = ColorOf(shape.Color);
        style.Glow = shape.Glow.value_or(style.Glow);
        style.Jitter = shape.Jitter.value_or(style.Jitter);
        style.Vary = shape.Vary.value_or(style.Vary);
        style.Shade = shape.Shade.value_or(style.Shade);
        if (!shape.Bone.empty()) style.Bone = shape.Bone;
        PlaceMirrored(shape, style, shape.Mirror);
    }

    // Each letter doubles the copies: "xz" places the shape plain, flipped in z, flipped in x, and
    // flipped in both.
    void PlaceMirrored(const Shape& shape, Style style, std::string_view axes) {
        if (axes.empty()) return PlaceRepeated(shape, style);
        PlaceMirrored(shape, style, axes.substr(1));
        Vec3 flip(1.0f);
        flip[axes.front() - 'x'] = -1.0f;
        // The flip comes before the shape's own At, so a shape at x = 2 gets its twin at x = -2.
        style.Placement = glm::scale(style.Placement, flip);
        // Toggled rather than set, so an x mirror inside another x mirror comes back to the bone
        // as written.
        style.OtherSide ^= axes.front() == 'x';
        PlaceMirrored(shape, style, axes.substr(1));
    }

    void PlaceRepeated(const Shape& shape, Style style) {
        const Solid solid = SolidOf(shape);
        for (int copy = 0; copy < shape.Repeat.Count; ++copy) {
            Style own = style;
            // Placement moves on by one Move and Turn per copy, and At applies within each: At 1
            // and Move 2 along x put three copies at 1, 3 and 5. Scale stays out of the running
            // product, so copies do not grow.
            own.Placement *= Engine::ComposeMatrix(shape.At, shape.Turn, shape.Scale);
            if (!solid.empty()) Paint(solid, shape, own);
            for (const Shape& inner : shape.Shapes.Items) Place(inner, own);
            style.Placement *= Engine::ComposeMatrix(shape.Repeat.Move, shape.Repeat.Turn, Vec3(1.0f));
        }
    }

    void Paint(const Solid& solid, const Shape& shape, const Style& style) {
        SculptedNode& node =
            Nodes_[style.Bone.empty() ? 0 : IndexOf(style.OtherSide ? OnOtherSide(style.Bone) : style.Bone)];
        Surface& surface = style.Glow ? node.Glowing : node.Lit;
        const Vec2 heights = HeightRange(solid);
        // An odd number of flips reverses the winding, so two corners trade places to keep the
        // faces outwards; two flips cancel out.
        const bool flipped = glm::determinant(style.Placement) < 0.0f;
        const uint64_t seed = Random_.Next();
        // One factor for all three channels changes the brightness and not the hue: a Vary of 0.1
        // gives 0.9 to 1.1 times the colour.
        const Vec3 color = style.Color * (1.0f + Random_.Range(-style.Vary, style.Vary));

        for (Triangle corners : solid) {
            if (flipped) std::swap(corners[1], corners[2]);
            for (Vec3 point : corners) {
                const float height = Engine::InverseLerp(heights.x, heights.y, point.y);
                const Vec2 taper = glm::mix(Vec2(1.0f), shape.Taper, height);
                // Must come before x and z change, since corners that meet need the same input to
                // get the same noise.
                point += Noise(point, seed) * style.Jitter;
                // With Taper.x 0.5 and Lean.x 0.2, a corner at x = 1 stays there at the bottom,
                // moves to 0.85 halfway up and to 0.7 at the top.
                point.x = point.x * taper.x + shape.Lean.x * height;
                point.z = point.z * taper.y + shape.Lean.y * height;
                surface.Points.emplace_back(style.Placement * Engine::Vec4(point, 1.0f));
                // Darkens towards the bottom: a Shade of 0.2 leaves 0.8 of the colour there, 0.9
                // halfway and all of it at the top.
                surface.Colors.push_back(glm::clamp(color * (1.0f - style.Shade * (1.0f - height)), 0.0f, 1.0f));
            }
        }
    }

    const ModelRecipe& Recipe_;
    std::vector<SculptedNode> Nodes_;
    Engine::Random Random_;
};

}  // namespace

std::vector<SculptedNode> Sculpt(const ModelRecipe& recipe) {
    return Sculptor(recipe).Finish();
}

}  // namespace Pack
