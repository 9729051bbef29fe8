// The behaviour that the player's heroes carry. Each action step shows what the hero can do, attaches the hero to the
// player's input and waits until one confirmed input (a tap, a second tap, a drawn path, an ability target, end turn)
// has become an action or nothing; auto-play, and a provoked hero, hand the turn to the standard AI instead.
//
// The board cache of the standard AI is the model of what a tap or a drag may select and preview. Previews change only
// the simulated values of the effect engine and what the presenter draws, never the battle's real state.
#pragma once

#include <set>

#include "combat/behaviours/behaviour_simple.h"
#include "core/events/game_event.h"
#include "core/hero_traits.h"
#include "core/tile_input_type.h"

namespace Engine {
struct Finger;
}

namespace Korvex::Combat {

class ICombatVisualiser;
class KorvexCEEffectInstance;
class NonCombatant;
class Tile;

class BehaviourPlayerControl : public BehaviourSimple {
public:
    static void Describe(Engine::Type<BehaviourPlayerControl>& type);
    BehaviourPlayerControl();

    Engine::Task<> InitialiseAsync(Engine::Ref<Combat::Combatant> combatant) override;
    void AddEndOfTurnVisualCommands() override {}
    /// The standard analysis, with the way planned to each target the one a player expects: none where the target is
    /// in reach from here, and otherwise out of hazards, and for a blow from afar out of the foes' reach, where another
    /// way to it is.
    Engine::Task<> CacheBoardStateAsync() override;

    /// While a step waits for the player: the time to deliver taps and drags.
    bool IsWaitingForInput() const { return Attached_; }
    KorvexEntityBase* CurrentlySelectedEntity() const { return CurrentlySelectedEntity_.Get(); }

    // Input. The touch layer calls these while the hero waits for input; a visual's selection finds its entity.

    /// A tap on an entity's visual, or a forced selection without a finger.
    void OnSelectableSelected(Engine::Component& selectable, const Engine::Finger* finger);
    void OnSelectableDeselected(Engine::Component& /*selectable*/) {}
    void ForceAbilitySelection(Engine::Component& selectable) { OnSelectableSelected(selectable, nullptr); }
    /// The same selection, once the tapped entity is known.
    void SelectEntity(KorvexEntityBase* entity);
    /// The entity itself, or, for a foe of several cells, the one of them that is in reach, if any is.
    KorvexEntityBase* PartInReach(KorvexEntityBase& entity) const;
    /// The same for the armed ability: the part of a foe of several cells that the ability takes, here or after a walk.
    KorvexEntityBase* PartInAbilityReach(KorvexEntityBase& entity) const;
    /// The dragged figure snapped to the cell at `position`.
    void HandleMoveDragSnap(Engine::Vec3 position);
    /// Where a drag at `position` comes down: the cell of a foe of several cells that is in reach, where the finger
    /// meets another cell of that foe; else `position` itself.
    Engine::Vec3 OntoThePartInReach(Engine::Vec3 position) const;
    void HandleDragEnd();
    /// The HUD's attack card was picked up: dropped on a foe it attacks, on an object it kicks, walking into reach.
    void HandleAttackCardDragStart();
    /// The ability card was picked up: it arms the ability, and dropped on a target it uses it.
    void HandleAbilityCardDragStart();
    void HandleAbilityToggleChanged(bool on);
    /// The finger came down on the ability's button: dim for want of a target, it says why at once, so that a finger
    /// held on it reads why as one held on a figure reads its card; the release that follows says it no more.
    void HandleAbilityPressed();
    /// A tap on the attack card, lit or dim: the note says what a drag of it would strike, or why it is dim.
    void HandleAttackCardTapped();
    void HandleEndTurnClicked();
    void HandleAutoPlayClicked();
    void ShowRange();
    /// Writes on the ability's button why it is dim, while it is: used up, or nothing for it to pick in reach.
    void ShowWhyTheAbilityIsDim();
    /// Whether a first tap's preview, a drawn way, a held card or a kept aim stands on the board, which the back key
    /// puts away before it pauses. An armed ability is its button's to take back.
    bool HasSomethingUp() const;
    /// Puts it away and shows the board as the pass began; a drag that runs on does nothing more until it is let go.
    void PutAwayWhatIsUp();

