// Every story mission of every act answers its win with the story: someone who speaks says what it turned up, over its
// results, before the company goes on. A story that asks who raised the dead and then says nothing once the mission is
// won leaves the player with the question; a word saved for the war map comes after the map has moved on.
#include <set>

#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_box.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/scene_object.h"
#include "support/hub_fixture.h"

namespace {

using namespace Studio::Dialogue;

class StoryWins : public Testing::HubFixture {
protected:
    /// Whether the dialogue puts a known speaker in its box and has them say a line there.
    bool Speaks(const DialogueMetadata& metadata) {
        Engine::SceneObject& holder = Build("Name: Holder");
        holder.SetActive(false);
        const Engine::Ref<Dialogue> dialogue = Await(metadata.DialogueDataRef.InstantiateAsync(&holder));
        if (!dialogue) throw std::runtime_error("no dialogue " + metadata.DialogueID);
        dialogue->BuildActionList();
        const auto speakers = Engine::Assets().Get<DialogueCharacterDatabase>("Dialogue/Speakers");
        bool speakerShown = false, spoken = false;
        for (const auto& step : dialogue->Actions) {
            if (const auto* box = dynamic_cast<const ShowBoxAction*>(step.Get()))
                speakerShown = speakers && speakers->GetCharacter(box->Character) != nullptr;
            if (const auto* line = dynamic_cast<const TextAction*>(step.Get()); line && speakerShown)
                spoken = spoken || !line->LocID.empty();
        }
        dialogue->Owner().Destroy();
        Step();
        return spoken;
    }

    /// Whether the dialogue may run while the act of that loop is played.
    static bool RunsInAct(const DialogueMetadata& metadata, int loop) {
        return metadata.RequiredProgressionType == ProgressionMatching::Exact
                   ? metadata.RequiredProgressionValue == loop
                   : metadata.RequiredProgressionValue <= loop;
    }

    static bool TriggeredByWinOf(const DialogueMetadata& metadata, const std::string& encounter, int loop) {
        return metadata.TriggerType == Studio::Core::EventType::DefeatBattle && RunsInAct(metadata, loop) &&
               std::ranges::any_of(metadata.TriggerParams, [&](const auto& param) {
                   return param.ParamType == "Battle" && param.ParamValue == encounter;
               });
    }
};

TEST_F(StoryWins, EveryStoryWinOfEveryActIsAnsweredByASpeakerOverItsResults) {
    ReachHub();
    const auto campaign = Engine::Assets().Get<Korvex::Combat::EncounterMaster>("Campaign/Encounters");
    const auto master = Engine::Assets().Get<DialogueMaster>("Dialogue/Dialogues");
    ASSERT_TRUE(campaign && master);
    std::set<int> actsSeen;
    int stories = 0;
    for (const auto& act : campaign->Loops) {
        for (const auto& region : act->EncounterRegions) {
            for (const std::string& id : region->Encounters) {
                const auto encounter = campaign->GetEncounter(id);
                ASSERT_TRUE(encounter) << id;
                if (encounter->Type != Korvex::Combat::EncounterType::Progression) continue;
                SCOPED_TRACE(id);
                ++stories;
                actsSeen.insert(act->Loop);
                bool answered = false;
                for (const DialogueMetadata& win : master->Dialogues) {
                    if (TriggeredByWinOf(win, id, act->Loop)) answered = answered || Speaks(win);
                }
                EXPECT_TRUE(answered) << "its win plays no line of a speaker over its results";
            }
        }
    }
    EXPECT_EQ(actsSeen.size(), campaign->Loops.size()) << "an act has no story mission";
    EXPECT_GE(stories, 2 * static_cast<int>(campaign->Loops.size()));
}

}  // namespace
