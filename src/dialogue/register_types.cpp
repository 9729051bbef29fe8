#include "dialogue/register_types.h"

#include "dialogue/dialogue.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/generic_actions.h"
#include "dialogue/project_dialogue_system.h"
#include "dialogue/tutorial/ftue_controller.h"
#include "engine/reflect/type_registry.h"

namespace Studio::Dialogue {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<DialogueMaster>("DialogueMaster");
    registry.Add<Dialogue>("Dialogue");
    registry.Add<DialogueActionGroup>("DialogueActionGroup");
    registry.Add<DialogueCamera>("DialogueCamera");
    registry.Add<DialogueCharacterDatabase>("DialogueCharacterDatabase");
    registry.Add<DialogueOrientationHandler>("DialogueOrientationHandler");
    registry.Add<DialogueBox>("DialogueBox");
    registry.Add<ShowBoxAction>("ShowBoxAction");
    registry.Add<HideBoxAction>("HideBoxAction");
    registry.Add<TextAction>("TextAction");
    registry.Add<WaitForEventAction>("WaitForEventAction");
    registry.Add<WaitForMultipleEventsAction>("WaitForMultipleEventsAction");
    registry.Add<WaitForInputAction>("WaitForInputAction");
    registry.Add<WaitForTimeAction>("WaitForTimeAction");
    registry.Add<ChangeStateAction>("ChangeStateAction");
    registry.Add<CompleteDialogueAction>("CompleteDialogueAction");
    registry.Add<GiveItemAction>("GiveItemAction");
    registry.Add<Korvex::Dialogue::ProjectDialogueSystem>("ProjectDialogueSystem");
    registry.Add<Korvex::FTUEController>("FTUEController");
}

}  // namespace Studio::Dialogue
