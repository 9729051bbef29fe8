/*
 * Hands the registry it is given one entry for each dialogue component, action, hint and tutorial
 * type, pairing the C++ type with a string that is its bare class name. It is one straight run of
 * calls with no branch and no state of its own, so whatever is kept lives in the registry. Types
 * of Studio::Dialogue come first, then those of the Korvex namespaces. The fields and actions that
 * a type offers by name are listed in its own Describe, as SpeakerRoom and RefusedTapWord do, not
 * here.
 */
#include "dialogue/register_types.h"

#include "dialogue/actions/barracks_actions.h"
#include "dialogue/actions/battle_actions.h"
#include "dialogue/actions/combat_hud_actions.h"
#include "dialogue/actions/game_flow_actions.h"
#include "dialogue/actions/hub_actions.h"
#include "dialogue/actions/speech_bubble_actions.h"
#include "dialogue/actions/team_actions.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_skip_label.h"
#include "dialogue/dialogue_skip_question.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/combat_hints.h"
#include "dialogue/hints/drag_hints.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/kept_place.h"
#include "dialogue/hints/kept_whole.h"
#include "dialogue/hints/tap_here.h"
#include "dialogue/project_dialogue_system.h"
#include "dialogue/refused_tap_word.h"
#include "dialogue/speaker_room.h"
#include "dialogue/tutorial/ftue_combat_controller.h"
#include "dialogue/tutorial/ftue_controller.h"
#include "dialogue/tutorial/ftue_master.h"
#include "dialogue/tutorial/ftue_skipped_handlers.h"
#include "dialogue/tutorial/strike_hint_steps.h"
#include "dialogue/tutorial/turn_lessons.h"
#include "dialogue/window_aside.h"
#include "engine/reflect/type_registry.h"