    /// Logs the input for the tutorial and applies its per-tile constraints.
    bool CheckInput(TileInputType input, const KorvexGridCell* cell);
    bool GetHasActionsToTake() const;
    bool GetHasOnlyEndTurnActionToTake() const;

    bool ShowAllAttackableTiles = true;
    float InputTimeOutTime = 10;
    /// How long a warning that the hero will come to harm stands before a tap can confirm what it warns of: a second
    /// tap already on its way as the warning showed, as a quick double tap's is, was never an answer to it.
    float WarningReadTime = 0.6f;
    std::shared_ptr<Studio::Core::GameEvent_Transform> SelectableSelectedGameEvent;

    Engine::Ref<ICombatVisualiser> CombatVisualiser;
    /// The battle's own lists, looked up afresh.
    const std::vector<Engine::Ref<Combat::Combatant>>& Enemies() const;
    const std::vector<Engine::Ref<Combat::Combatant>>& Players() const;
    const std::vector<Engine::Ref<NonCombatant>>& NonCombatants() const;

    Engine::Ref<KorvexEntityBase> PreviouslySelectedEntity;
    /// Without the hero's own cell.
    CellPath CurrentDraggedPath;
    /// The hero's predicted health after each cell of the drawn path.
    std::vector<int> PlayerPathHealths;
    std::vector<Engine::Ref<KorvexEntityBase>> SelfEntityList{Engine::Ref<KorvexEntityBase>()};
    std::vector<Engine::Ref<KorvexEntityBase>> TileEntityList{Engine::Ref<KorvexEntityBase>()};
    /// The way to a tile selected before the target, from which the target can be hit.
    std::optional<CellPath> CurrentlyTappedPath;
    std::set<Tile*> HealthAffectingTiles;
    Engine::Ref<KorvexGridCell> CurrentlySelectedAbilityCell;
    /// What the ability would be used on if the card were put down now; the ability's own pick is made as it is used.
    Engine::Ref<KorvexEntityBase> SelectedAbilityPickable;
    Engine::Ref<KorvexEntityBase> CurrentlyPathableAbilityEntity;
    Engine::Ref<KorvexEntityBase> CurrentlyPathedEnemy;
    Engine::Ref<KorvexEntityBase> CurrentlyPathedProp;
    bool PathValid = false;
    bool AutoPlayMoveRunning = false;
    bool AttackRangeEnabled = true;
    bool AbilityModeActive = false;

    // Highlights and previews.

    void HighlightAll();
    void UnhighlightAll();
    void HighlightAttackableTiles();
    void HighlightMoves();
    void HighlightEnemies();
    void HighlightPlayer();
    void HighlightProps();
    void HighlightAttackRange(KorvexGridCell& origin);
    void HighlightDangers(const KorvexGridCell& cell);
    void UnhighlightDangers();
    void HighlightPath(const CellPath& cells, bool clearHealth, bool showAttackrange);
    void SimulateTileEnterExit(Tile& tile);
    /// The blows of the foes on watch whose reach the walk enters at `cell`, each struck once a walk: `struck` keeps
    /// those that have struck already.
    void SimulateWatchBlows(KorvexGridCell& cell, std::vector<const Combat::Combatant*>& struck);
    void UpdateSimulatedHealth();
    void HighligtAbilityPath(const CellPath& cells);
    void MarkWhereTheHeroWillStand(KorvexGridCell& cell);
    void HighlightSelection(const EntityPathPair& pair);
    void HighlightEnemyDamage(KorvexGridCell& from, KorvexEntityBase& enemy);
    /// While the ability card is over a foe: the chance that it lands, on an arc from where the hero would use it.
    void PreviewAbilityHitChance(const KorvexGridCell& from, const KorvexGridCell& target);
    /// The chance that a blow of the hero's lands on `target`, as the battle's roll has it.
    float HitChanceOn(const KorvexEntityBase& target) const;
    /// Shows, beside the hit chance just shown, how often the target steps aside from `effect` when it hits.
    void PreviewDodgeChance(const KorvexEntityBase& target, const KorvexCEEffectInstance* effect);
    /// And under it, how much more or less the target takes from the damage of `effect` by its weaknesses.
    void PreviewWeakness(const KorvexEntityBase& target, const KorvexCEEffectInstance* effect);
    void HighlightProp(KorvexGridCell& from, KorvexEntityBase& object);
    CharacterAlignment GetCombatantAlignment() const;
    void HighlightAbilityPickables();
    void HighlightAbilityEffected();
    /// The ability only heals and `target` is not hurt: aimed at it, it would spend a use and give back nothing, so it
    /// is no target of the ability's aim, neither framed nor taken.
    bool AbilityGivesNothingTo(const KorvexEntityBase* target) const;
    void PreviewAllSimulatedValues();
    void ResetAllSimulatedValues();
    void ResetPathHealth();
    void ResetTileDistributorSimulation();
    void DeselectEnemy();
    void DeselectProp();
    void HideAllEntityOutlines();
    void UnhighlightPath();
    void UnhighlightCurrentRange();
    void HideAttackArc();
    void HideKickPreview();

