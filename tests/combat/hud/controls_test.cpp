#include <map>

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/dragable_card.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/controls/greyed_look.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/simulation/entities/combatant.h"
#include "core/back_button/system_button_events.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/async/clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "support/fake_texts.h"
#include "support/game_fixture.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;

/// The lines that the text draws, in screen pixels, from the side of its box that it is aligned to.
Engine::Rect Drawn(const Engine::Text& text, bool fromTop) {
    const Engine::RectTransform& rect = Engine::RectTransform::Of(text.Owner());
    const Engine::Rect box = rect.ScreenRect();
    const float height = text.Layout().Extent.y * box.Size.y / rect.Size().y;
    return fromTop ? Engine::Rect{{box.Min.x, box.Max().y - height}, {box.Size.x, height}}
                   : Engine::Rect{box.Min, {box.Size.x, height}};
}

/// How far from the left of its box, in the box's units, the furthest indented of the text's lines begins.
float DeepestIndent(const Engine::Text& text) {
    std::map<float, float> starts;
    for (const Engine::PlacedCharacter& placed : text.Layout().Characters) {
        if (!placed.Face && !placed.Sprite) continue;
        auto [start, first] = starts.try_emplace(placed.Pen.y, placed.Pen.x);
        if (!first) start->second = std::min(start->second, placed.Pen.x);
    }
    float deepest = 0;
    for (const auto& [baseline, start] : starts) deepest = std::max(deepest, start);
    return deepest;
}

class HudWidgets : public Testing::GameFixture {
protected:
    /// Each pip as '-' hidden, 'o' empty or '*' full.
    static std::string Show(const std::vector<Engine::Ref<AbilityCardPip>>& pips) {
        std::string shown;
        for (const auto& pip : pips) shown += !pip->Owner().ActiveSelf() ? '-' : pip->IsFull ? '*' : 'o';
        return shown;
    }

    /// The HUD faded in or out as a turn or a blow does, and a frame after.
    void Fade(CombatCanvas& canvas, bool in) {
        Await(in ? canvas.ShowCombatUIAsync(nullptr, 0.2f) : canvas.HideCombatUIAsync(nullptr, 0.2f));
        Step();
    }

    /// The ability's button on a HUD that shows, as at a hero's turn.
    AbilityToggle& ShownAbility() {
        auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
        Step(2);
        Await(hud.GetComponent<CombatCanvas>()->ShowCombatUIAsync(nullptr, 0));
        return *hud.GetComponentInChildren<AbilityToggle>(Engine::Inactive::Include);
    }

    std::vector<Engine::Ref<AbilityCardPip>> Pips(int count) {
        std::vector<Engine::Ref<AbilityCardPip>> pips;
        for (int index = 0; index < count; ++index)
            pips.emplace_back(Build("AbilityCardPip: {}").GetComponent<AbilityCardPip>());
        return pips;
    }
};

TEST_F(HudWidgets, UsePipsFillFromTheFarEndAndHideWhenTooFew) {
    struct Case {
        int Pips, Uses, MaxUses;
        const char* Shown;
        const char* AfterSpending;
    };
    for (const Case& row : {Case{5, 1, 3, "oo*--", "ooo--"}, Case{2, 2, 3, "--", "--"}, Case{3, 0, 0, "---", "---"},
                            Case{3, 3, 3, "***", "o**"}}) {
        const auto pips = Pips(row.Pips);
        SetPipUses(pips, row.Uses, row.MaxUses);
        EXPECT_EQ(Show(pips), row.Shown) << row.Uses << " of " << row.MaxUses;
        SpendPipUse(pips);
        EXPECT_EQ(Show(pips), row.AfterSpending) << row.Uses << " of " << row.MaxUses;
    }
}

TEST_F(HudWidgets, AnArmedAbilityIsNamedOnce) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    AbilityToggle& toggle = *hud.GetComponentInChildren<AbilityToggle>(Engine::Inactive::Include);
    const Engine::Text& title =
        *toggle.Owner().GetComponentInChildren<AbilityCard>(Engine::Inactive::Include)->CardTitle;
    toggle.SetActive(true);
    // At rest the card's title names it, as the other buttons name theirs; armed, only the name beside it does.
    EXPECT_TRUE(title.Enabled());
    EXPECT_FALSE(toggle.AbilityName->Enabled());
    toggle.Toggle->SetIsOn(true);
    EXPECT_FALSE(title.Enabled());
    EXPECT_TRUE(toggle.AbilityName->Enabled());
    toggle.Toggle->SetIsOn(false);
    EXPECT_TRUE(title.Enabled());
    EXPECT_FALSE(toggle.AbilityName->Enabled());
}

