// The base of everything that cameras draw, and the materials that the engine itself relies on.
#pragma once

#include "engine/render/listed.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"

namespace Engine {

class DrawList;

/// Something that cameras draw while it is enabled. Renderers that share a mesh and a material, and have no
/// `Properties` of their own, are drawn together in one call; `Color` does not keep them apart.
///
/// An object is outlined while its layer has a material at "Materials/Outlines/" and the layer's name, and drawn once
/// more with the one at "Materials/Silhouettes/" and that name, whose shader is meant to pass only where it is covered.
/// That shape is left out wherever what covers it is a part of the same `Whole`.
class Renderer : public Listed<Renderer> {
public:
    static void Describe(Type<Renderer>& type);

    /// The material that it is drawn with, which others may share: the authored one, or else its class's default.
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material) { Material_ = std::move(material); }

    /// Replaces the shared material by a copy at the first call, so that changes touch this renderer alone.
    Material& OwnMaterial();

    /// The value of that name in `Properties`, or else in the material.
    Vec4 ShaderValue(const std::string& name) const;

    /// Empty while there is nothing to draw.
    virtual Bounds WorldBounds() const = 0;
    virtual bool CastsShadow() const { return false; }

    /// Adds its triangles to what one camera draws.
    virtual void Submit(DrawList& list) const = 0;

    /// Multiplies the colours of the vertices.
    Engine::Color Color{1.0f};
    /// Among translucent things of one queue, a higher order is drawn later whatever its distance.
    int SortingOrder = 0;
    /// In place of the material's values of the same names.
    PropertyBlock Properties;
    /// The object of which this draws a part, when it is drawn in several: its silhouette is not laid over the other
    /// parts, nor over itself. Null: the renderer's own object.
    const SceneObject* Whole = nullptr;

protected:
    virtual const char* DefaultMaterial() const { return "Materials/Lit"; }

private:
    mutable std::shared_ptr<Material> Material_;
    Ref<Material> Own_;
};

/// A material that the engine relies on, kept once loaded. A missing one is logged, and draws magenta.
const std::shared_ptr<Material>& StockMaterial(const std::string& address);

}  // namespace Engine
