#include "combat/hud/touch/drawn_figures.h"

#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/mesh_renderer.h"

namespace Korvex::Combat {
namespace {

/// Both faces count: a finger meets a cape from behind as well.
std::optional<float> RaycastTriangle(const Engine::Ray& ray, Engine::Vec3 a, Engine::Vec3 b, Engine::Vec3 c) {
    constexpr float Parallel = 1e-9f;
    const Engine::Vec3 ab = b - a, ac = c - a;
    const Engine::Vec3 p = glm::cross(ray.Direction, ac);
    const float determinant = glm::dot(ab, p);
    if (std::abs(determinant) < Parallel) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Engine::Vec3 t = ray.Origin - a;
    const float u = glm::dot(t, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Engine::Vec3 q = glm::cross(t, ab);
    const float v = glm::dot(ray.Direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float distance = glm::dot(ac, q) * inverse;
    if (distance <= 0.0f) return std::nullopt;
    return distance;
}

std::optional<float> RaycastTriangles(const Engine::MeshData& mesh, const Engine::Ray& ray,
                                      const std::function<Engine::Vec3(const Engine::Vertex&)>& place) {
    std::vector<Engine::Vec3> placed;
    placed.reserve(mesh.Vertices.size());
    for (const Engine::Vertex& vertex : mesh.Vertices) placed.push_back(place(vertex));
    std::optional<float> nearest;
    for (size_t index = 0; index + 2 < mesh.Indices.size(); index += 3) {
        const auto hit = RaycastTriangle(ray, placed[mesh.Indices[index]], placed[mesh.Indices[index + 1]],
                                         placed[mesh.Indices[index + 2]]);
        if (hit && (!nearest || *hit < *nearest)) nearest = hit;
    }
    return nearest;
}

Engine::Vec3 Transform(const Engine::Mat4& matrix, Engine::Vec3 point) {
    return Engine::Vec3(matrix * Engine::Vec4(point, 1.0f));
}

/// The joints' matrices as the skinned renderer draws them.
std::vector<Engine::Mat4> Joints(const Engine::SkinnedMeshRenderer& renderer) {
    const Engine::ModelData& data = renderer.Model()->Data();
    const Engine::SceneObject& root = renderer.Skeleton ? *renderer.Skeleton : renderer.Owner();
    std::vector<Engine::Mat4> joints;
    joints.reserve(data.Joints.size());
    for (const Engine::ModelJoint& joint : data.Joints) {
        const Engine::SceneObject* bone = root.FindDescendant(data.Nodes[joint.Node].Name);
        joints.push_back(bone ? bone->WorldMatrix() * joint.InverseBind : root.WorldMatrix());
    }
    return joints;
}

std::optional<float> RaycastSkinned(const Engine::SkinnedMeshRenderer& renderer, const Engine::Ray& ray) {
    if (!renderer.Model()) return std::nullopt;
    const Engine::Mesh& mesh = renderer.Parts.empty() ? *renderer.Model() : renderer.Model()->PartsMesh(renderer.Parts);
    const std::vector<Engine::Mat4> joints = Joints(renderer);
    const Engine::Mat4 world = renderer.Owner().WorldMatrix();
    const auto joint = [&](int index) -> const Engine::Mat4& {
        return index < std::ssize(joints) ? joints[index] : world;
    };
    return RaycastTriangles(mesh.Geometry(), ray, [&](const Engine::Vertex& vertex) {
        if (joints.empty()) return Transform(world, vertex.Position);
        const Engine::Vec4& w = vertex.Weights;
        Engine::Mat4 matrix = joint(vertex.Joints.x) * w.x;
        if (w.x < 1.0f) {
            matrix += joint(vertex.Joints.y) * w.y + joint(vertex.Joints.z) * w.z + joint(vertex.Joints.w) * w.w;
        }
        return Transform(matrix, vertex.Position);
    });
}

}  // namespace

std::optional<float> RaycastDrawn(const Engine::Renderer& renderer, const Engine::Ray& ray) {
    if (!renderer.IsActiveAndEnabled()) return std::nullopt;
    // The renderer's bounds are generous, so a ray that misses them misses every triangle.
    const Engine::Bounds bounds = renderer.WorldBounds();
    if (!bounds.Contains(ray.Origin) && !bounds.Raycast(ray)) return std::nullopt;
    if (const auto* skinned = dynamic_cast<const Engine::SkinnedMeshRenderer*>(&renderer))
        return RaycastSkinned(*skinned, ray);
    if (const auto* still = dynamic_cast<const Engine::MeshRenderer*>(&renderer); still && still->Mesh) {
        const Engine::Mat4 world = still->Owner().WorldMatrix();
        return RaycastTriangles(still->Mesh->Geometry(), ray,
                                [&](const Engine::Vertex& vertex) { return Transform(world, vertex.Position); });
    }
    return std::nullopt;
}

EntityVisualBase* FrontFigureOnRay(const Engine::Ray& ray, const Engine::LayerMask& layers) {
    const Engine::Ray unit{ray.Origin, Engine::Normalized(ray.Direction)};
    EntityVisualBase* front = nullptr;
    float frontDistance = std::numeric_limits<float>::max();
    for (Engine::Collider* collider : Engine::Collider::AllActive()) {
        if (!layers.Contains(collider->Owner().Layer())) continue;
        auto* visual = collider->Owner().GetComponent<EntityVisualBase>();
        if (!visual || visual->Collider.Get() != collider || !visual->SimulationEntity) continue;
        for (const Engine::Renderer* renderer : visual->OpaqueRenderers()) {
            const std::optional<float> distance = RaycastDrawn(*renderer, unit);
            if (distance && *distance < frontDistance) {
                front = visual;
                frontDistance = *distance;
            }
        }
    }
    return front;
}

}  // namespace Korvex::Combat
