#include "support/hub_fixture.h"

#include <nlohmann/json.hpp>

#include "drive/cloud_access.h"

namespace Testing {

HubFixture::HubFixture() {
    Options.FirstScene = Korvex::GameOptions().FirstScene;
}

void HubFixture::SetUp() {
    Drive::StartFromSave(*this, Platform::Json::parse(SavePatch));
    ReachHub();
}

void HubFixture::ReachHub() {
    Play("wait state Hub\nwait no object LoadingScreen");
}

}  // namespace Testing
