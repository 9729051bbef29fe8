// What the tests that compare the cast's figures read of a figure: the model that its template draws.
#pragma once

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/model.h"

namespace Testing {

/// The model that a figure's template, or a visual holding one, draws.
inline std::string ModelOf(const std::string& figure) {
    const auto source = Engine::Assets().Get<Engine::Template>(figure);
    if (!source) return "(no figure " + figure + ")";
    const auto* renderer =
        source->Root().GetComponentInChildren<Engine::SkinnedMeshRenderer>(Engine::Inactive::Include);
    return renderer && renderer->Model() ? renderer->Model()->Address() : "(no model in " + figure + ")";
}

}  // namespace Testing
