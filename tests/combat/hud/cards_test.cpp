#include "combat/hud/controls/ability_card.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;

/// A card as the HUD lays one out: the drags on the object that catches the touches, the card at its origin, and the
/// ghost with its cursor under the card.
constexpr const char* CardLayout = R"(
  CombatTouchCanvasDrag: {Target: Card/Ghost}
  CombatTouchDragTranslatePlane: {Enabled: false, ScreenPositionOverride: Card/Ghost/Cursor}
  Children:
    Card:
      {Kind}:
        CursorImage: Ghost/Cursor
        GhostAbilityCardTransform: Ghost
        GhostCursorTransform: Ghost/Cursor
        WorldDrag: ..
        CanvasDrag: ..
        CanvasGroupFader: .
        ActivatePopOffset: [0, 30, 0]
        {Extra}
      CanvasGroup: {}
      Children:
        Frame: {Image: {}}
        Ghost:
          Children:
            Cursor: {Active: false, Image: {}}
)";

class HudCards : public Testing::GameFixture {
protected:
    template <class T>
    T& Card(const std::string& kind, const std::string& extra = "") {
        std::string layout = CardLayout;
        layout.replace(layout.find("{Kind}"), 6, kind);
        layout.replace(layout.find("{Extra}"), 7, extra);
        Engine::SceneObject& root = Build(layout);
        Step();
        return *root.FindDescendant("Card")->GetComponent<T>();
    }

    static Engine::PointerEvent At(float x, float y) { return {.Position = {x, y}}; }
};

TEST_F(HudCards, ADragPopsTheCardLetsTheGhostFollowAndPutsBothBack) {
    auto& card = Card<AttackCard>("AttackCard");
    CombatTouchCanvasDrag& drag = *card.CanvasDrag;
    int worldDragEnds = 0;
    CombatTouchDragTranslatePlane::DragEnded().Subscribe(&card, [&worldDragEnds] { ++worldDragEnds; });
    card.SetActive(true);

    drag.OnBeginDrag(At(400, 300));
    EXPECT_TRUE(card.WorldDrag->Enabled());
    EXPECT_EQ(card.GhostAbilityCardTransform->Position(), Engine::Vec3(400, 300, 0));
    Wait(0.05);
    const float halfway = card.Owner().LocalPosition().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 30);

    // Released during the pop-up: the card goes back to rest, and the battlefield hears the end once.
    drag.OnEndDrag(At(420, 500));
    Step(3);
    EXPECT_EQ(card.Owner().LocalPosition(), Engine::Vec3(0));
    EXPECT_EQ(card.GhostAbilityCardTransform->LocalPosition(), Engine::Vec3(0));
    EXPECT_FALSE(card.WorldDrag->Enabled());
    EXPECT_EQ(worldDragEnds, 1);
    // The attack card's cursor stays where the drop left it.
    EXPECT_TRUE(card.CursorImage->Owner().ActiveSelf());
    CombatTouchDragTranslatePlane::DragEnded().UnsubscribeAll(&card);
}

TEST_F(HudCards, AnInactiveCardCannotBePickedUpAndDims) {
    auto& card = Card<AttackCard>("AttackCard");
    card.SetActive(false);
    EXPECT_FALSE(card.CanvasDrag->Enabled());
    EXPECT_FALSE(card.GhostAbilityCardTransform->ActiveSelf());
    EXPECT_FLOAT_EQ(card.CanvasGroupFader->Alpha, 0.1f);
    card.SetActive(true);
    EXPECT_TRUE(card.CanvasDrag->Enabled());
    EXPECT_TRUE(card.GhostAbilityCardTransform->ActiveSelf());
    EXPECT_FLOAT_EQ(card.CanvasGroupFader->Alpha, 1.0f);
}

TEST_F(HudCards, TheAbilityCardIsHeldWithItsFrameLitAndItsCursorShown) {
    auto& card = Card<AbilityCard>("AbilityCard", "Frame: Frame");
    card.SetActive(true);
    EXPECT_FALSE(card.Frame->Enabled());

    card.CanvasDrag->OnBeginDrag(At(100, 100));
    EXPECT_TRUE(card.PickedUp);
    EXPECT_TRUE(card.Frame->Enabled());
    EXPECT_TRUE(card.CursorImage->Owner().ActiveSelf());

    // Switched off in the middle of a drag, the card is put down all the same.
    card.SetActive(false);
    EXPECT_FALSE(card.PickedUp);
    EXPECT_FALSE(card.Frame->Enabled());
    EXPECT_FALSE(card.CursorImage->Owner().ActiveSelf());
    EXPECT_FALSE(card.WorldDrag->Enabled());
}

}  // namespace
