/*
 * Drives two faders and the group above them through fades, checking alpha, input flags and locks.
 * A fader's caller decides whether a dialogue lock lets its fade through. The group moves its
 * faders with one ramp, and its opposite fades queue rather than overlap.
 */
#include "presentation/ui/canvas_group_fader.h"

#include "engine/ui/canvas_group.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Presentation;

// Adds nothing to a plain object but the interface, which is what gets a fade past DialogueLocked.
struct DialogueCaller : Engine::Object, IDialogueFadeCaller {};

class Faders : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::SceneObject& root = Build(R"(
            Rect: {Size: 100}
            CanvasGroupFaderGroup: {}
            Children:
              First: {Rect: {Size: 100}, CanvasGroup: {}, CanvasGroupFader: {CanvasGroup: First}}
              Second: {Rect: {Size: 100}, CanvasGroup: {}, CanvasGroupFader: {CanvasGroup: Second}}
        )");
        Step();
        Group = root.GetComponent<CanvasGroupFaderGroup>();
        First = Group->Faders.at(0).Get();
        Second = Group->Faders.at(1).Get();
    }

    static Engine::CanvasGroup& Canvas(CanvasGroupFader& fader) { return *fader.CanvasGroup; }

    CanvasGroupFaderGroup* Group = nullptr;
    CanvasGroupFader* First = nullptr;
    CanvasGroupFader* Second = nullptr;
};

TEST_F(Faders, AFaderWritesRaycastsByDirectionAndRefusesWhatItsLocksForbid) {
    Engine::CanvasGroup& group = Canvas(*First);
    // Cleared by hand, so that a fade that wrote the flags in spite of having nothing to do would
    // show.
    group.Interactable = group.BlocksRaycasts = false;
    Await(First->FadeInAsync(nullptr, 1));  // already at 1: nothing changes
    EXPECT_FALSE(group.Interactable || group.BlocksRaycasts);

    First->SetAlpha(0.5f);
    // The direction of the change decides: falling from 0.5 to 0.3 leaves raycasts off, rising
    // from 0.3 to 0.8 turns them on.
    First->SetAlpha(0.3f);
    EXPECT_FALSE(group.BlocksRaycasts);
    First->SetAlpha(0.8f);
    EXPECT_TRUE(group.BlocksRaycasts);

    group.Interactable = group.BlocksRaycasts = false;
    First->SetAlpha(0);
    Await(First->FadeInAsync(nullptr, 0));
    EXPECT_EQ(First->Alpha(), 1);
    EXPECT_TRUE(group.Interactable && group.BlocksRaycasts);

    DialogueCaller dialogue;
    Engine::Object screen;
    First->DialogueLocked = true;
    // Neither a null caller nor an ordinary object passes the lock, so alpha stays at 1.
    Await(First->FadeOutAsync(nullptr, 0));
    Await(First->FadeOutAsync(&screen, 0));
    EXPECT_EQ(First->Alpha(), 1);
    Await(First->FadeOutAsync(&dialogue, 0.2f));
    EXPECT_EQ(First->Alpha(), 0);
    EXPECT_FALSE(group.Interactable || group.BlocksRaycasts);
}

TEST_F(Faders, AGroupRampsFromNearZeroAndWaitsForItsOtherDirection) {
    Group->Decrement(0.5f);
    EXPECT_EQ(First->Alpha(), 0.5f);
    // The ramp starts near zero, not at the fader's 0.5, and leaves the fader alone until it has
    // caught up.
    const Engine::Task<> in = Group->FadeInAsync(nullptr, 1);
    Wait(0.15);
    EXPECT_EQ(First->Alpha(), 0.5f);  // the ramp has not yet passed it
    EXPECT_TRUE(First->FadingIn);
    const Engine::Task<> out = Group->FadeOutAsync(nullptr, 0.2f);
    // As long as the whole fade-out: had it started at once, alpha would be 0 by now.
    Wait(0.2);
    EXPECT_GT(First->Alpha(), 0.5f);  // the fade-out waits for the fade-in
    Await(in);
    EXPECT_FALSE(First->FadingIn);
    EXPECT_GT(Group->Alpha, 0.8f);  // the fade-out has only just begun
    Await(out);
    EXPECT_EQ(First->Alpha(), 0);
    EXPECT_EQ(Group->Alpha, 0);
}

TEST_F(Faders, AGroupOfLockedFadersKeepsItsAlphaAndASingleFreeOneLeadsIt) {
    First->Locked = Second->Locked = true;
    Await(Group->FadeOutAsync(nullptr, 0.2f));
    EXPECT_EQ(Group->Alpha, 1);
    EXPECT_EQ(First->Alpha(), 1);
    EXPECT_EQ(Second->Alpha(), 1);

    // With one fader free, the group's alpha follows that one to 0 while the locked one stays at
    // 1.
    Second->Locked = false;
    Await(Group->FadeOutAsync(nullptr, 0.2f));
    EXPECT_EQ(Group->Alpha, 0);
    EXPECT_EQ(First->Alpha(), 1);
    EXPECT_EQ(Second->Alpha(), 0);
}

}  // namespace
