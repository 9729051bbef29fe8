// Shapes that rays can hit, for picking. Nothing collides with anything else.
#pragma once

#include "engine/render/bounds.h"
#include "engine/render/layer_mask.h"
#include "engine/render/listed.h"

namespace Engine {

/// Moves, turns and scales with its object. A ray that starts inside it does not hit it.
class Collider : public Listed<Collider> {
public:
    static void Describe(Type<Collider>& type);

    Bounds WorldBounds() const { return LocalBounds().Transformed(Owner().WorldMatrix()); }

    /// How far along the ray it is hit.
    std::optional<float> Raycast(const Ray& ray) const;

    Vec3 Center;

private:
    virtual Bounds LocalBounds() const = 0;

    /// The ray's direction carries the object's scale, so that the distance comes out in world units.
    virtual std::optional<float> RaycastLocal(const Ray& ray) const = 0;
};

class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

    Vec3 Size{1.0f};

private:
    Bounds LocalBounds() const override { return Bounds::Around(Center, Size); }
    std::optional<float> RaycastLocal(const Ray& ray) const override { return LocalBounds().Raycast(ray); }
};

class SphereCollider : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);

    float Radius = 0.5f;

private:
    Bounds LocalBounds() const override { return Bounds::Around(Center, Vec3(Radius * 2.0f)); }
    std::optional<float> RaycastLocal(const Ray& ray) const override;
};

struct RaycastHit {
    Engine::Collider* Collider = nullptr;
    Vec3 Point;
    float Distance = 0.0f;
};

inline constexpr float AnyDistance = std::numeric_limits<float>::infinity();

/// Every enabled collider on the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = AnyDistance, const LayerMask& layers = {});

/// The nearest of them.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = AnyDistance, const LayerMask& layers = {});

}  // namespace Engine
