#include "combat/hud/panels/mission_info.h"
#include "core/core_manager.h"
#include "engine/ui/text.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

using MissionInfoPanel = Testing::BattleFixture;

// A room that is lost, or won, when its time runs out says so from its first round: the rounds left count this one,
// and the last of them is the last in which the room can be won, or that has to be held.
TEST_F(MissionInfoPanel, ARoomWithARoundLimitSaysHowManyRoundsAreLeft) {
    auto& texts = Engine::SceneObject::Create("Texts").AddComponent<Testing::FakeTexts>();
    texts.Rows = {{"MISSIONTRACKER_ROUND", "Round {0}"}, {"MISSIONTRACKER_ROUND_LEFT", "Round {0} ({1} left)"}};
    Studio::Core::CoreManager::Provide<Studio::Presentation::ILocalisationManager>(&texts);
    auto* panel = Build(R"(
        MissionInfo: {EncounterGoal: Goal, RoomNumber: Room, TurnNumber: Turn}
        Children: {Goal: {Text: {}}, Room: {Text: {}}, Turn: {Text: {}}}
    )")
                      .GetComponent<MissionInfo>();
    const struct {
        const char* Room;
        std::vector<std::string> Shown;
    } cases[] = {
        {"{Map: 1 . d, Legend: {d: Test/Dummy}, Defeat: {Round: 4}}",
         {"Round 1 (3 left)", "Round 2 (2 left)", "Round 3 (1 left)"}},
        // Held for three rounds, a room that only time wins is won as the fourth begins.
        {"{Map: 1 . d, Legend: {d: Test/Dummy}, Victory: {Round: 4, KillAll: false}}",
         {"Round 1 (3 left)", "Round 2 (2 left)", "Round 3 (1 left)"}},
        // One that a fall wins too counts no rounds.
        {"{Map: 1 . d, Legend: {d: Test/Dummy}, Victory: {Round: 4}}", {"Round 1", "Round 2", "Round 3"}},
    };
    for (const auto& [room, shown] : cases) {
        SCOPED_TRACE(room);
        LoadRoom(room, {"Test/Dummy"});
        std::vector<std::string> seen;
        PlayToEnd([&] {
            panel->Refresh(*Simulator);
            const std::string now = panel->TurnNumber->GetText();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        });
        ASSERT_GE(seen.size(), shown.size());
        EXPECT_EQ(std::vector(seen.begin(), seen.begin() + std::ssize(shown)), shown);
        UnloadBattle();
    }
}

}  // namespace