    /// The hit chance, in whole percent, that the attack preview showed last; -1 after it was hidden.
    int PreviewedHitChance = -1;

protected:
    Engine::Task<> StartTurnInternalAsync(Engine::CancellationToken token) override;
    Engine::Task<bool> RunActionsInternal(Engine::CancellationToken token) override;
    Engine::Task<> EndTurnInternalAsync(Engine::CancellationToken token) override;
    /// Played by the game, a walk with nothing to do at its end stops before the fire rather than in it.
    CellPath WalkOf(CellPath path, const KorvexGridCell* endTarget) const override;
    /// Played by the game, a blow or shot from afar at a foe is struck from the reachable cell that costs the hero
    /// least: no more fire than the chosen way walks into, then the fewest foes who could strike her there.
    std::shared_ptr<EntityPathPair> WayToActOn(const KorvexEntityBase& target, std::shared_ptr<EntityPathPair> way,
                                               bool ability) const override;
    /// Played by the game, a hero who strikes from afar does not walk to shoot where more foes could strike her than
    /// where she stands, while a fighter still holds the foes and none of her friends is falling.
    bool HoldsBackFrom(const KorvexEntityBase& target, const std::shared_ptr<EntityPathPair>& way,
                       bool ability) const override;
    /// Played by the game, the same hero who holds back from the foe that her strategy chose shoots another that she
    /// strikes from her cell or from one that no more foes can strike: the one with the least health left.
    KorvexEntityBase* StrikesInstead(std::shared_ptr<EntityPathPair>& way) const override;

private:
    void OnPlayerBeforeAction();
    void OnPlayerAfterAction();
    void AttachToInput();
    void DetachFromInput();
    void HighlightEndTurnButton();
    void UnhiglightEndTurnButton();
    void SetEndTurnCardActive(bool forceInactive);
    void SetAbilityCardDepleted();
    void SetAbilityCardNotDepeleted();
    void FadeInAbilityCard();
    void FadeOutAbilityCard();
    void FadeAbilityCardByPickables();
    /// End turn and the ability's button as the turn has them, once an aim that greyed them is put away.
    void LightTheTurnsControlsAgain();
    void ResetInputTimeOut();
    Engine::Task<> InputTimeOutAsyncVoid(Engine::CancellationToken token);
    void ResetPath();
    void PreferExpectedWays();
    /// The cells that each foe could strike on its next turn were the hero not standing on `here`.
    std::vector<std::set<int>> FoesReachWithout(KorvexGridCell& here) const;
    /// Whether the hero is played by the game, strikes from afar, is no support hero and still has a fighter beside
    /// her who strikes from close by, while no friend has fallen and every one stands above half health: she then keeps
    /// out of the foes' reach rather than walk into it to shoot.
    bool KeepsBack() const;
    /// When the way that the game planned to a target steps into the embers, as it does only where no way to it goes
    /// round them, or takes the hero off the high ground, as it does only where no cell up there reaches the target,
    /// tells the player so while the preview shows it.
    void SayWhatTheWayCosts(const CellPath& way);
    /// When a tap's way to a target walks the hero before the blow, says so while the preview shows it.
    void SayThatTheHeroWalksFirst(const CellPath& way);
    const Combat::Combatant* WatcherOnTheWay(const CellPath& way) const;
    bool WayBurns(const CellPath& way) const;
    enum class HeldCard { None, Attack, Ability };
    /// Keeps the aim of a drop on a target that only a way through the embers reaches, and says so; false for any
    /// other drop, which goes on as it would.
    bool HoldDropIntoTheFire(HeldCard card);
    /// Whether the game chooses this hero's actions: on auto-play, or while a taunt leaves her no choice.
    bool PlayedByTheGame() const;
    /// What a pass leaves behind, so that the next one starts from the board alone.
    void ClearPathState();

