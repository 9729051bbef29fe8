#include "dialogue/dialogue_box.h"
#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Dialogue;

class DialogueBoxLayout : public Testing::GameFixture {};

// The panel is moved between its two places by its pivot, so a place whose pivot is not the panel's middle puts it
// half off the screen once it has been placed elsewhere.
TEST_F(DialogueBoxLayout, TheTutorialPanelFillsEachOfItsPlacesInTurn) {
    for (const char* file :
         {"ui/theme.yaml", "ui/panels.yaml", "ui/controls.yaml", "ui/labels.yaml", "dialogue/dialogue.yaml"})
        UseSource(file);
    Engine::SceneObject& root = Build("{Use: Dialogue/_Box}");
    DialogueBox& box = *root.GetComponent<DialogueBox>();
    box.Init();
    box.Content->SetActive(true);
    box.TutorialBox->SetActive(true);
    Engine::SceneObject& panel = *box.TutorialBodyText->Owner().Parent();
    for (const DialogueOrientation orientation :
         {DialogueOrientation::Top, DialogueOrientation::Bottom, DialogueOrientation::Top}) {
        box.ApplyOrientation(orientation);
        Step();
        const Engine::Rect place = Engine::RectTransform::Of(*panel.Parent()).ScreenRect();
        const Engine::Rect shown = Engine::RectTransform::Of(panel).ScreenRect();
        EXPECT_EQ(panel.Parent()->Name(), Engine::EnumName(orientation));
        EXPECT_NEAR(shown.Min.y, place.Min.y, 0.5f) << Engine::EnumName(orientation);
        EXPECT_NEAR(shown.Size.y, place.Size.y, 0.5f) << Engine::EnumName(orientation);
        EXPECT_GT(shown.Min.y, 0) << Engine::EnumName(orientation);
    }
}

}  // namespace
