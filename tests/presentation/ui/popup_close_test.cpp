// A popup's cross closes the popup it sits on, not just itself: its close action names the popup, since an action
// without a target runs on the button that holds it.
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "support/game_fixture.h"

namespace {

/// A popup's template, the name it has on its screen and the file that holds it.
struct Popup {
    const char* Address;
    const char* Name;
    const char* File;
};

class PopupCross : public Testing::GameFixture, public testing::WithParamInterface<Popup> {};

TEST_P(PopupCross, ClosesItsPopup) {
    for (const char* file : {"ui/theme.yaml", "ui/art.yaml", "ui/labels.yaml", "ui/controls.yaml", "ui/panels.yaml"})
        UseSource(file);
    UseSource(GetParam().File);
    Engine::SceneObject& canvas = Build("Use: [Ui/Canvas, Ui/Screen]");
    const Popup& shown = GetParam();
    Engine::SceneObject& screen =
        Build(std::string("Children: {") + shown.Name + ": {Use: " + shown.Address + "}}", &canvas);
    Engine::SceneObject& popup = *screen.FindChild(shown.Name);
    Engine::SceneObject* cross = popup.FindChild("Window/CloseButton");
    ASSERT_NE(cross, nullptr);
    ASSERT_TRUE(popup.ActiveInHierarchy());
    cross->GetComponent<Engine::Button>()->Click();
    Step();
    EXPECT_FALSE(popup.ActiveSelf()) << GetParam().Address << " stays open";
    EXPECT_TRUE(cross->ActiveSelf()) << "its cross hid itself instead";
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupCross,
                         testing::Values(Popup{"Map/_SynergyPopup", "SynergyPopup", "map/map_screens.yaml"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