// Armed, the ability says beside its card what it does and, under that in grey, how to use it: however many lines each
// takes in any language, the two never touch, both are set at the card's one size, and both stay on the plate behind
// them, which hangs below the middle of the button so that the finger on it, and its way up to the field, leave the
// words in sight, and grows down to hold them.
TEST_F(HudWidgets, AnArmedAbilitysWordsKeepAGapBetweenWhatItDoesAndHowToUseIt) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    AbilityToggle& toggle = *hud.GetComponentInChildren<AbilityToggle>(Engine::Inactive::Include);
    toggle.SetActive(true);
    toggle.Toggle->SetIsOn(true);
    const auto drawn = &Drawn;
    Engine::SceneObject* plateObject = toggle.Owner().FindChild("Slot/Card/Look/Card/Positive/Plate");
    ASSERT_TRUE(plateObject);
    const Engine::Rect resting = Engine::RectTransform::Of(*plateObject).ScreenRect();
    const float referencePixel = resting.Size.y / 210;
    Engine::SceneObject* disc = toggle.Owner().FindChild("Slot/Card/Look/Card");
    ASSERT_TRUE(disc);
    const float discMiddle = Engine::RectTransform::Of(*disc).ScreenRect().Center().y;
    for (const auto& [effect, targeting] :
         {std::pair("Ein sehr harter Schuss auf einen Feind im Umkreis von drei Feldern.",
                    "Tippe zweimal auf einen Feind in Reichweite oder zieh das Symbol auf ihn."),
          {"Un disparo muy fuerte a un enemigo a tres casillas, que además lo deja aturdido un turno entero.",
           "Toca dos veces un enemigo al alcance o suelta el botón sobre él."},
          {"A shot.", "Tap a foe in reach twice, or drop the button on it."}}) {
        toggle.AbilityEffectDescription->SetText(effect);
        toggle.AbilityTargetingDescription->SetText(targeting);
        Step();
        // A longer text grows the plate down, never up beside the finger.
        const Engine::Rect plate = Engine::RectTransform::Of(*plateObject).ScreenRect();
        EXPECT_LE(plate.Max().y, discMiddle + 20 * referencePixel)
            << "the plate " << Testing::Show(plate) << " reaches up beside the finger on the button";
        const Engine::Rect does = drawn(*toggle.AbilityEffectDescription, true);
        const Engine::Rect how = drawn(*toggle.AbilityTargetingDescription, false);
        EXPECT_GE(does.Min.y - how.Max().y, 8 * referencePixel) << effect << " / " << targeting;
        EXPECT_TRUE(Testing::Within(does, plate) && Testing::Within(how, plate)) << effect << " / " << targeting;
        EXPECT_FALSE(toggle.AbilityTargetingDescription->Layout().Overflows) << targeting;
        EXPECT_GE(toggle.AbilityTargetingDescription->Layout().FontSize + 0.5f,
                  toggle.AbilityEffectDescription->FontSize())
            << targeting << ": how to use it is set smaller than what it does";
        // Read line by line, a paragraph whose left edge is ragged sends the eye looking for where each line begins.
        EXPECT_LT(DeepestIndent(*toggle.AbilityEffectDescription), 2.0f) << effect << " is not set flush left";
        EXPECT_LT(DeepestIndent(*toggle.AbilityTargetingDescription), 2.0f) << targeting << " is not set flush left";
    }
}

// Every hero's ability, at every level, in every language, on the narrowest screen: what it does never runs into how
// to use it, however many lines it takes, and both stay whole on the plate, at the card's one size.
class ArmedAbilityOnANarrowScreen : public Testing::HubFixture {
protected:
    ArmedAbilityOnANarrowScreen() { Options.Application.Size = {1024, 768}; }
};

TEST_F(ArmedAbilityOnANarrowScreen, NoAbilitysWordsMeetTheHintUnderThem) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    AbilityToggle& toggle = *hud.GetComponentInChildren<AbilityToggle>(Engine::Inactive::Include);
    toggle.SetActive(true);
    toggle.Toggle->SetIsOn(true);
    Engine::Text& does = *toggle.AbilityEffectDescription;
    Engine::Text& how = *toggle.AbilityTargetingDescription;
    const float size = does.FontSize();
    Engine::SceneObject& plateObject = *Engine::Ref(toggle.ArmedPlate);
    int abilities = 0;
    for (const char* language : {"English", "German", "Spanish"}) {
        Play(std::string("language ") + language);
        for (const std::string& address : Engine::Assets().Addresses()) {
            if (Engine::Assets().ClassAt(address) != "CharacterAbilityData") continue;
            const auto ability = Engine::Assets().Get<Korvex::Characters::CharacterAbilityData>(address);
            ++abilities;
            for (int level = 0; level < static_cast<int>(ability->Tiers.size()); ++level) {
                SCOPED_TRACE(testing::Message() << language << " " << address << " level " << level);
                Korvex::Characters::CharacterInstanceData hero;
                hero.AbilityData = ability;
                hero.AbilityLevel = level;
                does.SetText(hero.AbilityEffectDescription());
                how.SetText(Studio::Presentation::Localised(ability->AbilityPlacementText));
                Step();
                Engine::RectTransform::FlushLayouts();
                const Engine::Rect plate = Engine::RectTransform::Of(plateObject).ScreenRect();
                const float referencePixel = Engine::RectTransform::Of(does.Owner()).ScreenRect().Size.x / 560;
                const Engine::Rect what = Drawn(does, true), hint = Drawn(how, false);
                EXPECT_GE(what.Min.y - hint.Max().y, 8 * referencePixel)
                    << does.GetText() << " / " << how.GetText() << ": " << Testing::Show(what) << " meets "
                    << Testing::Show(hint);
                EXPECT_TRUE(Testing::Within(what, plate) && Testing::Within(hint, plate))
                    << Testing::Show(what) << " / " << Testing::Show(hint) << " beyond the plate "
                    << Testing::Show(plate);
                EXPECT_FALSE(does.Layout().Overflows || how.Layout().Overflows);
                EXPECT_NEAR(does.Layout().FontSize, size, 0.5f) << "what it does was shrunk to fit";
                EXPECT_LT(DeepestIndent(does), 2.0f) << does.GetText() << " is not set flush left";
                EXPECT_LT(DeepestIndent(how), 2.0f) << how.GetText() << " is not set flush left";
            }
        }
    }
    EXPECT_GT(abilities, 3) << "the content's abilities were not found";
}

