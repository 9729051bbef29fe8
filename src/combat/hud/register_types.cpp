/*
 * Gives the type registry one entry for each class of the combat HUD, from health bars and cards
 * to touch input and the results screens. A single function receives the registry by reference and
 * makes one Add call per type, pairing the C++ type with a text name. It keeps no state and
 * returns nothing, so its whole effect lies in the registry that the caller passes in.
 */
#include "combat/hud/register_types.h"

#include "combat/hud/boss/boss_healthbar_playables.h"
#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/alignment_icon_controller.h"
#include "combat/hud/controls/dragable_card.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/controls/end_turn_refusal.h"
#include "combat/hud/controls/greyed_look.h"
#include "combat/hud/controls/held_control_note.h"
#include "combat/hud/controls/held_note_taps.h"
#include "combat/hud/controls/pause_button.h"
#include "combat/hud/controls/shown_while_on.h"
#include "combat/hud/field_health_bars.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/flying_ui_text_group.h"
#include "combat/hud/inspector/combat_inspect_combatant.h"
#include "combat/hud/panels/back_key_note.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/panels/mission_info.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "combat/hud/panels/stays_in_sight.h"
#include "combat/hud/panels/turn_banner.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/results/hero_mission_end_thumbnail.h"
#include "combat/hud/results/result_panels.h"
#include "combat/hud/tooltip/held_cell_tip.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Hud {

// In each call the text equals the class name without its namespace. The text is an ordinary
// literal that the compiler does not compare with the type, so renaming a class leaves the old
// text in place until it is changed by hand. A new entry also needs the header that declares its
// type among the includes above, or the template argument does not compile.
void RegisterTypes(Engine::TypeRegistry& registry) {
    // An asset type and its behaviour type are separate classes and take separate calls, so fade
    // and fill fill four lines between them.
    registry.Add<BossHealthbarFadeUIAsset>("BossHealthbarFadeUIAsset");
    registry.Add<BossHealthbarFadeUIBehaviour>("BossHealthbarFadeUIBehaviour");
    registry.Add<BossHealthbarFillAsset>("BossHealthbarFillAsset");
    registry.Add<BossHealthbarFillBehaviour>("BossHealthbarFillBehaviour");
    registry.Add<BossIntroUI>("BossIntroUI");
    registry.Add<CombatCanvas>("CombatCanvas");
    registry.Add<CombatCanvasFaderGroup>("CombatCanvasFaderGroup");
    registry.Add<PauseMenu>("PauseMenu");
    registry.Add<CESCShowCombatUI>("CESCShowCombatUI");
    registry.Add<CombatUIInputSystem>("CombatUIInputSystem");
    registry.Add<BehaviourPlayerControl>("BehaviourPlayerControl");
    registry.Add<EndTurnButton>("EndTurnButton");
    registry.Add<GreyedLook>("GreyedLook");
    registry.Add<ShownWhileOn>("ShownWhileOn");
    registry.Add<PauseButton>("PauseButton");
    registry.Add<EndTurnRefusal>("EndTurnRefusal");
    registry.Add<HeldControlNote>("HeldControlNote");
    registry.Add<HeldNoteTaps>("HeldNoteTaps");
    registry.Add<FieldHealthBars>("FieldHealthBars");
    registry.Add<DragableCard>("DragableCard");
    registry.Add<AttackCard>("AttackCard");
    registry.Add<DimCardTap>("DimCardTap");
    registry.Add<AbilityCard>("AbilityCard");
    registry.Add<AbilityToggle>("AbilityToggle");
    registry.Add<AbilityCardPip>("AbilityCardPip");
    registry.Add<AlignmentIconController>("AlignmentIconController");
    registry.Add<MissionInfo>("MissionInfo");
    registry.Add<LastingNote>("LastingNote");
    registry.Add<HeldCellTip>("HeldCellTip");
    registry.Add<BackKeyNote>("BackKeyNote");
    registry.Add<StaysInSight>("StaysInSight");
    registry.Add<TurnBanner>("TurnBanner");
    registry.Add<CanvasHealthBarController>("CanvasHealthBarController");
    registry.Add<FlyingText>("FlyingText");
    registry.Add<FlyingTextGroup>("FlyingTextGroup");
    registry.Add<FlyingTextBounds>("FlyingTextBounds");
    registry.Add<FlyingUIText>("FlyingUIText");
    registry.Add<FlyingUITextGroup>("FlyingUITextGroup");
    registry.Add<StatusIconController>("StatusIconController");
    registry.Add<TurnIndicator>("TurnIndicator");
    registry.Add<CombatInspectCombatant>("CombatInspectCombatant");
    registry.Add<CombatInspectEffectDescription>("CombatInspectEffectDescription");
    registry.Add<CombatInspectModDescription>("CombatInspectModDescription");
    registry.Add<CombatTouchSelect>("CombatTouchSelect");
    registry.Add<CombatTouchDragTranslatePlane>("CombatTouchDragTranslatePlane");
    registry.Add<CombatTouchFingerHeld>("CombatTouchFingerHeld");
    registry.Add<CombatTouchCanvasDrag>("CombatTouchCanvasDrag");
    // This class lives in the enclosing Korvex::Combat, not in Hud. Unqualified lookup from this
    // namespace still finds it, so no prefix is needed. Only its own name is given here; the names
    // of its fields and actions are listed in EndOfMissionScreen::Describe.
    registry.Add<EndOfMissionScreen>("EndOfMissionScreen");
    registry.Add<HeroMissionEndThumbnail>("HeroMissionEndThumbnail");
    registry.Add<CombatVictoryScreen>("CombatVictoryScreen");
    registry.Add<CombatDefeatScreen>("CombatDefeatScreen");
    // These two entries stand apart from TurnIndicator, which is added further up, so a change to
    // the turn indicator group has to look in both places.
    registry.Add<TurnIndicatorEntry>("TurnIndicatorEntry");
    registry.Add<TurnIndicatorEntryRoot>("TurnIndicatorEntryRoot");
}

}  // namespace Korvex::Combat::Hud
