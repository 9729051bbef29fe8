// For components that add objects of their own to the template that they are written in.
#pragma once

namespace Engine {

struct DataNode;
class Reader;

/// A component that adds objects of its own, such as a model's bones, to the template that it is written in. It is
/// asked before any component's fields are read, so that links can name those objects.
class IObjectBuilder {
public:
    virtual ~IObjectBuilder() = default;

    virtual void BuildObjects(const DataNode& fields, Reader& reader) = 0;
};

}  // namespace Engine