    void HandleAbilityMoveDragSnap(Engine::Vec3 position);
    void HandleAttackCardSnap(Engine::Vec3 position);
    /// Forgets what a drag previewed and shows the board as the pass began.
    void ShowBoardAgain();
    /// The cards can be picked up while the hero waits for input and has something to use them on.
    void SetCardsActive(bool attached);
    bool AbilityDepleted() const;
    Engine::Task<> ConfirmedSelectionAsync();
    Engine::Task<> ConfirmedAbilityAsync();
    Engine::Task<> ConfirmedPathAsync();
    bool CheckDragOntoEnemy(KorvexGridCell& cell);
    bool CheckDragOntoProp(KorvexGridCell& cell);
    static KorvexGridCell* CheckPathNeighbours(const CellPath& path, const KorvexGridCell& cell);
    void CutPathAfter(size_t keep);
    /// The finger left the board: no path, preview or highlight but the hero's attack range.
    void ClearDragOffTheBoard(KorvexGridCell* here);
    /// Makes the dragged path end on the cell; false when the hero cannot get there.
    bool DragPathOnto(KorvexGridCell& cell, KorvexGridCell* here);
    /// A teleport pad, whose twin stands on the field.
    static bool IsTeleportPad(const KorvexGridCell& cell);
    /// Makes the dragged path step through the pad and end beside its twin, on the cell that the step would land on:
    /// straight on from the way drawn into the pad, or the end of the cheapest way through it. Null when no such walk
    /// fits into this turn.
    KorvexGridCell* DragPathThroughPad(KorvexGridCell& pad, KorvexGridCell* here);
    /// Whether the cell can be the path's next step within the hero's movement, from its end, from an earlier
    /// cell of it (which cuts the rest) or from the hero's own cell (which starts it again).
    bool StepFits(KorvexGridCell& cell, KorvexGridCell* here);