// The few words written on a button, in every language and on the narrowest screen: at the note's own size, with room
// on either side as wide as the disc, in two lines beside Attack's disc and three at most beside the ability's, and on
// a plate that shows and goes with the words and holds them whole. Neither plate lies on a button: the ability's leaves
// its icon in sight, which stays dimmed for the rest of a battle once its uses are spent, and joins its disc; Attack's
// leaves its disc and the ability's button clear.
TEST_F(ArmedAbilityOnANarrowScreen, TheWordsOnAButtonsDiscFitWithRoom) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    AttackCard& attack = *hud.GetComponentInChildren<AttackCard>(Engine::Inactive::Include);
    AbilityToggle& ability = *hud.GetComponentInChildren<AbilityToggle>(Engine::Inactive::Include);
    ASSERT_TRUE(attack.ReachNote && attack.ReachNotePlate && ability.DimReason && ability.DimReasonPlate);
    const auto check = [&](const Engine::Text& note, const Engine::SceneObject& plate, const std::string& words,
                           int lines) {
        SCOPED_TRACE(words);
        Step();
        Engine::RectTransform::FlushLayouts();
        const Engine::TextLayout& laid = note.Layout();
        EXPECT_LE(laid.LineCount, lines);
        EXPECT_FALSE(laid.Overflows);
        EXPECT_NEAR(laid.FontSize, note.FontSize(), 0.01f) << "shrunk to fit";
        const Engine::RectTransform& box = Engine::RectTransform::Of(note.Owner());
        // The disc is 176 across, the note's box 168: the lines keep a tenth of the disc clear at its sides.
        EXPECT_LE(laid.Extent.x, 176 * 0.9f * box.Size().x / 168) << "the lines run to the disc's rim";
        EXPECT_TRUE(plate.ActiveSelf()) << "the words stand without their plate";
        const Engine::Rect shown = box.ScreenRect(),
                           behind = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(plate)).ScreenRect();
        const Engine::Vec2 scale = shown.Size / box.Size(), drawn = laid.Extent * scale;
        const Engine::Rect written{shown.Min + (shown.Size - drawn) * 0.5f, drawn};
        EXPECT_TRUE(Testing::Within(written, behind))
            << "the lines " << Testing::Show(written) << " run off their plate " << Testing::Show(behind);
    };
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(std::string("language ") + language);
        // Lit for objects alone, or dim, and why.
        for (const char* key :
             {"HUD_ATTACK_OBJECTSONLY", "HUD_ATTACK_DIM_DISARMED", "HUD_ATTACK_DIM_SPENT", "HUD_ATTACK_DIM_NOFOE"}) {
            const std::string reach = Studio::Presentation::Localised(key);
            attack.SetReachNote(reach);
            check(*attack.ReachNote, *attack.ReachNotePlate, reach, 2);
            const Engine::Rect reachPlate = Testing::ScreenRectOf(*attack.ReachNotePlate);
            for (const Engine::SceneObject* button :
                 {&attack.CardImage->Owner(), &attack.Owner(), &ability.Owner(), &ability.AbilityImage->Owner()}) {
                const Engine::Rect under = Testing::ScreenRectOf(*button);
                EXPECT_FALSE(Testing::Overlap(under, reachPlate))
                    << "the plate " << Testing::Show(reachPlate) << " covers " << button->Name() << " "
                    << Testing::Show(under);
            }
        }
        for (const char* key : {"HUD_ABILITY_DIM_SPENT", "HUD_ABILITY_DIM_SPENT_PLURAL",
                                "HUD_ABILITY_DIM_SPENT_NOREFILL", "HUD_ABILITY_DIM_NOTARGET", "HUD_ABILITY_DIM_NOFOE",
                                "HUD_ABILITY_DIM_NOALLY", "HUD_ABILITY_DIM_NOALLYLEFT", "HUD_ABILITY_NOONEHURT"}) {
            const std::string words = Studio::Presentation::Localised(key, "2");
            ability.SetDimReason(words);
            check(*ability.DimReason, *ability.DimReasonPlate, words, 3);
            const Engine::Rect icon = Testing::ScreenRectOf(ability.AbilityImage->Owner()),
                               plate = Testing::ScreenRectOf(*ability.DimReasonPlate);
            EXPECT_FALSE(Testing::Overlap(icon, plate))
                << "the plate " << Testing::Show(plate) << " covers the icon " << Testing::Show(icon);
            // It runs in under the disc, as the button's own tab, and does not float beside it as a note of the field.
            const Engine::Rect disc = Testing::ScreenRectOf(*ability.AbilityImage->Owner().Parent());
            EXPECT_TRUE(Testing::Overlap(disc, plate))
                << "the plate " << Testing::Show(plate) << " stands apart from the disc " << Testing::Show(disc);
        }
    }
    attack.SetReachNote("");
    ability.SetDimReason("");
    EXPECT_FALSE(attack.ReachNotePlate->ActiveSelf() || ability.DimReasonPlate->ActiveSelf());
}

// The spent ability's button stands the same in every room of a battle, and a battle may have one room only, so it
// says when a use comes back in words true of any room: the next room, or where none is left, the next battle. It
// names them as the longer lines of a press on it do in a middle room and in the last.
TEST_F(ArmedAbilityOnANarrowScreen, TheSpentButtonSaysWhenAUseComesBackInAnyRoom) {
    const struct {
        const char* Language;
        const char* Room;
        const char* Battle;
    } cases[] = {{"English", "room", "battle"}, {"German", "Raum", "Kampf"}, {"Spanish", "sala", "batalla"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Language);
        Play(std::string("language ") + each.Language);
        EXPECT_NE(Studio::Presentation::Localised("INFO_ABILITY_SPENT", "X").find(each.Room), std::string::npos);
        EXPECT_NE(Studio::Presentation::Localised("INFO_ABILITY_SPENT_LASTROOM", "X").find(each.Battle),
                  std::string::npos);
        for (const char* button : {"HUD_ABILITY_DIM_SPENT", "HUD_ABILITY_DIM_SPENT_PLURAL"}) {
            const std::string says = Studio::Presentation::Localised(button, "2");
            EXPECT_TRUE(says.find(each.Room) != std::string::npos && says.find(each.Battle) != std::string::npos)
                << button << " says \"" << says << "\", which is not true of a battle's last room or of every other";
        }
    }
}

