// The roster, as the screens that list heroes use it.
#include "core/core_manager.h"
#include "drive/steps/steps.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"

namespace Drive {

using Studio::Core::CoreManager;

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
    steps.Add("expect roster", "COUNT: the roster holds that many heroes", [](Driver& driver, Arguments& words) {
        const int count = words.Integer();
        driver.App();
        const int held = CoreManager::Require<Korvex::Characters::CharacterCollection>().CharacterCount();
        if (held != count) throw Failure(fmt::format("the roster holds {} heroes, not {}", held, count));
    });
}

}  // namespace Drive
