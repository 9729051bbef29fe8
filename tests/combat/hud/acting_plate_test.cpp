#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/battle_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;
using DisplayType = CanvasHealthBarController::HealthBarDisplayType;

/// A real battle on the combat scene, in the forest, with figures drawn as the game draws them.
class OnTheCombatScene : public Testing::ShownBattleFixture {
protected:
    void Start(const char* fighters, const char* room, const std::vector<std::string>& team) {
        ShownBattleFixture::SetUp();
        Define(fighters);
        LoadRoom(room, team);
    }

    CombatVisualiser& View() const { return *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>()); }

    /// How much of it shows, through every canvas group above it.
    static float Shown(const Engine::SceneObject& object) {
        float alpha = 1;
        for (const Engine::SceneObject* at = &object; at; at = at->Parent())
            if (const auto* group = at->GetComponent<Engine::CanvasGroup>()) alpha *= group->Alpha;
        return alpha;
    }
};

/// Two heroes and two foes who walk up and strike until one side is down.
class ActingPlate : public OnTheCombatScene {
protected:
    void SetUp() override {
        Start(R"(
            Test/Hero: !TestFighter {Health: 40, Strength: 6, Look: Visuals/Paladin}
            Test/Foe: !TestFighter {Health: 14, Strength: 3, Look: Visuals/Fighter}
        )",
              R"(Legend: {f: Test/Foe}
Map: |
  . f . f .
  . . . . .
  . . . . .
  . 1 . 2 .)",
              {"Test/Hero", "Test/Hero"});
    }
};

// The acting one's place names who acts from the first moment of each turn; only the portrait beside it fades from one
// to the next. Meanwhile the one who acts keeps a bar over its figure, with the same health.
TEST_F(ActingPlate, TheActingOneIsNamedAllThroughEachTurnChangeAndKeepsItsBarOnTheField) {
    const Engine::SceneObject& place = *Engine::Ref(View().CurrentHealthBarTransform);
    const Engine::SceneObject& strip = *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea/Parts/TurnOrder"));
    const CanvasHealthBarController& echo = *Engine::Ref(View().ActingHealthBar);
    const TurnIndicator& indicator = *Engine::Ref(Engine::Scenes().FindComponent<TurnIndicator>());
    int seen = 0, unnamed = 0, turns = 0, otherFace = 0, underRow = 0;
    const Combatant* last = nullptr;
    std::string first;
    PlayToEnd([&] {
        if (Shown(strip) < 1) return;
        // Who is shown as acting: none while the turn passes on, unless the one who acted has fallen.
        const CanvasHealthBarController* bar = nullptr;
        const Combatant* acting = nullptr;
        bool fallen = false;
        for (const auto* list : {&Simulator->Players, &Simulator->Enemies}) {
            for (const auto& combatant : *list) {
                const auto* visual = combatant->VisualEntity.As<EntityVisualBase>();
                const CanvasHealthBarController* own = visual ? visual->HealthbarController.Get() : nullptr;
                if (!own || own->HealthBarType != DisplayType::Current) continue;
                bar = own;
                acting = combatant.Get();
                fallen = fallen || !combatant->InSimulation();
            }
        }
        // The face above the name is the named one's, at every frame of a turn change.
        if (acting && indicator.CurrentEntry && indicator.CurrentEntry->Combatant.Get() != acting) ++otherFace;
        // No face of the row is drawn over the acting one's while that shows, not even as the row slides on.
        if (indicator.CurrentEntry && indicator.CurrentEntry->ThumbnailImage && indicator.ViewportTransform &&
            Shown(indicator.CurrentEntry->ThumbnailImage->Owner()) > 0.05f) {
            const Engine::Rect face = Testing::ScreenRectOf(indicator.CurrentEntry->Owner());
            const Engine::Rect clip = indicator.ViewportTransform->ScreenRect();
            for (const TurnIndicatorEntry* entry :
                 indicator.ViewportTransform->Owner().GetComponentsInChildren<TurnIndicatorEntry>()) {
                if (!entry->ThumbnailImage || !entry->ThumbnailImage->IsActiveAndEnabled()) continue;
                if (Shown(entry->ThumbnailImage->Owner()) < 0.05f) continue;
                const Engine::Rect drawn = Testing::ScreenRectOf(entry->ThumbnailImage->Owner());
                const Engine::Vec2 low = glm::max(drawn.Min, clip.Min), high = glm::min(drawn.Max(), clip.Max());
                if (high.x > low.x && high.y > low.y && Testing::Overlap({low, high - low}, face)) ++underRow;
            }
        }
        if (fallen) {
            EXPECT_FALSE(echo.Owner().ActiveInHierarchy()) << "a fallen one's bar stays on the field";
            return;
        }
        ++seen;
        // The test's fighters have no names of their own; the name's label stands for the name.
        const bool named = bar && bar->Owner().Parent() == &place && bar->NameText &&
                           bar->NameText->IsActiveAndEnabled() && Shown(bar->NameText->Owner()) == 1;
        if (!named && unnamed++ == 0) first = fmt::format("after {} turn changes", turns);
        if (Simulator->CurrentCombatEntity.Get() != last) {
            last = dynamic_cast<const Combatant*>(Simulator->CurrentCombatEntity.Get());
            ++turns;
        }
        if (bar) {
            EXPECT_TRUE(echo.Owner().ActiveInHierarchy()) << "the acting one's figure shows no bar";
            EXPECT_EQ(echo.EchoOf(), bar);
            EXPECT_EQ(echo.Health, bar->Health);
            EXPECT_EQ(echo.MaxHealth, bar->MaxHealth);
        }
    });
    EXPECT_GT(turns, 4);
    EXPECT_GT(seen, 80);
    EXPECT_EQ(unnamed, 0) << "frames with the strip in sight but nobody named, the first " << first;
    EXPECT_EQ(otherFace, 0) << "frames with one fighter's name under another's face";
    EXPECT_EQ(underRow, 0) << "faces of the row drawn over the acting one's";
}

