// All that the rules and the player's controls know of a battle's presentation, besides the command buffer. One
// component of the combat scene implements it. Any of its getters may give nothing: a battle also runs unseen.
#pragma once

#include <optional>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "heroes/ability_category.h"

namespace Engine {
class SceneObject;
}

namespace Korvex::Widgets {
class MiniScene;
}

namespace Korvex::Combat {

class CombatCamera;
class CombatCanvas;
class RoomLayout;

ENGINE_ENUM(TileHighlightType, None, MoveThrough, Neutral, NeutralTileOnly, Negative, NegativeTileOnly, Positive,
            PositiveTileOnly, AbilityDrag, ExitTile, Tutorial);
ENGINE_ENUM(TileEdgeHighlightType, None, Move, Neutral, Negative, NegativePlacement, Positive, PositivePlacement, Exit);

class ICombatVisualiser {
public:
    using VisualTask = Engine::Task<Engine::Ref<EntityVisualBase>>;
    using EntityVisualMap = Engine::OrderedMap<int, Engine::Ref<EntityVisualBase>>;

    virtual ~ICombatVisualiser() = default;

    // Loading and unloading

    /// The first of the loads.
    virtual Engine::Task<> LoadEncounterVisualsAsync(AssetReferenceEncounterTheme encounterThemeAssetRef) = 0;
    virtual Engine::Task<> LoadPlayerVisualsAsync(std::vector<Engine::Ref<Combatant>> combatants) = 0;
    virtual Engine::Task<> LoadRoomLayoutVisualsAsync(Engine::Ref<RoomLayout> layout) = 0;
    virtual Engine::Task<> LoadRoomInstanceVisualsAsync(Engine::Ref<RoomInstance> instance) = 0;
    virtual VisualTask LoadPlayerVisualAsync(Engine::Ref<KorvexEntityBase> entity, bool addToVisuals,
                                             bool forceRefreshProbeTexture) = 0;
    virtual VisualTask LoadSummonVisualAsync(Engine::Ref<KorvexEntityBase> entity, bool isEnemySummon,
                                             bool forceProbeTextureUpdate) = 0;
    virtual Engine::Task<> LoadLayoutVisual(Engine::Ref<KorvexEntityBase> entity, Engine::Ref<RoomLayout> layout) = 0;
    virtual Engine::Task<> LoadInstanceVisual(Engine::Ref<KorvexEntityBase> entity, Engine::Ref<RoomInstance> instance,
                                              Engine::Ref<EntityVisualBase> parentVisual) = 0;
    virtual Engine::Task<> GenerateLightingAsync() = 0;
    /// The last of the loads: the presenter starts to handle commands.
    virtual Engine::Task<> LoadAsync() = 0;
    virtual void Unload() = 0;

    // What has been loaded

    virtual CombatCamera* CombatCameraComponent() const = 0;
    virtual Combat::CombatCanvas* CombatCanvas() const = 0;
    /// Shows the heroes' models on the results screen.
    virtual Widgets::MiniScene* PostCombatMiniScene() const = 0;
    /// The standard parent of health bars.
    virtual Engine::SceneObject* CanvasTransform() const = 0;
    /// Every loaded visual by its entity's UID; none when nothing is shown.
    virtual const EntityVisualMap* InstantiatedEntitiesByUID() const = 0;
    virtual EntityVisualBase* GetEntityVisual(int entityUID) const = 0;
    /// In party order.
    virtual std::vector<EntityVisualBase*> PlayerVisuals() const = 0;
    /// Swaps two places of the party's visuals; an index outside the party changes nothing.
    virtual void SwapPlayerVisuals(int from, int to) = 0;

    // Rooms

    virtual RoomInstance* CurrentRoomInstance() const = 0;
    virtual void SetCurrentRoomInstance(RoomInstance& room) = 0;
    virtual Engine::Task<> PanCamera(Engine::Ref<Engine::SceneObject> toTransform, Engine::CancellationToken token) = 0;
    virtual Engine::Task<> SetupNewRoomAsync(Engine::Ref<RoomInstance> room) = 0;
    virtual void SwitchRoomHeroLighting(int roomIndex) = 0;
    virtual void PreparePlayersToRunOnField() = 0;
    virtual void PrepareForStartRoomIntro() = 0;
    /// Half-way through the pan to a later room whose intro begins on black.
    virtual void PrepareForRoomIntro() = 0;
    virtual void RunPlayersOntoFieldAsyncVoid(bool showHealthBars) = 0;
    virtual Engine::Task<> PlayRoomInstanceIntroAsync() = 0;
    virtual void AddEndOfRoomVisuals() = 0;

