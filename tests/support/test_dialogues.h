// Dialogues that a test authors for itself, listed with the game's dialogue service as the game's own are.
#pragma once

#include <fmt/format.h>

#include <string>

#include "dialogue/dialogue.h"
#include "dialogue/dialogue_system.h"

namespace Testing {

/// The content of a dialogue at `Test/<id>` in which the mentor says his first line and waits for a tap, then puts
/// his box away if `hides`.
inline std::string MentorLine(const std::string& id, bool hides = true) {
    return fmt::format(R"(
Test/{0}:
  Dialogue: {{DialogueID: {0}, CompleteOnEnd: false}}
  Children:
    Box: {{ShowBoxAction: {{Character: Mentor}}}}
    Line: {{TextAction: {{LocID: TUTORIAL_MENTOR_1, CharactersPerSecond: 50}}}}
    Tap: {{WaitForInputAction: {{}}}}
{1})",
                       id, hides ? "    Hide: {HideBoxAction: {}}\n" : "");
}

/// Lists the dialogue at `Test/<id>` with the dialogue service, ready to run by that id.
inline void ListDialogue(Studio::Dialogue::DialogueSystem& system, const std::string& id) {
    Studio::Dialogue::DialogueMetadata metadata;
    metadata.DialogueID = id;
    metadata.DialogueDataRef = Studio::Dialogue::DialogueAssetReference("Test/" + id);
    system.DialogueMaster->Dialogues.push_back(metadata);
}

}  // namespace Testing
