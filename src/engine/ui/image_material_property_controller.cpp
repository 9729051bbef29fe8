/*
 * Writes a component's switched-on values to the material of a single target, chosen anew at each
 * call. The material comes from the target's `OwnMaterial`, which for an image puts a copy in
 * place of the shared one, so other images keep their look.
 */
#include "engine/ui/image_material_property_controller.h"

#include "engine/reflect/type.h"
#include "engine/render/renderers/renderer.h"
#include "engine/ui/image.h"

namespace Engine {

void UIImageMaterialPropertyController::Describe(Type<UIImageMaterialPropertyController>& type) {
    type.Field("RunUpdate", &UIImageMaterialPropertyController::RunUpdate);
    type.Field("UIImage", &UIImageMaterialPropertyController::UIImage);
    type.Field("CustomRenderer", &UIImageMaterialPropertyController::CustomRenderer);
    type.Field("UseRenderer", &UIImageMaterialPropertyController::UseRenderer);
    type.Field("UseProperty1", &UIImageMaterialPropertyController::UseProperty1);
    type.Field("PropertyName1", &UIImageMaterialPropertyController::PropertyName1);
    type.Field("PropertyValue1", &UIImageMaterialPropertyController::PropertyValue1);
    type.Field("UseProperty2", &UIImageMaterialPropertyController::UseProperty2);
    type.Field("PropertyName2", &UIImageMaterialPropertyController::PropertyName2);
    type.Field("PropertyValue2", &UIImageMaterialPropertyController::PropertyValue2);
    type.Field("UseProperty3", &UIImageMaterialPropertyController::UseProperty3);
    type.Field("PropertyName3", &UIImageMaterialPropertyController::PropertyName3);
    type.Field("PropertyValue3", &UIImageMaterialPropertyController::PropertyValue3);
    type.Field("UseColor1", &UIImageMaterialPropertyController::UseColor1);
    type.Field("ColorName1", &UIImageMaterialPropertyController::ColorName1);
    type.Field("ColorValue1", &UIImageMaterialPropertyController::ColorValue1);
}

void UIImageMaterialPropertyController::SetProperties() {
    Material* target = nullptr;
    // The switch alone decides: with it on and no `CustomRenderer`, nothing is driven, even if
    // `UIImage` is set.
    if (UseRenderer) {
        if (CustomRenderer) target = &CustomRenderer->OwnMaterial();
    } else if (UIImage) {
        // Null for an image without a material. The copy is made here even when none of the values
        // is switched on.
        target = UIImage->OwnMaterial();
    }
    // Stored before the null check, so that a lost target also clears the record of the last one.
    TargetMaterial = target;
    if (!target) return;
    // Switching a value off does not undo it: the material keeps what was last written.
    if (UseProperty1) target->SetFloat(PropertyName1, PropertyValue1);
    if (UseProperty2) target->SetFloat(PropertyName2, PropertyValue2);
    if (UseProperty3) target->SetFloat(PropertyName3, PropertyValue3);
    if (UseColor1) target->SetColor(ColorName1, ColorValue1);
}

}  // namespace Engine
