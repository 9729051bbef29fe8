// The first mission's lesson on the walk: once the hero has walked as the finger showed, the mentor says what the walk
// led to, and no finger comes up meanwhile, not even for a frame, since nothing is left to do but read him.
#include "dialogue/game_dialogue_fixture.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace {

class FirstLesson : public Testing::GameDialogueFixture {};

TEST_F(FirstLesson, NoFingerFlashesUpBetweenTheWalkAndTheWordsOnIt) {
    ReachTheMentorOnTheTeamScreen();
    Play("wait object Dialogue/Box/TapHere within 10\ntap hint");
    Play(R"(
        wait state Combat within 60
        tap notes until text "The hero under the bubble" within 30
        read line
        drag hint within 10
    )");
    int framesWithAFinger = 0;
    StepUntil(
        "the words on what the walk led to",
        [&] {
            const Engine::SceneObject* hand = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand");
            if (hand && hand->ActiveInHierarchy()) ++framesWithAFinger;
            for (Engine::SceneObject* root : Engine::Scenes().ActiveRoots()) {
                for (const Engine::Text* text : root->GetComponentsInChildren<Engine::Text>())
                    if (text->IsActiveAndEnabled() && text->PlainText().starts_with("Well done: a foe is in reach"))
                        return true;
            }
            return false;
        },
        15);
    EXPECT_EQ(framesWithAFinger, 0) << "a finger showed between the walk and the mentor's words on it";
}

}  // namespace