// The ability's button takes a press over its whole face: depleted, it arms nothing and says so to whoever listens,
// as the finger comes down, so that a finger held on it reads why; dimmed for want of a target, the press reaches the
// toggle, whose listener refuses it.
TEST_F(HudWidgets, APressOnTheDepletedAbilityIsToldAndArmsNothing) {
    AbilityToggle& ability = ShownAbility();
    const Engine::Vec2 onButton = Engine::RectTransform::Of(ability.Owner()).ScreenRect().Center();
    int told = 0;
    ability.DepletedPressEvent.Subscribe(&ability.Owner(), std::function<void()>([&] { ++told; }));
    ability.SetActive(true);
    ability.SetDepleted(true);
    using Kind = Engine::InputEvent::Kind;
    for (const Kind kind : {Kind::PointerMove, Kind::PointerDown}) App().Post({.Type = kind, .Position = onButton});
    Step();
    EXPECT_EQ(told, 1) << "told only once the finger lifts";
    App().Post({.Type = Kind::PointerUp, .Position = onButton});
    Step();
    EXPECT_EQ(told, 1) << "told again as the finger lifts";
    EXPECT_FALSE(ability.Toggle->IsOn());
    ability.SetDepleted(false);
    TapInOneFrame(onButton);
    EXPECT_EQ(told, 1) << "a press that arms the ability was told as refused";
    EXPECT_TRUE(ability.Toggle->IsOn());
}

