#include "support/hub_fixture.h"

#include <nlohmann/json.hpp>

#include "drive/cloud_access.h"
#include "platform/json_file.h"

namespace Testing {

HubFixture::HubFixture() {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
}

void HubFixture::SetUp() {
    // The town's guide has been seen, so that its dialogues hold no test's taps. Added as a whole, because the patch's
    // nulls must reach the save. A player who has seen it has won the first mission, which the war map records: where
    // the patch says nothing of the map, the map is that player's too.
    Platform::Json patch = Platform::Json::parse(SavePatch);
    if (!patch.contains("DialogueData")) {
        const Platform::Json knownTown = Platform::ReadJsonFile("tests/saves/known_town.json");
        patch["DialogueData"] = knownTown["DialogueData"];
        if (!patch.contains("MapData")) patch["MapData"] = knownTown["MapData"];
    }
    Drive::StartFromSave(*this, patch);
    ReachHub();
}

void HubFixture::ReachHub() {
    Play("wait state Hub\nwait no object LoadingScreen");
}

}  // namespace Testing
