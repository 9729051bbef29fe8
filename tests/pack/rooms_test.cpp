/*
 * Puts faulty room drawings through the parser and ExpandRooms and expects one error for each,
 * placed at the start of the text that holds the room. The real entity and room files are loaded
 * beside it, from paths relative to the working directory.
 */
#include "pack/rooms/rooms.h"

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "pack/yaml.h"

namespace {

TEST(Rooms, MistakesInADrawingAreReportedWhereTheyAre) {
    const std::pair<const char*, const char*> cases[] = {
        {"Map: . .", "a room needs a Map with a start cell"},
        {R"(Map: "1 .\n.")", "the row '.' is not 2 cells long"},
        {"Map: 1 x", "'x' is not in the legend"},
        {"Map: 1 1", "'1' is drawn more than once"},
        {"Map: 1 x, Legend: {x: Enemies/Nobody}", "there is no 'Enemies/Nobody'"},
        {"Map: 1 ~, Teleports: '~'", "drawn exactly twice"},
        {"Map: 1 ., Victory: {Kill: K}", "nobody is drawn as 'K'"},
        {"Map: 1 ., Victory: {Exit: e}", "no cell is drawn as 'e'"},
        {"Map: 1 ., Defeat: {Rounds: 3}", "unknown key 'Rounds'"},
    };
    for (const auto& [room, mistake] : cases) {
        // A fresh report and library keep one case's error out of the next.
        Pack::Report report;
        Pack::Library library(report);
        for (const char* file : {"content/combat/entities.yaml", "content/combat/rooms.yaml"}) {
            library.AddAll(Pack::ParseYaml(Engine::ReadFile(file).value(), file, report));
        }
        // The outer braces are literal, so "Map: 1 x" becomes "Rooms/Bad: !Room {Map: 1 x}".
        library.AddAll(Pack::ParseYaml(fmt::format("Rooms/Bad: !Room {{{}}}", room), "bad.yaml", report));
        Pack::ExpandRooms(library, report);
        // ElementsAre with one matcher also fails on a second error that follows from the first.
        EXPECT_THAT(report.Errors(), testing::ElementsAre(testing::AllOf(testing::StartsWith("bad.yaml:1"),
                                                                         testing::HasSubstr(mistake))));
    }
}

}  // namespace
