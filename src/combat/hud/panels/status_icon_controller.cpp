/*
 * Switches status sprites on and off by counted shows and hides. Start maps each status to its
 * place in the list, and single shows, hides and lookups go through that map, while the bulk hides
 * walk the list itself.
 */
#include "combat/hud/panels/status_icon_controller.h"

#include "engine/reflect/type.h"

namespace Korvex::Combat {

void StatusIconController::StatusToIcon::Describe(Engine::Type<StatusToIcon>& type) {
    type.Field("StatusType", &StatusToIcon::StatusType, Engine::Required);
    type.Field("Category", &StatusToIcon::Category);
    type.Field("SpriteObject", &StatusToIcon::SpriteObject, Engine::Required);
}

void StatusIconController::Describe(Engine::Type<StatusIconController>& type) {
    type.Field("StatusIcons", &StatusIconController::StatusIcons);
    type.Check(&StatusIconController::Check);
}

// Compares each entry with those before it, so a status listed three times is reported three times
// (1 + 2).
void StatusIconController::Check(Engine::Problems& found) const {
    for (size_t index = 0; index < StatusIcons.size(); ++index) {
        for (size_t earlier = 0; earlier < index; ++earlier) {
            if (StatusIcons[earlier].StatusType == StatusIcons[index].StatusType)
                found.push_back("StatusIcons lists " + Engine::EnumName(StatusIcons[index].StatusType) + " twice");
        }
    }
}

void StatusIconController::OnStart() {
    for (size_t index = 0; index < StatusIcons.size(); ++index) Statuses.TryAdd(StatusIcons[index].StatusType, index);
}

// The pointer leads into `StatusIcons` and is good only until that list is resized.
const StatusIconController::StatusToIcon* StatusIconController::Icon(StatusType type) const {
    const size_t* index = Statuses.Find(type);
    return index ? &StatusIcons[*index] : nullptr;
}

// Drops every outstanding show at once, whatever the count was.
void StatusIconController::Hide(StatusToIcon& icon) {
    icon.RefCount = 0;
    if (icon.SpriteObject) icon.SpriteObject->SetActive(false);
}

void StatusIconController::EnableIcon(StatusType type) {
    const size_t* index = Statuses.Find(type);
    if (!index) return;
    StatusToIcon& icon = StatusIcons[*index];
    ++icon.RefCount;
    if (icon.SpriteObject) icon.SpriteObject->SetActive(true);
}

// After two shows the first hide leaves 1 and the sprite stays; the second reaches 0 and hides it.
// One more would make -1, which `Hide` sets back to 0, so the next show still counts from 1.
void StatusIconController::DisableIcon(StatusType type) {
    const size_t* index = Statuses.Find(type);
    if (!index) return;
    StatusToIcon& icon = StatusIcons[*index];
    if (--icon.RefCount > 0) return;
    Hide(icon);
}

void StatusIconController::DisableAllNegativeIcons() {
    for (StatusToIcon& icon : StatusIcons)
        if (icon.Category == CombatEffects::ModifierEffectCategory::Negative) Hide(icon);
}

void StatusIconController::DisableAllIcons() {
    for (StatusToIcon& icon : StatusIcons) Hide(icon);
}

}  // namespace Korvex::Combat
