#pragma once

#include "dialogue/dialogue_system.h"

namespace Korvex::Dialogue {

/// The game's dialogue service: progression is the campaign's loop.
class ProjectDialogueSystem : public Studio::Dialogue::DialogueSystem {
public:
    static void Describe(Engine::Type<ProjectDialogueSystem>& type);

protected:
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetCharacterSprite(
        const Studio::Dialogue::DialogueCharacter* character) override;
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetCharacterThumb(
        const Studio::Dialogue::DialogueCharacter* character) override;

    int GetProgressionValue() override;
    // TODO: the building conditions; until then every condition fails, so a dialogue that needs one never triggers.
    bool ConditionMet(Studio::Dialogue::DialogueCondition /*condition*/) override { return false; }
};

}  // namespace Korvex::Dialogue