namespace Studio::Dialogue {

// The template argument and the string are written separately, and the compiler checks only the
// first: a misspelt string still builds. A new type needs its header among the includes above,
// since its name has to be declared before it can stand as a template argument.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<DialogueMaster>("DialogueMaster");
    // Here `Dialogue` is the class, not the namespace around it: lookup starts inside
    // Studio::Dialogue and finds the class there before it would reach the namespace's own name in
    // Studio.
    registry.Add<Dialogue>("Dialogue");
    registry.Add<DialogueActionGroup>("DialogueActionGroup");
    registry.Add<DialogueCamera>("DialogueCamera");
    // Its Describe names just Offset and Seconds. The share and progress of a glide are runtime
    // state that OnEnable sets back, so they have no named field. With Offset left at zero every
    // share gives the authored pose, and nothing moves.
    registry.Add<SpeakerRoom>("SpeakerRoom");
    registry.Add<WindowAside>("WindowAside");
    registry.Add<DialogueSkipText>("DialogueSkipText");
    registry.Add<DialogueSkipLabel>("DialogueSkipLabel");
    registry.Add<DialogueWithoutSkip>("DialogueWithoutSkip");
    registry.Add<DialogueSkipQuestion>("DialogueSkipQuestion");
    registry.Add<DialogueSkipQuestionWindow>("DialogueSkipQuestionWindow");
    registry.Add<DialogueCharacterDatabase>("DialogueCharacterDatabase");
    registry.Add<DialogueOrientationHandler>("DialogueOrientationHandler");
    // SpeakerRoom reads this type in two ways: an active HubBox means that a speaker is due, and
    // the reach of the speaker's panel sets how much room is needed. With no box or no reach the
    // share needed is 0.
    registry.Add<DialogueBox>("DialogueBox");
    // Marks what SpeakerRoom must lift clear of the panel. Active ones under the same scene root
    // are measured together with the world's text, and the lowest foot counts: with feet at 120
    // and 80 and a clear line at 100, the 80 decides and more room is sought.
    registry.Add<KeptInSight>("KeptInSight");
    registry.Add<KeptWhole>("KeptWhole");
    registry.Add<KeptPlace>("KeptPlace");
    registry.Add<DialogueTapRelay>("DialogueTapRelay");
    // SpeakerRoom looks ahead through the running dialogue for one of these with a Character that
    // is not empty; one with no character does not count as a speaker.
    registry.Add<ShowBoxAction>("ShowBoxAction");
    registry.Add<HideBoxAction>("HideBoxAction");
    registry.Add<TextAction>("TextAction");
    registry.Add<ShowSpeechBubbleAction>("ShowSpeechBubbleAction");
    registry.Add<HideSpeechBubbleAction>("HideSpeechBubbleAction");
    registry.Add<DialogueDynamicCharacterStringHandler>("DialogueDynamicCharacterStringHandler");
    registry.Add<DialogueDynamicContentStringHandler>("DialogueDynamicContentStringHandler");
    registry.Add<WaitForEventAction>("WaitForEventAction");
    registry.Add<WaitForMultipleEventsAction>("WaitForMultipleEventsAction");
    registry.Add<WaitForInputAction>("WaitForInputAction");
    // Ends SpeakerRoom's look ahead. With a wait at index 1 and a speaker's ShowBoxAction at index
    // 2, no speaker is due from the actions while the current index is 0 or 1; at index 2 he is.
    registry.Add<WaitForTimeAction>("WaitForTimeAction");
    registry.Add<WaitWhileShownAction>("WaitWhileShownAction");
    registry.Add<IfShownAction>("IfShownAction");
    registry.Add<IfDialogueSeenAction>("IfDialogueSeenAction");
    registry.Add<ChangeStateAction>("ChangeStateAction");
    registry.Add<CompleteDialogueAction>("CompleteDialogueAction");
    registry.Add<IfHeldAction>("IfHeldAction");
    registry.Add<IfInLettersAction>("IfInLettersAction");
    registry.Add<GiveItemAction>("GiveItemAction");
    registry.Add<TapHere>("TapHere");
    registry.Add<HintCover>("HintCover");
    registry.Add<TapHereAction>("TapHereAction");
    registry.Add<HideTapHereAction>("HideTapHereAction");
    registry.Add<TutorialHighlightTile>("TutorialHighlightTile");
    registry.Add<ShowCombatVignette>("ShowCombatVignette");
    registry.Add<HideCombatVignette>("HideCombatVignette");
    registry.Add<ShowCombatVignette3D>("ShowCombatVignette3D");
    registry.Add<HideCombatVignette3D>("HideCombatVignette3D");
    registry.Add<BattleDialogueSkippedHandler>("BattleDialogueSkippedHandler");
    registry.Add<DragHereAction>("DragHereAction");
    registry.Add<DragAbilityHereAction>("DragAbilityHereAction");
    registry.Add<HideDragHereAction>("HideDragHereAction");
    // From here on the types live outside Studio, so they are written with their full namespace
    // while the string leaves it out. Two types of the same name in different namespaces would
    // therefore ask for the same string.
    registry.Add<Korvex::Dialogue::ProjectDialogueSystem>("ProjectDialogueSystem");
    registry.Add<Korvex::Dialogue::AddCombatEntityAction>("AddCombatEntityAction");
    registry.Add<Korvex::Dialogue::AllowRoomTransitionAction>("AllowRoomTransitionAction");
    registry.Add<Korvex::Dialogue::AllowTurnsStartAction>("AllowTurnsStartAction");
    registry.Add<Korvex::Dialogue::ClearCombatInputConstraintsAction>("ClearCombatInputConstraintsAction");
    registry.Add<Korvex::Dialogue::EndCombatantTurnAction>("EndCombatantTurnAction");
    registry.Add<Korvex::Dialogue::ForceAbilitySelectAction>("ForceAbilitySelectAction");
    registry.Add<Korvex::Dialogue::GiveCharacterAction>("GiveCharacterAction");
    registry.Add<Korvex::Dialogue::HideLoadingScreenAction>("HideLoadingScreenAction");
    registry.Add<Korvex::Dialogue::HighlightNodeAction>("HighlightNodeAction");
    registry.Add<Korvex::Dialogue::IfHeroToLevelAction>("IfHeroToLevelAction");
    registry.Add<Korvex::Dialogue::InjectGachaResultsAction>("InjectGachaResultsAction");
    registry.Add<Korvex::Dialogue::LimitCombatInputAction>("LimitCombatInputAction");
    registry.Add<Korvex::Dialogue::PointAtHeroToLevelAction>("PointAtHeroToLevelAction");
    registry.Add<Korvex::Dialogue::PointedHeroNameHandler>("PointedHeroNameHandler");
    registry.Add<Korvex::Dialogue::SetAutoPlayAction>("SetAutoPlayAction");
    registry.Add<Korvex::Dialogue::SetMapCameraOffsetAction>("SetMapCameraOffsetAction");
    registry.Add<Korvex::Dialogue::ShowBuildingAction>("ShowBuildingAction");
    registry.Add<Korvex::Dialogue::ShowCombatAbilityCardAction>("ShowCombatAbilityCardAction");
    registry.Add<Korvex::Dialogue::ShowCombatAlignmentAction>("ShowCombatAlignmentAction");
    registry.Add<Korvex::Dialogue::ShowCombatEndTurnAction>("ShowCombatEndTurnAction");
    registry.Add<Korvex::Dialogue::ShowCombatUIAction>("ShowCombatUIAction");
    registry.Add<Korvex::Dialogue::ShowHubUIAction>("ShowHubUIAction");
    registry.Add<Korvex::Dialogue::ShowTopLeftAction>("ShowTopLeftAction");
    registry.Add<Korvex::Dialogue::StartCombatAction>("StartCombatAction");
    registry.Add<Korvex::Dialogue::StartPreloaderAction>("StartPreloaderAction");
    registry.Add<Korvex::Dialogue::SwitchPlayerIndexEntity>("SwitchPlayerIndexEntity");
    registry.Add<Korvex::Dialogue::TrackTutorialAction>("TrackTutorialAction");
    registry.Add<Korvex::Dialogue::WaitForRoomIntroCompleteAction>("WaitForRoomIntroCompleteAction");
    registry.Add<Korvex::Dialogue::WaitWhileTheTitleShowsAction>("WaitWhileTheTitleShowsAction");
    registry.Add<Korvex::Dialogue::WaitForStateTransitionAction>("WaitForStateTransitionAction");
    registry.Add<Korvex::Dialogue::WaitForMapAction>("WaitForMapAction");
    registry.Add<Korvex::Dialogue::WaitForTurnAction>("WaitForTurnAction");
    // The tutorial types sit in Korvex and Korvex::Combat rather than in Korvex::Dialogue, so the
    // qualifier differs line by line here.
    registry.Add<Korvex::FTUEController>("FTUEController");
    registry.Add<Korvex::Combat::FTUEMaster>("FTUEMaster");
    // Its Describe offers PauseDirector, RunCombat and EndCombat as named actions beside its
    // fields. Director is marked required; CombatSimulator may stay empty, as OnStart then looks
    // for one in the scenes. Entering a room stores the foes' summed health as a baseline: 30 and
    // 20 give 50, and a later sum of 45 means that a foe was hurt in this room.
    registry.Add<Korvex::Combat::FTUECombatController>("FTUECombatController");
    registry.Add<Korvex::FTUESkippedHandler>("FTUESkippedHandler");
    registry.Add<Korvex::FTUEMercSkippedHandler>("FTUEMercSkippedHandler");
    registry.Add<Korvex::Dialogue::WaitForHeroReadyAction>("WaitForHeroReadyAction");
    registry.Add<Korvex::Dialogue::IfHeroActedAction>("IfHeroActedAction");
    registry.Add<Korvex::Dialogue::IfTurnPassedAction>("IfTurnPassedAction");
    registry.Add<Korvex::Dialogue::WaitInOpenTownAction>("WaitInOpenTownAction");
    registry.Add<Korvex::Dialogue::WaitWhileAFoeIsInReachAction>("WaitWhileAFoeIsInReachAction");
    registry.Add<Korvex::Dialogue::TurnLessonAction>("TurnLessonAction");
    registry.Add<Korvex::Dialogue::PointAtFoeInReachAction>("PointAtFoeInReachAction");
    registry.Add<Korvex::Dialogue::IfFoeInReachAction>("IfFoeInReachAction");
    registry.Add<Korvex::Dialogue::PointAtEmptyPlaceAction>("PointAtEmptyPlaceAction");
    registry.Add<Korvex::Dialogue::IfTeamPlacesAction>("IfTeamPlacesAction");
    registry.Add<Korvex::Dialogue::WaitWhileTheTurnLastsAction>("WaitWhileTheTurnLastsAction");
    registry.Add<Korvex::Dialogue::WaitWhileANoteIsReadAction>("WaitWhileANoteIsReadAction");
    // Its field named "Word" is bound to the member Word_, because Word is the method that picks
    // between the two texts. The lookup climbs from the touched object through its parents, skips
    // disabled ones and stops at the first enabled one, even where that one has nothing to say:
    // once its feature is unlocked the result is null, and a word higher up is not tried.
    registry.Add<Korvex::Dialogue::RefusedTapWord>("RefusedTapWord");
}

}  // namespace Studio::Dialogue
