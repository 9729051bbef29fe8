// The values of a scene that clips drive, found by the path that a clip's track is named with.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// One value of a scene that a clip drives, seen as up to four numbers. Held by whatever plays the clip.
///
///     Panel/CanvasGroup.Alpha   a described field (or `Enabled`); each name before a "/" is a descendant
///     Panel/Scale               Position, Rotation (degrees), Scale or Active; without a path, of the root itself
///     Icon/Image.Color.a        one part: x, y, z, w or r, g, b, a
///     MeshRenderer._Glow        a shader value, for that renderer alone
///     Head                      short for Head/Rotation
class AnimatedProperty {
public:
    AnimatedProperty(SceneObject& root, std::string_view name);

    /// False when the name leads nowhere, or to a field that holds no numbers.
    bool IsBound() const { return Kind_ != Kind::Unbound; }
    bool IsRotation() const { return Kind_ == Kind::Rotation || Kind_ == Kind::Quaternion; }

    /// The value that it had when it was bound.
    const Vec4& Rest() const { return Rest_; }

    /// Does nothing once the target is gone.
    void Write(Vec4 value) const;

private:
    enum class Kind {
        Unbound,
        Position,
        Rotation,
        Scale,
        Active,
        Enabled,
        Floats,
        Integer,
        Flag,
        Quaternion,
        ShaderValue
    };

    void BindField(std::string_view className, std::string_view fieldName);
    Vec4 ReadWhole() const;
    void WriteWhole(const Vec4& value) const;

    Kind Kind_ = Kind::Unbound;
    Ref<SceneObject> Object_;
    Ref<Component> Component_;
    void* Field_ = nullptr;
    std::string ShaderValueName_;
    int FloatCount_ = 0;
    std::optional<int> Part_;
    Vec4 Rest_{0.0f};
};

}  // namespace Engine
