// A new player's first launch, as the tutorial's tests begin it.
#pragma once

#include "support/game_fixture.h"

namespace Testing {

/// Through the start-up prompt and the terms, up to the prologue; in another language than English when one is named,
/// chosen at the prompt.
inline void AnswerTheFirstPrompts(GameFixture& game, const std::string& language = "English") {
    if (language != "English") Drive::Play(game, "wait object StartupPrompt within 20\nlanguage " + language);
    Drive::Play(game, R"(
        wait object StartupPrompt within 20
        tap StartupPrompt/Window/Buttons/Continue
        wait object TermsPopup within 20
        tap Accept
        wait object SkipPrologue within 10
    )");
}

/// Through the start-up prompt, the terms and the prologue, which is skipped, up to the tutorial's battle.
inline void PassThePrologue(GameFixture& game, const std::string& language = "English") {
    AnswerTheFirstPrompts(game, language);
    // The second tap comes once the prologue asks for it, in English by its words.
    const std::string asked = language == "English" ? "wait text \"Tap again to skip\" within 2" : "wait 0.5";
    Drive::Play(game, R"(
        wait 3
        tap SkipPrologue
        )" + asked + R"(
        tap SkipPrologue
    )");
}

/// Past the prologue, to the first room's walk, with its hint's hand up.
inline void ReachTheFirstWalk(GameFixture& game) {
    PassThePrologue(game);
    Drive::Play(game, R"(
        wait text "A looter in the square" within 20
        wait object Dialogue/Box/DragHere within 5
        wait 1
    )");
}

/// The first room walked as its tip shows, then, under the line on the strike that follows, auto-play up to the gate's
/// tip.
inline void ReachTheGate(GameFixture& game) {
    Drive::Play(game, R"(
        wait text "A looter in the square" within 20
        drag hint within 10
        wait text "A foe in reach" within 5
        tap AutoPlay
        wait text "A deserter bars the street" within 200
    )");
}

/// From the gate's tip, the gate struck and the last room's tips done as they show, auto-play wins the battle, up to
/// the mentor's words after it.
inline void WinFromTheGate(GameFixture& game) {
    Drive::Play(game, R"(
        tap AutoPlay
        wait no object Dialogue/Box/Content within 10
        wait text "Every hero has an ability" within 200
        drag hint within 10
        wait text "Mind the embers" within 10
        read line
        wait text "Vesna shoots from afar" within 10
        tap AutoPlay
        wait text "Old Aldric" within 300
    )");
}

}  // namespace Testing
