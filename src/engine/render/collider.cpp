/*
 * Casts rays at the shapes of the enabled colliders. A ray is made unit length in the world, moved
 * into each collider's own space, tested against the unscaled shape there, and the hits are sorted
 * by distance.
 */
#include "engine/render/collider.h"

namespace Engine {

void Collider::Describe(Type<Collider>& type) {
    type.Field("Center", &Collider::Center);
}

std::optional<float> Collider::Raycast(const Ray& ray) const {
    const Mat4& matrix = Owner().WorldMatrix();
    // An object scaled to 0 along some axis has no inverse matrix, so nothing can hit it.
    if (glm::determinant(matrix) == 0.0f) return std::nullopt;
    const Mat4 toLocal = glm::inverse(matrix);
    // The direction is deliberately not normalised again. On an object scaled by 2, a unit
    // direction becomes 0.5 long, so a surface 1 away locally is reached at 2, the distance in the
    // world.
    return RaycastLocal({toLocal * Vec4(ray.Origin, 1.0f), toLocal * Vec4(ray.Direction, 0.0f)});
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Extends<Collider>();
    type.Field("Size", &BoxCollider::Size);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Extends<Collider>();
    type.Field("Radius", &SphereCollider::Radius);
}

std::optional<float> SphereCollider::RaycastLocal(const Ray& ray) const {
    const float speedSquared = glm::dot(ray.Direction, ray.Direction);
    const float nearest = glm::dot(Center - ray.Origin, ray.Direction) / speedSquared;
    const Vec3 miss = ray.At(nearest) - Center;
    // The square of half the chord that the ray cuts through the sphere; below 0 it passes by.
    const float inside = Radius * Radius - glm::dot(miss, miss);
    if (inside < 0.0f) return std::nullopt;
    // Steps back from the nearest point to the front surface: a centre 5 ahead with radius 0.5 is
    // hit at 4.5. A negative result means that the ray starts inside or past the sphere.
    const float distance = nearest - std::sqrt(inside / speedSquared);
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const LayerMask& layers) {
    // Whatever length the caller's direction has, `maxDistance` and the reported distances are in
    // world units.
    const Ray unit{ray.Origin, Normalized(ray.Direction)};
    std::vector<RaycastHit> hits;
    for (Collider* collider : Collider::AllActive()) {
        if (!layers.Contains(collider->Owner().Layer())) continue;
        const std::optional<float> distance = collider->Raycast(unit);
        if (distance && *distance <= maxDistance) hits.push_back({collider, unit.At(*distance), *distance});
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::Distance);
    return hits;
}

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, const LayerMask& layers) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace Engine
