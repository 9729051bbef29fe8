// The roster, as the screens that list heroes use it.
#include <map>

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "drive/steps/steps.h"
#include "engine/base/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Drive {

using Studio::Core::CoreManager;

namespace {

/// The levels of the team that `print team` printed last, by hero ID, for an expectation of levels gained since.
struct PrintedLevels {
    // Lives in the driver through Keep, so it lasts from one step to the next. `print team`
    // empties and refills it, and `expect hero` reads it only for a level written with a plus
    // sign. An ID that is missing here was not in the team printed last.
    std::map<int, int> Levels;
};

}  // namespace

// The saved team comes first, cut down to the heroes that the roster holds. When nothing is left
// of it, or there is no database or saved record, the three top heroes of the roster stand in. It
// takes no driver and so cannot call App() itself: a step does that before it calls here, as
// `print team` does.
std::vector<int> TallyTeam() {
    const auto& roster = CoreManager::Require<Korvex::Characters::CharacterCollection>();
    std::vector<int> team;
    if (const auto saved = CoreManager::DB() ? CoreManager::DB()->Get<Korvex::Characters::CharacterData>() : nullptr) {
        for (const int id : saved->GetTeam()) {
            // `print team` reads the level of each ID without testing the instance, so an ID that
            // the roster does not know has to drop out here. A saved team of 4, 9 and 12 with 9
            // gone from the roster gives 4 and 12.
            if (roster.GetCharacterInstanceData(id)) team.push_back(id);
        }
    }
    // One saved hero that is still in the roster is enough: a short team is not filled up to
    // three.
    if (!team.empty()) return team;
    for (const auto& hero : roster.GetTopXCharacters(3)) {
        if (hero->InitData) team.push_back(hero->InitData->ID.Value());
    }
    return team;
}

void AddHeroSteps(StepTable& steps) {
    steps.Add(
        "expect hero",
        "ID level N|+N [quality Q]: the roster's hero has that level, and quality when given; +N is N levels above "
        "the level that the last print team showed, for a level that the fights' luck decides",
        [](Driver& driver, Arguments& words) {
            const int id = words.Integer();
            words.Accept("level");
            const std::string written = words.Word();
            // The plus sign is cut off before parsing and only remembered here, so "+2" and "2"
            // both parse to 2 and differ in what the 2 is counted from.
            const bool gained = written.starts_with('+');
            const std::optional<int> parsed = Engine::ParseInt(gained ? written.substr(1) : written);
            if (!parsed) throw Failure(fmt::format("'{}' is not a level", written));
            const int count = *parsed;
            int level = count;
            if (gained) {
                const auto& printed = driver.Keep<PrintedLevels>().Levels;
                // Looked up with find, as operator[] would add the hero at level 0 and turn a
                // missing print into a wrong expectation.
                const auto found = printed.find(id);
                if (found == printed.end())
                    throw Failure(fmt::format("hero {} was not in the team that print team showed last", id));
                // If the last print showed hero 7 at level 10, "+2" expects exactly 12. At level
                // 11 the step fails with "hero 7 is at level 11, not 12 (2 above 10)", where the
                // 10 is level - count.
                level = found->second + count;
            }
            driver.App();
            const auto hero =
                CoreManager::Require<Korvex::Characters::CharacterCollection>().GetCharacterInstanceData(id);
            if (!hero) throw Failure("the roster has no hero " + std::to_string(id));
            if (hero->Level != level)
                throw Failure(gained ? fmt::format("hero {} is at level {}, not {} ({} above {})", id, hero->Level,
                                                   level, count, level - count)
                                     : fmt::format("hero {} is at level {}, not {}", id, hero->Level, level));
            if (words.Accept("quality")) {
                const std::string quality = words.Word();
                // Compared with the enumerator's name letter for letter, so the script has to
                // write it in the same case.
                if (Engine::EnumName(hero->Quality) != quality)
                    throw Failure(fmt::format("hero {} is {}, not {}", id, Engine::EnumName(hero->Quality), quality));
            }
        });
    steps.Add("print team", "[TITLE...]: the team that a tally fields, with their levels and power",
              [](Driver& driver, Arguments& words) {
                  std::string title;
                  while (!words.IsEmpty()) title += (title.empty() ? "" : " ") + words.Word();
                  if (!title.empty()) fmt::print("{}\n", title);
                  driver.App();
                  const auto& roster = CoreManager::Require<Korvex::Characters::CharacterCollection>();
                  const std::vector<int> team = TallyTeam();
                  // Cleared on each print, so "+N" counts from the latest one, and a hero who has
                  // left the team fails the lookup and is not measured against an old level.
                  auto& printed = driver.Keep<PrintedLevels>().Levels;
                  printed.clear();
                  for (const int member : team) {
                      const auto hero = roster.GetCharacterInstanceData(member);
                      printed[member] = hero->Level;
                      // Generic, so that one lambda serves the class, ability and perk data, which
                      // may each be null.
                      const auto id = [](const auto& data) { return data ? data->ID : std::string("none"); };
                      fmt::print("  {} {} {} {} level {}, weapon {}, armour {}, perk {}, ability {}: power {}\n",
                                 id(hero->ClassData), id(hero->AbilityData), id(hero->PerkData),
                                 Engine::EnumName(hero->Quality), hero->Level, hero->WeaponLevel, hero->ArmourLevel,
                                 hero->PerkLevel, hero->AbilityLevel, hero->Rating);
                  }
                  fmt::print("  team power {}\n", roster.GetTeamRating(team));
                  // Output to a pipe or a file is buffered; the flush brings the table out now,
                  // ahead of whatever the next steps do.
                  std::fflush(stdout);
              });
    steps.Add("expect roster", "COUNT: the roster holds that many heroes", [](Driver& driver, Arguments& words) {
        const int count = words.Integer();
        driver.App();
        const int held = CoreManager::Require<Korvex::Characters::CharacterCollection>().CharacterCount();
        if (held != count) throw Failure(fmt::format("the roster holds {} heroes, not {}", held, count));
    });
}

}  // namespace Drive
