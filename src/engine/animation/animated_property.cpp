/*
 * Resolves a track's name once, in the constructor, to a target in the scene, and from then on
 * reads and writes that target as a Vec4. Kind_ decides whether Object_, Component_ or the raw
 * Field_ pointer is used, and ReadWhole and WriteWhole must treat each kind alike. Names that
 * resolve to nothing stay Unbound, read as zero and ignore writes.
 */
#include "engine/animation/animated_property.h"

#include "engine/base/text.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderers/renderer.h"

namespace Engine {
namespace {

/// Between -180 and 180, as a person would have written them.
Vec4 SignedEuler(Quat rotation) {
    // An angle of 350 becomes -10, and 190 becomes -170.
    const Vec3 angles = ToEuler(rotation);
    return {std::remainder(angles.x, 360.0f), std::remainder(angles.y, 360.0f), std::remainder(angles.z, 360.0f), 0};
}

// Cuts a trailing part off the name and returns its index. "Image.Color.a" becomes "Image.Color"
// with part 3: "a" is at 7 in the list, and 7 % 4 is 3. Other names are left untouched.
std::optional<int> TakePart(std::string& property) {
    if (property.size() < 3 || property[property.size() - 2] != '.') return std::nullopt;
    const size_t index = std::string_view("xyzwrgba").find(property.back());
    if (index == std::string_view::npos) return std::nullopt;
    property.resize(property.size() - 2);
    return static_cast<int>(index % 4);
}

}  // namespace

AnimatedProperty::AnimatedProperty(SceneObject& root, std::string_view name) : Object_(root) {
    std::vector<std::string> path = Split(name, '/');
    std::string property = path.back();
    path.pop_back();
    Part_ = TakePart(property);
    // A step that is not found leaves Object_ null, and the remaining steps keep it so. With no
    // steps, the root itself is the target.
    for (const std::string& step : path) Object_ = Object_ ? Object_->FindDescendant(step) : nullptr;
    if (!Object_) return;

    if (const size_t dot = property.find('.'); dot != property.npos) {
        BindField(property.substr(0, dot), property.substr(dot + 1));
    } else if (property == "Position") {
        Kind_ = Kind::Position;
    } else if (property == "Scale") {
        Kind_ = Kind::Scale;
    } else if (property == "Active") {
        Kind_ = Kind::Active;
    } else {
        // A name that matches none of the words above is a descendant whose rotation is driven.
        if (property != "Rotation") Object_ = Object_->FindDescendant(property);
        if (Object_) Kind_ = Kind::Rotation;
    }
    // A single part is spread over the whole vector, so its rest value is found in x, which is
    // also where Write expects a part.
    Rest_ = Part_ ? Vec4(ReadWhole()[*Part_]) : ReadWhole();
}

void AnimatedProperty::BindField(std::string_view className, std::string_view fieldName) {
    for (Component* component : Object_->GetComponents<Component>()) {
        const TypeRegistry::Class* entry = Types().Find(typeid(*component));
        // The first component of that class wins. It is looked up by its dynamic type, so the name
        // of a base class does not match.
        if (!Component_ && entry && entry->Name == className) Component_ = component;
    }
    if (!Component_) return;

    const BoundField field = Types().FindField(*Component_, fieldName);
    Field_ = field.Value;
    // A field of any other type leaves the count at 0, and the kind Unbound unless a line below
    // sets it. These checks run in order and the later ones override, so "Enabled" goes through
    // the component's own setter even if a field of that name was found.
    FloatCount_ = field.As<float>() ? 1 : field.As<Vec2>() ? 2 : field.As<Vec3>() ? 3 : field.As<Vec4>() ? 4 : 0;
    if (FloatCount_ > 0) Kind_ = Kind::Floats;
    if (field.As<int>()) Kind_ = Kind::Integer;
    if (field.As<bool>()) Kind_ = Kind::Flag;
    if (field.As<Quat>()) Kind_ = Kind::Quaternion;
    if (fieldName == "Enabled") Kind_ = Kind::Enabled;
    if (fieldName.starts_with('_') && Component_.As<Renderer>()) {
        Kind_ = Kind::ShaderValue;
        ShaderValueName_ = fieldName;
    }
}

Vec4 AnimatedProperty::ReadWhole() const {
    Vec4 value(0.0f);
    switch (Kind_) {
        case Kind::Position:
            return {Object_->LocalPosition(), 0.0f};
        case Kind::Rotation:
            return SignedEuler(Object_->LocalRotation());
        case Kind::Scale:
            return {Object_->LocalScale(), 0.0f};
        case Kind::Active:
            return Vec4(Object_->ActiveSelf());
        case Kind::Enabled:
            return Vec4(Component_->Enabled());
        case Kind::Integer:
            return Vec4(static_cast<float>(*static_cast<int*>(Field_)));
        case Kind::Flag:
            return Vec4(*static_cast<bool*>(Field_));
        case Kind::Quaternion:
            return SignedEuler(*static_cast<Quat*>(Field_));
        case Kind::ShaderValue:
            return Component_.As<Renderer>()->ShaderValue(ShaderValueName_);
        case Kind::Floats:
            // Copies only as many floats as the field holds; for a Vec2, z and w stay 0.
            std::memcpy(&value[0], Field_, FloatCount_ * sizeof(float));
            break;
        case Kind::Unbound:
            break;
    }
    return value;
}

void AnimatedProperty::Write(Vec4 value) const {
    // Field_ points into the component, so nothing may be written once that is destroyed.
    // Component_ is never set for Position, Rotation, Scale and Active, which is why the test is
    // not a plain null check.
    if (!IsBound() || !Object_ || Component_.IsDestroyed()) return;
    // The new part arrives in x. The rest is read back at each write, so separate tracks for
    // Color.r and Color.a keep each other's results.
    if (Part_) {
        const float part = value.x;
        value = ReadWhole();
        value[*Part_] = part;
    }
    WriteWhole(value);
    // Fields are written straight into memory without a setter, so the component has to be told
    // afterwards.
    if (Field_) Component_->OnFieldsAnimated();
}

void AnimatedProperty::WriteWhole(const Vec4& value) const {
    // A value moving from 0 to 1 switches a flag on at 0.5.
    const bool flag = value.x >= 0.5f;
    switch (Kind_) {
        case Kind::Position:
            return Object_->SetLocalPosition(value);
        case Kind::Rotation:
            return Object_->SetLocalRotation(FromEuler(value));
        case Kind::Scale:
            return Object_->SetLocalScale(value);
        case Kind::Active:
            return Object_->SetActive(flag);
        case Kind::Enabled:
            return Component_->SetEnabled(flag);
        case Kind::ShaderValue:
            return Component_.As<Renderer>()->Properties.SetVector(ShaderValueName_, value);
        // Rounds instead of truncating: 2.6 is stored as 3.
        case Kind::Integer:
            *static_cast<int*>(Field_) = RoundToInt(value.x);
            break;
        case Kind::Flag:
            *static_cast<bool*>(Field_) = flag;
            break;
        case Kind::Quaternion:
            *static_cast<Quat*>(Field_) = FromEuler(value);
            break;
        case Kind::Floats:
            std::memcpy(Field_, &value[0], FloatCount_ * sizeof(float));
            break;
        case Kind::Unbound:
            break;
    }
}

}  // namespace Engine
