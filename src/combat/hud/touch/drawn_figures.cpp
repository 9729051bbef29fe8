#include "combat/hud/touch/drawn_figures.h"

#include <map>
#include <utility>
#include <vector>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/application/globals.h"
#include "engine/assets/asset_store.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Combat {
namespace {

using Engine::Vec3;

/// A mesh's triangles sorted for a ray: most of a figure's move rigidly with one bone each, so the ray is taken into
/// that bone's space once rather than every vertex out of it; the few that bend between bones are placed one by one.
struct PreparedMesh {
    struct Rigid {
        int Joint = 0;
        Engine::Bounds Bounds;
        /// Three corners a triangle, at rest.
        std::vector<Vec3> Corners;
    };

    int Revision = -1;
    size_t VertexCount = 0;
    std::vector<Rigid> Rigids;
    /// Three vertex indices a triangle.
    std::vector<uint32_t> Bent;
};

/// Meshes are shared assets that live as long as the game, so each is sorted once.
using PreparedMeshes = std::map<const Engine::Mesh*, PreparedMesh>;

bool RigidOn(const Engine::Vertex& vertex, int joint) {
    return vertex.Weights.x >= 1.0f && vertex.Joints.x == joint;
}

const PreparedMesh& Prepared(const Engine::Mesh& mesh) {
    PreparedMesh& prepared = Engine::Global<PreparedMeshes>()[&mesh];
    const Engine::MeshData& data = mesh.Geometry();
    if (prepared.Revision == mesh.Revision() && prepared.VertexCount == data.Vertices.size()) return prepared;
    prepared = {.Revision = mesh.Revision(), .VertexCount = data.Vertices.size()};
    std::map<int, size_t> rigidOf;
    for (size_t index = 0; index + 2 < data.Indices.size(); index += 3) {
        const Engine::Vertex* corners[3] = {&data.Vertices[data.Indices[index]],
                                            &data.Vertices[data.Indices[index + 1]],
                                            &data.Vertices[data.Indices[index + 2]]};
        const int joint = corners[0]->Joints.x;
        if (!std::ranges::all_of(corners, [&](const Engine::Vertex* vertex) { return RigidOn(*vertex, joint); })) {
            prepared.Bent.insert(prepared.Bent.end(), &data.Indices[index], &data.Indices[index] + 3);
            continue;
        }
        auto [slot, added] = rigidOf.try_emplace(joint, prepared.Rigids.size());
        if (added) prepared.Rigids.push_back({.Joint = joint});
        PreparedMesh::Rigid& rigid = prepared.Rigids[slot->second];
        for (const Engine::Vertex* vertex : corners) {
            rigid.Corners.push_back(vertex->Position);
            rigid.Bounds.Include(vertex->Position);
        }
    }
    return prepared;
}

/// Both faces count: a finger meets a cape from behind as well. The distance is in units of the ray's direction.
std::optional<float> RaycastTriangle(const Engine::Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float Parallel = 1e-12f;
    const Vec3 ab = b - a, ac = c - a;
    const Vec3 p = glm::cross(ray.Direction, ac);
    const float determinant = glm::dot(ab, p);
    if (std::abs(determinant) < Parallel) return std::nullopt;
    const float inverse = 1.0f / determinant;
    const Vec3 t = ray.Origin - a;
    const float u = glm::dot(t, p) * inverse;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const Vec3 q = glm::cross(t, ab);
    const float v = glm::dot(ray.Direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float distance = glm::dot(ac, q) * inverse;
    return distance > 0.0f ? std::optional(distance) : std::nullopt;
}

void KeepNearer(std::optional<float>& nearest, std::optional<float> hit) {
    if (hit && (!nearest || *hit < *nearest)) nearest = hit;
}

Vec3 Transform(const Engine::Mat4& matrix, Vec3 point) {
    return Vec3(matrix * Engine::Vec4(point, 1.0f));
}

/// Where a vertex is drawn when each joint's matrix carries it into the world by its weights.
Vec3 Posed(const Engine::Vertex& vertex, const std::vector<Engine::Mat4>& joints, const Engine::Mat4& world) {
    const auto joint = [&](int index) -> const Engine::Mat4& {
        return index < std::ssize(joints) ? joints[index] : world;
    };
    const Engine::Vec4& w = vertex.Weights;
    if (w.x >= 1.0f) return Transform(joint(vertex.Joints.x), vertex.Position);
    const Engine::Mat4 matrix = joint(vertex.Joints.x) * w.x + joint(vertex.Joints.y) * w.y +
                                joint(vertex.Joints.z) * w.z + joint(vertex.Joints.w) * w.w;
    return Transform(matrix, vertex.Position);
}

/// Where the ray meets the mesh when each joint's matrix carries its vertices into the world. An affine matrix keeps
/// the distances along the ray, so a ray taken into a joint's space measures in the world's units still.
std::optional<float> RaycastPosed(const Engine::Mesh& mesh, const std::vector<Engine::Mat4>& joints,
                                  const Engine::Mat4& world, const Engine::Ray& ray) {
    const PreparedMesh& prepared = Prepared(mesh);
    const auto joint = [&](int index) -> const Engine::Mat4& {
        return index < std::ssize(joints) ? joints[index] : world;
    };
    std::optional<float> nearest;
    for (const PreparedMesh::Rigid& rigid : prepared.Rigids) {
        const Engine::Mat4 toRest = glm::inverse(joint(rigid.Joint));
        const Engine::Ray local{Transform(toRest, ray.Origin), Vec3(toRest * Engine::Vec4(ray.Direction, 0.0f))};
        if (!rigid.Bounds.Contains(local.Origin) && !rigid.Bounds.Raycast(local)) continue;
        for (size_t corner = 0; corner + 2 < rigid.Corners.size(); corner += 3)
            KeepNearer(nearest, RaycastTriangle(local, rigid.Corners[corner], rigid.Corners[corner + 1],
                                                rigid.Corners[corner + 2]));
    }
    const std::vector<Engine::Vertex>& vertices = mesh.Geometry().Vertices;
    const auto placed = [&](uint32_t index) { return Posed(vertices[index], joints, world); };
    for (size_t index = 0; index + 2 < prepared.Bent.size(); index += 3)
        KeepNearer(nearest, RaycastTriangle(ray, placed(prepared.Bent[index]), placed(prepared.Bent[index + 1]),
                                            placed(prepared.Bent[index + 2])));
    return nearest;
}

/// The box on the screen around the mesh where the joints carry it: each part that one bone carries by the corners of
/// the box around it at rest, which that bone turns with it, and the vertices that bend between bones one by one. None
/// when a corner lies behind the camera.
std::optional<Engine::Rect> PosedOnScreen(const Engine::Mesh& mesh, const std::vector<Engine::Mat4>& joints,
                                          const Engine::Mat4& world, const Engine::Camera& camera) {
    const PreparedMesh& prepared = Prepared(mesh);
    Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    bool any = false;
    const auto include = [&](Vec3 point) {
        const Vec3 screen = camera.WorldToScreenPoint(point);
        if (screen.z <= 0.0f) return false;
        low = glm::min(low, Engine::Vec2(screen));
        high = glm::max(high, Engine::Vec2(screen));
        any = true;
        return true;
    };
    for (const PreparedMesh::Rigid& rigid : prepared.Rigids) {
        const Engine::Mat4& matrix = rigid.Joint < std::ssize(joints) ? joints[rigid.Joint] : world;
        const Engine::Bounds& box = rigid.Bounds;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point{corner & 1 ? box.Max.x : box.Min.x, corner & 2 ? box.Max.y : box.Min.y,
                             corner & 4 ? box.Max.z : box.Min.z};
            if (!include(Transform(matrix, point))) return std::nullopt;
        }
    }
    const std::vector<Engine::Vertex>& vertices = mesh.Geometry().Vertices;
    for (const uint32_t index : prepared.Bent) {
        if (!include(Posed(vertices[index], joints, world))) return std::nullopt;
    }
    if (!any) return std::nullopt;
    return Engine::Rect{low, high - low};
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

/// Of the battle's figures whose collider lies on the layers, the one that `distance` finds nearest; null when it finds
/// none. A visual counts only through its own collider, and only while it stands for an entity of the battle.
template <class Distance>
EntityVisualBase* NearestFigure(const Engine::LayerMask& layers, Distance distance) {
    EntityVisualBase* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Engine::Collider* collider : Engine::Collider::AllActive()) {
        if (!layers.Contains(collider->Owner().Layer())) continue;
        auto* visual = collider->Owner().GetComponent<EntityVisualBase>();
        if (!visual || visual->Collider.Get() != collider || !visual->SimulationEntity) continue;
        if (const std::optional<float> found = distance(*visual); found && *found < nearestDistance) {
            nearest = visual;
            nearestDistance = *found;
        }
    }
    return nearest;
}

/// Hands `use` the renderer's mesh posed as it is drawn, with its joints and its world matrix; nothing for a renderer
/// that draws no mesh.
template <class Use>
auto WithDrawnMesh(const Engine::Renderer& renderer, Use&& use)
    -> decltype(use(std::declval<const Engine::Mesh&>(), std::vector<Engine::Mat4>{}, Engine::Mat4{})) {
    const Engine::Mat4 world = renderer.Owner().WorldMatrix();
    if (const auto* skinned = dynamic_cast<const Engine::SkinnedMeshRenderer*>(&renderer)) {
        if (!skinned->Model()) return std::nullopt;
        const Engine::Mesh& mesh =
            skinned->Parts.empty() ? *skinned->Model() : skinned->Model()->PartsMesh(skinned->Parts);
        // Without joints the model is drawn at rest, where the object stands.
        std::vector<Engine::Mat4> joints = Joints(*skinned);
        if (joints.empty()) joints.push_back(world);
        return use(mesh, joints, world);
    }
    if (const auto* still = dynamic_cast<const Engine::MeshRenderer*>(&renderer); still && still->Mesh)
        return use(*still->Mesh, {world}, world);
    return std::nullopt;
}

/// Whether the renderer's flat shape, the one that its layer draws where something opaque hides it, is drawn at a point
/// of it that lies `distance` along a ray, over something that the ray meets at `nearer`. The shape is drawn pulled
/// towards the eye, so what lies just behind something, as a weapon held against the figure before it, draws none.
bool ShapeDrawnOver(const Engine::Renderer& renderer, float distance, float nearer) {
    const std::shared_ptr<Engine::Material>& own = renderer.SharedMaterial();
    if (!own || own->RenderQueue() >= Engine::TransparentQueue || renderer.ShaderValue("_Cutoff").x > 0.0f)
        return false;
    const std::string address = "Materials/Silhouettes/" + renderer.Owner().Layer();
    if (!Engine::Assets().Contains(address)) return false;
    const Engine::Material& shape = *Engine::StockMaterial(address);
    // It lays its colour as a veil, by its alpha, and as light.
    const Engine::Color colour = shape.GetColor("_BaseColor");
    const bool seen = colour.a > 0.0f || (colour.r + colour.g + colour.b) * shape.GetFloat("_Light") > 0.0f;
    return seen && distance - shape.GetFloat("_Pull") > nearer;
}

/// The battle's figures whose collider lies on the layers. A visual counts only through its own collider, and only
/// while it stands for an entity of the battle.
std::vector<EntityVisualBase*> FiguresOn(const Engine::LayerMask& layers) {
    std::vector<EntityVisualBase*> figures;
    for (Engine::Collider* collider : Engine::Collider::AllActive()) {
        if (!layers.Contains(collider->Owner().Layer())) continue;
        auto* visual = collider->Owner().GetComponent<EntityVisualBase>();
        if (visual && visual->Collider.Get() == collider && visual->SimulationEntity) figures.push_back(visual);
    }
    return figures;
}

/// A figure that a ray meets as drawn: how far along it first, and its parts that it meets, with how far.
struct Met {
    float Distance = 0;
    EntityVisualBase* Visual = nullptr;
    std::vector<std::pair<float, const Engine::Renderer*>> Parts;
};

/// The figures that the ray meets as drawn, nearest first.
std::vector<Met> MetOnRay(const Engine::Ray& ray, std::span<EntityVisualBase* const> figures) {
    const Engine::Ray unit{ray.Origin, Engine::Normalized(ray.Direction)};
    std::vector<Met> met;
    for (EntityVisualBase* visual : figures) {
        Met figure{.Visual = visual};
        for (const Engine::Renderer* renderer : visual ? visual->OpaqueRenderers() : std::vector<Engine::Renderer*>{})
            if (const std::optional<float> distance = RaycastDrawn(*renderer, unit))
                figure.Parts.emplace_back(*distance, renderer);
        if (figure.Parts.empty()) continue;
        figure.Distance = std::ranges::min(figure.Parts, {}, &std::pair<float, const Engine::Renderer*>::first).first;
        met.push_back(std::move(figure));
    }
    std::ranges::stable_sort(met, {}, &Met::Distance);
    return met;
}

}  // namespace

