/*
 * Sets a skip button's text and visibility from the components on the running dialogue's root. It
 * all happens in one pass in `OnEnable`, so a dialogue that changes while the button stays enabled
 * is not noticed until the next enable. With no dialogue, the button shows with `Default`.
 */
#include "dialogue/dialogue_skip_label.h"

#include "core/core_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_system.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "presentation/localisation/text_localiser.h"

namespace Studio::Dialogue {

void DialogueSkipText::Describe(Engine::Type<DialogueSkipText>& type) {
    type.Field("Text", &DialogueSkipText::Text, Engine::Required | Engine::NameIn("Text"));
}

void DialogueSkipLabel::Describe(Engine::Type<DialogueSkipLabel>& type) {
    type.Field("Label", &DialogueSkipLabel::Label, Engine::Required);
    type.Field("Default", &DialogueSkipLabel::Default, Engine::Required | Engine::NameIn("Text"));
}

void DialogueSkipLabel::OnEnable() {
    if (!Label) return;
    std::string text = Default;
    const auto* system = dynamic_cast<const DialogueSystem*>(Core::CoreManager::Dialogue());
    const Dialogue* running = system ? system->CurrentDialogue() : nullptr;
    // The component's presence decides, not its content: an empty `Text` still replaces `Default`.
    if (const auto* own = running ? running->Owner().GetComponent<DialogueSkipText>() : nullptr) text = own->Text;
    Label->LocID = text;
    Label->InitFromCode();
    // The button keeps its own object active, so that it is asked again the next time its panel shows.
    const bool offered = !(running && running->Owner().GetComponent<DialogueWithoutSkip>());
    // Either component may be missing. Both are switched together, so a hidden button neither
    // draws its image nor takes a press.
    for (Engine::Component* part : std::initializer_list<Engine::Component*>{Owner().GetComponent<Engine::Image>(),
                                                                             Owner().GetComponent<Engine::Button>()}) {
        if (part) part->SetEnabled(offered);
    }
    Label->Owner().SetActive(offered);
}

}  // namespace Studio::Dialogue
