#include "core/core_manager.h"
#include "engine/base/files.h"
#include "platform/cloud/embedded/cloud_file.h"
#include "support/game_fixture.h"

namespace {

class CloudFailureTest : public Testing::GameFixture {
protected:
    /// Gives the cloud file the bytes that `damage` makes of it before the boot reads it, and checks that it is left
    /// as it is and that the pop-up says that the save file is damaged and what the player can do, not that the
    /// server gave no answer.
    void ExpectToldOfDamage(const std::function<std::string(const std::string&)>& damage, const std::string& logged) {
        const auto file = Options.Platform.CloudFileIn(Options.Application.DataFolder);
        Play("scene Boot\nstart from default");
        const std::string damaged = damage(*Engine::ReadFile(file));
        Engine::WriteFile(file, damaged);

        ExpectError(logged);
        AllowError("QueryServerTime");
        Play(
            "wait object CriticalErrorPopup\n"
            "expect text \"The save file on this device is damaged\"\n"
            "expect text \"Morvane left the file as it is\"\nquit");
        EXPECT_TRUE(Engine::ReadFile(file) == damaged);
    }
};

TEST_F(CloudFailureTest, ACutOffCloudFileIsToldOfAsADamagedSave) {
    ExpectToldOfDamage([](const std::string& whole) { return whole.substr(0, 5000); }, "cloud.db is damaged");
}

TEST_F(CloudFailureTest, AnEmptiedCloudFileIsToldOfAsADamagedSave) {
    ExpectToldOfDamage([](const std::string&) { return std::string(); },
                       "cloud.db is damaged: it has lost all it held");
}

TEST_F(CloudFailureTest, ACloudFileThatLostATableIsToldOfAsADamagedSave) {
    // A sound file with a table dropped: without its users the kept sign-in fails, and the game offered the road of
    // a new player over the saves that it still held.
    for (const auto& [table, drop] : {std::pair{"users", "DROP TABLE users"}, std::pair{"nodes", "DROP TABLE nodes"}}) {
        ExpectToldOfDamage(
            [drop](const std::string& whole) {
                const Engine::TemporaryFolder folder;
                const std::filesystem::path copy = folder.Path() / "cloud.db";
                Engine::WriteFile(copy, whole);
                Platform::Embedded::CloudFile(copy).Query(drop);
                return *Engine::ReadFile(copy);
            },
            fmt::format("cloud.db is damaged: it has lost its table {}", table));
        std::filesystem::remove(Options.Platform.CloudFileIn(Options.Application.DataFolder));
    }
}

}  // namespace
