#pragma once

#include "pack/models/sculptor.h"

namespace Pack {

/// The bytes of a .glb file with one rigid mesh for each node that has triangles.
std::string WriteGltf(std::span<const SculptedNode> nodes);

}  // namespace Pack