// The face that leaves the row as a turn begins has faded before the row's clip cuts it, so no half face stands at the
// row's start; and once the row is at rest, every face in it shows whole, the one that came round to the last slot too.
TEST_F(ActingPlate, NoFaceOfTheRowShowsCutAtItsStartAndAtRestEveryFaceShowsWhole) {
    const TurnIndicator& indicator = *Engine::Ref(Engine::Scenes().FindComponent<TurnIndicator>());
    int frames = 0, cut = 0, faint = 0;
    std::string firstCut, firstFaint;
    PlayToEnd([&] {
        if (!indicator.ViewportTransform || !indicator.Owner().ActiveInHierarchy()) return;
        ++frames;
        const Engine::Rect clip = indicator.ViewportTransform->ScreenRect();
        for (const TurnIndicatorEntry* entry :
             indicator.ViewportTransform->Owner().GetComponentsInChildren<TurnIndicatorEntry>()) {
            if (!entry->ThumbnailImage || !entry->ThumbnailImage->IsActiveAndEnabled() || !entry->CanvasGroup) continue;
            const Engine::Rect drawn = Testing::ScreenRectOf(entry->Owner());
            const float alpha = entry->CanvasGroup->Alpha;
            if (drawn.Min.x < clip.Min.x - 1 && drawn.Max().x > clip.Min.x + 1 && alpha > 0.2f && cut++ == 0)
                firstCut = fmt::format("{:.0f} px of it cut at alpha {:.2f}", clip.Min.x - drawn.Min.x, alpha);
        }
        if (indicator.InMotion) return;
        for (int slot = 0; slot < static_cast<int>(indicator.EntryRoots.size()); ++slot) {
            const TurnIndicatorEntry* entry = indicator.EntryRoots[slot]->Entry.Get();
            if (!entry || !entry->Combatant || !entry->CanvasGroup) continue;
            if (entry->CanvasGroup->Alpha < 0.99f && faint++ == 0)
                firstFaint = fmt::format("slot {} at alpha {:.2f}", slot, entry->CanvasGroup->Alpha);
        }
    });
    EXPECT_GT(frames, 80);
    EXPECT_EQ(cut, 0) << "frames with a half face at the row's start, the first with " << firstCut;
    EXPECT_EQ(faint, 0) << "frames at rest with a face of the row faded, the first " << firstFaint;
}

