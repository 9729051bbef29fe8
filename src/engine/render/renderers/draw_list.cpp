#include "engine/render/renderers/draw_list.h"

#include "engine/assets/asset_store.h"

namespace Engine {
namespace {

/// Calls with equal keys can be one.
auto BatchKey(const DrawList::Call& call) {
    return std::tuple(call.Surface, call.Overrides, call.Shape, call.Picture, call.Joints.data(), call.IsMirrored,
                      call.CastsShadow, call.Mark);
}

}  // namespace

void DrawList::Add(const Renderer& renderer, Vec3 center) {
    Current_ = &renderer;
    CurrentDistance_ = glm::distance(center, ViewPosition);
    QuadsOpen_ = false;
    renderer.Submit(*this);
}

DrawList::Entry& DrawList::AddEntry(const Material& material) {
    const PropertyBlock* overrides = Current_->Properties.IsEmpty() ? nullptr : &Current_->Properties;
    return Entries_.emplace_back(
        Entry{{&material, overrides}, {}, material.RenderQueue(), Current_->SortingOrder, CurrentDistance_});
}

const DrawList::LayerLooks& DrawList::LooksOf(const std::string& layer) {
    if (const auto* known = Layers_.Find(layer)) return *known;
    const auto find = [&](const std::string& folder) {
        const std::string address = folder + layer;
        return Assets().Contains(address) ? StockMaterial(address).get() : nullptr;
    };
    return Layers_[layer] = {find("Materials/Outlines/"), find("Materials/Silhouettes/")};
}

uint8_t DrawList::MarkOf(const SceneObject& whole) {
    // A stencil holds 255 values besides 0. Past that many wholes in one view, two far apart may share one, and a
    // silhouette is then also left out where the other covers it.
    const auto [place, added] = Marks_.try_emplace(&whole, 0);
    if (added) place->second = static_cast<uint8_t>((Marks_.size() - 1) % 255 + 1);
    return place->second;
}

void DrawList::AddMesh(const Mesh& mesh, const Instance& instance, std::span<const Mat4> joints) {
    uint8_t mark = 0;
    const auto add = [&](const Material& material) -> Call& {
        Entry& entry = AddEntry(material);
        entry.Where = instance;
        entry.What.Shape = &mesh;
        entry.What.Joints = joints;
        entry.What.IsMirrored = glm::determinant(glm::mat3(joints.empty() ? instance.Matrix : joints[0])) < 0.0f;
        entry.What.Mark = mark;
        return entry.What;
    };
    QuadsOpen_ = false;
    const Material& material = *Current_->SharedMaterial();
    const bool opaque = material.RenderQueue() < TransparentQueue;
    const LayerLooks looks = opaque ? LooksOf(Current_->Owner().Layer()) : LayerLooks{};
    // The hull, or the whole shape, would show through the holes of a dissolving figure.
    const bool dissolving = Current_->ShaderValue("_Cutoff").x > 0.0f;
    // What belongs to a whole lays its mark though it draws no shape of its own, so that it hides none of the whole's.
    if (opaque && !dissolving && (looks.Silhouette || Current_->Whole))
        mark = MarkOf(Current_->Whole ? *Current_->Whole : Current_->Owner());
    add(material).CastsShadow = Current_->CastsShadow() && opaque;

    if (dissolving) return;
    if (looks.Outline) add(*looks.Outline).IsOutline = true;
    if (looks.Silhouette) add(*looks.Silhouette).IsSilhouette = true;
}

void DrawList::AddQuad(std::array<Vertex, 4> corners, const Texture* picture) {
    if (!std::exchange(QuadsOpen_, true) || Entries_.back().What.Picture != picture) {
        Call& call = AddEntry(*Current_->SharedMaterial()).What;
        call.Picture = picture;
        call.First = static_cast<int>(Quads_.Indices.size());
    }
    for (Vertex& corner : corners) corner.Tint *= Current_->Color;
    Quads_.AddQuad(corners);
    Entries_.back().What.Count += 6;
}

void DrawList::AddQuad(const Vertex& center, Vec3 right, Vec3 up, const Texture* picture) {
    const auto corner = [&](float u, float v) {
        Vertex vertex = center;
        vertex.Position += right * (u * 2.0f - 1.0f) + up * (v * 2.0f - 1.0f);
        vertex.Uv = {u, v};
        return vertex;
    };
    AddQuad({corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)}, picture);
}

void DrawList::Sort() {
    // Opaque batches are ranked by their first member and not by address, so that every run gives the same picture.
    std::map<decltype(BatchKey({})), int> ranks;
    for (Entry& entry : Entries_) {
        if (entry.Queue >= TransparentQueue) {
            entry.Distance = -entry.Distance;
        } else {
            entry.Order = ranks.try_emplace(BatchKey(entry.What), static_cast<int>(ranks.size())).first->second;
        }
    }
    std::ranges::stable_sort(Entries_, {},
                             [](const Entry& entry) { return std::tuple(entry.Queue, entry.Order, entry.Distance); });
}

void DrawList::Finish() {
    Sort();
    const std::vector<uint32_t> unsorted = std::exchange(Quads_.Indices, {});
    // The list's own triangles are in world space already, and all use this instance.
    Instances_.emplace_back();
    for (const Entry& entry : Entries_) {
        if (Calls_.empty() || BatchKey(Calls_.back()) != BatchKey(entry.What)) {
            Call& call = Calls_.emplace_back(entry.What);
            call.First = static_cast<int>(call.Shape ? Instances_.size() : Quads_.Indices.size());
            call.Count = 0;
        }
        if (entry.What.Shape) {
            Instances_.push_back(entry.Where);
            ++Calls_.back().Count;
        } else {
            const auto first = unsorted.begin() + entry.What.First;
            Quads_.Indices.insert(Quads_.Indices.end(), first, first + entry.What.Count);
            Calls_.back().Count += entry.What.Count;
        }
    }
}

}  // namespace Engine
