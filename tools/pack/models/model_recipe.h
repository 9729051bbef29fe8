// A model as its author writes it. docs/art.md describes the language.
#pragma once

#include "engine/reflect/type.h"

namespace Pack {

struct ShapeRepeat {
    static void Describe(Engine::Type<ShapeRepeat>& type);

    int Count = 1;
    Engine::Vec3 Move;
    Engine::Quat Turn;
};

struct Shape;

/// Written as a list, or as a map so that `Use` can replace or remove single entries.
struct ShapeList {
    void Read(const Engine::DataNode& node, Engine::Reader& reader);
    void CopyFrom(const ShapeList& other, Engine::Copier&);

    std::vector<Shape> Items;
};

/// A solid, a group of shapes, or both.
struct Shape {
    static void Describe(Engine::Type<Shape>& type);
    void Check(Engine::Problems& problems) const;

    std::optional<Engine::Vec3> Box;
    std::optional<Engine::Vec2> Prism;
    std::optional<Engine::Vec2> Cone;
    std::optional<Engine::Vec3> Sphere;
    std::vector<Engine::Vec2> Lathe;
    std::vector<Engine::Vec4> Tube;
    std::vector<Engine::Vec2> Slab;
    std::vector<Engine::Vec2> Blade;
    ShapeList Shapes;

    int Sides = 6;
    float Arc = 360.0f;
    float Depth = 0.05f;
    float Bevel = 0.0f;
    Engine::Vec2 Taper{1.0f};
    Engine::Vec2 Lean;

    std::string Bone;
    Engine::Vec3 At;
    Engine::Quat Turn;
    Engine::Vec3 Scale{1.0f};
    std::string Mirror;
    ShapeRepeat Repeat;

    // A group hands these down to its shapes.
    Engine::DataNode Color;
    std::optional<bool> Glow;
    std::optional<float> Jitter;
    std::optional<float> Vary;
    std::optional<float> Shade;
};

struct BoneRecipe {
    static void Describe(Engine::Type<BoneRecipe>& type);

    std::string Parent;
    Engine::Vec3 At;
    Engine::Quat Turn;
    Engine::Vec3 Scale{1.0f};
};

struct ModelRecipe : Shape {
    static void Describe(Engine::Type<ModelRecipe>& type);

    /// Each entry is a colour or the name of another entry.
    Engine::DataNode Palette;
    Engine::OrderedMap<std::string, BoneRecipe> Bones;
};

}  // namespace Pack
