// The battle presenter: everything the player sees of a battle that is not an entity's own visual. It loads the
// encounter's looks, presents the room flow, draws the planning aids on the grid, and plays the scene-level visual
// commands. One component of the combat scene, found by the simulator through `ICombatVisualiser`.
//
// The scene owns the presenter and every object it refers to; the presenter owns what it instantiates for a battle
// (`InstantiatedEntities`, outline renderers, extra path visualisers) and the loaded theme, and releases them in
// `Unload`. It is not reused for a second battle.
#pragma once

#include <deque>
#include <map>
#include <set>

#include "combat/scene/figure_see_through.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/simulation/commands/spawn_commands.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "combat/visuals/commands/scene_commands.h"
#include "core/time/timer_manager.h"
#include "engine/animation/curve.h"
#include "engine/async/signals.h"

namespace Engine {
class Animator;
class Camera;
class Image;
class LineRenderer;
class Text;
}  // namespace Engine

namespace ArenaGrid {
struct OutlineVertexSet;
}

namespace Studio::Presentation {
class AlphaFader;
class CanvasGroupFader;
}  // namespace Studio::Presentation

namespace Korvex::Widgets {
class MiniScene;
}

namespace Korvex::Combat {

class AbilityToggle;
class CanvasHealthBarController;
class CombatCamera;
class CombatSimulator;
struct HeldTipRoom;
class EndOfMissionScreen;
class EndTurnButton;
class MissionInfo;
class TurnIndicator;
class PathVisualizer;
class ProbeTexture;
class TileVisual;
class VCSCameraRig;

using PresenterCommands =
    SimulationCommandVisualiserGenericEightCommand<SCTurnIndicator, CESCAbilityCard, CESCDelay,
                                                   CESCSummonCombatantVisual, CESCEndTurnButton, CESCUpdateTurnInfo,
                                                   CESCWaitForVisualHealthChange, CESCWaitForTargetVisualMove>;

class CombatVisualiser : public PresenterCommands, public ICombatVisualiser {
public:
    using LineRenderers = std::vector<Engine::Ref<Engine::LineRenderer>>;
    using SoundEvent = Studio::Presentation::SoundEvent;

    static void Describe(Engine::Type<CombatVisualiser>& type);

    // Loading and unloading (combat_visualiser.cpp, combat_visualiser_loading.cpp)

    Engine::Task<> LoadEncounterVisualsAsync(AssetReferenceEncounterTheme encounterThemeAssetRef) override;
    Engine::Task<> LoadPlayerVisualsAsync(std::vector<Engine::Ref<Combatant>> combatants) override;
    Engine::Task<> LoadRoomLayoutVisualsAsync(Engine::Ref<RoomLayout> layout) override;
    Engine::Task<> LoadRoomInstanceVisualsAsync(Engine::Ref<RoomInstance> instance) override;
    VisualTask LoadPlayerVisualAsync(Engine::Ref<KorvexEntityBase> entity, bool addToVisuals,
                                     bool forceRefreshProbeTexture) override;
    VisualTask LoadSummonVisualAsync(Engine::Ref<KorvexEntityBase> entity, bool isEnemySummon,
                                     bool forceProbeTextureUpdate) override;
    Engine::Task<> LoadLayoutVisual(Engine::Ref<KorvexEntityBase> entity, Engine::Ref<RoomLayout> layout) override;
    Engine::Task<> LoadInstanceVisual(Engine::Ref<KorvexEntityBase> entity, Engine::Ref<RoomInstance> instance,
                                      Engine::Ref<EntityVisualBase> parentVisual) override;
    /// Picks and makes an entity's visual: its own, its theme's, or one drawn from the theme's sets.
    VisualTask GetEntityVisualAsync(Engine::Ref<KorvexEntityBase> entity);
    /// Dresses a room once with scenery drawn from the theme.
    void LoadInstanceSurroundings(RoomInstance& instance);
    Engine::Task<> GenerateLightingAsync() override;
    void SwitchRoomHeroLighting(int roomIndex) override;
    void ResetBlood() override;
    /// Makes the room's blood painter the one of every character in it.
    void ActivateRoomBlood(int roomIndex);
    Engine::Task<> LoadAsync() override;
    void Unload() override;

    // What has been loaded

    CombatCamera* CombatCameraComponent() const override { return CombatCamera.Get(); }
    Combat::CombatCanvas* CombatCanvas() const override { return CombatCanvasComponent.Get(); }
    EntityVisualBase* GetEntityVisual(int entityUID) const override;
    std::vector<EntityVisualBase*> PlayerVisuals() const override;
    void SwapPlayerVisuals(int from, int to) override;
    Engine::SceneObject* CanvasTransform() const override { return StandardHealthBarTransform.Get(); }
    Widgets::MiniScene* PostCombatMiniScene() const override { return PostCombatScene.Get(); }
    const EntityVisualMap* InstantiatedEntitiesByUID() const override { return &InstantiatedEntitiesByUID_; }
    RoomInstance* CurrentRoomInstance() const override { return CurrentRoomInstance_.Get(); }
    /// Which figures stand before the acting one and are drawn see-through, so that what follows them can be too.
    const FigureSeeThrough& SeeThrough() const { return SeeThrough_; }
    /// The fighters' figures on the field now, each side's and the bosses', whatever bar they carry.
    std::vector<const EntityVisualBase*> FightersOnField() const;

    // The room flow (combat_visualiser_rooms.cpp)