// A finger held on the ability's button reads what a tap would say while it is held, as one held on a figure reads its
// card: lit, the button shows its name and what it does; dim, its press is told to whoever says why. A finger that
// slides off and lifts elsewhere arms nothing and takes the words back; one lifted on the button arms it, words kept.
TEST_F(HudWidgets, AFingerHeldOnTheAbilityShowsWhatItDoesWhileHeld) {
    AbilityToggle& ability = ShownAbility();
    const Engine::Vec2 onButton = Engine::RectTransform::Of(ability.Owner()).ScreenRect().Center();
    int pressed = 0;
    ability.PressEvent.Subscribe(&ability.Owner(), std::function<void()>([&] { ++pressed; }));
    using Kind = Engine::InputEvent::Kind;
    const auto press = [&](Engine::Vec2 at) {
        for (const Kind kind : {Kind::PointerMove, Kind::PointerDown}) App().Post({.Type = kind, .Position = at});
        Step();
    };
    const auto lift = [&](Engine::Vec2 at) {
        App().Post({.Type = Kind::PointerMove, .Position = at});
        App().Post({.Type = Kind::PointerUp, .Position = at});
        Step();
    };
    const auto words = [&] { return ability.AbilityName->Enabled() && ability.AbilityEffectDescription->Enabled(); };

    ability.SetActive(true);
    press(onButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(words()) << "held, the lit button shows nothing of what it does";
    EXPECT_FALSE(ability.AbilityCancel->Enabled()) << "held, the button shows the cancel mark of an armed ability";
    Step(10);
    EXPECT_TRUE(words()) << "the words went while the finger was still held";
    lift(onButton + Engine::Vec2(0, 600));
    EXPECT_FALSE(ability.Toggle->IsOn());
    EXPECT_FALSE(words()) << "the words stayed after the finger slid off and lifted";

    press(onButton);
    lift(onButton);
    EXPECT_TRUE(ability.Toggle->IsOn());
    EXPECT_TRUE(words());
    ability.Toggle->SetIsOn(false);
    Step();

    ability.SetActive(false);
    pressed = 0;
    press(onButton);
    EXPECT_EQ(pressed, 1) << "a press on the dim button reaches nobody who would say why";
    EXPECT_FALSE(words()) << "the dim button previews an ability that it cannot arm";
    lift(onButton);
}

// A hold reads the button and changes nothing: lifted after a hold, on the button, the ability stays unarmed and its
// words go, and a hold on the armed button leaves it armed. A quick tap still arms it, and takes it back.
TEST_F(HudWidgets, AHoldOnTheAbilityLeavesItAsItWas) {
    AbilityToggle& ability = ShownAbility();
    const Engine::Vec2 onButton = Engine::RectTransform::Of(ability.Owner()).ScreenRect().Center();
    using Kind = Engine::InputEvent::Kind;
    const auto hold = [&](double seconds) {
        for (const Kind kind : {Kind::PointerMove, Kind::PointerDown}) App().Post({.Type = kind, .Position = onButton});
        Step();
        Wait(seconds);
        App().Post({.Type = Kind::PointerUp, .Position = onButton});
        Step();
    };
    ability.SetActive(true);
    for (const bool armed : {false, true}) {
        ability.Toggle->SetIsOn(armed);
        Step();
        hold(ability.HoldSeconds + 0.2);
        EXPECT_EQ(ability.Toggle->IsOn(), armed) << "a hold changed the " << (armed ? "armed" : "unarmed") << " button";
        EXPECT_EQ(ability.AbilityName->Enabled(), armed) << "the words of a hold outlived it";
        EXPECT_EQ(ability.AbilityCancel->Enabled(), armed);
        hold(ability.HoldSeconds / 4);
        EXPECT_EQ(ability.Toggle->IsOn(), !armed) << "a quick tap after a hold did not answer";
    }
}

// The back key takes back an armed ability first, as a tap on its cancel mark does, and reaches the battle's own
// answer, the pause, only once nothing is armed; armed again after the pause, the ability is again the first to answer.
TEST_F(HudWidgets, TheBackKeyDisarmsAnArmedAbilityBeforeItPauses) {
    AbilityToggle& ability = ShownAbility();
    auto& canvas = *ability.Owner().Root().GetComponent<CombatCanvas>();
    auto& stack = *Studio::Core::SystemButtonEventHandlerStack::Instance();
    const Engine::Vec2 onButton = Engine::RectTransform::Of(ability.Owner()).ScreenRect().Center();
    const auto back = [&] {
        stack.CallBackButtonPressed();
        Step();
    };
    ability.SetActive(true);
    for (const char* when : {"first", "after the pause"}) {
        TapInOneFrame(onButton);
        ASSERT_TRUE(ability.Toggle->IsOn()) << when;
        ASSERT_TRUE(ability.AbilityCancel->Enabled()) << when;
        back();
        EXPECT_FALSE(ability.Toggle->IsOn()) << when;
        EXPECT_FALSE(ability.AbilityCancel->Enabled()) << when;
        EXPECT_FALSE(canvas.IsPaused()) << "the press that disarmed also paused, " << when;
        back();
        EXPECT_TRUE(canvas.IsPaused()) << "with nothing armed the press did not pause, " << when;
        // The pause screen's own answer closes it.
        back();
        ASSERT_FALSE(canvas.IsPaused()) << when;
    }
}

// A press shows only on a button that takes it: the lit ability sinks under the finger, while the dimmed one, whose
// press is refused, and the spent one stay where they are, or that corner of the HUD would dip at each refusal.
TEST_F(HudWidgets, OnlyALitAbilitySinksUnderTheFinger) {
    AbilityToggle& ability = ShownAbility();
    const Engine::Vec2 onButton = Engine::RectTransform::Of(ability.Owner()).ScreenRect().Center();
    struct Case {
        const char* What;
        bool Lit, Spent, Sinks;
    };
    for (const Case& row : {Case{"lit", true, false, true}, Case{"dimmed", false, false, false},
                            Case{"spent", true, true, false}, Case{"lit again", true, false, true}}) {
        ability.SetDepleted(row.Spent);
        ability.SetActive(row.Lit);
        using Kind = Engine::InputEvent::Kind;
        for (const Kind kind : {Kind::PointerMove, Kind::PointerDown}) App().Post({.Type = kind, .Position = onButton});
        Step();
        Engine::WidgetState pressed;
        ability.Toggle->Affect(pressed);
        EXPECT_EQ(pressed.Zoom < 1.0f, row.Sinks) << row.What;
        EXPECT_EQ(pressed.Shift != Engine::Vec2(0), row.Sinks) << row.What;
        App().Post({.Type = Kind::PointerUp, .Position = onButton});
        Step();
        ability.Toggle->SetIsOn(false);
    }
}

// Auto-play's words under its button say what it does, and lit while it is on, how to stop it. The note that it is on
// says what the heroes now do, and stays over the tap that switched it on: it goes at the next tap, or once it has
// been read, in the time its frames showed, however fast auto-play runs the battle and however long a frame takes,
// and it goes into the button, where the player finds how to stop it, rather than vanish over the field.
TEST_F(HudWidgets, AutoPlaySaysWhatItDoesUntilTheNextTapOrUntilItHasBeenRead) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    Await(hud.GetComponent<CombatCanvas>()->ShowCombatUIAsync(nullptr, 0));
    CombatUIInputSystem& input = *hud.GetComponent<CombatUIInputSystem>();
    LastingNote& note = *Engine::Ref(input.AutoPlayNote);
    Engine::SceneObject& button = input.AutoPlayToggle->Owner();
    const auto lit = [&] {
        const bool on = button.FindChild("On")->ActiveSelf(), off = button.FindChild("Off")->ActiveSelf();
        EXPECT_NE(on, off) << "both words, or neither, stand under the button";
        return on;
    };
    const Engine::Vec2 onButton = Engine::RectTransform::Of(button).ScreenRect().Center();
    const Engine::Vec2 elsewhere = Engine::RectTransform::Of(hud).ScreenRect().Center();
    EXPECT_FALSE(lit());
    EXPECT_FALSE(note.Owner().ActiveInHierarchy());

    TapInOneFrame(onButton);
    ASSERT_TRUE(input.AutoPlay);
    EXPECT_TRUE(lit());
    EXPECT_EQ(note.Text->GetText(), Studio::Presentation::Localised("INFO_AUTOPLAY_ON"));
    const double reading = note.ReadingSeconds(note.Text->CharacterCount());
    // A clock that the battle's speed drives would have put it away by now.
    Wait(reading / CombatUIInputSystem::AutoPlayTimeScale + 0.5);
    EXPECT_TRUE(note.IsShown());
    Wait(reading - reading / CombatUIInputSystem::AutoPlayTimeScale - 0.4);
    EXPECT_FALSE(note.IsShown());
    // Read, it gets out of the way into the button, whose words say the same in short: smaller and nearer to it at
    // every step, until it is gone.
    const auto look = [&] { return Testing::ScreenRectOf(note.Look->Owner()); };
    const Engine::Rect whole = Testing::ScreenRectOf(note.Owner());
    const auto away = [&](const Engine::Rect& rect) { return glm::length(rect.Center() - onButton); };
    Engine::Rect was = whole;
    for (int step = 0; step < 3; ++step) {
        Wait(note.IntoTime / 6);
        ASSERT_TRUE(note.Owner().ActiveInHierarchy()) << "step " << step << ": gone at once, not into the button";
        const Engine::Rect now = look();
        EXPECT_LT(now.Size.x, was.Size.x) << "step " << step;
        EXPECT_LT(away(now), away(was)) << "step " << step;
        was = now;
    }
    Wait(note.IntoTime);
    EXPECT_FALSE(note.Owner().ActiveInHierarchy());
    EXPECT_TRUE(lit()) << "the words under the button last as long as auto-play";

    // Switched off, and on again: a tap anywhere puts the note away, and leaves auto-play on.
    TapInOneFrame(onButton);
    EXPECT_FALSE(input.AutoPlay || lit());
    TapInOneFrame(onButton);
    Wait(1);
    EXPECT_TRUE(note.IsShown());
    // A frame that stalls for longer than the whole reading time, as on a busy machine, is one frame to the reader.
    App().Step(reading + 1);
    Step();
    EXPECT_TRUE(note.IsShown()) << "a stalled frame ate the note's reading time";
    TapInOneFrame(elsewhere);
    EXPECT_FALSE(note.IsShown());
    EXPECT_TRUE(input.AutoPlay && lit());
    input.SwitchAutoPlayOff();
    EXPECT_FALSE(lit());
}