/// A foe who arrives in the second round, to a hero who takes a while to finish the first.
class ArrivingFoe : public OnTheCombatScene {
protected:
    void SetUp() override {
        Start(R"(
            Test/Hero: !TestFighter {Health: 200, Strength: 2, Look: Visuals/Paladin}
            Test/Foe: !TestFighter {Health: 30, Strength: 2, Look: Visuals/Fighter}
        )",
              R"(Legend: {f: Test/Foe, r: }
Map: |
  r . f . .
  . . . . .
  . . 1 . .
Reinforcements: [{Enemy: Test/Foe, Round: 2, At: r}])",
              {"Test/Hero"});
    }
};

// A reinforcement is loaded beside the heroes, but it is a foe: its bar over the field and the acting one's bar while
// it acts have the foes' colour, and the hero's keeps its own.
TEST_F(ArrivingFoe, HasTheFoesColourOnTheFieldAndWhileItActs) {
    const CanvasHealthBarController& echo = *Engine::Ref(View().ActingHealthBar);
    std::vector<const Combatant*> first;
    for (const auto& foe : Simulator->Enemies) first.push_back(foe.Get());
    const auto sprite = [](const CanvasHealthBarController& bar) {
        return bar.HealthbarImage ? bar.HealthbarImage->Sprite : nullptr;
    };
    int arrivalFrames = 0, arrivalActing = 0, rounds = 0, green = 0, greenActing = 0, heroRed = 0;
    EXPECT_TRUE(PlayToEnd([&] {
        rounds = Simulator->RoundCount;
        // An arrival joins the turn order, not the room's list of foes.
        for (const auto& entry : Simulator->TurnOrder) {
            const auto* foe = entry.As<Combatant>();
            const auto* visual = foe ? foe->VisualEntity.As<EntityVisualBase>() : nullptr;
            const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
            if (!bar || !foe->HasCategory(GridEntityCategory::Enemy) || std::ranges::count(first, foe) > 0) continue;
            ++arrivalFrames;
            ASSERT_TRUE(bar->EnemyHealthSprite);
            green += sprite(*bar) != bar->EnemyHealthSprite;
            if (echo.EchoOf() == bar && echo.Owner().ActiveInHierarchy()) {
                ++arrivalActing;
                greenActing += sprite(echo) != bar->EnemyHealthSprite;
            }
        }
        const auto* hero = Hero().VisualEntity.As<EntityVisualBase>();
        if (const CanvasHealthBarController* bar = hero ? hero->HealthbarController.Get() : nullptr)
            heroRed += sprite(*bar) == bar->EnemyHealthSprite;
    }));
    EXPECT_EQ(green, 0) << "frames of " << arrivalFrames << " with the arrival's bar in the heroes' colour";
    EXPECT_EQ(greenActing, 0) << "frames of " << arrivalActing << " with its acting bar in the heroes' colour";
    EXPECT_EQ(heroRed, 0) << "frames with the hero's bar in the foes' colour";
    EXPECT_GT(arrivalFrames, 0) << "the reinforcement never came, in " << rounds << " rounds";
    EXPECT_GT(arrivalActing, 0) << "the reinforcement never acted";
}

/// A hero who holds its turn, so that a test can strike it down while it is the one named as acting.
class FallWhileActing : public OnTheCombatScene {
protected:
    void SetUp() override {
        Start(R"(
            Test/Hero: !TestFighter {Health: 40, BehaviourOverride: Test/Wait, Look: Visuals/Paladin}
            Test/Foe: !TestFighter {Health: 14, Look: Visuals/Fighter}
        )",
              R"(Legend: {f: Test/Foe}
Map: |
  . f . . .
  . . . . .
  . 1 . . .)",
              {"Test/Hero"});
    }
};