    void SetCurrentRoomInstance(RoomInstance& room) override;
    Engine::Task<> PanCamera(Engine::Ref<Engine::SceneObject> toTransform, Engine::CancellationToken token) override;
    Engine::Task<> SetupNewRoomAsync(Engine::Ref<RoomInstance> room) override;
    void PreparePlayersToRunOnField() override;
    void PrepareForStartRoomIntro() override;
    void PrepareForRoomIntro() override;
    Engine::Task<> RunPlayersOntoFieldAsync(bool showHealthBars);
    void RunPlayersOntoFieldAsyncVoid(bool showHealthBars) override;
    Engine::Task<> PlayRoomInstanceIntroAsync() override;
    void AddEndOfRoomVisuals() override {}
    Engine::Task<> OnCombatantTurnStartAsync(Engine::Ref<KorvexEntityBase> currentCombatEntity) override;
    Engine::Task<> UntilTurnSeenAsync() override;
    Engine::Task<> ReturnCameraToOverviewAsync() override;
    Engine::Task<> RunEndOfEncounterVisualsAsync() override;
    void ShowMissionEnd(bool victory) override;
    void CloseMissionEnd(bool reenableCombat) override;
    void FadeToBlackAsyncVoid(float fadeTime);
    void FadeFromBlackAsyncVoid(float fadeTime);
    void HandleCameraPanHalfWay();
    /// As the camera leaves a room: takes its note off the screen, with those that wait behind it. Unread, a note said
    /// by its key is owed to what says it, and who fell is told again in the next room; no other note is.
    void LeaveTheRoomsNote();
    /// While the camera flies from a room to the next, when no text is begun: it would stand over the scenery.
    bool BetweenRooms() const;
    void HandleAutoPlayClicked();
    /// A text asked for while a note is being read waits until it has been read, behind any that waited before it.
    void ShowInfoText(const std::string& text) override;
    void WithdrawInfoText(const std::string& text) override;
    /// Shows the note as `ShowNote` does, once for the player: once in the battle, and never again once the save
    /// records it as told.
    void ExplainOnce(const std::string& noteKey) override;
    /// The same for a note on what the player is about to do, such as a walk planned into a pad: said ahead of the
    /// texts that wait, since behind them it would come after the step it warns of.
    void ExplainBeforeItHappens(const std::string& noteKey);
    void ExplainWhatStaysInSight(const std::string& noteKey, Engine::SceneObject* subject = nullptr) override;
    /// Whether the note speaks of a part of the screen that is out of sight now.
    bool SubjectOutOfSight(const std::string& note) const;
    /// Shows the mark's note at once, ahead of the texts that wait, or right after another mark's note that is being
    /// read, which it would cut short while its own mark still shows.
    std::optional<double> ExplainMarkOnce(const std::string& noteKey, const std::string& who = {}) override;
    /// Whether the note has been said to the player, in this battle or an earlier one.
    bool NoteTold(const std::string& noteKey) const;
    /// Whether the note left the screen unread, in this battle or one before, and is still owed to the player.
    bool NoteLeftUnread(const std::string& noteKey) const;
    /// Records the note as said to the player, in this battle and in the save; in the tutorial, which plays before the
    /// save exists, it is held for the save.
    void RecordTold(const std::string& noteKey);
    /// Takes that record back, for a note that could not be read after all.
    void ForgetTold(const std::string& noteKey);
    /// Says once the notes of the pieces of the board whose rule the room is to say as it shows, such as the pads', as
    /// soon as the pieces are in sight; the first such note is followed by one that tells the player to hold a cell.
    void ExplainTheRoomsGround();
    /// Shows the text for as long as it takes to read, at once unless texts asked for before it still wait. The next
    /// room does not wait for it: a note on a room's last blow stays up while the camera flies on.
    void ShowNote(const std::string& text) override;
    /// Shows the note at once, ahead of the texts that wait, for what the player must not learn late: every note that
    /// the battle raises by itself comes this way. A note being read that would be lost if it were cut short now is
    /// read to its end first, and this one comes right after it: no note is lost to another before it could be read.
    /// On auto-play, where the battle goes on under a note, every note but who fell comes after the one being read.
    void ShowNoteAtOnce(const std::string& text) override;
    /// Shows at once what answers the player's own press, over any note, which is told again after it.
    void AnswerThePlayer(const std::string& text) override;
    /// Shows the note at once, and tells it again until it has been read, however often it is cut short or set aside.
    void ShowFallNote(const std::string& text) override;
    /// Shows the note at once, as asked for by a hold: another text that cuts it short does not bring it back, and the
    /// next turn takes it away, since the player can hold again to have it said.
    void ShowHeldNote(const std::string& text) override;
    void PutAwayHeldNote() override;
    /// Shows the note of a cell held in the box beside that cell, clear of the figures, their bars, the HUD, a
    /// speaker's box and the note being read, which it leaves up; with no such box in the HUD, as a held note.
    void ShowHeldCellNote(const std::string& text, const KorvexGridCell& cell) override;
    std::string HeldCellNote(const KorvexGridCell& cell) const override;
    /// Says that a press was held back. A note that is being read stays in sight under the words, which speak of it,
    /// rather than being taken off the screen for them and told again after.
    void ShowRefusal(const std::string& words);
    /// The note that the player is reading now, when one stands on the screen; never a title, nor a refusal's words.
    std::optional<std::string> NoteBeingRead() const;
    /// Whether the battle, or a guide's words, wait for the note that is being read: the note then says how to go on,
    /// and a tap on it goes on. A note is held or passing for the whole of its telling, as it first stands in full:
    /// one that came while nothing waited for it stays passing, and what comes to wait for it waits out its reading
    /// time only, but for a lesson's box, which holds it. On auto-play, but in the tutorial, no note holds play.
    bool NoteHoldsPlay() const;
    /// Whether the note being read is one that play waits for before a foe acts or the battle ends: not what a hold
    /// asked for, nor a note on its last telling, which waits for nobody.
    bool NoteToWaitFor() const;
    /// Whether the note being read passes, with the player's hands on the battle: it says nothing of a tap, and a foe's
    /// turn waits for it only a moment.
    bool NotePasses() const;
    /// Whether the note being read is on its last telling: shown to the player before, it holds neither the battle
    /// nor a guide's words.
    bool NoteOnItsLastTelling() const;
    /// Counts one more, or one fewer, of those who wait for the note being read, such as a guide's words that come once
    /// it has gone.
    void WaitForTheReader(bool waits) { ReadersWaiting_ = std::max(0, ReadersWaiting_ + (waits ? 1 : -1)); }
    /// The same for one that would set the note aside as it comes, such as a lesson's box: it waits for a note on its
    /// last telling too, which would be lost, and that note then says how to go on as well.
    void WaitForTheReaderOfAnyTelling(bool waits) {
        ReadersOfAnyTelling_ = std::max(0, ReadersOfAnyTelling_ + (waits ? 1 : -1));
    }
    /// The player has put the note away by a tap: it counts as read, fades at once, and whatever waited for it goes
    /// on. False when no note was being read.
    bool PutTheNoteAway();
    /// Shows the title as `ShowInfoText` does, but only the newest title waits, and it is dropped when its turn comes
    /// after a turn has begun or the room has changed: the mission panel tells the same by then, and the title would
    /// say what is past.
    void ShowTitle(const std::string& text) override;
    /// Whether a title that is still to be read stands on the screen, or waits its turn and will still be shown.
    bool TitleToRead() const;
    void ShowTurnOver(const std::string& text) override;
    /// Holds the battle for a line that the player is to read, such as a dialogue's line about a turn that passed by
    /// itself: until then, in scaled time, the next turn waits before it acts and the camera does not fly on to the
    /// next room, so that what the battle does next is not missed behind it. A time already past holds nothing.
    void HoldForLine(double until) { LineReadBy_ = until; }
    /// Holds the battle as `HoldForLine` does for the note shown last, until it has been read and has faded, or
    /// another text has taken its place: for a note on a turn that has passed by itself, which a foe's act would make
    /// untrue while it is read.
    void HoldForTheNote() { HeldForNote_ = ShownNote_; }
    /// The same for that note, while it waits its turn too.
    void HoldForTheNote(const std::string& note) { HeldForNote_ = note; }
    /// The note that the battle waits for, if any.
    const std::string& NoteHeldFor() const { return HeldForNote_; }
    /// Shows the note as soon as the one being read has been read, ahead of every text that waits: for what the player
    /// must not learn late, without cutting short what is being read.
    void ShowNoteNext(const std::string& text);
    /// Whether the note, cut short now, would not be told again before it could be read: one on what stays in sight,
    /// told once, or one on its last telling, that has not yet stood its reading time.
    bool LostIfCutNow(const std::string& note) const;
    /// Whether the note being read says that a tap on it goes on: only while play waits for it and nothing else asks
    /// for the player's hand, as a guide's box does.
    bool NoteAsksForATap() const;
    /// How long a note or a line of that many characters takes to read, in the player's seconds.
    double ReadingSeconds(int characters) const;
    void HideCombatUI(Engine::Object* callingObject, float timeToHide) override;
    void ShowCombatantInspector(Combatant& combatant) override;
    Engine::Task<> PopulateCombatInspectorAsyncVoid(Engine::Ref<Combatant> combatant);
    /// Shows the bubble over the figure on the cell, and keeps it there, clear of the rest of the field, until hidden.
    void ShowSpeechBubble(KorvexGridCell& cell);
    void HideSpeechBubble();
    /// Moves a shown bubble now to where the next late update would: clear of what has just changed on the field, as
    /// a cell that a lesson has marked. For what places itself by where the bubble stands.
    void SettleSpeechBubble();
    /// What the speech bubble covers on the screen while it shows: its body, and its stem in short pieces along its
    /// slant.
    std::vector<Engine::Rect> SpeechBubbleOnScreen();
    /// The cells of the field, the figures on it and their bars, and the speech bubble, where the screen shows them:
    /// what a note said while someone speaks keeps clear of.
    std::vector<Engine::Rect> FieldOnScreen() const;
    /// The same but the cells: the figures, their bars and the speech bubble.
    std::vector<Engine::Rect> FiguresOnScreen() const;
    /// Where the hit chance of the aim is drawn, while it shows.
    std::optional<Engine::Rect> AttackLabelOnScreen() const;
    /// Places the aim's hit chance again once the bars over the field have been spaced apart for this frame, so that
    /// it stands clear of where they are drawn, not of where they stood before.
    void BarsArranged();

