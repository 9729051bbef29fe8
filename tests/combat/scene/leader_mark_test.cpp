#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/battle_fixture.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;

/// The hunts for a leader as the player sees them: the combat scene with its figures, so that the crown that marks the
/// leader is the one the battle shows.
class LeaderMarks : public Testing::BattleFixture {
protected:
    void SetUp() override {
        SceneName = "Combat";
        Theme = "Themes/Forest";
        BattleFixture::SetUp();
        Define("Test/Seen: !TestFighter {Look: Visuals/Paladin, BehaviourOverride: Test/Wait}");
    }

    struct Room {
        std::string Where;
        std::string Address;
        bool Last = false;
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
                                     room.AssetReferenceRoom.Address(), index + 1 == count});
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

// "Slay the crowned leader": the last room of every hunt has exactly one leader, the crown shows over that foe and no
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

}  // namespace