std::optional<float> RaycastDrawn(const Engine::Renderer& renderer, const Engine::Ray& ray) {
    if (!renderer.IsActiveAndEnabled()) return std::nullopt;
    // The renderer's bounds are generous, so a ray that misses them misses every triangle.
    const Engine::Bounds bounds = renderer.WorldBounds();
    if (!bounds.Contains(ray.Origin) && !bounds.Raycast(ray)) return std::nullopt;
    return WithDrawnMesh(renderer, [&](const Engine::Mesh& mesh, const std::vector<Engine::Mat4>& joints,
                                       const Engine::Mat4& world) { return RaycastPosed(mesh, joints, world, ray); });
}

std::optional<Engine::Rect> DrawnOnScreen(const Engine::Renderer& renderer, const Engine::Camera& camera) {
    if (!renderer.IsActiveAndEnabled()) return std::nullopt;
    return WithDrawnMesh(
        renderer, [&](const Engine::Mesh& mesh, const std::vector<Engine::Mat4>& joints, const Engine::Mat4& world) {
            return PosedOnScreen(mesh, joints, world, camera);
        });
}

std::optional<Engine::Rect> DrawnOnScreen(const EntityVisualBase& visual, const Engine::Camera& camera) {
    std::optional<Engine::Rect> drawn;
    for (const Engine::Renderer* renderer : visual.OpaqueRenderers()) {
        const std::optional<Engine::Rect> part = renderer ? DrawnOnScreen(*renderer, camera) : std::nullopt;
        if (!part) continue;
        drawn = Engine::Union(drawn.value_or(*part), *part);
    }
    return drawn;
}