    // Encounter audio

    void PlayEncounterAudio(RoomInstance& room) override;
    void StopEncounterAudio() override;
    void PlayRandomSound(SoundEvent ev);

    // Turns and scene commands (combat_visualiser_commands.cpp)

    Engine::Task<> RunVisualisation(std::shared_ptr<SCTurnIndicator> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCAbilityCard> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCDelay> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCSummonCombatantVisual> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCEndTurnButton> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCUpdateTurnInfo> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForVisualHealthChange> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForTargetVisualMove> command,
                                    Engine::CancellationToken token) override;

    void AddStartOfTurnVisualCommands() override;
    void AddStartOfActionVisualCommands() override;
    void AddEndOfTurnVisualCommands() override {}
    void AddRuntimeEntity(KorvexEntityBase& entity) override;
    void TurnIndicatorRemove() override;
    void OnVisualHealthChange() override;

    // The player's planning aids (combat_visualiser_highlights.cpp)

    void HighlightMoveCells(const EntityPathMap& entities) override;
    void UnhighlightCells(const EntityPathMap& entities) override;
    void HighlightRoomConditions() override;
    void HighlightExitCells(const std::vector<int>& cellIndices);
    void HighlightTile(KorvexGridCell& cell, TileHighlightType highlight) override;
    void HighlightOpponentCells(const EntityPathMap& opponents) override;
    void HighlightPropCells(const EntityPathMap& reachableProps) override;
    void HighlightCurrent(KorvexGridCell& currentCell) override;
    void UnhighlightCurrent() override;
    /// Split at teleports: each piece is the world positions of one walk.
    std::vector<std::vector<Engine::Vec3>> SeperatePaths(const CellPath& cells) const;
    void HighlightPath(const CellPath& pathCells) override;
    void HighlightAbilityPath(const std::vector<Engine::Vec3>& worldSpacePositions) override;
    void HighlightDestination(KorvexGridCell& cell) override;
    void UnhighlightPath() override;
    void OutlineCellRange(const std::vector<KorvexGridCell*>& cellSet, TileEdgeHighlightType style) override;
    void DrawOutlines(const std::vector<ArenaGrid::OutlineVertexSet>& outlines, TileEdgeHighlightType style);
    void UnhighlightAllOutlines() override;
    void UnhighlightMoveOutlines();
    void UnhighlightNegativeOutlines() override;
    void UnhighlightNegativePlacementOutlines() override;
    void UnhighlightPositiveOutlines() override;
    void UnhighlightPositivePlacementOutlines() override;
    void UnhighlightExitAreaOutlines();
    void ClearLineRenderers();
    void ShowAttackArc(Engine::Vec3 startWorldPosition, Engine::Vec3 endWorldPosition, int toHit) override;
    void ShowDodgeChance(int dodge) override;
    void ShowWeakness(int percent) override;
    void HideAttackArc() override;
    void ShowKickPreview(Engine::Vec3 position, Engine::Quat rotation) override;
    void HideKickPreview() override;
    void HighlightAbilitySelected(Engine::Vec3 worldPosition, AbilityCategory abilityCategory) override;
    void UnhighlightAbilitySelected() override;
    void HighlightEndTurn() override;
    void UnhighlightEndTurn() override;
    void HighlightAutoPlay() override;

