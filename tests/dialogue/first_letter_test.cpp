// The welcome letter on the town's first visit, as a new player meets it at each shape of screen: the guide's box keeps
// clear of the letter's words, of its Claim and of the window's frame, the finger shows Claim, then the pop-up's
// Continue, then the cross, and the counter of what waits goes down once the gift is taken.
#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/inbox_data.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/tap_here.h"
#include "dialogue/window_frames.h"
#include "engine/application/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace Studio::Dialogue;
using Studio::Core::CoreManager;

struct Shape {
    Engine::Vec2i Size;
    const char* Language;
    /// Whether the letters' window leaves a tip room under it, ornaments and all.
    bool RoomUnderTheWindow;
};

class FirstLetter : public Testing::GameDialogueFixture, public testing::WithParamInterface<Shape> {
protected:
    FirstLetter() { Options.Application.Size = GetParam().Size; }

    DialogueBox& Box() {
        auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
        if (!system || !system->Box()) throw std::runtime_error("no dialogue box");
        return *system->Box();
    }

    /// What the finger points at once it has settled on something other than `before`.
    const Engine::SceneObject* NextPointed(const Engine::SceneObject* before) {
        StepUntil(
            "the finger to move on",
            [&] {
                const TapHere* finger = Box().TapHere.Get();
                return finger && finger->Owner().ActiveInHierarchy() && finger->Transform &&
                       finger->Transform.Get() != before;
            },
            10);
        Wait(1);
        return Box().TapHere->Transform.Get();
    }

    static Engine::Rect RectOf(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error(path + " is not shown");
        return Engine::RectTransform::Of(*object).ScreenRect();
    }

    /// The letter's words and, while it shows, its Claim stand clear of the guide's box and its hand.
    void ExpectLetterInSight(const std::string& when) {
        DialogueBox& box = Box();
        const Engine::RectTransform* panel = box.ShownPanel();
        ASSERT_TRUE(panel) << when << ": the instruction is not on the screen";
        const Engine::Rect lines = panel->ScreenRect();
        const Engine::SceneObject* text = Engine::Scenes().FindObject("InboxWindow/Window/Body/Detail/Text");
        ASSERT_TRUE(text);
        for (const Engine::Rect& words : TargetLabels(*text, nullptr))
            EXPECT_FALSE(Overlap(lines, words)) << when << ": the box covers the letter";
        // Below the window, the box leaves the letters' frame whole where there is room; where there is none, it
        // stands under the window all the same, over no more than the ornaments drawn beyond its edge and the clear
        // rim inside it, so that the frame's line stays whole.
        const Engine::Rect window = RectOf("InboxWindow/Window");
        if (GetParam().RoomUnderTheWindow)
            EXPECT_FALSE(Testing::CutsFrame(lines, "InboxWindow/Window"))
                << when << ": the box " << Testing::Show(lines) << " stands across the letters' frame, drawn from "
                << Testing::Show(Testing::FrameOf("InboxWindow/Window").first);
        else
            EXPECT_LE(lines.Max().y, window.Min.y + window.Size.y * 0.01f)
                << when << ": the box " << Testing::Show(lines) << " reaches over the letters' edge "
                << Testing::Show(window);
        if (Engine::Scenes().FindObject("InboxWindow/Window/Buttons/Claim"))
            EXPECT_FALSE(Overlap(lines, RectOf("InboxWindow/Window/Buttons/Claim")))
                << when << ": the box covers Claim";
    }

    /// What the counter under the letters' list shows; none while it is hidden.
    static std::optional<std::string> Waiting() {
        const Engine::SceneObject* count = Engine::Scenes().FindObject("InboxWindow/Window/Body/List/Unread/Count");
        if (!count) return std::nullopt;
        return count->GetComponent<Engine::Text>()->PlainText();
    }
};

TEST_P(FirstLetter, TheGuideShowsTheClaimThenTheCrossAndKeepsTheLetterInSight) {
    if (std::string(GetParam().Language) != "English")
        Play(std::string("start from default\nwait state Hub within 60\nlanguage ") + GetParam().Language);
    TapTheEnvelope();
    Play("wait object InboxWindow within 5");
    const auto inbox = CoreManager::DB()->Get<Studio::Data::Database::InboxData>();
    ASSERT_TRUE(inbox);
    const auto letter = inbox->Messages.Values().front();
    ASSERT_EQ(letter->RewardCount(), 2);

    // First the gift: the finger on Claim. The letter is read once open, and counts while its gift waits.
    const Engine::SceneObject* claim = NextPointed(nullptr);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->Path(), "Overlay/InboxWindow/Window/Buttons/Claim");
    ExpectLetterInSight("at the claim");
    EXPECT_TRUE(letter->Read.Value());
    EXPECT_EQ(Waiting(), "1");
    // The back key does not close the letters before the gift is taken.
    Play("back\nwait 0.5\nexpect object InboxWindow/Window/Buttons/Claim");

    Play("tap hint");
    const Engine::SceneObject* shown = NextPointed(claim);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Name(), "Continue");
    EXPECT_EQ(letter->RewardCount(), 0);
    EXPECT_EQ(Waiting(), std::nullopt) << "the counter still counts the letter whose gift is taken";
    EXPECT_EQ(inbox->UnreadMessages(), 0);

    // Then the cross, with the letter still in sight.
    Play("tap hint");
    const Engine::SceneObject* cross = NextPointed(shown);
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->Path(), "Overlay/InboxWindow/Window/CloseButton");
    ExpectLetterInSight("at the cross");
    Play("tap hint\nwait no object InboxWindow within 5");
}

INSTANTIATE_TEST_SUITE_P(Shapes, FirstLetter,
                         testing::Values(Shape{{1280, 720}, "English", true}, Shape{{1024, 768}, "German", true},
                                         Shape{{2520, 1080}, "Spanish", true}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.Size.x) + "x" + std::to_string(info.param.Size.y) + "_" +
                                    info.param.Language;
                         });

}  // namespace