// The moment the game says that the acting hero has fallen, the acting one's place no longer names it with the health
// it had before the blow.
TEST_F(FallWhileActing, TheActingOnesPlaceLetsGoOfAFallenHeroAtOnce) {
    PlayToTurnOf(Hero());
    Step(30);
    auto& visual = *Engine::Ref(Hero().VisualEntity.As<EntityVisualBase>());
    const CanvasHealthBarController& bar = *Engine::Ref(visual.HealthbarController);
    const Engine::SceneObject& place = *Engine::Ref(View().CurrentHealthBarTransform);
    ASSERT_EQ(bar.HealthBarType, DisplayType::Current);
    ASSERT_TRUE(bar.Owner().ActiveInHierarchy());
    // As the fall's sequence marks the figure, on the frame that the note says it.
    visual.EntityVisualFlags |= EntityVisualFlag::DeathAnimPlaying;
    Step();
    EXPECT_NE(bar.HealthBarType, DisplayType::Current);
    EXPECT_FALSE(bar.Owner().ActiveInHierarchy()) << "the fallen hero is still named at the acting one's place";
    for (const auto& child : place.Children()) {
        const auto* shown = child->GetComponent<CanvasHealthBarController>();
        EXPECT_FALSE(shown && child->ActiveInHierarchy()) << "a bar still stands at the acting one's place";
    }
    EXPECT_FALSE(Engine::Ref(View().ActingHealthBar)->Owner().ActiveInHierarchy()) << "its stand-in stays on the field";
    // Nor does the plate go on showing its face over a name box left empty, under a caption that calls it acting.
    const TurnIndicator& indicator = *Engine::Ref(Engine::Scenes().FindComponent<TurnIndicator>());
    const TurnIndicatorEntry& plate = *Engine::Ref(indicator.CurrentEntry);
    EXPECT_NE(plate.Combatant.Get(), &Hero()) << "the plate still holds the fallen hero";
    EXPECT_NE(TurnIndicatorEntry::CurrentCombatant().Get(), &Hero());
    EXPECT_FALSE(plate.ThumbnailImage->IsActiveAndEnabled() && Shown(plate.ThumbnailImage->Owner()) > 0.05f &&
                 plate.ThumbnailImage->Sprite == Hero().BattleImage)
        << "the fallen hero's face is still shown as acting";
    EXPECT_FALSE(plate.NamePlate->ActiveInHierarchy()) << "an empty name box stands under the acting one's face";
    for (const char* caption : {"Now", "NowFoe", "CaptionPlate"})
        EXPECT_FALSE(Engine::Ref(plate.Owner().FindChild(caption))->ActiveInHierarchy())
            << caption << " still says that someone acts";
}

}  // namespace

/// Two heroes played by hand, who strike the foe beside them or end the turn, and a foe who walks up and strikes.
class ActingPlateByHand : public OnTheCombatScene {
protected:
    void SetUp() override { Begin({"Test/Hand", "Test/Hand"}); }

    /// Also offers an ally whose turns play themselves.
    void Begin(const std::vector<std::string>& team) {
        Start(R"(
            Test/Hand: !TestFighter {Health: 30, Strength: 5, Look: Visuals/Paladin, BehaviourOverride: Behaviours/Player}
            Test/Ally: !TestFighter {Health: 30, Strength: 5, Look: Visuals/Priestess}
            Test/Foe: !TestFighter {Health: 30, Strength: 4, Look: Visuals/Fighter}
        )",
              R"(Legend: {f: Test/Foe}
Map: |
  . . f . .
  . . . . .
  . 1 . 2 .)",
              team);
    }
};

