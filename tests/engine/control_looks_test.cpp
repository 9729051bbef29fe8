#include "engine/ui/controls/button.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_tree.h"
#include "support/game_fixture.h"

namespace Engine {
namespace {

/// Where and how brightly one widget is drawn: the lowest and highest corners, and its tint.
struct Drawn {
    float Bottom = 0, Top = 0;
    Color Tint;
};

class ControlLooks : public Testing::GameFixture {
protected:
    /// The control of that definition on a canvas of its own, with one child, after a frame.
    std::pair<SceneObject&, SceneObject&> BuildControl(const std::string& definition) {
        auto& object = Build(definition, &Build("Rect: {}\nCanvas: {}"));
        Step(1);
        return {object, *object.Children().front()};
    }

    Drawn DrawnOf(const SceneObject& object) {
        for (const ShownWidget& shown : CollectWidgets()) {
            if (&shown.Source->Owner() != &object || !dynamic_cast<const Image*>(shown.Source)) continue;
            Painter painter;
            painter.Paint(*shown.Source, shown.State);
            Drawn drawn{1e9f, -1e9f, shown.State.Tint};
            for (const Painter::Vertex& corner : painter.Vertices) {
                drawn.Bottom = std::min(drawn.Bottom, corner.Position.y);
                drawn.Top = std::max(drawn.Top, corner.Position.y);
            }
            return drawn;
        }
        ADD_FAILURE() << "not drawn: " << object.Name();
        return {};
    }
};

// A pressed button shows it with all of itself, plate and label alike: darker, and sunk below where it stood, while
// the place that takes the tap stays put. On release it stands as before.
TEST_F(ControlLooks, APressedButtonSinksAndDarkensAsAWhole) {
    auto [button, label] = BuildControl(
        "{Rect: {Size: [320, 88]}, Image: {}, Button: {}, Children: {Label: {Rect: {Margin: [24, 10]}, Image: "
        "{RaycastTarget: false}}}}");
    const Drawn plate = DrawnOf(button), text = DrawnOf(label);
    const Rect target = button.GetComponent<Button>()->Transform().ScreenRect();

    button.GetComponent<Button>()->OnPointerDown({});
    for (const auto& [object, before] : {std::pair{&button, plate}, std::pair{&label, text}}) {
        const Drawn pressed = DrawnOf(*object);
        EXPECT_LT(pressed.Tint.r, before.Tint.r * 0.75f) << object->Name();
        EXPECT_LT(pressed.Top, before.Top - 4) << object->Name() << " does not sink";
        EXPECT_LT(pressed.Bottom, before.Bottom) << object->Name() << " does not sink";
    }
    EXPECT_EQ(button.GetComponent<Button>()->Transform().ScreenRect(), target);

    button.GetComponent<Button>()->OnPointerUp({});
    EXPECT_FLOAT_EQ(DrawnOf(button).Top, plate.Top);
    EXPECT_FLOAT_EQ(DrawnOf(label).Top, text.Top);
    button.GetComponent<Button>()->OnPointerExit({});
    EXPECT_FLOAT_EQ(DrawnOf(button).Tint.r, plate.Tint.r);
}

// A control whose own plate is clear shows a press with a mark of its own: there while the finger holds it down, gone
// as the finger slides off or lifts, and never on a control that takes no taps.
TEST_F(ControlLooks, APressedMarkShowsOnlyWhileTheFingerHoldsTheControl) {
    auto [object, mark] = BuildControl(
        "{Rect: {Size: [200, 130]}, Image: {Color: \"#00000001\"}, Button: {PressedMark: Pressed}, Children: "
        "{Pressed: {Rect: {}, Image: {RaycastTarget: false}, Active: false}}}");
    auto& button = *object.GetComponent<Button>();
    ASSERT_FALSE(mark.ActiveSelf());

    button.OnPointerDown({});
    EXPECT_TRUE(mark.ActiveSelf()) << "pressed";
    button.OnPointerExit({});
    EXPECT_FALSE(mark.ActiveSelf()) << "slid off";
    button.OnPointerEnter({});
    EXPECT_TRUE(mark.ActiveSelf()) << "slid back on while held";
    button.OnPointerUp({});
    EXPECT_FALSE(mark.ActiveSelf()) << "lifted";

    button.OnPointerDown({});
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(mark.ActiveSelf()) << "a press ended by the control's hiding";

    button.SetInteractable(false);
    button.OnPointerDown({});
    EXPECT_FALSE(mark.ActiveSelf()) << "pressed while not interactable";
}

}  // namespace
}  // namespace Engine