    // Authored in the combat scene

    Engine::Ref<Combat::CombatCanvas> CombatCanvasComponent;
    Engine::Ref<Engine::SceneObject> PostCombatCanvas;
    Engine::Ref<Engine::SceneObject> StandardHealthBarTransform;
    Engine::Ref<Engine::SceneObject> StandardPlayerHealthBarTransform;
    Engine::Ref<Engine::SceneObject> StandardEnemyHealthBarTransform;
    Engine::Ref<Engine::SceneObject> FlyingTextTransform;
    Engine::Ref<Engine::SceneObject> BossHealthBarTransform;
    Engine::Ref<Engine::SceneObject> CurrentHealthBarTransform;
    /// Stands in over the acting one's figure for its bar, which the acting one's place holds meanwhile.
    Engine::Ref<CanvasHealthBarController> ActingHealthBar;
    /// Stands in over the boss's figure for his bar, which the boss's place holds.
    Engine::Ref<CanvasHealthBarController> BossFieldHealthBar;
    /// Receive a room's full-screen and safe-area overlays.
    Engine::Ref<Engine::SceneObject> FullRect;
    Engine::Ref<Engine::SceneObject> SafeRect;
    Engine::Ref<Engine::SceneObject> SafeUITransform;
    /// Projects health bars, floating texts and the attack label; off while the results show.
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::Camera> VCSCamera;
    Engine::Ref<PathVisualizer> PathVisualizerTemplate;
    /// One for each piece of a path; the scene gives at least the first.
    std::vector<Engine::Ref<PathVisualizer>> MovementPathVisualisers;
    Engine::Ref<PathVisualizer> AttackVisualizer;
    Engine::Ref<Engine::SceneObject> CurrentCharacterIndicator;
    /// On the cell where the acting hero will stand when the previewed action is done, its own cell included: a walk
    /// then a blow reads apart from a shot from where the hero stands.
    Engine::Ref<Engine::SceneObject> DestinationIndicator;
    Engine::Ref<Engine::SceneObject> AbilityPositiveSelectionObject;
    Engine::Ref<Engine::SceneObject> AbilityNegativeSelectionObject;
    bool CurrentCharacterIndicatorWasActive = false;
    /// On the overlay, its pivot at the tip of its tail; the stem joins that tip to the head when the bubble rises.
    Engine::Ref<Engine::SceneObject> SpeechBubble;
    Engine::Ref<Engine::SceneObject> SpeechBubbleStem;
    /// Between the speaker's bar, or its head, and the tail's tip, in canvas units.
    float SpeechBubbleGap = 4.0f;
    /// How far the bubble may rise above that, in its own heights.
    float SpeechBubbleHighest = 3.0f;
    /// How much farther the bubble may go, in its own heights, to keep the lit cells in sight as well as what stands
    /// on the field.
    float SpeechBubbleRatherRise = 1.0f;
    /// How much larger the fighters stand on the battle's field than their figures are made: the field is seen from
    /// afar, while the hero page and the portraits show the same figure near.
    float FigureScale = 1.0f;
    Engine::Ref<Engine::SceneObject> KickPreview;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    Engine::Ref<Combat::CombatCamera> CombatCamera;
    Engine::Ref<Combat::VCSCameraRig> VCSCameraRig;
    Engine::Ref<Engine::SceneObject> PlayerVisualsRoot;
    /// One lighting zone for each room, by room index.
    std::vector<Engine::Ref<ProbeTexture>> ProbeTextures;
    Engine::Ref<Combat::AbilityToggle> AbilityToggle;
    Engine::Ref<EndTurnButton> EndTurn;
    /// The attack's button, which goes with the ability's and End turn when a foe's turn begins.
    Engine::Ref<Engine::SceneObject> AttackButton;
    Engine::Ref<Combat::MissionInfo> MissionInfo;
    Engine::Ref<Combat::TurnIndicator> TurnIndicator;
    Engine::Ref<Engine::Animator> AutoplayAnimator;
    Engine::Ref<Engine::SceneObject> InspectModal;

    // The six outline styles: a root, the templates of outer and hole lines, and their pools.
    Engine::Ref<Engine::SceneObject> MoveRangeOutlineRoot, NegativeRangeOutlineRoot, PositiveRangeOutlineRoot,
        NegativePlacementRangeOutlineRoot, PositivePlacementRangeOutlineRoot, ExitAreaOutlineRoot;
    Engine::Ref<Engine::LineRenderer> MoveRangeTemplate, NegativeRangeTemplate, NegativePlacementRangeTemplate,
        PositiveRangeTemplate, PositivePlacementRangeTemplate, ExitAreaTemplate;
    Engine::Ref<Engine::LineRenderer> MoveRangeHoleTemplate, NegativeRangeHoleTemplate,
        NegativePlacementRangeHoleTemplate, PositiveRangeHoleTemplate, PositivePlacementRangeHoleTemplate,
        ExitAreaHoleTemplate;
    LineRenderers MoveRangeLineRenderers, NegativeRangeLineRenderers, PositiveRangeLineRenderers,
        NegativePlacementRangeLineRenderers, PositivePlacementRangeLineRenderers, ExitAreaLineRenderers;
    LineRenderers MoveRangeHoleLineRenderers, NegativeRangeHoleLineRenderers, PositiveRangeHoleLineRenderers,
        NegativePlacementRangeHoleLineRenderers, PositivePlacementRangeHoleLineRenderers, ExitAreaHoleLineRenderers;
    /// The exit cells' frames again, fainter and drawn over the figures: a figure in the row before an exit hides the
    /// near edge of its frame, and would seem to stand on it.
    Engine::Ref<Engine::LineRenderer> ExitAreaThroughTemplate;
    LineRenderers ExitAreaThroughLineRenderers;
    /// The fill of a cell inside the walk outline that nothing else tints, so that the cells a hero can walk to read
    /// as one lit area; and of a cell beyond it that a blow reaches with nothing there to hit, drawn unlike any walk
    /// cell. A cell where a foe or an object stands keeps the tint it was given.
    std::shared_ptr<Engine::Material> WalkCellMaterial, ReachCellMaterial;

