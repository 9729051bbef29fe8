/*
 * Builds a small health bar from scene text and checks its geometry: tick marks, fill, shield and
 * preview widths, the numbers, and the weakness sign. The fixture makes a fresh bar for each test;
 * a test writes health values into it, has it redraw, and reads back sizes and positions. Tests of
 * a real change start it and then run frames until the bar has taken it over. The expected widths
 * follow from 76 units shared among the points of maximum health and shield, so 60 points give
 * 1.267 units each.
 */
#include "combat/hud/canvas_health_bar_controller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using Bar = CanvasHealthBarController;

class HealthBar : public Testing::GameFixture {
protected:
    // Twelve ticks are built because a maximum of 100 needs eleven, at 0, 10 and so on to 100; the
    // spare shows that unneeded ticks are switched off.
    void SetUp() override {
        GameFixture::SetUp();
        std::string ticks, tickLinks;
        for (int index = 0; index < 12; ++index) {
            const std::string name = "T" + std::to_string(index);
            // The indent must match that of the entries under Children below, since these lines
            // are appended to that list.
            ticks += "              " + name + ": {Rect: {Anchor: Left}, Image: {}}\n";
            tickLinks += (index ? ", " : "") + name;
        }
        Bar_ = Build(R"(
            Rect: {Size: [80, 14]}
            CanvasHealthBarController:
              HealthbarRoot: Bar
              HealthbarBaseRect: Frame
              HealthbarRect: Fill
              PreviewDeltaRect: Delta
              TempHealthbarRect: Shield
              TempHealthPreviewRect: ShieldGain
              HealthDeltaPreviewImage: Delta
              HealthText: Numbers
              SegmentBarRects: [)" +
                     tickLinks + R"(]
              SegmentBarImages: [)" +
                     tickLinks + R"(]
              WeakAgainstHighlights: [{Alignment: Might, WeaknessObject: Weak}]
            Children:
              Bar: {Rect: {}}
              Frame: {Rect: {}}
              Fill: {Rect: {Anchor: Left}}
              Delta: {Rect: {Anchor: Left}, Image: {}}
              Shield: {Rect: {Anchor: Left}}
              ShieldGain: {Rect: {Anchor: Left}}
              Numbers: {Rect: {}, Text: {}}
              Weak: {Active: false}
)" + ticks)
                   .GetComponent<Bar>();
        Step();
    }

    // Ticks in use are told by their active state, as the rect list holds all twelve whatever the
    // maximum is.
    std::vector<float> TickPositions() const {
        std::vector<float> positions;
        for (const auto& tick : Bar_->SegmentBarRects)
            if (tick->Owner().ActiveSelf()) positions.push_back(tick->AnchoredPosition().x);
        return positions;
    }

    // Writes the fields directly, so nothing eases. HealthPreview and MaxTempHealth are left as
    // they were, and a test that changed them must reset them itself.
    void Set(float health, float maxHealth, float shield = 0) {
        Bar_->Health = health;
        Bar_->MaxHealth = maxHealth;
        Bar_->TempHealth = shield;
        Bar_->UpdateSegmentVisuals();
        Bar_->UpdateHealthBarVisuals();
    }

    float Width(const Engine::Ref<Engine::RectTransform>& rect) const { return rect->Size().x; }
    /// The points that the bar's whole width stands for.
    float Scale() const {
        // A shield widens the scale: 50 maximum health with a shield of 10 makes 60 points.
        // MaxTempHealth keeps the scale from shrinking while the shield is being used up.
        return Bar_->MaxHealth + std::max(Bar_->TempHealth + Bar_->TempHealthPreview, Bar_->MaxTempHealth);
    }

    Bar* Bar_ = nullptr;
};

