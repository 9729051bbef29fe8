// A speaker's name and the skip button share the head of the box: on the boxes of a 4:3, a 16:9 and a 21:9 screen,
// narrowed ones included, in the town, in battle and on the hero's page, every speaker's name in every language stands
// well apart from the button and its frame, rather than a pixel or two short of it.
#include <fmt/format.h>

#include "core/services/i_localisation_manager.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/assets/asset_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;
using Testing::Show;

using Testing::Reading;

class NameBesideSkip : public Testing::ReadingDialogueFixture {
protected:
    Studio::Dialogue::DialogueBox& Box() { return *System().Box(); }

    /// Until a speaker's box shows a written-out line.
    void ReadALine() {
        StepUntil(
            "a speaker's line",
            [&] {
                const Engine::Text* body = System().IsBoxShown() ? Box().BodyText.Get() : nullptr;
                const Engine::Text* name = Box().NameText.Get();
                return body && name && name->IsActiveAndEnabled() && !body->PlainText().empty() &&
                       body->MaxVisibleCharacters >= body->CharacterCount();
            },
            30);
        Wait(1);
    }

    /// Each speaker's name in turn in the shown box, placed as the box places it: clear of the skip button beside it.
    void ExpectEveryNameClearOfSkip(const std::string& where) {
        Engine::Text& name = *Box().NameText;
        Engine::SceneObject* skip = Box().ShownPanel()->Owner().FindChild("SkipDialogue");
        ASSERT_TRUE(skip) << where << ": the box has no skip button";
        const auto& speakers = *Engine::Assets().Get<Studio::Dialogue::DialogueCharacterDatabase>("Dialogue/Speakers");
        for (const auto& speaker : speakers.Characters) {
            const std::string shown = Studio::Presentation::Localised(speaker.InterfaceNameLocID);
            name.SetText(shown);
            Wait(0.5);
            const Engine::RectTransform& button = Engine::RectTransform::Of(*skip);
            const Rect rect = button.ScreenRect();
            const float scale = rect.Size.x / button.Size().x;
            const float bleed = skip->GetComponent<Engine::Image>()->Bleed * scale;
            const Rect drawn{rect.Min - Engine::Vec2(bleed), rect.Size + Engine::Vec2(2 * bleed)};
            // Room for a narrow letter between the name's last letter and the frame, as the interface is scaled.
            const float room = 12 * scale;
            const Rect kept{drawn.Min - Engine::Vec2(room, 0), drawn.Size + Engine::Vec2(room, 0)};
            EXPECT_FALSE(name.Layout().Overflows) << where << ": " << shown << " runs out of its place";
            for (const Rect& glyphs : Studio::Dialogue::TargetLabels(name.Owner(), nullptr)) {
                EXPECT_FALSE(Testing::Overlap(glyphs, kept)) << where << ": " << shown << " " << Show(glyphs)
                                                             << " stands against the skip button " << Show(drawn);
            }
        }
    }
};

TEST_P(NameBesideSkip, InTheTownInBattleAndOnTheHerosPage) {
    ChooseTheLanguage();
    Play("start from default\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    ReadALine();
    ExpectEveryNameClearOfSkip("the town");
    Play(Testing::ToTheFirstBattle + "tap notes until Dialogue/Box/Content within 30\n");
    ReadALine();
    ExpectEveryNameClearOfSkip("the battle");
    Play(Testing::ToTheBarracks);
    Play(Testing::ToTheLevelBought);
    ReadALine();
    ExpectEveryNameClearOfSkip("the hero's page");
}

// The speaker's figure stands over the end of the panel where the skip button is: the button stands clear of it and of
// a listener, on the war map's first words, where the mentor stands at the right, as in the town, and the name keeps
// its room beside the moved button.
TEST_P(NameBesideSkip, TheSkipButtonStandsClearOfTheSpeaker) {
    ChooseTheLanguage();
    int beside = 0;
    const auto expectClear = [&](const std::string& where) {
        Engine::SceneObject* skip = Box().ShownPanel()->Owner().FindChild("SkipDialogue");
        ASSERT_TRUE(skip && skip->ActiveInHierarchy()) << where << ": the box shows no skip button";
        const Engine::RectTransform& button = Engine::RectTransform::Of(*skip);
        const Rect rect = button.ScreenRect();
        const float bleed = skip->GetComponent<Engine::Image>()->Bleed * rect.Size.x / button.Size().x;
        const Rect drawn{rect.Min - Engine::Vec2(bleed), rect.Size + Engine::Vec2(2 * bleed)};
        for (const auto& [who, figure] :
             {std::pair{"speaker", Box().FigureRect()}, {"listener", Box().ListenerRect()}}) {
            if (!figure) continue;
            ++beside;
            EXPECT_FALSE(Testing::Overlap(drawn, *figure))
                << where << ": the skip button " << Show(drawn) << " stands over the " << who << " " << Show(*figure);
        }
        EXPECT_FALSE(Box().NameText->Layout().Overflows) << where << ": the name runs out of its place";
    };
    Play("start from default\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    ReadALine();
    expectClear("the town's welcome");
    Play(
        "start from guide_at_map\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
        "wait object Dialogue/Box/TapHere within 20\nwait 1\ntap hint\nwait state Campaign within 30");
    ReadALine();
    expectClear("the war map's first words");
    EXPECT_GE(beside, 1) << "no figure stood beside the panel";
}

INSTANTIATE_TEST_SUITE_P(Readings, NameBesideSkip, testing::ValuesIn(Testing::EveryReading), Testing::ReadingName);

}  // namespace
