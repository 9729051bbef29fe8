/*
 * While enabled, it listens to the system-button stack for presses that were ignored and answers
 * them in the note it shares with other speakers. Neither the text nor the covers are cached: both
 * are read afresh at the press.
 */
#include "combat/hud/panels/back_key_note.h"

#include "combat/hud/panels/lasting_note.h"
#include "core/back_button/system_button_events.h"
#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Combat {

using Studio::Core::SystemButtonEventHandlerStack;

void BackKeyNote::Describe(Engine::Type<BackKeyNote>& type) {
    type.Field("Note", &BackKeyNote::Note, Engine::Required);
    type.Field("Text", &BackKeyNote::Text, Engine::Required | Engine::NameIn("Text"));
    type.Field("CoveredBy", &BackKeyNote::CoveredBy);
}

void BackKeyNote::OnEnable() {
    if (auto* stack = SystemButtonEventHandlerStack::Instance())
        stack->PressedWhileIgnored.Subscribe(this, &BackKeyNote::HandlePressWhileIgnored);
}

void BackKeyNote::OnDisable() {
    // With no stack left there is nothing to unsubscribe from, so the call is skipped.
    if (!SystemButtonEventHandlerStack::IsNull())
        SystemButtonEventHandlerStack::Instance()->PressedWhileIgnored.Unsubscribe(
            this, &BackKeyNote::HandlePressWhileIgnored);
}

void BackKeyNote::HandlePressWhileIgnored() {
    for (const auto& cover : CoveredBy) {
        // An empty slot in the list is passed over, and one visible cover is enough to drop the
        // press.
        if (cover && cover->ActiveInHierarchy()) return;
    }
    if (Note) Note->Show(Studio::Presentation::Localised(Text));
}

}  // namespace Korvex::Combat