// From the first frame that a hero waits for the player's orders after another hero's turn, the portrait under "Acting
// now" is that hero's: a player who looks up as the next hero's cells light never finds the one who has just acted
// there.
TEST_F(ActingPlateByHand, TheActingPortraitIsTheWaitingHerosFromItsFirstFrame) {
    const TurnIndicator& indicator = *Engine::Ref(Engine::Scenes().FindComponent<TurnIndicator>());
    int waits = 0, stale = 0;
    std::string first;
    const BehaviourPlayerControl* waiting = nullptr;
    int framesWaiting = 0;
    // Whose turn it is, and whose turn came before it.
    const KorvexEntityBase *turn = nullptr, *before = nullptr;
    PlayToEnd([&] {
        if (Simulator->CurrentCombatEntity.Get() != turn) {
            before = turn;
            turn = Simulator->CurrentCombatEntity.Get();
        }
        const BehaviourPlayerControl* now = nullptr;
        for (const auto& hero : Simulator->Players) {
            auto* control =
                hero && hero->InSimulation() ? dynamic_cast<BehaviourPlayerControl*>(hero->Behaviour.get()) : nullptr;
            if (control && control->IsWaitingForInput()) now = control;
        }
        if (now != waiting) framesWaiting = 0;
        waiting = now;
        if (!now) return;
        if (framesWaiting++ == 0) {
            // After a foe's turn the face keeps to the row's pace, so that a foe who did nothing is seen to have had
            // one.
            if (!before || !before->HasCategory(GridEntityCategory::Player)) return;
            ++waits;
            const Combatant* shown = indicator.CurrentEntry ? indicator.CurrentEntry->Combatant.Get() : nullptr;
            if (shown != now->Combatant() && stale++ == 0)
                first = fmt::format("at the hero's {} wait, {} was shown", waits, shown ? shown->Name() : "nobody");
            return;
        }
        // A moment later the hero acts: it strikes the foe when it can, or ends its turn.
        if (framesWaiting < 10) return;
        auto* control = const_cast<BehaviourPlayerControl*>(now);
        Combatant* foe = Simulator->Enemies.empty() ? nullptr : Simulator->Enemies.front().Get();
        if (framesWaiting == 10 && foe && foe->InSimulation()) {
            control->SelectEntity(foe);
        } else if (framesWaiting == 11 && foe && foe->InSimulation()) {
            control->SelectEntity(foe);
        } else if (framesWaiting == 40) {
            control->HandleEndTurnClicked();
        }
    });
    EXPECT_GE(waits, 3) << "too few turns passed from one hero to the next";
    EXPECT_EQ(stale, 0) << "of " << waits << " turns, the first " << first;
}

/// A hero played by hand, who ends each turn, and an ally beside it whose turns play themselves, against a foe.
class AllyWhoPlaysItself : public ActingPlateByHand {
protected:
    void SetUp() override { Begin({"Test/Hand", "Test/Ally"}); }
};

// With every button grey, "Acting now" over an ally whom the player does not command read as a turn waiting for
// orders: the caption says that the turn plays itself, and the ally's cell is ringed as a hero's is while it acts. The
// hero whom the player commands is still "Acting now", and the ally's ring goes as a foe acts.
TEST_F(AllyWhoPlaysItself, TheCaptionSaysItsTurnPlaysItselfAndItsCellIsRinged) {
    const TurnBanner& banner = *Engine::Ref(Engine::Scenes().FindComponent<TurnBanner>());
    const Engine::SceneObject& ring = *Engine::Ref(View().CurrentCharacterIndicator);
    const Combatant& ally = *Simulator->Players[1];
    int allyFrames = 0, heroFrames = 0, foeFrames = 0, wrongCaption = 0, unringed = 0, ringedFoe = 0;
    std::string first;
    int waited = 0;
    PlayToEnd([&] {
        const Combatant* named = TurnIndicatorEntry::CurrentCombatant().Get();
        if (!named || !named->InSimulation() || Simulator->IsRoomOver()) return;
        const bool own = banner.OwnTurnCaption->ActiveSelf(), hero = banner.HeroCaption->ActiveSelf(),
                   foe = banner.FoeCaption->ActiveSelf();
        if (named == &ally) {
            ++allyFrames;
            if ((!own || hero || foe) && wrongCaption++ == 0) first = "the ally's";
            const bool onItsCell = ring.ActiveInHierarchy() && ally.OccupiedCell() &&
                                   glm::distance(ring.Position(), ally.OccupiedCell()->WorldPosition) < 0.01f;
            unringed += !onItsCell;
        } else if (named->HasCategory(GridEntityCategory::Enemy)) {
            ++foeFrames;
            if ((own || hero || !foe) && wrongCaption++ == 0) first = "the foe's";
            // The next hero's own ring may come as its turn begins, before the strip names it.
            ringedFoe += ring.ActiveInHierarchy() && ally.OccupiedCell() &&
                         glm::distance(ring.Position(), ally.OccupiedCell()->WorldPosition) < 0.01f;
        } else {
            ++heroFrames;
            if ((own || !hero || foe) && wrongCaption++ == 0) first = "the hero's";
        }
        // The hero whom the player commands ends each of its turns a moment after it waits for orders.
        auto* control = dynamic_cast<BehaviourPlayerControl*>(Simulator->Players[0]->Behaviour.get());
        waited = control && control->IsWaitingForInput() ? waited + 1 : 0;
        if (waited == 20) control->HandleEndTurnClicked();
    });
    EXPECT_GT(allyFrames, 30);
    EXPECT_GT(heroFrames, 30);
    EXPECT_GT(foeFrames, 30);
    EXPECT_EQ(wrongCaption, 0) << "frames with the wrong caption, the first under " << first << " portrait";
    EXPECT_EQ(unringed, 0) << "frames of " << allyFrames << " with the ally acting and its cell not ringed";
    EXPECT_EQ(ringedFoe, 0) << "frames of " << foeFrames << " with the ally's ring left on while a foe acts";
}

