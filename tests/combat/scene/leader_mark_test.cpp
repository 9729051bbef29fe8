#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/battle_fixture.h"
#include "support/battle_views_fixture.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;

/// The hunts for a leader as the player sees them: the combat scene with its figures, so that the crown that marks the
/// leader is the one the battle shows.
class LeaderMarks : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        Define("Test/Seen: !TestFighter {Look: Visuals/Paladin, BehaviourOverride: Test/Wait}");
    }

public:
    struct Room {
        std::string Where;
        std::string Address;
        bool Last = false;
        /// The encounter's own name for its leader, as its goal words it.
        std::string Goal;
    };

    /// Every room of every authored encounter that asks for a leader's death, the last of each with its leader.
    static std::vector<Room> Hunts() {
        std::vector<Room> rooms;
        for (const std::string& address : Engine::Assets().Addresses()) {
            if (address.starts_with("Test/") || Engine::Assets().ClassAt(address) != "Encounter") continue;
            const auto encounter = Engine::Assets().Get<Encounter>(address);
            if (!encounter || encounter->WinCondition != WinCondition::Assassinate) continue;
            const size_t count = encounter->RoomInstanceSets.size();
            for (size_t index = 0; index < count; ++index)
                for (const RoomInstanceLevelRef& room : encounter->RoomInstanceSets[index].RoomsAssetReferences)
                    rooms.push_back({address + ": " + room.AssetReferenceRoom.Address(),
                                     room.AssetReferenceRoom.Address(), index + 1 == count, encounter->Leader});
        }
        return rooms;
    }

    static bool Crowned(const Combatant& foe) {
        const auto* visual = foe.VisualEntity.As<CombatantVisual>();
        return visual && visual->AssinateTargetImageRoot && visual->AssinateTargetImageRoot->ActiveInHierarchy();
    }

    /// The portraits of the turn-order strip that show someone: the acting one's and the row's.
    static std::vector<const TurnIndicatorEntry*> Portraits() {
        std::vector<const TurnIndicatorEntry*> shown;
        const auto* strip = Engine::Scenes().FindComponent<TurnIndicator>();
        if (!strip) return shown;
        if (strip->CurrentEntry && strip->CurrentEntry->Combatant) shown.push_back(strip->CurrentEntry.Get());
        for (const auto& root : strip->EntryRoots)
            if (root && root->Entry && root->Entry->Combatant) shown.push_back(root->Entry.Get());
        return shown;
    }

    /// Where a fighter's bar stands on the screen, while the field shows it.
    static std::optional<Engine::Rect> BarOnScreen(const Combatant& fighter) {
        const auto* visual = fighter.VisualEntity.As<EntityVisualBase>();
        const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
        if (!bar || !bar->HealthbarRoot || !bar->Owner().ActiveInHierarchy()) return std::nullopt;
        return bar->HealthbarRoot->ScreenRect();
    }

    /// The crown stands over its leader's bar, not on it, and no other bar on the field, lifted clear of a figure in
    /// front or not, lies over it.
    void ExpectTheCrownClearOfEveryBar(const Combatant& leader, const std::string& where) const {
        const auto* visual = leader.VisualEntity.As<CombatantVisual>();
        const Engine::Rect crown = Engine::RectTransform::Of(*visual->AssinateTargetImageRoot).ScreenRect();
        const std::optional<Engine::Rect> own = BarOnScreen(leader);
        ASSERT_TRUE(own) << where << ": the leader shows no bar";
        EXPECT_GE(crown.Min.y, own->Max().y) << where << ": the crown " << Testing::Show(crown)
                                             << " is not over the leader's bar " << Testing::Show(*own);
        const CanvasHealthBarController* bar = visual->HealthbarController.Get();
        if (bar && bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Boss) {
            // A boss's bar stands in the HUD, its crown at the bar's start.
            EXPECT_TRUE(crown.Max().x > own->Min.x - crown.Size.x && crown.Max().x < own->Min.x + crown.Size.x)
                << where << ": the crown " << Testing::Show(crown) << " is not at the start of the boss's bar "
                << Testing::Show(*own);
            // And on the field a bar of his own stands over his head with the crown on it, as over any leader, so that
            // the player finds the boss on the board and not only in the corner.
            const CanvasHealthBarController* field = bar->OverFigure();
            ASSERT_TRUE(field && field != bar && field->Owner().ActiveInHierarchy())
                << where << ": the boss shows no bar over his head";
            ASSERT_TRUE(field->LeaderMark && field->LeaderMark->ActiveInHierarchy())
                << where << ": the bar over the boss wears no crown";
            const Engine::Rect over = field->HealthbarRoot->ScreenRect();
            const Engine::Rect mark = Engine::RectTransform::Of(*field->LeaderMark).ScreenRect();
            const std::optional<Engine::Rect> body = visual->OnScreen(*field->FollowedCamera());
            ASSERT_TRUE(body) << where;
            EXPECT_TRUE(over.Center().x > body->Min.x && over.Center().x < body->Max().x &&
                        over.Center().y > body->Center().y)
                << where << ": the bar " << Testing::Show(over) << " is not over the boss " << Testing::Show(*body);
            EXPECT_GE(mark.Min.y, over.Max().y) << where << ": the crown " << Testing::Show(mark)
                                                << " is not over the boss's bar " << Testing::Show(over);
        } else {
            EXPECT_TRUE(crown.Center().x > own->Min.x && crown.Center().x < own->Max().x)
                << where << ": the crown " << Testing::Show(crown) << " is not over the bar " << Testing::Show(*own);
        }
        for (const auto* side : {&Simulator->Enemies, &Simulator->Players})
            for (const auto& fighter : *side) {
                const std::optional<Engine::Rect> bar = fighter ? BarOnScreen(*fighter) : std::nullopt;
                EXPECT_FALSE(bar && Testing::Overlap(crown, *bar))
                    << where << ": " << fighter->Name() << "'s bar " << Testing::Show(*bar) << " lies on the crown "
                    << Testing::Show(crown);
            }
    }

    static bool CrownedInStrip(const TurnIndicatorEntry& portrait) {
        return portrait.LeaderMark && portrait.LeaderMark->ActiveInHierarchy();
    }
};

