/*
 * Ties the names that content uses to the interface's classes, in one call on the registry it is
 * given. Content depends on the strings, not on the C++ names, so a class can be renamed freely
 * here, while a changed string breaks the content that uses it.
 */
#include "engine/ui/register_types.h"

#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/image_material_property_controller.h"
#include "engine/ui/layout/grows_with_text.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/same_text_size.h"
#include "engine/ui/layout/shorter_without.h"
#include "engine/ui/mask.h"
#include "engine/ui/typesetting/font.h"
#include "engine/ui/world_text.h"

namespace Engine {

void RegisterInterfaceTypes(TypeRegistry& registry) {
    // Four names are shorter than their classes: this one, "Row", "Column" and "Standing". The
    // others match the class letter for letter, "GridLayout" included, so a new name cannot be
    // worked out from its class by dropping the suffix.
    registry.Add<RectTransform>("Rect");
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasScaler>("CanvasScaler");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<Mask>("Mask");
    registry.Add<RowLayout>("Row");
    registry.Add<ColumnLayout>("Column");
    registry.Add<GridLayout>("GridLayout");
    registry.Add<StandingLayout>("Standing");
    registry.Add<SameTextSize>("SameTextSize");
    registry.Add<GrowsWithText>("GrowsWithText");
    registry.Add<ShorterWithout>("ShorterWithout");
    registry.Add<Image>("Image");
    registry.Add<UIImageMaterialPropertyController>("UIImageMaterialPropertyController");
    registry.Add<Font>("Font");
    registry.Add<Text>("Text");
    registry.Add<WorldText>("WorldText");
    registry.Add<Button>("Button");
    registry.Add<Toggle>("Toggle");
    registry.Add<ToggleGroup>("ToggleGroup");
    registry.Add<Slider>("Slider");
    registry.Add<ScrollRect>("ScrollRect");
    registry.Add<InputField>("InputField");
}

}  // namespace Engine
