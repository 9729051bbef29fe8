// The speech bubble over a combatant in battle, which tells who is talking when the box shows no portrait.
#pragma once

#include "dialogue/dialogue.h"

namespace Studio::Dialogue {

/// Shows the bubble over the first hero, then enemy, whose name contains `SpeechBubbleEntity`. Only in battle.
class ShowSpeechBubbleAction : public DialogueAction {
public:
    static void Describe(Engine::Type<ShowSpeechBubbleAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string SpeechBubbleEntity;
};

class HideSpeechBubbleAction : public DialogueAction {
public:
    static void Describe(Engine::Type<HideSpeechBubbleAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

}  // namespace Studio::Dialogue