// Auto-play's button is the way to stop it: while it runs, the HUD fades away between turns and effects, but that
// button stays, as the pause's does, and a tap on it still switches auto-play off. Off, it goes with the rest of the
// HUD.
TEST_F(HudWidgets, AutoPlaysButtonStaysWhileItRunsAndTheHudIsAway) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    CombatCanvas& canvas = *hud.GetComponent<CombatCanvas>();
    // As the battle loads it, and as the first turn shows it.
    Await(canvas.HideCombatUIAsync(nullptr, 0));
    Step();
    Await(canvas.ShowCombatUIAsync(nullptr, 0));
    Step();
    CombatUIInputSystem& input = *hud.GetComponent<CombatUIInputSystem>();
    Engine::SceneObject& button = input.AutoPlayToggle->Owner();
    const Engine::SceneObject& pause = *hud.FindDescendant("Pause");
    const Engine::Vec2 onButton = Engine::RectTransform::Of(button).ScreenRect().Center();

    TapInOneFrame(onButton);
    ASSERT_TRUE(input.AutoPlay);
    Await(canvas.HideCombatUIAsync(nullptr, 0.2f));
    Step();
    EXPECT_EQ(Engine::CanvasGroup::Opacity(button), 1.0f) << "auto-play's button went with the HUD";
    EXPECT_GT(Engine::CanvasGroup::Opacity(pause), 0.0f) << "the pause button went with the HUD";

    TapInOneFrame(onButton);
    EXPECT_FALSE(input.AutoPlay) << "a tap on the button, with the HUD away, did not stop auto-play";
    Wait(0.5);
    EXPECT_EQ(Engine::CanvasGroup::Opacity(button), 0.0f) << "switched off, it stays while the HUD is away";
    Await(canvas.ShowCombatUIAsync(nullptr, 0.2f));
    Step();
    EXPECT_EQ(Engine::CanvasGroup::Opacity(button), 1.0f);
    Await(canvas.HideCombatUIAsync(nullptr, 0.2f));
    Step();
    EXPECT_EQ(Engine::CanvasGroup::Opacity(button), 0.0f) << "off, it does not go with the HUD";
}

// While the foes act the heroes' HUD steps aside, but auto-play's button stays, off as well as on, as that is when a
// player waiting for the heroes' turn reaches for it: a tap there lights it and says what it does at once, rather than
// falling through to the field, and the heroes fight alone from their next turn. A hero's blow, and a scripted scene
// that holds the HUD, still take it away with the rest while it is off.
TEST_F(HudWidgets, AutoPlaysButtonAnswersATapWhileTheFoesAct) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    CombatCanvas& canvas = *hud.GetComponent<CombatCanvas>();
    CombatUIInputSystem& input = *hud.GetComponent<CombatUIInputSystem>();
    LastingNote& note = *Engine::Ref(input.AutoPlayNote);
    Engine::SceneObject& button = input.AutoPlayToggle->Owner();
    const auto make = [&](const char* name, GridEntityCategory side) -> Combatant& {
        auto& combatant = Engine::SceneObject::Create(name).AddComponent<Combatant>();
        combatant.GridCategories = side;
        return combatant;
    };
    Combatant &hero = make("Brannoc", GridEntityCategory::Player), &foe = make("Cutthroat", GridEntityCategory::Enemy);
    const auto acts = [&](Combatant& combatant) {
        TurnIndicatorEntry::CurrentCombatant() = &combatant;
        Fade(canvas, true);
    };
    const auto seen = [&] { return Engine::CanvasGroup::Opacity(button); };
    const auto lit = [&] { return button.FindChild("On")->ActiveSelf() && !button.FindChild("Off")->ActiveSelf(); };
    // As the battle loads it.
    Await(canvas.HideCombatUIAsync(nullptr, 0));
    Step();
    acts(hero);
    const Engine::Vec2 onButton = Engine::RectTransform::Of(button).ScreenRect().Center();

    acts(foe);
    Fade(canvas, false);
    Wait(0.5);
    EXPECT_EQ(seen(), 1.0f) << "auto-play's button went with the HUD while a foe acted";
    TapInOneFrame(onButton);
    ASSERT_TRUE(input.AutoPlay) << "a tap on the button while a foe acted switched nothing on";
    EXPECT_TRUE(lit()) << "switched on while a foe acted, the button did not say so";
    EXPECT_TRUE(note.IsShown());
    EXPECT_EQ(note.Text->GetText(), Studio::Presentation::Localised("INFO_AUTOPLAY_ON"));
    TapInOneFrame(onButton);
    EXPECT_FALSE(input.AutoPlay || lit()) << "a second tap while a foe acted did not take it back";
    Wait(0.5);
    EXPECT_EQ(seen(), 1.0f) << "switched off while a foe acted, the button went";

    // A hero's blow takes it away, off, with the rest of the HUD, as before.
    acts(hero);
    Fade(canvas, false);
    Wait(0.5);
    EXPECT_EQ(seen(), 0.0f) << "off, it stayed through a hero's blow";
    acts(foe);
    Fade(canvas, false);
    canvas.SetCombatCanvasLockState(true);
    Wait(0.5);
    EXPECT_EQ(seen(), 0.0f) << "a scripted scene that holds the HUD away was overruled";
    canvas.SetCombatCanvasLockState(false);
    Step();
    EXPECT_EQ(seen(), 1.0f) << "let go by the scripted scene while a foe acted, the button did not come back";
}

