// Pushes up to three named numbers and one colour onto the material of an interface image or a renderer, so that
// animations can drive a shader's values through plain fields. It lives beside what it drives.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {

class Image;
class Material;
class Renderer;

class UIImageMaterialPropertyController : public Component {
public:
    static void Describe(Type<UIImageMaterialPropertyController>& type);

    /// Sets the values that are switched on, on the renderer's or the image's own material.
    void SetProperties();

    /// Every frame, and whenever an animation has changed the fields.
    bool RunUpdate = false;
    Ref<Image> UIImage;
    Ref<Renderer> CustomRenderer;
    /// Drives `CustomRenderer` in place of `UIImage`.
    bool UseRenderer = false;
    bool UseProperty1 = false;
    std::string PropertyName1;
    float PropertyValue1 = 0.0f;
    bool UseProperty2 = false;
    std::string PropertyName2;
    float PropertyValue2 = 0.0f;
    bool UseProperty3 = false;
    std::string PropertyName3;
    float PropertyValue3 = 0.0f;
    bool UseColor1 = false;
    std::string ColorName1;
    Color ColorValue1{1.0f};
    /// The material last driven.
    Ref<Material> TargetMaterial;

private:
    void OnUpdate() override {
        if (RunUpdate) SetProperties();
    }
    void OnFieldsAnimated() override { SetProperties(); }
};

}  // namespace Engine
