// The roster, as the screens that list heroes use it.
#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "drive/steps/steps.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Drive {

using Studio::Core::CoreManager;

std::vector<int> TallyTeam() {
    const auto& roster = CoreManager::Require<Korvex::Characters::CharacterCollection>();
    std::vector<int> team;
    if (const auto saved = CoreManager::DB() ? CoreManager::DB()->Get<Korvex::Characters::CharacterData>() : nullptr) {
        for (const int id : saved->GetTeam()) {
            if (roster.GetCharacterInstanceData(id)) team.push_back(id);
        }
    }
    if (!team.empty()) return team;
    for (const auto& hero : roster.GetTopXCharacters(3)) {
        if (hero->InitData) team.push_back(hero->InitData->ID.Value());
    }
    return team;
}

void AddHeroSteps(StepTable& steps) {
    steps.Add(
        "expect hero", "ID level N [quality Q]: the roster's hero has that level, and quality when given",
        [](Driver& driver, Arguments& words) {
            const int id = words.Integer();
            words.Accept("level");
            const int level = words.Integer();
            driver.App();
            const auto hero =
                CoreManager::Require<Korvex::Characters::CharacterCollection>().GetCharacterInstanceData(id);
            if (!hero) throw Failure("the roster has no hero " + std::to_string(id));
            if (hero->Level != level)
                throw Failure(fmt::format("hero {} is at level {}, not {}", id, hero->Level, level));
            if (words.Accept("quality")) {
                const std::string quality = words.Word();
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
                  for (const int member : team) {
                      const auto hero = roster.GetCharacterInstanceData(member);
                      const auto id = [](const auto& data) { return data ? data->ID : std::string("none"); };
                      fmt::print("  {} {} {} {} level {}, weapon {}, armour {}, perk {}, ability {}: power {}\n",
                                 id(hero->ClassData), id(hero->AbilityData), id(hero->PerkData),
                                 Engine::EnumName(hero->Quality), hero->Level, hero->WeaponLevel, hero->ArmourLevel,
                                 hero->PerkLevel, hero->AbilityLevel, hero->Rating);
                  }
                  fmt::print("  team power {}\n", roster.GetTeamRating(team));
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