EntityVisualBase* FrontFigureOnRay(const Engine::Ray& ray, const Engine::LayerMask& layers) {
    const std::vector<EntityVisualBase*> figures = FiguresOn(layers);
    return FrontFigureOnRay(ray, figures);
}

std::vector<EntityVisualBase*> FiguresOnRay(const Engine::Ray& ray, const Engine::LayerMask& layers) {
    std::vector<EntityVisualBase*> figures;
    for (const Met& figure : MetOnRay(ray, FiguresOn(layers))) figures.push_back(figure.Visual);
    return figures;
}

EntityVisualBase* FrontFigureOnRay(const Engine::Ray& ray, std::span<EntityVisualBase* const> figures) {
    const std::vector<Met> met = MetOnRay(ray, figures);
    if (met.empty()) return nullptr;
    // The figure in front is drawn whole, and a finger on it means it, though the shape of one behind it is laid over
    // it as a veil: a healer between the acting hero and a spearman is the healer to the player, wherever his shape
    // crosses her. Only the one who acts gives way, since a tap on itself asks nothing: where the shape of one behind
    // it is drawn over it, the finger means that one.
    const KorvexEntityBase* first = met.front().Visual->SimulationEntity.Get();
    const CombatSimulator* battle = first ? first->CombatSimulator.Get() : nullptr;
    if (!battle || battle->CurrentCombatEntity.Get() != first) return met.front().Visual;
    const float front = met.front().Distance;
    for (size_t behind = 1; behind < met.size(); ++behind)
        for (const auto& [distance, renderer] : met[behind].Parts)
            if (ShapeDrawnOver(*renderer, distance, front)) return met[behind].Visual;
    return met.front().Visual;
}

EntityVisualBase* FigureOfBarAt(Engine::Vec2 screenPoint, const Engine::Ray& ray, const Engine::LayerMask& layers) {
    return NearestFigure(layers, [&](const EntityVisualBase& visual) -> std::optional<float> {
        // The one who acts has its bar at the HUD's fixed place, and a stand-in over its figure that is not counted: it
        // lies over whoever stands just behind, and a finger there means that figure rather than the one who acts.
        const CanvasHealthBarController* bar = visual.HealthbarController.Get();
        if (!bar || bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard ||
            !bar->HealthbarRoot || !bar->Owner().ActiveInHierarchy() ||
            !bar->HealthbarRoot->ScreenRect().Contains(screenPoint))
            return std::nullopt;
        // Nearer figures' bars are drawn over farther ones'.
        return glm::dot(visual.Owner().Position() - ray.Origin, Engine::Normalized(ray.Direction));
    });
}

}  // namespace Korvex::Combat