    Engine::Ref<Engine::SceneObject> PostBattleRoot;
    Engine::Ref<Widgets::MiniScene> PostCombatScene;
    /// The hit chance of the attack arc; its parent follows the arc's end on screen.
    Engine::Ref<Engine::Text> AttackPercentageText;
    /// Under the hit chance: the target's chance to step aside from the blow, when it has one.
    Engine::Ref<Engine::Text> AttackDodgeText;
    Engine::Ref<Engine::Text> AttackWeaknessText;
    /// The dark plate behind the hit chance's words, fitted to them with this margin on each side, in the canvas's
    /// units; it lies beside the words' parent, so that it is drawn under them. Optional.
    Engine::Ref<Engine::SceneObject> AttackLabelPlate;
    Engine::Vec2 AttackLabelPlateMargin{0.0f};
    /// The fingertip that drags a card, hanging from the point where it presses, in the canvas's units: the hit chance
    /// keeps clear of it as of the card's ghost.
    Engine::Vec2 DraggedFingerSize{0.0f};
    /// Where the weakness line stands as authored, in the dodge line's place.
    std::optional<float> WeaknessLineTop_;
    /// Says that a planned walk ends on embers; it follows the end cell on screen.
    Engine::Ref<Engine::SceneObject> BurnLabel;
    Engine::Ref<Engine::SceneObject> TopLeft;
    Engine::Ref<Engine::SceneObject> CheatButton;
    Engine::Ref<Engine::Text> DebugText;
    /// Driven by the boss's shots.
    Engine::Ref<Studio::Presentation::CanvasGroupFader> BossHealthBarsCanvasGroup;
    /// Full-screen black; the fades drive its alpha.
    Engine::Ref<Engine::Image> FadeToBlackImage;
    Engine::Ref<Engine::Text> InfoText;
    /// Shows the info text a while, and lets it go again.
    Engine::Ref<Studio::Presentation::AlphaFader> InfoTextFader;
    /// Shown on the note while play waits for it: how to go on, and what takes the tap that does.
    Engine::Ref<Engine::SceneObject> NoteGoOn;
    /// How a refused press is said over the note being read, as rich text with the words at {0} and the note at {1}:
    /// two things to read, the answer and the note that it points to, set apart on the one band.
    std::string RefusalOverNote = "{0}\n{1}";

    // The battle's state

