#include "core/core_manager.h"
#include "support/game_fixture.h"

namespace {

using CloudFailureTest = Testing::GameFixture;

TEST_F(CloudFailureTest, ADamagedCloudFileEndsAtTheErrorPopUp) {
    const auto file = Options.Platform.CloudFileIn(Options.Application.DataFolder);
    Play("scene Boot\nstart from default");
    const std::string damaged = Engine::ReadFile(file)->substr(0, 5000);
    Engine::WriteFile(file, damaged);

    ExpectError("cloud.db is damaged");
    AllowError("QueryServerTime");
    Play("wait object CriticalErrorPopup\nquit");
    EXPECT_TRUE(Engine::ReadFile(file) == damaged);
}

}  // namespace
