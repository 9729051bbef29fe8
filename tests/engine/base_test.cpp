#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>

#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/base/geometry.h"
#include "engine/base/rectangles.h"
#include "engine/base/text.h"
#include "support/game_fixture.h"

namespace {

using namespace Engine;

TEST(Numbers, RoundHalfToEvenAndNeverOverflow) {
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {NAN, INT_MIN}, {3e9, INT_MIN}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
    EXPECT_EQ(Saturate(int64_t{INT_MAX} + 5), INT_MAX);
    EXPECT_EQ(Clamp(5, 7, 3), 7);
}

TEST(Geometry, AnOutlineOverlapsARectangleOnlyWhereNoAxisSeparatesThem) {
    const Rect box{{0, 0}, {10, 10}};
    const auto overlaps = [&](std::vector<Vec2> outline) { return Overlap(outline, box, 0.5f); };
    EXPECT_TRUE(overlaps({{5, 5}, {15, 5}, {15, 15}, {5, 15}}));
    EXPECT_FALSE(overlaps({{10, 0}, {20, 0}, {20, 10}, {10, 10}}));        // shares an edge only
    EXPECT_FALSE(overlaps({{10.3f, 0}, {20, 0}, {20, 10}, {10.3f, 10}}));  // within the slack
    EXPECT_FALSE(overlaps({{8, 16}, {16, 8}, {24, 16}, {16, 24}}));  // a diamond whose bounds meet the box's corner
    EXPECT_TRUE(overlaps({{4, 12}, {12, 4}, {20, 12}, {12, 20}}));
    EXPECT_FALSE(overlaps({}));
}

TEST(Geometry, RectanglesOverlapBeyondTheirSlackAndShareOnlyWhatBothCover) {
    const Rect box{{0, 0}, {10, 10}};
    const std::tuple<Rect, float, bool, float> cases[] = {
        {{{5, 5}, {10, 10}}, 0, true, 25},         // a corner each
        {{{10, 0}, {5, 10}}, 0, false, 0},         // an edge only
        {{{9.7f, 2}, {5, 2}}, 0.5f, false, 0.6f},  // within the slack
        {{{9, 2}, {5, 2}}, 0.5f, true, 2},         // beyond it
        {{{12, 2}, {5, 2}}, -3, true, 0},          // nearer than the gap
        {{{14, 2}, {5, 2}}, -3, false, 0},         // further
        {{{2, 3}, {4, 4}}, 0, true, 16},           // inside
    };
    for (const auto& [other, slack, overlaps, shared] : cases) {
        EXPECT_EQ(Overlap(box, other, slack), overlaps) << other.Min.x << " with " << slack;
        EXPECT_EQ(Overlap(other, box, slack), overlaps) << other.Min.x << " with " << slack;
        EXPECT_NEAR(SharedArea(box, other), shared, 1e-4f) << other.Min.x;
    }
    EXPECT_EQ(Union(box, {{5, -5}, {10, 4}}), (Rect{{0, -5}, {15, 15}}));
    EXPECT_EQ(Union(box, {{2, 3}, {4, 4}}), box);
    EXPECT_TRUE(Within({{2, 3}, {4, 4}}, box));
    EXPECT_TRUE(Within(box, box)) << "edges included";
    EXPECT_FALSE(Within({{9, 2}, {5, 2}}, box));
}

TEST(Texts, AnIntegerIsTheWholeText) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" +12 ", 12}, {"-7", -7}, {"", {}}, {"1 2", {}}, {"3x", {}}, {"+-1", {}}, {"2147483648", {}}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseInt(text), value) << text;
}

TEST(Texts, FormattingLeavesWhatItCannotFill) {
    EXPECT_EQ(Format("{1} of {0}, {{{0}}} {2} {x} {", 12.3f, "two"), "two of 12.3, {12.3} {2} {x} {");
    EXPECT_EQ(Format("{0:00}:{1:00}", 5, 123), "05:123");
}

TEST(PackedData, EveryCutIsRefused) {
    DataNode node = DataNode::Map("Door");
    node.Set("Keys", DataNode::List()).Add(DataNode::Scalar("Iron"));
    const std::string bytes = node.Encode();
    EXPECT_EQ(DataNode::Decode(bytes)["Keys"].Items.at(0).Text, "Iron");
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(DataNode::Decode(bytes.substr(0, size)), std::runtime_error);
    }
}

