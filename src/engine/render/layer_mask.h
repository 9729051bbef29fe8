// Choices of layers by name, for cameras and colliders.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/reflect/type.h"

namespace Engine {

/// A choice of layers by name, authored as one name or a list. With no names it chooses every layer.
struct LayerMask {
    bool Contains(const std::string& layer) const {
        return Names.empty() || std::ranges::find(Names, layer) != Names.end();
    }

    void Read(const DataNode& node, Reader& reader) { ReadValue(Names, node, reader); }

    std::vector<std::string> Names;
};

}  // namespace Engine
