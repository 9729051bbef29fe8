// The battle's tutorial framings: the highlight of one battle cell and the two vignettes that darken the battle around
// a point of interest. Each does nothing outside battle, and completes at once; none agrees to be skipped. A battle's
// dialogue names `BattleDialogueSkippedHandler` as its skip handler, so that a skip leaves none of them on.
#pragma once

#include "dialogue/dialogue.h"

namespace Studio::Dialogue {

/// Switches the tutorial highlight of the named battle cell on or off.
class TutorialHighlightTile : public DialogueAction {
public:
    static void Describe(Engine::Type<TutorialHighlightTile>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string TileName;
    bool Show = false;
};

/// Centres the screen vignette on the named object.
class ShowCombatVignette : public DialogueAction {
public:
    static void Describe(Engine::Type<ShowCombatVignette>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string ObjectName;
};

class HideCombatVignette : public DialogueAction {
public:
    static void Describe(Engine::Type<HideCombatVignette>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Fades the arena's 3D vignette in over a second.
class ShowCombatVignette3D : public DialogueAction {
public:
    static void Describe(Engine::Type<ShowCombatVignette3D>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

class HideCombatVignette3D : public DialogueAction {
public:
    static void Describe(Engine::Type<HideCombatVignette3D>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Hides both vignettes and the speech bubble when the dialogue is skipped, since the steps that would have hidden
/// them never run.
class BattleDialogueSkippedHandler : public DialogueSkippedHandler {
public:
    static void Describe(Engine::Type<BattleDialogueSkippedHandler>&) {}
    Engine::Task<> OnDialogueSkipped() override;
};

}  // namespace Studio::Dialogue