// The mission panel stays in sight as the rest of the HUD steps aside for a blow, and while the heroes fight alone the
// turn strip, whose turn it is, does too; neither comes before the HUD has first been shown; switched on while the HUD
// is away, the strip waits for the HUD to come; off, the strip goes with the HUD again.
TEST_F(HudWidgets, TheMissionPanelStaysAsTheHudStepsAsideAndTheTurnStripWhileAutoPlayRuns) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    CombatCanvas& canvas = *hud.GetComponent<CombatCanvas>();
    CombatUIInputSystem& input = *hud.GetComponent<CombatUIInputSystem>();
    const Engine::SceneObject& strip = *hud.FindDescendant("TurnOrder");
    const Engine::SceneObject& mission = *hud.FindDescendant("Mission");
    const auto hide = [&] { Fade(canvas, false); };
    const auto show = [&] { Fade(canvas, true); };
    const auto seen = [](const Engine::SceneObject& part) { return Engine::CanvasGroup::Opacity(part); };

    // As the battle loads it.
    Await(canvas.HideCombatUIAsync(nullptr, 0));
    input.OnAutoPlay();
    Step();
    EXPECT_EQ(seen(strip), 0.0f) << "the strip came before the HUD had first been shown";
    EXPECT_EQ(seen(mission), 0.0f) << "the mission panel came before the HUD had first been shown";
    show();
    hide();
    EXPECT_EQ(seen(strip), 1.0f) << "the strip went with the HUD while auto-play ran";
    EXPECT_EQ(seen(mission), 1.0f) << "the mission panel went with the HUD";
    show();
    canvas.SetCombatCanvasLockState(true);
    hide();
    EXPECT_EQ(seen(strip), 1.0f) << "a scripted scene's hold is the HUD's own: the strip stays where it was";
    canvas.SetCombatCanvasLockState(false);
    Step();

    input.SwitchAutoPlayOff();
    hide();
    EXPECT_EQ(seen(strip), 0.0f) << "off, the strip stayed while the HUD went";
    EXPECT_EQ(seen(mission), 1.0f) << "the mission panel went with the HUD once auto-play was off";
    show();
    input.OnAutoPlay();
    show();
    hide();
    EXPECT_EQ(seen(strip), 1.0f);
    input.OnAutoPlay();
    Step();
    EXPECT_EQ(seen(strip), 0.0f) << "switched off with the HUD away, the strip did not go with it";
}

// While the heroes fight alone, the action buttons, which show the last hero that the player led, are out of sight
// and take no finger however the HUD comes and goes; with auto-play off they are back with the HUD.
TEST_F(HudWidgets, TheActionButtonsAreAwayWhileAutoPlayRuns) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    CombatCanvas& canvas = *hud.GetComponent<CombatCanvas>();
    CombatUIInputSystem& input = *hud.GetComponent<CombatUIInputSystem>();
    const auto show = [&] { Fade(canvas, true); };
    const auto hide = [&] { Fade(canvas, false); };
    const auto check = [&](bool shown, const char* when) {
        for (const char* name : {"Attack", "Ability", "EndTurn"}) {
            const Engine::SceneObject& part = *hud.FindDescendant(name);
            EXPECT_EQ(Engine::CanvasGroup::Opacity(part), shown ? 1.0f : 0.0f) << name << " " << when;
            EXPECT_EQ(part.GetComponent<Engine::CanvasGroup>()->BlocksRaycasts, shown) << name << " " << when;
        }
    };
    show();
    check(true, "before auto-play");
    input.OnAutoPlay();
    Step();
    check(false, "as auto-play began");
    hide();
    show();
    check(false, "when the HUD came back during auto-play");
    input.SwitchAutoPlayOff();
    Step();
    check(true, "once auto-play was off");
    input.OnAutoPlay();
    hide();
    input.SwitchAutoPlayOff();
    Step();
    EXPECT_EQ(Engine::CanvasGroup::Opacity(*hud.FindDescendant("Attack")), 0.0f) << "off, it came without the HUD";
}

// As the turn passes from the heroes to the foes, a ribbon says so for a moment, once for the foes in a row; while a
// foe acts the turn strip stays in sight however the HUD steps aside, and says under the portrait that a foe acts.
TEST_F(HudWidgets, TheFoesTurnIsSaidAndTheStripStaysInSightWhileTheyAct) {
    Testing::ProvideTexts({{"HUD_FOES_TURN", "The foes' turn"}});
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    CombatCanvas& canvas = *hud.GetComponent<CombatCanvas>();
    const TurnBanner& banner = *hud.GetComponent<TurnBanner>();
    const Engine::SceneObject& strip = *hud.FindDescendant("TurnOrder");
    const auto seen = [](const Engine::SceneObject& part) { return Engine::CanvasGroup::Opacity(part); };
    const auto make = [&](const char* name, GridEntityCategory side) -> Combatant& {
        auto& combatant = Engine::SceneObject::Create(name).AddComponent<Combatant>();
        combatant.GridCategories = side;
        return combatant;
    };
    Combatant &hero = make("Brannoc", GridEntityCategory::Player),
              &cutthroat = make("Cutthroat", GridEntityCategory::Enemy),
              &crone = make("Crone", GridEntityCategory::Enemy);
    const auto acts = [&](Combatant& combatant) {
        TurnIndicatorEntry::CurrentCombatant() = &combatant;
        Fade(canvas, true);
    };
    const auto ribbon = [&] { return banner.Look->Alpha; };

    acts(hero);
    Play("wait 0.5");
    EXPECT_EQ(ribbon(), 0.0f) << "a hero's turn was called the foes'";
    EXPECT_TRUE(banner.HeroCaption->ActiveSelf());
    EXPECT_FALSE(banner.FoeCaption->ActiveSelf());
    Fade(canvas, false);
    EXPECT_EQ(seen(strip), 0.0f) << "the strip stayed while a hero's blow played";

    acts(cutthroat);
    Play("wait 0.5");
    EXPECT_EQ(ribbon(), 1.0f);
    EXPECT_EQ(banner.Words->GetText(), "The foes' turn");
    EXPECT_TRUE(banner.FoeCaption->ActiveSelf());
    EXPECT_FALSE(banner.HeroCaption->ActiveSelf());
    Fade(canvas, false);
    EXPECT_EQ(seen(strip), 1.0f) << "the strip went with the HUD while a foe acted";
    EXPECT_EQ(Engine::CanvasGroup::Opacity(*hud.FindDescendant("EndTurn")), 0.0f);
    Play("wait 2");
    EXPECT_EQ(ribbon(), 0.0f) << "the ribbon stayed";

    // The next foe is named by the strip; the ribbon is not said again.
    acts(crone);
    Play("wait 0.5");
    EXPECT_EQ(ribbon(), 0.0f) << "the ribbon came again for a second foe in a row";

    acts(hero);
    Fade(canvas, false);
    EXPECT_EQ(seen(strip), 0.0f) << "the strip stayed once the heroes acted again";
    EXPECT_TRUE(banner.HeroCaption->ActiveSelf());
    acts(cutthroat);
    Play("wait 0.5");
    EXPECT_EQ(ribbon(), 1.0f) << "the foes' next turn after the heroes' was not said";
}

