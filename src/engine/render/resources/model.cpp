/*
 * Reads a model's file at first use and makes meshes of its parts. `Data` keeps the parsed file;
 * `Build` merges all its parts for the base class, and `PartsMesh` merges chosen ones.
 */
#include "engine/render/resources/model.h"

#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

ModelData LoadModel(const PackedFile& file) {
    try {
        if (const std::optional<std::string> bytes = file.ReadBytes()) return ModelData::FromGltf(*bytes);
    } catch (const std::exception& error) {
        Log::Error("The model {} is damaged: {}", file.Name(), error.what());
    }
    // Reached both when no bytes could be read and when parsing threw. The one part has no nodes,
    // joints or clips beside it.
    return {.Parts = {{"StandIn", StandInGeometry()}}};
}

}  // namespace

void Model::Describe(Type<Model>& type) {
    type.Field("File", &Model::File, Required);
}

const ModelData& Model::Data() const {
    if (!Data_) Data_ = LoadModel(File);
    return *Data_;
}

MeshData Model::Build() const {
    MeshData whole;
    for (const ModelPart& part : Data().Parts) whole.Append(part.Geometry);
    return whole;
}

const Mesh& Model::PartsMesh(const std::vector<std::string>& names) const {
    // The key is the list as given, so the same names in another order make a second mesh. The
    // map's entries stay in place, so references handed out earlier survive later additions.
    std::shared_ptr<Mesh>& mesh = PartsMeshes_[names];
    if (mesh) return *mesh;
    MeshData chosen;
    for (const ModelPart& part : Data().Parts) {
        if (std::ranges::find(names, part.Name) != names.end()) chosen.Append(part.Geometry);
    }
    // Names that match no part, or only parts without triangles, give the box too.
    mesh = Create(chosen.Indices.empty() ? StandInGeometry() : std::move(chosen));
    return *mesh;
}

}  // namespace Engine
