// How a surface is drawn: a shader, and the values that it is given.
#pragma once

#include "engine/base/ordered_map.h"
#include "engine/reflect/enum_table.h"
#include "engine/render/resources/texture.h"

namespace Engine {

/// Values for a shader's uniforms, by name. Authored as a map of numbers, vectors, colours and textures.
class PropertyBlock {
public:
    struct Value {
        Vec4 Numbers;
        std::shared_ptr<Texture> Map;
    };

    void SetFloat(const std::string& name, float value) { SetVector(name, Vec4(value)); }
    void SetVector(const std::string& name, Vec4 value) { Values_[name].Numbers = value; }
    void SetColor(const std::string& name, Color value) { SetVector(name, value); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { Values_[name].Map = std::move(value); }

    const Value* Find(const std::string& name) const { return Values_.Find(name); }
    /// In the order they were first set.
    const OrderedMap<std::string, Value>& Values() const { return Values_; }
    bool IsEmpty() const { return Values_.empty(); }
    void Clear() { Values_.clear(); }

    void Read(const DataNode& node, Reader& reader);

private:
    OrderedMap<std::string, Value> Values_;
};

/// `Alpha` expects premultiplied colours, so a shader adds light by giving an alpha of 0.
ENGINE_ENUM(Blend, Opaque, Alpha, Additive, Multiply);
ENGINE_ENUM(Cull, Back, Front, None);
/// Which pixels pass the depth test: those as near as what is drawn there or nearer, only those that something nearer
/// covers (to show what is hidden, drawn after everything opaque), or all of them.
ENGINE_ENUM(DepthCompare, LessEqual, Greater, Always);

/// Lower queues are drawn first. The sky comes between these two, and whatever follows it is drawn far to near.
inline constexpr int OpaqueQueue = 2000;
inline constexpr int TransparentQueue = 3000;

/// One GLSL file with both stages, under `#ifdef VERTEX` and `#ifdef FRAGMENT`, and the state to draw it with. The
/// version line is added, `#include "file"` names a file beside it, and each keyword of a material is a `#define`.
/// One that does not compile is logged and draws magenta.
class Shader : public Asset {
public:
    static void Describe(Type<Shader>& type);
    bool IsShared() const override { return true; }

    /// With its includes in place; empty when a file is missing.
    std::string Source() const;

    PackedFile File;
    Engine::Blend Blend = Blend::Opaque;
    Engine::Cull Cull = Cull::Back;
    /// Only opaque shaders write depth.
    bool DepthTest = true;
    /// While `DepthTest` holds.
    Engine::DepthCompare DepthCompare = DepthCompare::LessEqual;
    /// By default it follows from `Blend`.
    std::optional<int> Queue;
    /// For whatever a material leaves out. Uniforms with no value at all are zero, and textures white.
    PropertyBlock Defaults;
};

/// Shared by every renderer that names it; see `Renderer::OwnMaterial`, and `Clone` for a copy.
class Material : public Asset {
public:
    static void Describe(Type<Material>& type);

    /// Also when written inline, so that the copies of a template are drawn together.
    bool IsShared() const override { return true; }

    void SetFloat(const std::string& name, float value) { Properties.SetFloat(name, value); }
    void SetVector(const std::string& name, Vec4 value) { Properties.SetVector(name, value); }
    void SetColor(const std::string& name, Color value) { Properties.SetColor(name, value); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) { Properties.SetTexture(name, value); }

    bool HasProperty(const std::string& name) const { return FindOrDefault(name) != nullptr; }
    float GetFloat(const std::string& name) const { return GetVector(name).x; }
    Vec4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const { return GetVector(name); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    void SetKeyword(const std::string& keyword, bool enabled);
    void EnableKeyword(const std::string& keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(const std::string& keyword) { SetKeyword(keyword, false); }
    bool IsKeywordEnabled(const std::string& keyword) const;

    int RenderQueue() const;

    std::shared_ptr<Engine::Shader> Shader;
    std::vector<std::string> Keywords;
    /// In place of the shader's.
    std::optional<int> Queue;
    PropertyBlock Properties;

private:
    const PropertyBlock::Value* FindOrDefault(const std::string& name) const;
};

/// Values that every shader sees, unless its material has one of the same name.
PropertyBlock& GlobalShaderProperties();

}  // namespace Engine