namespace {

/// A frail hero who must cross a row of embers to reach the foe, and burns to death on the way, in its own turn.
class BurntInItsOwnTurn : public OnTheCombatScene {
protected:
    void SetUp() override {
        Start(R"(
            Test/Frail: !TestFighter {Health: 3, Strength: 4, Look: Visuals/Paladin}
            Test/Hero: !TestFighter {Health: 60, Strength: 6, Look: Visuals/Paladin}
            Test/Foe: !TestFighter {Health: 30, Strength: 3, Look: Visuals/Fighter, BehaviourOverride: Test/Idle}
        )",
              R"(Legend: {f: Test/Foe, "^": Combat/Hazard}
Map: |
  . . f . .
  . . . . .
  ^ ^ ^ ^ ^
  . . 1 . .
  . . . . 2)",
              {"Test/Frail", "Test/Hero"});
    }
};

// Played out as the battle plays it: from the frame that the frail hero's fall shows, the acting one's place no longer
// names it, nor shows its face over an empty name box, and the next turn names the one who acts then.
TEST_F(BurntInItsOwnTurn, TheActingPlateNeverShowsTheFallenAndNamesTheNextOne) {
    const TurnIndicator& indicator = *Engine::Ref(Engine::Scenes().FindComponent<TurnIndicator>());
    const TurnIndicatorEntry& plate = *Engine::Ref(indicator.CurrentEntry);
    const Combatant& frail = Hero(0);
    // The battle decides the fall before the field shows it; until then the hero still walks, and is still named.
    const auto falling = [&] {
        const auto* visual = frail.VisualEntity.As<EntityVisualBase>();
        return visual && (visual->HasFlag(EntityVisualFlag::DeathAnimPlaying) ||
                          (!frail.InSimulation() && !visual->Owner().ActiveInHierarchy()));
    };
    int fallenShown = 0, emptyBox = 0, namedAfter = 0, fallFrames = 0;
    const Engine::SceneObject& place = *Engine::Ref(View().CurrentHealthBarTransform);
    PlayToEnd([&] {
        // The name box stands only with a name on it.
        bool barInPlace = false;
        for (const auto& child : place.Children())
            barInPlace = barInPlace || (child->GetComponent<CanvasHealthBarController>() && child->ActiveInHierarchy());
        if (plate.NamePlate->ActiveInHierarchy() && !barInPlace && Shown(*plate.NamePlate) > 0.05f) ++emptyBox;
        if (!falling()) return;
        ++fallFrames;
        if (plate.Combatant.Get() == &frail || TurnIndicatorEntry::CurrentCombatant().Get() == &frail) ++fallenShown;
        if (plate.Combatant && plate.Combatant.Get() != &frail) ++namedAfter;
    });
    ASSERT_GT(fallFrames, 0) << "the frail hero never fell";
    EXPECT_FALSE(frail.InSimulation());
    EXPECT_EQ(fallenShown, 0) << "frames with the fallen hero shown as acting";
    EXPECT_EQ(emptyBox, 0) << "frames with an empty name box under the acting one's face";
    EXPECT_GT(namedAfter, 0) << "nobody was named as acting after the fall";
}

}  // namespace
