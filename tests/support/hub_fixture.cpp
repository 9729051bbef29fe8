#include "support/hub_fixture.h"

#include <nlohmann/json.hpp>

#include "drive/cloud_access.h"
#include "platform/json_file.h"

namespace Testing {

HubFixture::HubFixture() {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
}

void HubFixture::SetUp() {
    // The town's guide has been seen, so that its dialogues hold no test's taps.
    Platform::Json patch = Platform::ReadJsonFile("tests/saves/known_town.json");
    patch.merge_patch(Platform::Json::parse(SavePatch));
    Drive::StartFromSave(*this, patch);
    ReachHub();
}

void HubFixture::ReachHub() {
    Play("wait state Hub\nwait no object LoadingScreen");
}

}  // namespace Testing