    // Turns

    virtual void AddStartOfTurnVisualCommands() = 0;
    virtual Engine::Task<> OnCombatantTurnStartAsync(Engine::Ref<KorvexEntityBase> currentCombatEntity) = 0;
    /// Completes once what the turn just ended did has been shown to the player, before the next one is chosen.
    virtual Engine::Task<> UntilTurnSeenAsync() { return {}; }
    virtual void AddStartOfActionVisualCommands() = 0;
    virtual void AddEndOfTurnVisualCommands() = 0;
    virtual void AddRuntimeEntity(KorvexEntityBase& entity) = 0;
    virtual void TurnIndicatorRemove() = 0;
    virtual void OnVisualHealthChange() = 0;
    virtual void ShowInfoText(const std::string& text) = 0;
    /// Takes a text of `ShowInfoText` back while it still shows or waits its turn, as a refusal once the player has
    /// done what it asked.
    virtual void WithdrawInfoText(const std::string& text) { (void)text; }
    /// Shows the note of that key the first time the player meets it, and never again: not in a later battle either.
    virtual void ExplainOnce(const std::string& noteKey) { (void)noteKey; }
    /// The same for a note on a part of the screen that is always in sight, such as the turn strip: said at once, or
    /// once a speaker's box has gone, and told once it has been said, cut short or not, so that it never comes again
    /// to hold a later battle. With `subject`, the part that it speaks of, it is said only while that part is in
    /// sight: a note on the turn strip that waited beside a speaker's box is not said as the room is won, when the
    /// strip has gone.
    virtual void ExplainWhatStaysInSight(const std::string& noteKey, Engine::SceneObject* subject = nullptr) {
        (void)subject;
        ExplainOnce(noteKey);
    }
    /// The same for the note of a mark that shows now, such as a word over a figure: said at once, or right after a
    /// note being read that would be lost if cut, such as another mark's. How long the note stays, which the mark
    /// waits out, when said at once.
    /// `who` is the name of the figure that the mark rises over, for the note's {0}.
    virtual std::optional<double> ExplainMarkOnce(const std::string& noteKey, const std::string& who = {}) {
        (void)who;
        ExplainOnce(noteKey);
        return std::nullopt;
    }
    /// Shows a text as the information text does, but one to be read: it stays up for its reading time.
    virtual void ShowNote(const std::string& text) { ShowInfoText(text); }
    /// The same, said as it happens rather than after the texts that wait, such as a hero's fall; a note being read
    /// that would not be told again before it could be read is not cut short, and this one comes right after it.
    virtual void ShowNoteAtOnce(const std::string& text) { ShowNote(text); }
    /// The same for what answers the player's own press, such as why it was refused: said at once over any note, which
    /// the player chose to act over, and which is told again after it.
    virtual void AnswerThePlayer(const std::string& text) { ShowNoteAtOnce(text); }
    /// The same for the word that says who fell, which the player must read whatever comes with it: a note that cuts
    /// it short, or a speaker's box that leaves it no room, only puts it off until it can be read.
    virtual void ShowFallNote(const std::string& text) { ShowNoteAtOnce(text); }
    /// The same, for what the player asked for by holding a finger on it: said once, and gone with the turn.
    virtual void ShowHeldNote(const std::string& text) { ShowNoteAtOnce(text); }
    /// Puts away what a hold asked for, as the player's next press on the battle begins: read or not, the player has
    /// turned from it to something else.
    virtual void PutAwayHeldNote() {}
    /// The same for a finger held on a cell of the board, or on a pad or a stone on it: said beside that cell.
    virtual void ShowHeldCellNote(const std::string& text, const KorvexGridCell& cell) {
        (void)cell;
        ShowHeldNote(text);
    }
    /// The key of the note that says what the marks on a plain cell mean as it is drawn now: a cell to walk to, one
    /// that a blow reaches after a walk, or plain ground. Empty where nothing is drawn to say so.
    virtual std::string HeldCellNote(const KorvexGridCell& cell) const {
        (void)cell;
        return {};
    }
    /// Shows the title of a round, a room or a floor as the information text does. A title says what holds now, so one
    /// that would come after the round, the room or the turn it was asked in never comes.
    virtual void ShowTitle(const std::string& text) { ShowInfoText(text); }
    /// Says, as the information text does, that the player has ended a hero's turn. It speaks of that turn alone, so it
    /// is taken back once the next one to act has the view.
    virtual void ShowTurnOver(const std::string& text) { ShowInfoText(text); }
    /// Opens the panel that tells all about a combatant.
    virtual void ShowCombatantInspector(Combatant& combatant) = 0;
    /// Starts to fade the HUD out.
    virtual void HideCombatUI(Engine::Object* callingObject, float timeToHide) = 0;