// A curious player can leave anything where a file should be; a pipe that nobody writes must not hold the game.
TEST(Files, WhatIsNoPlainFileReadsAsNothingAtOnce) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("read-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path pipe = folder / "session";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return ReadFile(pipe); });
    if (read.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading a pipe waited for a writer";
        std::ofstream{pipe} << "x";  // lets the read end, so that the test can
    }
    EXPECT_EQ(read.get(), std::nullopt);
    EXPECT_EQ(ReadFile(folder), std::nullopt);
    EXPECT_EQ(ReadFile(folder / "missing"), std::nullopt);
    std::filesystem::remove_all(folder);
}

// Whoever starts the game from a terminal sees what went wrong, not what it is doing nor the developers' traces, unless
// asking for more.
TEST(Log, TheConsoleWritesOnlyWarningsAndErrorsUnlessAskedForMore) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("log-" + std::to_string(getpid()));
    const auto written = [&](std::optional<LogLevel> least) {
        ApplicationOptions options{.DataFolder = folder};
        if (least) options.ConsoleLevel = *least;
        const Application app(std::move(options));
        testing::internal::CaptureStderr();
        Log::Debug("chose target {}", 7);
        Log::Info("Setting Graphics Level: High");
        Log::Warning("The save could not be pushed");
        return testing::internal::GetCapturedStderr();
    };
    const std::string byDefault = written(std::nullopt);
    EXPECT_THAT(byDefault, testing::HasSubstr("The save could not be pushed"));
    EXPECT_THAT(byDefault, testing::Not(testing::HasSubstr("Setting Graphics Level")));
    EXPECT_THAT(byDefault, testing::Not(testing::HasSubstr("chose target")));
    const std::string everything = written(LogLevel::Debug);
    EXPECT_THAT(everything, testing::HasSubstr("chose target 7"));
    EXPECT_THAT(everything, testing::HasSubstr("Setting Graphics Level: High"));
    std::filesystem::remove_all(folder);
}

using StoredPreferences = Testing::GameFixture;

TEST_F(StoredPreferences, SurviveAKillAndAreForTheirOwnerOnly) {
    Prefs().SetInt("Language", 2);
    Prefs().SetFloat("Volume", 1.0f);
    Kill();
    const std::filesystem::path file = App().DataFolder() / "preferences.json";
    EXPECT_EQ(Prefs().GetInt("Language"), 2);
    EXPECT_EQ(Prefs().GetFloat("Volume"), 1.0f);
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
}

TEST_F(StoredPreferences, ADamagedFileIsKeptAside) {
    const std::filesystem::path file = App().DataFolder() / "preferences.json";
    Quit();
    WriteFile(file, "{\"Guest");
    ExpectError("moved aside");
    App();
    Prefs().SetInt("Language", 2);
    EXPECT_EQ(ReadFile(file.string() + ".damaged"), "{\"Guest");
}

using FileWrites = Testing::GameFixture;

// A durable write waits on the disk for the file and then its folder; a cache's write waits on nothing. Both replace
// the old file through a part that no reader sees.
TEST_F(FileWrites, OnlyADurableWriteWaitsOnTheDisk) {
    const std::filesystem::path file = App().DataFolder() / "nested" / "record";
    for (const auto& [durability, flushes] : {std::pair{Durability::Durable, 2}, {Durability::Cache, 0}}) {
        WriteFile(file, "old", FileAccess::OwnerOnly, durability);
        const int before = FlushesToDisk();
        WriteFile(file, "new", FileAccess::OwnerOnly, durability);
        EXPECT_EQ(FlushesToDisk() - before, flushes);
        EXPECT_EQ(ReadFile(file), "new");
        EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
        std::filesystem::remove(file);
    }
}

using RefusingStorage = Testing::GameFixture;

// A full disk and a read-only folder fail each write with their own reason, leave the old file whole with no part of
// the new one beside it, and count as one run of failures until a write succeeds again.
TEST_F(RefusingStorage, LeavesTheOldFileWholeAndCountsEachRunOnce) {
    const std::filesystem::path file = App().DataFolder() / "record.json";
    WriteFile(file, "old");
    const int runs = FailedWrites().Runs;
    for (const auto& [storage, reason] : {std::pair{Storage::Full, ENOSPC}, {Storage::ReadOnly, EROFS}}) {
        Host->Storage = storage;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                WriteFile(file, "new");
                ADD_FAILURE() << "the write went through";
            } catch (const std::system_error& error) {
                EXPECT_EQ(error.code().value(), reason);
            }
        }
        EXPECT_EQ(ReadFile(file), "old");
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
        EXPECT_TRUE(FailedWrites().Failing);
        Host->Storage = Storage::Writable;
        WriteFile(file, "old");
    }
    EXPECT_EQ(FailedWrites().Runs, runs + 2);
    EXPECT_FALSE(FailedWrites().Failing);
}

}  // namespace