// "Slay the Thorn Warden": the last room of every hunt has exactly one leader, the crown shows over that foe and no
// other, the leader goes by a name of its own rather than its kind's, and its fall wins the room, takes its side with
// it and takes the crown away. The rooms before it, which ask for the exit, crown nobody.
TEST_F(LeaderMarks, EveryHuntCrownsOneNamedLeaderWhoseFallWinsTheRoom) {
    const std::vector<Room> rooms = Hunts();
    ASSERT_GT(rooms.size(), 8u);
    int index = 0, leadersInStrip = 0;
    for (const Room& room : rooms) {
        const std::string test = fmt::format("Test/Hunt{}", ++index);
        Define(fmt::format("{}: !Encounter {{RoomInstanceSets: [{}]}}", test, room.Address));
        LoadBattle(test, {"Test/Seen", "Test/Seen", "Test/Seen"});
        Step(2);
        const RoomVictoryConditions& victory = *Engine::Ref(Simulator->CurrentRoomInstance->VictoryConditions);
        std::vector<const Combatant*> crowned;
        for (const auto& foe : Simulator->Enemies)
            if (foe && Crowned(*foe)) crowned.push_back(foe.Get());
        for (const auto& hero : Simulator->Players)
            EXPECT_FALSE(hero && Crowned(*hero)) << room.Where << ": a hero wears the leader's crown";
        // The strip crowns the portrait of whoever the field crowns, and nobody else's.
        const std::vector<const TurnIndicatorEntry*> portraits = Portraits();
        EXPECT_FALSE(portraits.empty()) << room.Where << ": the turn-order strip shows nobody";
        for (const TurnIndicatorEntry* portrait : portraits) {
            EXPECT_EQ(CrownedInStrip(*portrait), Crowned(*portrait->Combatant))
                << room.Where << ": " << portrait->Combatant->Name() << "'s portrait and figure disagree on the crown";
            leadersInStrip += CrownedInStrip(*portrait) ? 1 : 0;
        }
        if (!room.Last) {
            EXPECT_TRUE(crowned.empty()) << room.Where << " asks for the exit, yet crowns a foe";
            UnloadBattle();
            continue;
        }
        ASSERT_EQ(victory.SpecificTargets.size(), 1u) << room.Where << " must have exactly one leader";
        ASSERT_EQ(crowned.size(), 1u) << room.Where << " crowns " << crowned.size() << " foes";
        const auto* leader = dynamic_cast<const Combatant*>(victory.SpecificTargets.front().Get());
        ASSERT_TRUE(leader) << room.Where;
        EXPECT_EQ(crowned.front(), leader) << room.Where << ": the crown is not over the leader";
        ExpectTheCrownClearOfEveryBar(*leader, room.Where);
        const auto* record =
            leader->CharacterInstanceData ? leader->CharacterInstanceData->ScriptableData.get() : nullptr;
        const auto* kind = leader->CharacterInstanceData ? leader->CharacterInstanceData->ClassData.get() : nullptr;
        ASSERT_TRUE(record && kind) << room.Where;
        EXPECT_NE(record->Name, kind->LocID)
            << room.Where << ": the leader is named only by its kind, like the foes around it";
        // Its card, team screen and battle name the leader as the field does: one person, one name.
        ASSERT_FALSE(room.Goal.empty()) << room.Where << ": the goal does not name its leader";
        // The goal's text is the leader's own name as a goal words it: GOAL_THORN_WARDEN for LEADER_THORN_WARDEN.
        const auto person = [](std::string_view key) { return key.substr(std::min(key.find('_'), key.size())); };
        EXPECT_EQ(person(room.Goal), person(record->Name))
            << room.Where << ": the goal names " << room.Goal << ", the field " << record->Name;

        EXPECT_FALSE(victory.CheckForVictory()) << room.Where;
        const_cast<Combatant*>(leader)->GetCEComponent<KorvexCEHealth>()->SetValue(0);
        EXPECT_TRUE(victory.CheckForVictory()) << room.Where << ": the leader's fall does not win the room";
        for (const auto& foe : Simulator->Enemies)
            EXPECT_FALSE(foe && foe->InSimulation())
                << room.Where << ": " << foe->Owner().Name() << " outlives its leader";
        const Engine::Ref<Engine::SceneObject> crown =
            leader->VisualEntity.As<CombatantVisual>()->AssinateTargetImageRoot;
        // As the battle does once the blow that felled them has been shown.
        Simulator->RemoveOutOfSimulationVisiuals();
        EXPECT_FALSE(crown && crown->ActiveInHierarchy()) << room.Where << ": the crown outlasts its leader";
        UnloadBattle();
    }
    EXPECT_GT(leadersInStrip, 0) << "no hunt's leader was seen in the turn-order strip";
}