    // The encounter

    virtual void PlayEncounterAudio(RoomInstance& room) = 0;
    virtual void StopEncounterAudio() = 0;
    virtual void ResetBlood() = 0;
    virtual Engine::Task<> RunEndOfEncounterVisualsAsync() = 0;
    /// As at the start of an enemy's turn.
    virtual Engine::Task<> ReturnCameraToOverviewAsync() = 0;
    virtual void ShowMissionEnd(bool victory) = 0;
    virtual void CloseMissionEnd(bool reenableCombat) = 0;

    // The player's planning aids

    virtual void HighlightMoveCells(const EntityPathMap& entities) = 0;
    virtual void UnhighlightCells(const EntityPathMap& entities) = 0;
    virtual void HighlightRoomConditions() = 0;
    virtual void HighlightTile(KorvexGridCell& cell, TileHighlightType highlight) = 0;
    virtual void HighlightOpponentCells(const EntityPathMap& opponents) = 0;
    virtual void HighlightPropCells(const EntityPathMap& reachableProps) = 0;
    virtual void HighlightCurrent(KorvexGridCell& currentCell) = 0;
    virtual void UnhighlightCurrent() = 0;
    virtual void HighlightPath(const CellPath& pathCells) = 0;
    virtual void HighlightAbilityPath(const std::vector<Engine::Vec3>& worldSpacePositions) = 0;
    /// Marks the cell where the acting hero will stand once the action that is previewed is done: the end of a walk,
    /// or the hero's own cell for a blow or a shot from where it stands.
    virtual void HighlightDestination(KorvexGridCell& cell) = 0;
    /// Also clears every tile's tint and the mark of where the hero will stand.
    virtual void UnhighlightPath() = 0;
    virtual void OutlineCellRange(const std::vector<KorvexGridCell*>& cellSet, TileEdgeHighlightType style) = 0;
    /// The outline of the exit stays.
    virtual void UnhighlightAllOutlines() = 0;
    virtual void UnhighlightNegativeOutlines() = 0;
    virtual void UnhighlightNegativePlacementOutlines() = 0;
    virtual void UnhighlightPositiveOutlines() = 0;
    virtual void UnhighlightPositivePlacementOutlines() = 0;
    virtual void ShowAttackArc(Engine::Vec3 startWorldPosition, Engine::Vec3 endWorldPosition, int toHit) = 0;
    /// Beside the hit chance of the arc just shown: the chance, in whole percent, that the target steps aside from
    /// a blow that hits; 0 says nothing. The arc's hiding hides it.
    virtual void ShowDodgeChance(int dodge) = 0;
    /// Under them: by how many percent the target's weaknesses make the blow larger (above 0) or smaller (below 0);
    /// 0 says nothing. The arc's hiding hides it.
    virtual void ShowWeakness(int percent) = 0;
    virtual void HideAttackArc() = 0;
    virtual void ShowKickPreview(Engine::Vec3 position, Engine::Quat rotation) = 0;
    virtual void HideKickPreview() = 0;
    virtual void HighlightAbilitySelected(Engine::Vec3 worldPosition, AbilityCategory abilityCategory) = 0;
    virtual void UnhighlightAbilitySelected() = 0;
    virtual void HighlightEndTurn() = 0;
    virtual void UnhighlightEndTurn() = 0;
    virtual void HighlightAutoPlay() = 0;
};

}  // namespace Korvex::Combat
