#pragma once

#include "engine/reflect/enum_table.h"

namespace Studio::Core {

/// The moments that the event log announces. The values are stored, so new members go at the end.
ENGINE_ENUM(EventType, Invalid, StateEnter, StateExit, EnterBattle, DefeatBattle, BoardInput, BoardFlush, EndTurn,
            AbilityCardPicked, DefeatRoom, GameLoaded, GachaCardsRevealed, GachaFinished, MapRefresh,
            MapShowMissionDetails, KorvexShowTray, KorvexCharacterSelected, ResultsClosed, BuildingUpgradePanelOpened,
            BuildingUpgraded, BuildingRewardsClaimed, HeroSelected, EnterRoom, StatePreEnter, TooltipOpened,
            CombatRoomIntroComplete, SynergyOpened, BuildingRevealBegin, BuildingRevealEnd, LoseBattle, HeroLevelled,
            DialogueBoxShow, DialogueBoxHide, DialogueSystemEnd, BuildingUpgradeBegin, BuildingUpgradeEnd,
            BuildingRevealFocus, EmbarkEnter, AbilityModeEntered, BuildingEnterZoomBegin, BuildingEnterZoomEnd,
            InboxOpened, InboxClosed, InboxRewardsClaimed);

ENGINE_ENUM(ReplacementPolicy, Increment, Overwrite, ReplaceIfGreater);

}  // namespace Studio::Core