// Aimed at, the leader keeps its crown in sight: the hit chance stands clear of the crown, over whichever head it is.
TEST_F(LeaderMarks, TheHitChanceOnALeaderLeavesItsCrownInSight) {
    int index = 0, aimed = 0;
    for (const Room& room : Hunts()) {
        if (!room.Last) continue;
        const std::string test = fmt::format("Test/AimedHunt{}", ++index);
        Define(fmt::format("{}: !Encounter {{RoomInstanceSets: [{}]}}", test, room.Address));
        LoadBattle(test, {"Test/Seen", "Test/Seen", "Test/Seen"});
        Step(2);
        const auto& victory = *Engine::Ref(Simulator->CurrentRoomInstance->VictoryConditions);
        ASSERT_EQ(victory.SpecificTargets.size(), 1u) << room.Where;
        const auto& leader = *Engine::Ref(dynamic_cast<const Combatant*>(victory.SpecificTargets.front().Get()));
        const CanvasHealthBarController& bar =
            *Engine::Ref(leader.VisualEntity.As<EntityVisualBase>()->HealthbarController);
        auto& view = *Engine::Ref(Engine::Scenes().FindComponent<CombatVisualiser>());
        for (const auto& hero : Simulator->Players) {
            if (!hero || !hero->OccupiedCell()) continue;
            view.ShowAttackArc(hero->OccupiedCell()->WorldPosition, leader.Owner().Position(), 85);
            Wait(0.3);
            const std::optional<Engine::Rect> chance = view.AttackLabelOnScreen();
            ASSERT_TRUE(bar.LeaderMark && bar.LeaderMark->ActiveInHierarchy()) << room.Where << ": no crown";
            const Engine::Rect crown = Engine::RectTransform::Of(*bar.LeaderMark).ScreenRect();
            if (chance) {
                ++aimed;
                EXPECT_FALSE(Testing::Overlap(*chance, crown))
                    << room.Where << ": the hit chance " << Testing::Show(*chance) << " lies on the crown "
                    << Testing::Show(crown);
            }
            view.HideAttackArc();
        }
        UnloadBattle();
    }
    EXPECT_GT(aimed, 8);
}

