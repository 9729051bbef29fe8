// The parts of the battle HUD that hide what lies under them, for the tests that keep the field and its words clear of
// them.
#pragma once

namespace Testing {

/// Below `Hud/SafeArea`: the controls, and what stands while the player reads the field, the corner's note below its
/// buttons and the ribbon of the foes' turn. The burn label is not among them: it is put under the near edge of the
/// cell that a planned walk burns, over the field by its nature, for as long as that walk is planned.
inline constexpr const char* BattleHudParts[] = {
    "Parts/Mission",
    "Parts/TurnOrder/Current",
    "Parts/TurnOrder/Current/NamePlate",
    "Parts/TurnOrder/Current/CaptionPlate",
    "Parts/TurnOrder/Row",
    "Parts/Corner/AutoPlay",
    "Parts/Corner/AutoPlay/Off/Label",
    "Parts/Corner/Pause",
    "Parts/Corner/Pause/Word/Label",
    "Parts/CornerNote",
    "Parts/Attack",
    "Parts/Ability",
    "Parts/EndTurn",
    "FoesTurn/Ribbon",
};

}  // namespace Testing