    void ShowCombatUI(bool show);
    void ReleaseAction();
    /// A foe stands on the cell, and no attack of this turn reaches it.
    bool FoeOutOfReach(const KorvexGridCell* cell) const;
    /// Tells the player why the foe aimed at cannot be struck: it stands across a corner from the hero, whose blows
    /// reach only straight, it is too far, or no attack is left this turn. `walking` when the hero still walks the way
    /// that the finger drew on its way to the foe, which the words then say.
    void SayWhyOutOfReach(const KorvexGridCell* cell, bool walking = false);
    /// A foe stands on a corner of the hero's cell, where no attack of the hero reaches, while one does reach a cell
    /// straight beside it: a foe that looks in reach but is not. The cell is that foe's, or any such foe's when null.
    bool FoeAcrossACorner(const KorvexGridCell* cell) const;
    /// Whether one of the hero's attacks reaches the cell from the hero's own.
    bool AttackReaches(const KorvexGridCell& cell) const;
    /// Whether the hero's figure let go over the cell ends there: on its own cell, on a target, or at the end of a way
    /// drawn to it that the hero walks.
    bool DropEndsOn(const KorvexGridCell& cell, bool walking) const;
    /// Tells the player why the hero's figure, let go over the cell, does not end there: no move is left, another
    /// stands there, nothing can stand there, something stands in the way, or it lies beyond this turn's walk.
    /// `walking` as for a far foe.
    void SayWhyDropIsRefused(const KorvexGridCell& cell, bool walking);
    /// The hero's figure let go where it stands, or before it left its cell: no move is left, or what a drag does.
    void SayWhyTheHeroStays();
    /// Whether the guide's step keeps every way from being drawn now.
    bool GuideHoldsEveryWay() const;
    /// Whether this turn's walk would reach the cell if nothing stood in the way.
    bool WalkBlockedTo(const KorvexGridCell& cell) const;
    /// When a strike is still in hand but only the end of the turn is left, as after a walk that leaves every foe
    /// out of reach, tells the player so and how to go on.
    void SayWhyOnlyEndTurnIsLeft();
    /// Whether a strike this turn reaches a foe, where the hero stands or after a walk, and not only an object.
    bool AttackReachesAFoe() const;
    /// A tap on the attack card, which acts only when dragged, or a drop of it on nothing: the note says what a drag
    /// of it would strike, a foe, or only objects where no foe is in reach.
    void SayWhatTheAttackCardDoes();
    /// Whether the ability reaches anything this turn, where the hero stands or after a walk.
    bool AbilityHasTargets() const;
    /// Whether the ability has someone in reach on whom it does anything: a mend needs someone hurt there.
    bool AbilityCanDoSomething() const;
    /// A press on the dimmed ability, which has nothing to reach: it stays put away, and the note says why.
    void RefuseAbilityWithoutTargets();
    /// The key of the words that say why the ability has no one to reach.
    std::string WhyAbilityHasNoTarget() const;
    /// The ability's button let go over the cell without a target of it there: over a foe or an ally that it does not
    /// reach, the note says so, and what a tap on that foe does instead where a strike reaches it; over anything else,
    /// where to let go.
    void SayWhyTheAbilityMissed(const KorvexGridCell* cell);
    /// The ability only heals, and everyone in its reach is unhurt.
    bool NoOneInReachIsHurt() const;
    /// A foe stands on the cell and the ability seeks foes, or another hero and it seeks allies.
    bool AbilityWouldPickWhoStandsOn(const KorvexGridCell* cell) const;
    /// A friend in the ability's reach stands on the cell, whom it would give nothing: a mend's, not hurt.
    bool UnhurtStandsOn(const KorvexGridCell* cell) const;
    /// A press on the ability that this turn has used up: the note says when it comes back.
    void SayWhyAbilityIsSpent();
    /// The text that says when a spent ability is ready again: the key itself while a room's end still gives a use
    /// back in this battle, else its form for the battle's last room, or for an ability that no room's end refills.
    std::string SpentKey(const std::string& key) const;
    /// The spent button's own short line.
    std::string SpentLabel() const;
    /// Tells the player that this turn's start took the hero's walk away, with `also` after it when the same moment
    /// has more to say.
    void SayThatTheHeroIsPinned(std::string also = {});
    /// Why no blow is left: spent this turn, or taken away as it began.
    std::string WhyNoAttackIsLeft() const;
    /// Tells the player why the finger did nothing, in the battle's note, until a valid preview or the turn's end
    /// takes it back.
    void Refuse(const std::string& why);
    void WithdrawRefusal();
    /// Shows, as a refusal is shown, that what the preview would do harms the hero; a confirmation then waits for it.
    void WarnOfHarm(const std::string& warning);
    /// Whether a tap that would confirm the preview comes so soon after a warning of harm that it cannot answer it.
    bool ConfirmsBeforeTheWarningIsSeen() const;
    /// As its button names it.
    std::string AbilityName() const;

    Engine::Ref<KorvexEntityBase> CurrentlySelectedEntity_;
    Engine::CancellationSource InputTimeOutCancellationToken;
    bool Attached_ = false;
    /// Which card's drag the battlefield drag reports, if any.
    HeldCard HeldCard_ = HeldCard::None;
    /// The foe's cell where the last snap of a drag was, when no attack reaches it, so that its release says why.
    Engine::Ref<const KorvexGridCell> AimedOutOfReach_;
    /// The cell where the last snap of a drag of the hero's own figure, or of the ability's button, was, so that a drop
    /// that cannot end there says why.
    Engine::Ref<const KorvexGridCell> DropCell_;
    /// Whether the last snap of a drag of the hero's own figure left the field, or its release lay over the HUD.
    bool DropOffTheField_ = false;
    /// A drag of the hero's own figure runs.
    bool HeroDragged_ = false;
    /// The back key put the running drag away: its snaps and its release are nobody's.
    bool DragPutAway_ = false;
    /// The refusal that the note shows, if any.
    std::string ShownRefusal_;
    /// When the note last warned of harm to the hero, in unscaled time, if it still shows that warning.
    double WarnedAt_ = 0;
    /// The hero's phase grants a walk, but this turn's start took it away, as a pinning bolt does.
    bool Pinned_ = false;
    /// The hero's phase grants a blow, but this turn's start took it away, as a bash that knocks the weapon aside does.
    bool Disarmed_ = false;
};

}  // namespace Korvex::Combat
