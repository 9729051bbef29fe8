#pragma once

#include <optional>
#include <string>

#include "dialogue/dialogue_system.h"

namespace Korvex::Dialogue {

/// The game's dialogue service: progression is the campaign's loop, and conditions ask the town's buildings and whether
/// the player is back from a lost battle. A battle that is restarted from its pause stops the dialogue that runs in it.
class ProjectDialogueSystem : public Studio::Dialogue::DialogueSystem {
public:
    static void Describe(Engine::Type<ProjectDialogueSystem>& type);

    /// The campaign's loop, or 0 without a saved map.
    int GetProgressionValue() override;
    /// The building conditions: the building's daily reward can be collected and its track has no level bought yet.
    /// `BackFromDefeat`: the screen being entered comes straight after the results of a lost battle;
    /// `BackFromBossDefeat`: the same, after a lost region master or act boss; `BossPowerRed` and `BossPowerNotRed`:
    /// the same again, and that boss's power is or is not red on the map for the saved team, so that the mentor's
    /// advice agrees with the figure that the player sees.
    bool ConditionMet(Studio::Dialogue::DialogueCondition condition) override;
    /// What the guide asks, while its box or a finger shows; that it speaks once the battle's note has been read,
    /// while it waits for that; and otherwise that what was pressed comes later.
    std::string HeldBackKey() const override;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetCharacterSprite(
        const Studio::Dialogue::DialogueCharacter* character) override;
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetCharacterThumb(
        const Studio::Dialogue::DialogueCharacter* character) override;

private:
    void AfterEventLogged(const Studio::Core::EventsBase::EventArgs& args) override;

    /// Anything that takes taps and that the running guide holds back answers a press with a word and the refused
    /// sound, as the battle's own controls do, so that a press is never met by nothing.
    void HandlePressRefused(Engine::SceneObject& touched);
    /// The back key that the running guide holds back is answered with the same word and sound, in the battle as on
    /// any other screen: a key that does nothing looks broken.
    void HandleKeyRefused(const std::string& key);
    /// Takes the back key, pressed while a speaker's line is typed or waits to be read, as a tap on the line.
    bool ReadsTheLine();
    /// The word that the guide comes first, or the pressed thing's own word of what comes first, and the refused
    /// sound at most once a burst.
    void ShowRefusal(const Engine::SceneObject* touched = nullptr);
    void PlayRefusedSound();
    /// The word that a press was held back says what the guide asks: once the step that it was refused for is over,
    /// it would speak against what the player just did, so it goes at once.
    void TakeBackOutdatedRefusal();

    bool BattleLost_ = false;
    bool ListeningForRefusals_ = false;
    double LastRefusalShown_ = -1.0e9;
    /// The step that the word shown now was refused for, until the word has gone by.
    std::optional<int> RefusedAtStep_;
    double RefusalUntil_ = 0.0;
    bool BackFromDefeat_ = false;
    bool LostToBoss_ = false;
    std::string LostBattle_;
};

}  // namespace Korvex::Dialogue