    float DelayAtEndOfRoom = 0.5f;
    /// How fast the battle's notes and the lines that hold it are taken to be read, and the least time for any.
    float CharactersReadPerSecond = 15.0f;
    float ShortestReadingSeconds = 2.0f;
    /// A brisk reader's pace: a note that has stood in full sight for its length at this pace, in one telling or over
    /// several, has been read by a player who looked at it, and is told again neither in the battle nor in a later one.
    float BriskCharactersPerSecond = 24.0f;
    /// How long a foe's turn waits at most for a note that passes, which says nothing of a tap: a moment to take the
    /// eye from the words to the foe, not the rest of its reading time with no word of why the battle stands still.
    float PassingNoteHoldSeconds = 1.5f;
    /// Beside a field that reaches the screen's foot, the band stands in this share of the screen's height from the
    /// foot, and no narrower than this, in the interface's units.
    float LowestShare = 0.45f;
    float NarrowestNote = 640.0f;
    /// The narrowest beside a speaker's box, whose words are read first: a note narrower than that would be a second
    /// column of words beside them, and waits for the box to go.
    float NarrowestNoteBySpeaker = 640.0f;
    /// How long a note takes to come into sight, and to go again once read.
    float NoteFadeInSeconds = 0.25f;
    float NoteFadeOutSeconds = 0.6f;
    /// The longest that the camera, the next turn or the battle's end waits for a figure to fall.
    float LongestFallSeconds = 3.0f;
    /// The longest that the next turn waits for the numbers and words of the last blows to be shown.
    float LongestBlowSeconds = 3.0f;
    /// Every instance made for this battle, released by `Unload`.
    std::vector<Engine::Ref<Engine::SceneObject>> InstantiatedEntities;
    Engine::AsyncAutoResetEventAll VisualHealthChangeWaitHandle;
    Engine::AsyncManualResetEvent PanCameraCompleteWaitHandle;
    AssetReferenceEncounterTheme EncounterThemeAssetRef;
    std::shared_ptr<Combat::EncounterTheme> EncounterTheme;
    SoundEvent CurrentBGM{};
    SoundEvent CurrentAmbientLoop{};
    /// The pending timer of each random ambient sound.
    Engine::OrderedMap<SoundEvent, Studio::Core::TimerHandle> RandomAmbientHandles;
    /// The health bar of the room's boss, which the boss's shots drive.
    Engine::Ref<CanvasHealthBarController> BossHealthBarController;
    bool AttackIndicatorActive = false;
    /// The shown arc's hit chance, in percent, from which the dodge line takes what the dodge leaves.
    int AttackHitChance = 0;
    bool BloodEffectsEnabled = true;

protected:
    void OnLateUpdate() override;

private:
    /// Until when, in scaled time, the text shown last keeps the next one waiting (a note, or a text that waited its
    /// turn), and the line that holds the battle is being read.
    double NoteReadBy_ = 0;
    /// The turn's end that the player asked for, until the next turn takes it back.
    std::string TurnOver_;
    double LineReadBy_ = 0;
    /// The note that the battle waits for, while it shows.
    std::string HeldForNote_;
    /// How many wait for the note being read now: the battle's next turn or room, a guide's words.
    int ReadersWaiting_ = 0;
    int ReadersOfAnyTelling_ = 0;
    /// Until when the note shown last is still fading.
    double NoteFadesBy_ = 0;
    /// The shown note's reading and fade-out, from the first frame it is seen in full, which comes some frames after
    /// it is shown: its reading time counts from there, so that nothing waiting behind it cuts it short, and its fade
    /// out begins only once it is read.
    struct NoteHold {
        double Reading = 0;
        double FadeOut = 0;
        bool SeenInFull = false;
    };
    std::optional<NoteHold> NoteHeld_;
    void HoldTheNoteInSight();
    /// The info text's authored fade, kept while a note's lasts longer.
    std::optional<std::pair<float, Engine::Curve>> AuthoredInfoFade_;
    /// The note shown last.
    std::string ShownNote_;
    /// The note that a hold asked for, while it may show.
    std::string HeldNote_;
    /// The texts asked for while another was held, in the order they were asked for; each is shown in its turn.
    struct WaitingText {
        std::string Text;
        /// A note, told again when a note said at once cuts it short.
        bool Note = false;
        /// A round's, room's or floor's title, and the room and the turn it was asked in.
        bool Title = false;
        int Room = 0;
        int Turn = 0;
    };
    std::deque<WaitingText> WaitingTexts_;
    bool ShowingWaitingTexts_ = false;
    /// Whether the text shown last was asked for as a note.
    bool ShownIsNote_ = false;
    /// Whether the shown note is that of a mark which stays up while it is read, and its key.
    bool ShownIsMark_ = false;
    std::string ShownMarkKey_;
    /// Whether the text shown last is a title.
    bool ShownIsTitle_ = false;
    std::string ShownTitle_;
    /// Whether the text shown last says that a press was held back, and the note read under its words, if any.
    bool ShownIsRefusal_ = false;
    std::string NoteUnderRefusal_;
    /// Whether the line shows that note, alone or under a refusal's words.
    bool ShowsNote(const std::string& note) const;
    /// The turns begun in this battle, by which a waiting title knows that it is past.
    int TurnsBegun_ = 0;
    bool TextHeld() const;
    void WaitForTurn(const std::string& text, bool note);
    /// Whether a waiting title would come after the turn or the room it was asked in.
    bool IsPast(const WaitingText& waiting) const;
    void ShowInfoTextNow(const std::string& text);
    void ShowNoteNow(const std::string& text);
    /// Shows the note at once over whatever is read, which is told again after it if it may be.
    void CutIn(const std::string& text);
    /// How far ahead a note that waits for a tap keeps its reading time, frame after frame, until the tap comes.
    static constexpr double TapAwaitedSeconds = 0.25;
    /// Whether the player has the battle in hand: auto-play plays on hands off.
    bool PlayedByHand() const;
    /// Whether auto-play plays on past the notes, which then only pass: everywhere but in the tutorial, whose rooms
    /// hand the heroes back to the player.
    bool AutoPlayPassesTheNotes() const;
    /// Whether the note being read stays before `next`, a note that the battle says at once, which comes after it.
    bool ReadUnderTheBlows(const std::string& note, const std::string& next) const;
    /// Whether the note being read stood in full with nothing waiting for it: a passing note, for all of its telling.
    /// Turned into one that asks for a tap once a foe's turn came to wait for it, it read as the same note told twice,
    /// once passing and once held.
    bool ShownPassing_ = false;
    /// The notes that passed in this battle: cut short and told again, one keeps that form.
    std::set<std::string> PassingNotes_;
    /// Until when, in scaled time, the form of the note that stands in full is still open, for a reader that comes a
    /// few frames after it; below zero once settled, or before it stands in full.
    double FormSettlesBy_ = -1;
    static constexpr double FormSettlingSeconds = 0.5;
    void SettleTheNotesForm();
    void Explain(const std::string& noteKey, bool atOnce);
    /// The battle's line of notes stands below the field where a camera that shows it all brings the field down to
    /// it, and clear of a dialogue's panel that would hide it, whole above or below it, so that a note said while
    /// someone speaks is read beside their words and not under them. A note that the panel would push onto the field
    /// is set aside until there is room, as once the panel has gone, unless it was said at once.
    void KeepNoteClear();
    /// Where the line of notes stands, with the height that its words give it, and whether that leaves the field
    /// in sight while a dialogue's panel stands.
    struct NotePlacing {
        Engine::Vec2 Place{};
        bool Clear = true;
        /// Whether it stands off the panel, if over the field.
        bool ClearOfPanel = true;
        /// Its width, in the interface's units: narrower than authored where it stands beside the field.
        float Width = 0;
        /// Where it stands beside the field, whether on the screen's left.
        std::optional<bool> BesideOnTheLeft;
    };
    /// The side of the screen where the last note beside the field stood, which the next one keeps where it can.
    std::optional<bool> BesideOnTheLeft_;
    /// Where the line of notes would stand beside the speaker's panel, if one stands there.
    NotePlacing PlaceNote(std::optional<float> height, const std::optional<Engine::Rect>& panel) const;
    /// How far below the band's foot the line that says how to go on reaches while it shows, in the band's units.
    float GoOnLineDrop() const;
    /// Whether the note, said now, would find room by a dialogue's panel, at the height that its own words give the
    /// line of notes.
    bool NoteHasRoom(const std::string& note) const;
    /// Takes the note that is being read off the screen, to be said again once it finds room; a mark's note is left
    /// for a later mark, and one said at once stays where it stands unless the panel covers it.
    void SetTheNoteAside(const NotePlacing& placing);
    /// Whether the note shown last was said at once, as what the player has just done or seen, which does not wait.
    bool ShownAtOnce_ = false;
    /// Where the armed ability's plate stands on the screen while it is armed; nothing while it is not.
    std::optional<Engine::Rect> ArmedPlateOnScreen() const;
    /// Whether the running battle's last room is won or lost, though its last blows may still be being shown.
    bool BattleDecided() const;
    /// The lowest point of the field on the screen, among the cells that reach into the span of `across`, and what
    /// stands or lies on it as `FieldUnderNotes` counts it; none without a field.
    std::optional<float> FieldFootOnScreen(const Engine::Rect& across, bool withRim) const;
    /// What the line of notes keeps clear of on the field: its cells, the figures on it and their bars, the bodies
    /// of those who have fallen while they still lie there, and, `withRim`, what a figure on a cell at its rim would
    /// show beyond it. While someone speaks the line keeps clear only of what is there: a body that would lie
    /// past the near row would keep even a note of one line from its room above a speaker's box at the screen's foot.
    std::vector<Engine::Rect> FieldUnderNotes(bool withRim) const;
    /// Where the line of notes stands as authored.
    std::optional<Engine::Vec2> NoteHome_;
    float NoteHomeWidth_ = 0;
    std::optional<float> GoOnLineWidth_;
    /// The keys of the notes on what is always in sight, which no later battle is owed.
    std::set<std::string> NeverOwed_;
    /// The part of the screen that a note on what stays in sight speaks of, by the note's words.
    std::map<std::string, Engine::Ref<Engine::SceneObject>> NoteSubjects_;
    /// The words of the refusal said over the note being read, without the note.
    std::string RefusalWords_;
    /// Where the band finds room beside the field at the screen's foot, when the field reaches down to it: the widest
    /// stretch between the field's cells, figures and bars, the HUD's parts and a speaker's box, if wide enough to be
    /// read.
    std::optional<Engine::Rect> RoomBesideTheField(float scale, const std::optional<Engine::Rect>& panel) const;
    Engine::Task<> ShowWaitingTextsAsync();
    /// Until the line that holds the battle has been read.
    Engine::Task<> UntilReadAsync(Engine::CancellationToken token);
    /// Until the note on the line of notes has been held for its reading time, or at once for one on its last telling.
    Engine::Task<> UntilNoteReadAsync(Engine::CancellationToken token);
    /// Until no note stands on the line of notes unread, nor a speaker's box whose words wait for the player; a title
    /// or a passing word holds nothing.
    Engine::Task<> UntilWhatIsReadIsReadAsync(Engine::CancellationToken token);
    /// Whether every figure that has begun to fall lies on the ground.
    bool FallsSeen() const;
    /// Until then, or `LongestFallSeconds` at the most.
    Engine::Task<> UntilFallsSeenAsync(Engine::CancellationToken token);
    /// Whether every number and word raised over a figure has been shown to its end, or stands held for its note.
    bool BlowsSeen() const;
    /// Until then, or `LongestBlowSeconds` at the most.
    Engine::Task<> UntilBlowsSeenAsync(Engine::CancellationToken token);
    /// Where the attack arc that is shown ends: its target's place on the field.
    Engine::Vec3 AttackTargetPosition_{};
    /// The place that the aim's hit chance took, kept while the aim and all that it keeps clear of stay as they were,
    /// but for what moves on every frame: a flame's flicker, and a guide's tapping finger, which lays itself clear of
    /// the words as the words lay themselves clear of it, so that the two would chase each other.
    struct KeptAttackLabel {
        Engine::Ref<KorvexEntityBase> Target;
        Engine::Vec2 Ink{};
        /// Where the words would stand without the tapping finger and the flames.
        Engine::Vec2 Unguided{};
        bool UnguidedHidden = false;
        Engine::Vec2 Centre{};
        bool Hidden = false;
    };
    std::optional<KeptAttackLabel> KeptAttackLabel_;
    /// The ends of the speech bubble's stem on the screen, and its width there.
    Engine::Vec2 StemFoot_{}, StemHead_{};
    float StemWidth_ = 0;
    /// The cell of the planned walk that is shown where the walk burns the hero, if any.
    std::optional<Engine::Vec3> BurningCell_;
    /// `walk` starts with the hero's own cell.
    void MarkBurningCell(const CellPath& walk);
    void PositionBurnLabel();
    /// The notes already shown, each once.
    std::set<std::string> ExplainedNotes_;
    /// The notes that were cut short or set aside before they could be read, and so told again: a note is told again
    /// once, not every time another cuts it.
    std::set<std::string> ToldAgain_;
    /// Puts `note`, cut short or set aside, at the head of the texts that wait, unless it waits there already or has
    /// been told again before.
    void TellAgainLater(const std::string& note);
    /// Puts `note`, set aside for a speaker's box before it could be read, at the head of the texts that wait, unless
    /// it waits there already, without counting that as a telling.
    void WaitForRoom(const std::string& note);
    /// A note of the room left behind, cut short as it was being read or still waiting its turn, which the next room
    /// does not show at a moment of its own.
    void OweTheRoomsNote(const std::string& note, bool cutShort);
    /// The notes that say who fell, which are told again until they have been read.
    std::set<std::string> FallNotes_;
    /// How long each note has stood in full sight in this battle, over all its tellings, by its words.
    std::map<std::string, double> SecondsSeen_;
    /// The notes under which the player pressed on, after a glance at them: the player's own act cut them short.
    std::set<std::string> ActedUnder_;
    /// Counts the time that the note being read stands in full sight, and a press made under it.
    void SeeTheNote();
    /// Whether the note has been read, though it may be cut short now: it stood in full sight for its length at a
    /// brisk pace, or the player pressed on while it stood.
    bool NoteRead(const std::string& note) const;
    /// Records a note that is cut short but has been read as told, for this battle and the later ones, and whether it
    /// has been.
    bool KeptAsRead(const std::string& note);
    /// The key of each note said by its key, by its words in the player's language.
    std::map<std::string, std::string> NoteKeys_;
    /// The keys of the notes that left the screen unread for good in this battle: the save no longer counts them as
    /// told, and the next battle tells them.
    std::vector<std::string> LeftUnread_;
    /// As the battle ends, owes the next battle that note, when it was said by its key and has not been read: the one
    /// being read, unless that was its last telling, and one that still waits for a telling that it was given
    /// (`stillOwed`).
    void LeaveUnread(const std::string& note, bool stillOwed);
    /// Gives the note, taken away before it could be read, the one more telling that it may have; false when it has
    /// had it, in this battle or an earlier one.
    bool MayTellAgain(const std::string& note);
    /// Whether the note, when it shows, is on its last telling.
    bool ToldForTheLastTime(const std::string& note) const;
    /// Taken away on its last telling, the note counts as told, and is not said again.
    void TellNoMore(const std::string& note);
    /// As the battle ends: the notes that still wait, and one still being read, are owed to the next battle.
    void LeaveTheBattlesNotesUnread();
    /// Told now, the note is owed to no later battle.
    void NoteNoLongerOwed(const std::string& noteKey);
    /// Shows how to go on while play waits for the note, and lets the band take the tap that does.
    void ShowHowToGoOn();
    /// The figures before the acting one, drawn as a sieve so that it shows.
    FigureSeeThrough SeeThrough_;
    /// The results screen in the post-battle interface, if it has one.
    EndOfMissionScreen* ResultsScreen() const;
    // What each tile was last tinted with, and the cells of the walk outline that is shown, from which the presenter
    // dresses each tile's fill.
    std::map<const KorvexGridCell*, TileHighlightType> TileTints_;
    std::vector<Engine::Ref<KorvexGridCell>> WalkCells_;
    void NoteTint(const KorvexGridCell& cell, TileHighlightType highlight);
    void DressTile(const KorvexGridCell& cell);
    void SetWalkCells(std::vector<Engine::Ref<KorvexGridCell>> cells);
    struct OutlineStyle {
        Engine::SceneObject* Root;
        Engine::LineRenderer* Template;
        Engine::LineRenderer* HoleTemplate;
        LineRenderers* Pool;
        LineRenderers* HolePool;
    };

