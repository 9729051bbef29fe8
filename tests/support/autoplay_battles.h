// Battles that tests and benchmarks play with every side under the standard AI.
#pragma once

#include <string>

#include <fmt/format.h>

namespace Testing {

/// Heroes of three classes under auto-play, as `AutoTeam` names them. Defining it needs the behaviours' source.
inline constexpr const char* AutoHeroes = R"(
Auto/_Hero: !ScriptableCharacterInitData
  {Takes: {Class: , Ability: }, Class: $Class, Ability: $Ability, BehaviourOverride: Behaviours/Hero}
Auto/Paladin: {Use: Auto/_Hero, With: {Class: Class_Paladin, Ability: Ability_Taunt}}
Auto/Sorcerer: {Use: Auto/_Hero, With: {Class: Class_Sorcerer, Ability: Ability_Hellfire}}
Auto/Gunslinger: {Use: Auto/_Hero, With: {Class: Class_Gunslinger, Ability: Ability_Quickdraw}}
)";

inline const std::vector<std::string> AutoTeam{"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"};

/// The body of a `!Room` of 32 by 32 open cells: one foe of each authored kind that keeps to its own behaviour in any
/// room, two rows from the top, and three heroes two rows from the bottom.
inline std::string OpenRoomOfEveryFoe(int foesRow = 2, int heroesRow = 29) {
    std::string room = "Legend:\n";
    for (const auto& [letter, record] : {std::pair('r', "Brute"),
                                         {'g', "Gunner"},
                                         {'m', "Mender"},
                                         {'s', "Sentry"},
                                         {'w', "Bonewalker"},
                                         {'M', "Matron"}}) {
        room += fmt::format("  {}: {{Use: Combat/Enemy, With: {{Record: Enemies/{}}}}}\n", letter, record);
    }
    room += "Map: |\n";
    for (int row = 0; row < 32; ++row) {
        std::string line(63, ' ');
        for (int column = 0; column < 32; ++column) line[2 * column] = '.';
        if (row == foesRow) {
            for (const auto& [column, foe] : {std::pair(4, 'r'), {9, 'g'}, {14, 'm'}, {19, 's'}, {24, 'w'}, {28, 'M'}})
                line[2 * column] = foe;
        }
        if (row == heroesRow) {
            for (const auto& [column, hero] : {std::pair(12, '1'), {16, '2'}, {20, '3'}}) line[2 * column] = hero;
        }
        room += "  " + line + "\n";
    }
    return room;
}

}  // namespace Testing