TEST_F(HudWidgets, StatusIconsCountTheirShowsAndClearByCategory) {
    auto& icons = *Build(R"(
        StatusIconController:
          StatusIcons:
            - {StatusType: Burn, Category: Negative, SpriteObject: Burn}
            - {StatusType: Buff, Category: Positive, SpriteObject: Buff}
            - {StatusType: Stun, Category: Negative, SpriteObject: Stun}
        Children: {Burn: {Active: false}, Buff: {Active: false}, Stun: {Active: false}}
    )")
                       .GetComponent<StatusIconController>();
    const auto shown = [&icons](StatusType type) { return icons.Icon(type)->SpriteObject->ActiveSelf(); };
    Step();

    icons.EnableIcon(StatusType::Burn);
    icons.EnableIcon(StatusType::Burn);
    icons.DisableIcon(StatusType::Burn);
    EXPECT_TRUE(shown(StatusType::Burn));
    icons.DisableIcon(StatusType::Burn);
    EXPECT_FALSE(shown(StatusType::Burn));

    icons.DisableIcon(StatusType::Stun);
    icons.EnableIcon(StatusType::Stun);
    EXPECT_EQ(icons.Icon(StatusType::Stun)->RefCount, 1);
    icons.EnableIcon(StatusType::Slow);

    icons.EnableIcon(StatusType::Buff);
    icons.DisableAllNegativeIcons();
    EXPECT_FALSE(shown(StatusType::Stun));
    EXPECT_TRUE(shown(StatusType::Buff));
    icons.DisableAllIcons();
    EXPECT_FALSE(shown(StatusType::Buff));
}

}  // namespace

namespace {

using namespace Korvex::Combat;

class GreyedControls : public Testing::GameFixture {};

// A dim control of the battle, the end of the turn, the attack and the ability alike, reads as greyed and stays
// legible over whatever the field shows behind it: under its look, faded to a tenth, stands its disc darker and without
// colour, with the same icon, and its word in an opaque grey, the look's own word. Lit again, only the look shows.
TEST_F(GreyedControls, ADimControlShowsItsWordInOpaqueGreyOverAGreyDisc) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    Await(hud.GetComponent<CombatCanvas>()->ShowCombatUIAsync(nullptr, 0));
    auto* endTurn = hud.GetComponentInChildren<EndTurnButton>(Engine::Inactive::Include);
    auto* attack = hud.GetComponentInChildren<AttackCard>(Engine::Inactive::Include);
    auto* ability = hud.GetComponentInChildren<AbilityToggle>(Engine::Inactive::Include);
    ASSERT_TRUE(endTurn && attack && ability);
    const auto looks = hud.GetComponentsInChildren<GreyedLook>(Engine::Inactive::Include);
    ASSERT_EQ(looks.size(), 3u) << "the end of the turn, the attack and the ability each have a greyed look";
    for (GreyedLook* look : looks) {
        ASSERT_TRUE(look->Label && look->GreyLabel && look->Icon && look->GreyIcon) << look->Owner().Name();
        if (look->Label->GetText().empty()) look->Label->SetText("Cleave");
    }
    for (const bool lit : {false, true, false}) {
        endTurn->SetActive(lit);
        attack->SetActive(lit);
        ability->SetActive(lit);
        Step(2);
        for (GreyedLook* look : looks) {
            SCOPED_TRACE(std::string(look->Owner().Name()) + (lit ? " lit" : " dim"));
            const Engine::SceneObject& word = look->Label->Owner();
            if (lit) {
                EXPECT_FALSE(look->Greyed->ActiveInHierarchy());
                EXPECT_FLOAT_EQ(Engine::CanvasGroup::Opacity(word), 1.0f);
                continue;
            }
            ASSERT_TRUE(look->Greyed->ActiveInHierarchy());
            EXPECT_LE(Engine::CanvasGroup::Opacity(word), 0.1f) << "the look no longer fades";
            const Engine::Text& grey = *look->GreyLabel;
            EXPECT_EQ(grey.GetText(), look->Label->GetText());
            EXPECT_FALSE(grey.GetText().empty());
            EXPECT_GE(Engine::CanvasGroup::Opacity(grey.Owner()), 0.99f) << "the greyed word is see-through";
            EXPECT_GE(grey.Color.a, 0.99f);
            EXPECT_NEAR(grey.Color.r, grey.Color.g, 0.05f) << "the greyed word is not grey";
            EXPECT_NEAR(grey.Color.g, grey.Color.b, 0.05f) << "the greyed word is not grey";
            EXPECT_GE(grey.Color.r, 0.55f) << "the greyed word is too dark to read";
            EXPECT_EQ(look->GreyIcon->Sprite, look->Icon->Sprite) << "the greyed disc shows another icon";
            const auto* disc = look->GreyIcon->Owner().Parent()->GetComponent<Engine::Image>();
            ASSERT_TRUE(disc);
            EXPECT_EQ(disc->Saturation, 0.0f) << "the greyed disc keeps its colour";
            EXPECT_LT(disc->Color.r, 1.0f) << "the greyed disc is no darker";
            // What the look shows of the same place, at a tenth, draws in front of it.
            EXPECT_TRUE(look->Greyed->Parent() == look->Look->Owner().Parent()) << "the grey twin is not the look's";
        }
    }
}

}  // namespace