/// The hunts' last rooms, seen by the battle's own camera at the screen's size.
class CrownBesideTheHud : public Testing::BattleViewsFixture {
protected:
    /// How much of the turn-order strip is drawn, with every fade above it.
    static float StripShown() {
        float alpha = 1;
        for (const Engine::SceneObject* object = Engine::Scenes().FindObject("Hud/SafeArea/Parts/TurnOrder/Row");
             object; object = object->Parent())
            if (const auto* group = object->GetComponent<Engine::CanvasGroup>()) alpha *= group->Alpha;
        return alpha;
    }
};

// From the first frame that the HUD shows in the room, through the first turn, the leader's crown over its bar lies
// under no part of the HUD that hides what is under it, at 4:3, 16:9 and 21:9. The camera keeps every bar clear of the
// HUD; in a hunt's room it counts the crown on top of the bar.
TEST_P(CrownBesideTheHud, TheLeadersCrownLiesUnderNoPartOfTheHudFromTheRoomsFirstFrame) {
    int index = 0, seen = 0;
    for (const LeaderMarks::Room& room : LeaderMarks::Hunts()) {
        if (!room.Last) continue;
        const std::string test = fmt::format("Test/CrownHunt{}", ++index);
        Define(fmt::format("{}: !Encounter {{RoomInstanceSets: [{}]}}", test, room.Address));
        LoadBattle(test, {"Test/Seen", "Test/Seen", "Test/Seen"});
        Simulator->Run();
        const auto& victory = *Engine::Ref(Simulator->CurrentRoomInstance->VictoryConditions);
        ASSERT_EQ(victory.SpecificTargets.size(), 1u) << room.Where;
        const auto& leader = *Engine::Ref(dynamic_cast<const Combatant*>(victory.SpecificTargets.front().Get()));
        const auto* bar = leader.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        ASSERT_TRUE(bar) << room.Where;
        // A boss's crown stands in the boss's own bar, which is part of the HUD.
        if (bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Boss) {
            UnloadBattle();
            continue;
        }
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            if (StripShown() <= 0 || !bar->LeaderMark || !bar->LeaderMark->ActiveInHierarchy()) continue;
            ++seen;
            const Engine::Rect crown = Engine::RectTransform::Of(*bar->LeaderMark).ScreenRect();
            for (const Engine::Rect& part : Camera().HudObstacleRects()) {
                if (!Testing::Overlap(crown, part)) continue;
                ADD_FAILURE() << room.Where << ", frame " << frame << ": the crown " << Testing::Show(crown)
                              << " lies under the HUD's " << Testing::Show(part);
                frame = 150;
                break;
            }
        }
        UnloadBattle();
    }
    EXPECT_GT(seen, 0) << "no crown was seen";
}