    // combat_visualiser_loading.cpp
    Engine::Task<> LinkVisualAsync(Engine::Ref<KorvexEntityBase> entity, Engine::Ref<EntityVisualBase> visual,
                                   bool emptyHandlers);
    void SetEntityHealthBar(KorvexEntityBase& entity, bool opponent);
    void SetEntityAlignmentComp(KorvexEntityBase& entity);
    Engine::Ref<Engine::SceneObject> CloneThemeVisual(KorvexEntityBase& entity);

    // combat_visualiser_rooms.cpp
    Engine::Task<> PlayIntroAsync(Engine::Ref<RoomInstance> room, bool cameraEnabled);
    /// Starts the room's intro timeline and waits until it stops.
    Engine::Task<> RunIntroTimelineAsync(Engine::Ref<RoomInstance> room, bool showStatusBars);
    void CloseIntro(RoomInstance& room);
    Engine::Task<> FadeBlackAsync(float fadeTime, bool toBlack);
    void SetBlackAlpha(float alpha);
    void PositionAttackLabel();
    void StackWeaknessLine();
    /// Puts the chance that the aimed blow lands on the arc and its label.
    void ShowLandingChance(int percent);
    /// Where the words of the aim's label are drawn on the screen, its number and what names it.
    Engine::Rect AttackLabelInk() const;
    /// The words' ink with the plate's margin about it: what the label covers of the field.
    Engine::Rect AttackLabelPlated() const;
    /// Lays the plate under the words where they now stand, and shows it with them.
    void FitAttackLabelPlate(bool shown);
    /// The ghost of a card or of the ability's button while the player drags it, with the finger under it.
    std::optional<Engine::Rect> DraggedGhostOnScreen() const;
    void ShowAttackLabel(bool shown);

