// The map's designer tables from encounter properties to sprites.
#pragma once

#include "combat/simulation/encounters/encounter.h"
#include "core/tables/enum_asset_tables.h"

namespace Korvex::Map {

/// Who in the town hands out a mission. Stored by number.
ENGINE_ENUM(Questgiver, None = -1, Mayoress, Barkeep, Blacksmith, Mentor);

using EncounterTypeEnumInfo = Studio::Core::Utility::EnumSpriteInfo<Combat::EncounterType>;
using QuestgiverEnumInfo = Studio::Core::Utility::EnumSpriteInfo<Questgiver>;
using WinConditionEnumInfo = Studio::Core::Utility::EnumSpriteInfo<Combat::WinCondition>;

class EncounterTypeSpriteEnumTable : public Studio::Core::Utility::EnumSpriteScriptableT<Combat::EncounterType> {};
class QuestgiverSpriteEnumTable : public Studio::Core::Utility::EnumSpriteScriptableT<Questgiver> {};
class WinConditionSpriteEnumTable : public Studio::Core::Utility::EnumSpriteScriptableT<Combat::WinCondition> {};

}  // namespace Korvex::Map