TEST_F(HealthBar, TicksMarkTenPointsAndEveryFifthIsMajor) {
    Set(60, 60);
    // Six steps of ten points share the 76 units between 2 and 78, so the ticks lie 12.67 apart.
    EXPECT_THAT(TickPositions(), testing::Pointwise(testing::FloatNear(0.01f),
                                                    std::vector<float>{2, 14.67f, 27.33f, 40, 52.67f, 65.33f, 78}));
    // Ticks 0 and 5 stand for 0 and 50 points and are 8 wide; tick 4, at 40, is a plain one of 4.
    EXPECT_EQ(Bar_->SegmentBarRects[5]->Size().x, 8);
    EXPECT_EQ(Bar_->SegmentBarRects[0]->Size().x, 8);
    EXPECT_EQ(Bar_->SegmentBarRects[4]->Size().x, 4);

    Set(100, 100);
    EXPECT_EQ(TickPositions().size(), 11u);
    // The tick at the bar's right end is mirrored.
    EXPECT_EQ(Bar_->SegmentBarRects[10]->Owner().LocalScale().x, -1);

    // With a maximum below 50 there is no major tick, not even at zero.
    Set(40, 40);
    EXPECT_EQ(Bar_->SegmentBarRects[0]->Size().x, 4);
    for (const auto& tick : Bar_->SegmentBarRects)
        if (tick->Owner().ActiveSelf()) EXPECT_NE(tick->Size().x, 8);

    // A boss bar marks every hundred points, for good.
    Bar_->SetRootTransform(Bar::HealthBarDisplayType::Standard, &Bar_->Owner());
    // Only the standard type was given a root, so switching to Boss reports this error, yet it
    // still changes the tick step to a hundred. Back on Standard, 100 points then show just the
    // ticks at 0 and 100.
    ExpectError("No transform registerd for health bar type: Boss");
    Bar_->SetDisplayType(Bar::HealthBarDisplayType::Boss);
    Bar_->SetDisplayType(Bar::HealthBarDisplayType::Standard);
    Set(100, 100);
    EXPECT_EQ(TickPositions().size(), 2u);
}

TEST_F(HealthBar, ADamagePreviewEatsIntoTheShieldFirst) {
    Set(50, 50, 10);
    Bar_->HealthPreview = -30;
    Bar_->UpdateHealthBarVisuals();
    // 50 of 60 points are 63.33 units. The blow of 30 leaves 30 of the 60 points, so the delta
    // starts at 38 and is 38 wide. The shield's width goes negative, 10 - 30 = -20 points or
    // -25.33 units.
    EXPECT_NEAR(Width(Bar_->HealthbarRect), 63.33f, 0.01f);
    EXPECT_NEAR(Width(Bar_->PreviewDeltaRect), 38, 0.01f);
    EXPECT_NEAR(Bar_->PreviewDeltaRect->AnchoredPosition().x, 38, 0.01f);
    EXPECT_NEAR(Width(Bar_->TempHealthbarRect), -25.33f, 0.01f);
}

// A figure on its last points keeps a fill that can be seen, also while a blow that it survives is previewed; only a
// figure with no health left shows an empty bar.
TEST_F(HealthBar, ALivingFigureNeverShowsAnEmptyFill) {
    Bar_->LeastLivingWidth = 10;
    struct Case {
        const char* What;
        float Health, MaxHealth, Preview;
        float Fill, Delta;
    };
    // At 1.27 units a point, one point is raised to the least width of 10. With two points and a
    // blow of one, the point that is left keeps its 10 and the lost one adds 1.27, giving 11.27. A
    // killing blow has nothing to keep, so the delta covers the whole fill of 10.
    const Case cases[] = {
        {"one point of sixty", 1, 60, 0, 10, 0},
        {"none left", 0, 60, 0, 0, 0},
        {"half, wider than the least", 30, 60, 0, 38, 0},
        {"two points, a blow of one previewed", 2, 60, -1, 11.27f, 1.27f},
        {"two points, a blow that kills previewed", 2, 60, -5, 10, 10},
        {"one point, being healed by one", 1, 60, 1, 10, 1.27f},
    };
    for (const Case& c : cases) {
        Set(c.Health, c.MaxHealth);
        Bar_->HealthPreview = c.Preview;
        Bar_->UpdateHealthBarVisuals();
        EXPECT_NEAR(Width(Bar_->HealthbarRect), c.Fill, 0.01f) << c.What;
        if (c.Preview != 0) EXPECT_NEAR(Width(Bar_->PreviewDeltaRect), c.Delta, 0.01f) << c.What;
        // Only for a blow that is survived must the part outside the delta keep the least width.
        if (c.Preview < 0 && c.Health > -c.Preview)
            EXPECT_GE(Width(Bar_->HealthbarRect) - Width(Bar_->PreviewDeltaRect), 10) << c.What << ": what is left";
        // Otherwise the next case's Set would redraw with this preview.
        Bar_->HealthPreview = 0;
    }
}