    // combat_visualiser_speech.cpp
    /// Over the speaker's head, as low as leaves the other figures, their bars, the pieces on the field, the lit
    /// cells and the HUD in sight.
    void PositionSpeechBubble();
    struct SpeechBubbleObstacles {
        /// What the bubble itself leaves in sight.
        std::vector<Engine::Rect> Body;
        /// What it leaves in sight too wherever it can, but covers sooner than any of the above: the lit cells, and a
        /// little room round each figure.
        std::vector<Engine::Rect> Lit;
        /// What its stem does not cross where it can help it: the others' figures and bars.
        std::vector<Engine::Rect> Stem;
    };
    /// The others' figures and bars, with the space of `headSpace` over each bar, the pieces and looks on the other
    /// cells, the cells lit for the turn, the HUD and a dialogue's panel.
    SpeechBubbleObstacles KeptClearOfSpeechBubble(const EntityVisualBase& speaker, float headSpace) const;
    Engine::Ref<KorvexGridCell> SpeakersCell_;
    /// Whether each of the cells is on the screen, clear of the HUD, a dialogue's panel and the speech bubble.
    bool CellsUncovered(const std::vector<Engine::Ref<KorvexGridCell>>& cells);
    void ClearRandomAmbientTimers();

    // combat_visualiser_commands.cpp
    /// A note on a piece of the board, said once the cells it speaks of are in sight.
    struct GroundNote {
        std::string Key;
        std::vector<Engine::Ref<KorvexGridCell>> Cells;
        int Room = 0;
    };
    /// The ground's notes that wait until their cells are uncovered, the first in its turn.
    std::vector<GroundNote> GroundNotesToSay_;
    /// A ground's note that the player asked for by a hold counts as told, and is not said again by its cells.
    void CountTheGroundsNoteTold(const std::string& text);
    void LeaveTheHoldsWordsToItsBox(const std::string& text, const KorvexGridCell& cell);
    /// What the box of a held cell's note keeps clear of, while the battle's camera shows that cell.
    std::optional<HeldTipRoom> HeldTipRoomOf(const KorvexGridCell& cell) const;
    /// The ground's note being said, and its words.
    GroundNote SaidGround_;
    std::string SaidGroundText_;
    double SaidGroundReadBy_ = 0;
    /// When it was first seen in full, and who was acting then, on which cell: the walk it speaks of is theirs.
    double SaidGroundSeenFrom_ = 0;
    Engine::Ref<KorvexEntityBase> SaidGroundActor_;
    int SaidGroundActorCell_ = -1;
    void WatchTheGroundsReader();
    /// Whether that one has walked, or another acts now.
    bool MovedOnFromTheGround();
    void SayTheGroundInSight();
    /// Takes the ground's note back, to be said again, when its cells are covered or it is replaced before it is read.
    void KeepTheGroundInSight();
    bool AnyCellUncovered(const std::vector<Engine::Ref<KorvexGridCell>>& cells);
    Engine::Task<> TurnStartAsync(std::optional<TurnOrderAtChange> order);

    // combat_visualiser_highlights.cpp
    std::optional<OutlineStyle> StyleOf(TileEdgeHighlightType style);
    static void HideLines(const LineRenderers& pool);
    static TileVisual* TileVisualOf(const KorvexGridCell* cell);
    void TintEntityTiles(const EntityPathMap& entities, TileHighlightType highlight, bool clearFirst);
    /// While a path, an arc or a kick is previewed, the turn cannot be ended nor the ability chosen.
    void DisableTurnControls();
    void ShowBossBarIn(const RoomInstance& room);

    Engine::Ref<RoomInstance> CurrentRoomInstance_;
    /// The room whose boss carries the boss bar.
    Engine::Ref<RoomInstance> BossRoom_;
    EntityVisualMap InstantiatedEntitiesByUID_;
    std::vector<Engine::Ref<EntityVisualBase>> PlayerVisuals_;
    bool AutoPlayHooked_ = false;
};

}  // namespace Korvex::Combat
