/*
 * Labels authored as `UIText` land in the inherited `WorldText`, which the base's code already
 * drives; a shown text goes through the base's coloured overload with status `None`, and the item
 * returned is ignored.
 */
#include "combat/hud/flying_ui_text_group.h"

#include "engine/reflect/type.h"
#include "engine/ui/text.h"

void FlyingUIText::Describe(Engine::Type<FlyingUIText>& type) {
    type.Extends<Korvex::Combat::FlyingText>();
    type.Field("UIText", &FlyingUIText::WorldText);
}

void FlyingUITextGroup::Describe(Engine::Type<FlyingUITextGroup>& type) {
    type.Extends<Korvex::Combat::FlyingTextGroup>();
    type.Field("TextColor", &FlyingUITextGroup::TextColor);
}

void FlyingUITextGroup::ShowFlyingText(const std::string& toShow) {
    static_cast<void>(FlyingTextGroup::ShowFlyingText(toShow, TextColor, Korvex::Combat::StatusType::None));
}
