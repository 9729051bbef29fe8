/*
 * Applies 300 random edits to one list of changes and, after each edit, saves it twice: once from
 * the whole list and once from an encoding synced to it. Both files on disk must then match byte
 * for byte. The seed is fixed, so a failing step can be replayed.
 */
#include "data/save/database/pending_changes_file.h"
#include "engine/base/files.h"
#include "engine/base/random.h"
#include "support/game_fixture.h"

namespace Studio::Data::Database {
namespace {

class PendingChangesFileTest : public Testing::GameFixture {};

// Saving from the kept encoding must write the very bytes that encoding the whole list writes, both files, however the
// list grew, shrank or changed in the middle since the last save.
TEST_F(PendingChangesFileTest, TheKeptEncodingWritesWhatTheWholeListWrites) {
    const PendingChangesFile whole("whole", Core::OnlineEnvironment::LIVE);
    const PendingChangesFile kept("kept", Core::OnlineEnvironment::LIVE);
    const auto files = [](const PendingChangesFile& file) {
        // A file missing on one side only reads "none" and shows up as a difference.
        return Engine::ReadFile(file.Path()).value_or("none") + "|" +
               Engine::ReadFile(std::filesystem::path(file.Path()).replace_extension(".json")).value_or("none");
    };

    Engine::Random random(11);
    std::vector<RemoteDatabaseChange> changes;
    PendingChangesEncoding encoding;
    for (int step = 0; step < 300; ++step) {
        const int what = random.Range(0, 10);
        // Of the draws 0 to 9, six append, two erase, one edits in place and one clears. An empty
        // list always appends, so the index picks below never get a size of 0.
        if (what < 6 || changes.empty()) {
            const std::string value = fmt::format(R"({{"Value":"ñ\"{}\\"}})", random.Range(-1000, 1000));
            changes.push_back({fmt::format("PlayerData/kept/_Key{}/", random.Range(0, 20)),
                               static_cast<DatabaseVariableChangeType>(random.Range(0, 3)), value});
        } else if (what < 8) {
            changes.erase(changes.begin() + random.Range(0, static_cast<int>(changes.size())));
        } else if (what < 9) {
            changes[random.Range(0, static_cast<int>(changes.size()))].SerialisedObject = "null";
        } else {
            changes.clear();
        }
        whole.Save(changes);
        // Sync has to come before the save, because kept.Save is given the encoding and not the
        // list.
        encoding.Sync(changes);
        kept.Save(encoding);
        ASSERT_EQ(files(kept), files(whole)) << "step " << step;
    }
    EXPECT_EQ(kept.Read().size(), changes.size());
}

}  // namespace
}  // namespace Studio::Data::Database