TEST_F(HealthBar, ARealChangeAnimatesThenTakesOverAndNeverInventsHealth) {
    Set(50, 50, 10);
    Bar_->SetAndStartHealthChange(-20, -5, 50);
    Step(2);
    // While it runs, the change shows as a preview of health and shield together, -20 - 5.
    EXPECT_EQ(Bar_->HealthPreview, -25);
    Wait(1.2);
    EXPECT_EQ(Bar_->Health, 30);
    EXPECT_EQ(Bar_->TempHealth, 5);

    // A shield loss larger than the shield ends at no shield, with only the health change that was passed.
    Bar_->SetAndStartHealthChange(-10, -8, 50);
    // Started with no frame in between, so the change before it must still count in full. The
    // shield goes 5 - 8, held at 0, then + 5; without that floor it would end at 2, and if the
    // excess 3 passed to health, that would end at 17 instead of 20.
    Bar_->SetAndStartHealthChange(0, 5, 50);
    Wait(1.2);
    EXPECT_EQ(Bar_->Health, 20);
    EXPECT_EQ(Bar_->TempHealth, 5);
    EXPECT_EQ(Bar_->MaxTempHealth, 5);
    EXPECT_EQ(Bar_->HealthText->PlainText(), "20/50");
}

// The boss's bar read nearly empty beside "19/44" while a blow eased it down: the numbers count with the fill, so at
// every frame of a real change they name the health that the fill shows, to the point, and both end on the same value.
TEST_F(HealthBar, TheNumbersCountWithTheFillThroughARealChange) {
    struct Case {
        const char* What;
        float Health, MaxHealth, Shield;
        int HealthChange, ShieldChange;
        const char* After;
    };
    const Case cases[] = {
        {"a blow that leaves some", 44, 44, 0, -25, 0, "19/44"},
        {"the killing blow", 19, 44, 0, -19, 0, "0/44"},
        {"a heal", 10, 44, 0, 20, 0, "30/44"},
        {"a blow through a shield", 30, 50, 10, -15, -10, "15/50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Set(c.Health, c.MaxHealth, c.Shield);
        // Keeps the scale at 60 points in the shield case while the shield drains.
        Bar_->MaxTempHealth = c.Shield;
        Bar_->SetAndStartHealthChange(c.HealthChange, c.ShieldChange, static_cast<int>(c.MaxHealth));
        int frames = 0;
        float last = c.Health;
        // The cap of 200 frames ends the loop if the handle is never set; the check of the final
        // text then fails unless the bar got there anyway.
        while (!Bar_->HealthbarUpdateWaitHandle.IsSet() && frames++ < 200) {
            Step();
            const std::string text = Bar_->HealthText->PlainText();
            const float shown = std::stof(text.substr(0, text.find('/')));
            // Turns the fill's width back into points, to compare with the number before the
            // slash.
            const float fill = Width(Bar_->HealthbarRect) / Bar_->FullHealthWidth * Scale();
            // The text holds whole points, so it may differ from the fill by up to half a point.
            EXPECT_NEAR(shown, fill, 0.5f + 1e-3f) << text << " at frame " << frames;
            EXPECT_TRUE(c.HealthChange < 0 ? shown <= last : shown >= last) << text << ": the count turned back";
            last = shown;
        }
        EXPECT_GT(frames, 10) << "the change eases over many frames";
        EXPECT_EQ(Bar_->HealthText->PlainText(), c.After);
        // The conversion stops at the slash, so "19/44" reads as 19.
        EXPECT_NEAR(Width(Bar_->HealthbarRect) / Bar_->FullHealthWidth * Scale(), std::stof(std::string(c.After)),
                    1e-3f);
    }
}

// The fixture's one highlight belongs to an owner of Might. The alignment passed in is that of the
// other side: Order leaves the sign dark, Chaos lights it, and the reset puts it out.
TEST_F(HealthBar, APreviewLightsTheWeaknessOfTheOwnersAlignmentOnly) {
    Bar_->OwningCharacterAlignment = Korvex::CharacterAlignment::Might;
    const auto& weak = Bar_->WeakAgainstHighlights[0].WeaknessObject;
    Bar_->PreviewSimulatedHealthChange(Korvex::CharacterAlignment::Order);
    EXPECT_FALSE(weak->ActiveSelf());
    Bar_->PreviewSimulatedHealthChange(Korvex::CharacterAlignment::Chaos);
    EXPECT_TRUE(weak->ActiveSelf());
    Bar_->ResetSimulatedPreview();
    EXPECT_FALSE(weak->ActiveSelf());
}

}  // namespace
