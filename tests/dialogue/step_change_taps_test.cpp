// A tap made while the guide moves from one instruction to the next counts for the next: the box, its words and its
// finger take some frames to come, and the player who taps what the new words name as soon as they show, or the
// moment the last tap has been taken, is not made to tap twice.
#include "dialogue/game_dialogue_fixture.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace {

using namespace Studio::Dialogue;

class StepChangeTaps : public Testing::GameDialogueFixture {
protected:
    /// Through the Mayoress's words to the open welcome letter, whose guide points at Claim.
    void OpenTheLetter() {
        TapTheEnvelope();
        Play(R"(
            wait text "tap Claim to take the town's gift" within 5
            wait object Dialogue/Box/TapHere/Hand within 5
        )");
    }

    /// Steps, a frame at a time, until a label shows the words; the frame in which they first show is the last.
    void StepUntilShown(const std::string& words) {
        StepUntil(words, [&] { return Shows(words); }, 5);
    }

    static bool Shows(const std::string& words) {
        for (Engine::SceneObject* root : Engine::Scenes().ActiveRoots()) {
            for (const Engine::Text* text : root->GetComponentsInChildren<Engine::Text>())
                if (text->IsActiveAndEnabled() && text->PlainText().find(words) != std::string::npos) return true;
        }
        return false;
    }
};

// Each tap is made in the first frame that shows the next instruction, or in the very frame after the last tap, before
// its words or its finger come: it reaches what that instruction names, and the guide goes on as if it had waited.
TEST_F(StepChangeTaps, ATapAsTheNextStepBeginsReachesWhatItAllows) {
    OpenTheLetter();
    Play("tap InboxWindow/Window/Buttons/Claim");
    StepUntil("the gift's pop-up", [] { return Engine::Scenes().FindObject("PopUps/PopUpCanvas/Rewards") != nullptr; });
    StepUntilShown("The gift is yours");
    Play("tap PopUps/PopUpCanvas/Rewards/Window/Buttons/Continue");
    Step();
    Play("tap InboxWindow/Window/CloseButton");
    StepUntil("the letters to close", [] { return !Engine::Scenes().FindObject("InboxWindow"); }, 2);
    Play(R"(wait text "Old Aldric" within 5)");
}

}  // namespace
