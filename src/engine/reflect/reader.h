// Reading authored data into described objects, and the checks that the content build adds.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/reflect/data_node.h"
#include "engine/reflect/enum_table.h"
#include "engine/reflect/type_info.h"

namespace Engine {

class SceneObject;

/// Tells whether an object is of the class that a field wants.
using ObjectTest = bool (*)(const Object&);

template <class T>
bool IsA(const Object& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

/// What the content build adds to a plain load: it collects the errors, and checks what a running game takes on trust.
class ContentChecker {
public:
    virtual ~ContentChecker() = default;

    virtual void Report(const SourcePlace& place, std::string message) = 0;

    /// The scalar `name` must be in the list of names called `list`.
    virtual void ExpectName(std::string_view list, const DataNode& name) = 0;

    /// The scalar `address` must name an asset that passes `test`.
    virtual void ExpectAsset(const DataNode& address, ObjectTest test, const std::type_info& wanted) = 0;
};

/// Reads authored data into described values. A mistake is reported with its file and line, and reading goes on.
class Reader {
public:
    /// Without a checker, mistakes go to the log.
    explicit Reader(ContentChecker* checker = nullptr) : Checker_(checker) {}

    void Error(const DataNode& node, std::string message);
    /// For a mistake that another reader has already reported.
    void MarkFailed() { Failed_ = true; }
    bool Failed() const { return Failed_; }
    ContentChecker* Checker() const { return Checker_; }

    /// Reports any other shape. Null counts as an empty map.
    bool ExpectMap(const DataNode& node);

    void Read(bool& value, const DataNode& node);
    void Read(int& value, const DataNode& node);
    void Read(unsigned& value, const DataNode& node);
    void Read(int64_t& value, const DataNode& node);
    void Read(float& value, const DataNode& node);
    void Read(double& value, const DataNode& node);
    void Read(std::string& value, const DataNode& node);
    void Read(DataNode& value, const DataNode& node) { value = node; }

    /// A vector is a list of its parts, or one number for all of them.
    void Read(Vec2& value, const DataNode& node);
    void Read(Vec2i& value, const DataNode& node);
    void Read(Vec3& value, const DataNode& node);
    /// Also a colour: "#rrggbb", "#rrggbbaa", or three numbers.
    void Read(Vec4& value, const DataNode& node);
    /// Euler angles in degrees.
    void Read(Quat& value, const DataNode& node);
    /// x, y, width, height.
    void Read(Rect& value, const DataNode& node);

    /// A member's name; for flags also a list of names.
    int ReadEnum(const EnumTable& table, const DataNode& node);

    /// Reads the entries of a map into the fields of the same names, and runs the class's checks.
    void ReadFields(const TypeInfo& type, void* instance, const DataNode& node);

    /// The two halves of `ReadFields`, for when the checks must wait until other objects have been read.
    void AssignFields(const TypeInfo& type, void* instance, const DataNode& node);
    void RunChecks(const TypeInfo& type, void* instance, const DataNode& node);

    /// A scalar is the address of a shared asset. A map is a new object, of its "!Class" or else of `wanted`.
    std::shared_ptr<Object> ReadShared(const DataNode& node, ObjectTest test, const std::type_info& wanted);

    /// Finds a scene object, or its first component that passes `test`, by a name relative to `Holder`.
    /// "Name@Class" picks among several components.
    Object* ReadLink(const DataNode& node, ObjectTest test, const std::type_info& wanted);

    /// For data that a server wrote: unknown fields are ignored, and an enumeration may be given by number.
    bool Lenient = false;

    /// The scene object whose component is being read; null inside a data asset.
    SceneObject* Holder = nullptr;

private:
    template <class T>
    void ReadScalar(T& value, const DataNode& node, std::optional<T> (*parse)(std::string_view), const char* expected);
    void ReadFloats(std::span<float> parts, const DataNode& node);

    ContentChecker* Checker_;
    bool Failed_ = false;
};

}  // namespace Engine
