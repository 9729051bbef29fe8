// What skipping a tutorial dialogue does: the one ends the whole tutorial, the other wins the battle under way and
// lets the player touch everything again once the results are up.
#pragma once

#include "dialogue/dialogue.h"

namespace Korvex {

class FTUESkippedHandler : public Studio::Dialogue::DialogueSkippedHandler {
public:
    static void Describe(Engine::Type<FTUESkippedHandler>&) {}
    Engine::Task<> OnDialogueSkipped() override;
};

class FTUEMercSkippedHandler : public Studio::Dialogue::DialogueSkippedHandler {
public:
    static void Describe(Engine::Type<FTUEMercSkippedHandler>&) {}
    Engine::Task<> OnDialogueSkipped() override;

private:
    static Engine::Task<> WaitForStateChange();
};

}  // namespace Korvex
