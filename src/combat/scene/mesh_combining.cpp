#include "combat/scene/mesh_combining.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"

namespace Korvex::Combat {

namespace {

constexpr const char* CustomBaked = "_CUSTOMBAKED";
constexpr const char* LightmapProperty = "_LightmapCustom";

Engine::MeshRenderer* FindOutput(Engine::Ref<Engine::MeshRenderer>& given, Engine::Component& self) {
    if (!given) given = self.Owner().GetComponent<Engine::MeshRenderer>();
    return given.Get();
}

}  // namespace

void GrassMeshCombiner::Describe(Engine::Type<GrassMeshCombiner>& type) {
    type.Field("CustomLightmap", &GrassMeshCombiner::CustomLightmap);
    type.Field("OutputMeshRenderer", &GrassMeshCombiner::OutputMeshRenderer);
}

void GrassMeshCombiner::SetCustomBakeKeyword(bool enabled) {
    Engine::MeshRenderer* output = FindOutput(OutputMeshRenderer, *this);
    if (!output || !output->SharedMaterial()) return;
    output->SharedMaterial()->SetKeyword(CustomBaked, enabled);
    if (enabled) output->Properties.SetTexture(LightmapProperty, CustomLightmap);
}

void CombineMeshCustom::Describe(Engine::Type<CombineMeshCustom>& type) {
    type.Field("CustomLightmap", &CombineMeshCustom::CustomLightmap);
    type.Field("CombinedChildren", &CombineMeshCustom::CombinedChildren);
    type.Field("CombinedGrassChildren", &CombineMeshCustom::CombinedGrassChildren);
    type.Field("OutputMeshRenderer", &CombineMeshCustom::OutputMeshRenderer);
    type.Field("PitObjects", &CombineMeshCustom::PitObjects);
    type.Field("StaticLightObjects", &CombineMeshCustom::StaticLightObjects);
    type.Field("DynamicLightObjects", &CombineMeshCustom::DynamicLightObjects);
    type.Field("RenderPriority", &CombineMeshCustom::RenderPriority);
    type.Field("ZoneRenderOffset", &CombineMeshCustom::ZoneRenderOffset);
    type.Field("MultiMatRenderOffsets", &CombineMeshCustom::MultiMatRenderOffsets);
    type.Field("EnableCustomLightmapAtStart", &CombineMeshCustom::EnableCustomLightmapAtStart);
}

void CombineMeshCustom::OnStart() {
    if (EnableCustomLightmapAtStart) SetCustomBakeKeyword(true);
}

Engine::MeshRenderer* CombineMeshCustom::Output() {
    return FindOutput(OutputMeshRenderer, *this);
}

int CombineMeshCustom::RenderQueueOf(int slot) const {
    const int offset = slot >= 0 && slot < std::ssize(MultiMatRenderOffsets) ? MultiMatRenderOffsets[slot] : 0;
    return Engine::OpaqueQueue + 50 - std::clamp(offset + RenderPriority - 10 * ZoneRenderOffset, -50, 50);
}

void CombineMeshCustom::SetCustomBakeKeyword(bool enabled) {
    for (const Engine::Ref<CombineMeshCustom>& child : CombinedChildren) {
        if (child) child->SetCustomBakeKeyword(enabled);
    }
    for (const Engine::Ref<GrassMeshCombiner>& grass : CombinedGrassChildren) {
        if (grass) grass->SetCustomBakeKeyword(enabled);
    }
    Engine::MeshRenderer* output = Output();
    // A renderer here has one material, the first slot's.
    const std::shared_ptr<Engine::Material> material = output ? output->SharedMaterial() : nullptr;
    if (!material) return;
    material->SetKeyword(CustomBaked, enabled);
    // Switching off leaves the draw order and the light map as they were.
    if (!enabled) return;
    material->Queue = RenderQueueOf(0);
    output->Properties.SetTexture(LightmapProperty, CustomLightmap);
}

void CombineMeshCustom::SetSimpleDynamicKeyword(bool enabled) {
    if (Engine::MeshRenderer* output = Output(); output && output->SharedMaterial())
        output->SharedMaterial()->SetKeyword("_SIMPLEDYNAMIC", enabled);
}

void MeshCombine::Describe(Engine::Type<MeshCombine>& type) {
    type.Field("CombineTarget", &MeshCombine::CombineTarget, Engine::Required);
}

void MeshCombine::OnStart() {
    Engine::MeshData merged;
    const Engine::Mat4 toTarget = glm::inverse(CombineTarget->WorldMatrix());
    for (Engine::MeshRenderer* part : Owner().GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (&part->Owner() == CombineTarget.Get() || !part->Mesh) continue;
        merged.Append(part->Mesh->Geometry(), toTarget * part->Owner().WorldMatrix());
        part->Owner().SetActive(false);
    }
    CombineTarget->SetActive(true);
    auto* target = CombineTarget->GetComponent<Engine::MeshRenderer>();
    if (!target) target = &CombineTarget->AddComponent<Engine::MeshRenderer>();
    target->Mesh = Engine::Mesh::Create(std::move(merged));
}

}  // namespace Korvex::Combat