INSTANTIATE_TEST_SUITE_P(Screens, CrownBesideTheHud,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// The hunts' last rooms fought in the game itself, whose texts are the players', at the screen's size.
class SlowActingLeader : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    SlowActingLeader() { Options.Application.Size = GetParam(); }
};

// While the leader acts, the acting one's place names it: its name, its kind and level, its bar and its numbers stand
// clear of one another and of any crown, on the plate that keeps them readable, in the language that names it at most
// length. The portrait beside them wears the crown, and on the field the crown stays over the leader's figure.
TEST_P(SlowActingLeader, IsNamedClearOfItsCrown) {
    using DisplayType = CanvasHealthBarController::HealthBarDisplayType;
    using Studio::Presentation::Language;
    auto& texts = *Engine::Ref(Studio::Core::CoreManager::Loc());
    int index = 0, checked = 0;
    for (const LeaderMarks::Room& room : LeaderMarks::Hunts()) {
        if (!room.Last) continue;
        const std::string test = fmt::format("Test/ActingHunt{}", ++index);
        Define(fmt::format("{}: !Encounter {{RoomInstanceSets: [{}]}}", test, room.Address));
        Play(fmt::format("fight {} Themes/Forest by hand\nwait state Combat", test));
        auto& simulator = *Engine::Ref(Engine::Scenes().FindComponent<CombatSimulator>());
        auto& victory = *Engine::Ref(simulator.CurrentRoomInstance->VictoryConditions);
        ASSERT_EQ(victory.SpecificTargets.size(), 1u) << room.Where;
        auto& leader = *Engine::Ref(victory.SpecificTargets.front().As<Combatant>());
        CanvasHealthBarController& bar =
            *Engine::Ref(Engine::Ref(leader.VisualEntity.As<CombatantVisual>())->HealthbarController);
        // A boss's bar keeps its own place in the HUD, with its name, while the boss acts.
        if (bar.HealthBarType == DisplayType::Boss) {
            StepUntil(room.Where + ": the first turn",
                      [&] { return static_cast<bool>(simulator.CurrentCombatEntity); });
            Await(simulator.UnloadAsync());
            Play("go to state Hub\nwait no object LoadingScreen");
            continue;
        }
        // The leader's name at its longest, as the players of one language read it.
        Language longest = Language::English;
        size_t most = 0;
        for (const Language language : {Language::English, Language::German, Language::Spanish}) {
            texts.SetLanguage(language);
            if (const size_t length = leader.CharacterInstanceData->ScriptableData->GetName().size(); length > most)
                most = length, longest = language;
        }
        texts.SetLanguage(longest);
        const std::string where = fmt::format("{} in language {}", room.Where, static_cast<int>(longest));
        // Each hero ends its turn as it is given it, until the leader acts.
        for (int turns = 0; bar.HealthBarType != DisplayType::Current; ++turns) {
            ASSERT_LT(turns, 12) << where << ": the leader never acts";
            BehaviourPlayerControl* waiting = nullptr;
            StepUntil(where + ": the leader's turn or a hero's", [&] {
                // A player plays on past a note that says to tap it by tapping it.
                if (const auto* view = Engine::Scenes().FindComponent<CombatVisualiser>();
                    view && view->NoteAsksForATap())
                    Play("tap note within 1");
                waiting = nullptr;
                for (const auto& hero : simulator.Players) {
                    auto* control = hero ? dynamic_cast<BehaviourPlayerControl*>(hero->Behaviour.get()) : nullptr;
                    if (control && control->IsWaitingForInput()) waiting = control;
                }
                return bar.HealthBarType == DisplayType::Current || waiting;
            });
            if (bar.HealthBarType != DisplayType::Current) waiting->ActAsync(BattleAction::EndTurn()).Forget();
            Step();
        }
        // Named now in the language looked for, as the battle names the acting one at each turn.
        bar.SetComponents(leader, leader.GetCEComponent<KorvexCEHealth>(), nullptr);
        Step(2);
        Engine::RectTransform::FlushLayouts();
        Engine::SceneObject& plate =
            *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea/Parts/TurnOrder/Current/NamePlate"));
        const Engine::Rect onPlate = Engine::RectTransform::Of(plate).ScreenRect();
        const Engine::Rect screen{{0, 0}, Engine::Vec2(App().ScreenSize())};
        EXPECT_TRUE(Testing::Within(onPlate, screen)) << where << ": the plate " << Testing::Show(onPlate);

        // What the place shows of the leader: the words' glyphs, the bar, and every crown in sight there.
        std::vector<std::pair<std::string, Engine::Rect>> shown;
        for (const auto& [name, text] : {std::pair{"the name", bar.NameText},
                                         {"the level", bar.LevelClassText},
                                         {"the numbers", bar.HealthText}}) {
            ASSERT_TRUE(text && text->IsActiveAndEnabled()) << where << ": " << name << " is not shown";
            EXPECT_FALSE(text->Layout().Overflows) << where << ": " << name << " does not fit its box";
            for (const Engine::Rect& glyphs : Studio::Dialogue::TargetLabels(text->Owner(), nullptr)) {
                EXPECT_TRUE(Testing::Within(glyphs, onPlate)) << where << ": " << name << " " << Testing::Show(glyphs)
                                                              << " leaves its plate " << Testing::Show(onPlate);
                shown.emplace_back(name, glyphs);
            }
        }
        shown.emplace_back("the bar", bar.HealthbarBaseRect->ScreenRect());
        if (bar.LeaderMark && bar.LeaderMark->ActiveInHierarchy())
            shown.emplace_back("the bar's crown", Engine::RectTransform::Of(*bar.LeaderMark).ScreenRect());
        const auto& strip = *Engine::Ref(Engine::Scenes().FindComponent<TurnIndicator>());
        const TurnIndicatorEntry& portrait = *Engine::Ref(strip.CurrentEntry);
        EXPECT_EQ(portrait.Combatant.Get(), &leader) << where << ": another face acts";
        ASSERT_TRUE(LeaderMarks::CrownedInStrip(portrait)) << where << ": the acting leader's portrait wears no crown";
        shown.emplace_back("the portrait's crown", Engine::RectTransform::Of(*portrait.LeaderMark).ScreenRect());
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(Testing::Overlap(shown[a].second, shown[b].second))
                    << where << ": " << shown[a].first << " " << Testing::Show(shown[a].second) << " and "
                    << shown[b].first << " " << Testing::Show(shown[b].second) << " overlap";

        // On the field, the stand-in over the leader's figure carries the crown.
        const auto& view = *Engine::Ref(Engine::Scenes().FindComponent<CombatVisualiser>());
        const CanvasHealthBarController& echo = *Engine::Ref(view.ActingHealthBar);
        ASSERT_EQ(echo.EchoOf(), &bar) << where;
        ASSERT_TRUE(echo.LeaderMark && echo.LeaderMark->ActiveInHierarchy())
            << where << ": no crown over the acting leader's figure";
        const Engine::Rect crown = Engine::RectTransform::Of(*echo.LeaderMark).ScreenRect();
        const Engine::Rect over = echo.HealthbarRoot->ScreenRect();
        EXPECT_TRUE(crown.Min.y >= over.Max().y && crown.Center().x > over.Min.x && crown.Center().x < over.Max().x)
            << where << ": the crown " << Testing::Show(crown) << " is not over the figure's bar "
            << Testing::Show(over);
        ++checked;
        texts.SetLanguage(Language::English);
        Await(simulator.UnloadAsync());
        Play("go to state Hub\nwait no object LoadingScreen");
    }
    EXPECT_GT(checked, 8);
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowActingLeader,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
