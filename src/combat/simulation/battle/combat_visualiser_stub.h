/*
 * Answers the calls that a battle makes on its presentation, without showing or playing a thing.
 * Its tasks have no work in them, its getters give null or an empty list, and its orders to draw
 * or play sound have empty bodies. The one thing it remembers is the current room, which can be
 * set and read back. No load prepares anything for a later call, so the calls need no order here.
 */
#pragma once

#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/rooms/room_instance.h"

namespace Korvex::Combat {

/// A presenter that shows nothing and never makes the rules wait, for battles that run unseen.
class CombatVisualiserStub : public Engine::Component, public ICombatVisualiser {
public:
    // The empty braces give a task with no work in it, so a caller that awaits it goes straight
    // on. Nothing is loaded from the arguments, which is why they have no names.
    Engine::Task<> LoadEncounterVisualsAsync(AssetReferenceEncounterTheme) override { return {}; }
    Engine::Task<> LoadPlayerVisualsAsync(std::vector<Engine::Ref<Combatant>>) override { return {}; }
    Engine::Task<> LoadRoomLayoutVisualsAsync(Engine::Ref<RoomLayout>) override { return {}; }
    Engine::Task<> LoadRoomInstanceVisualsAsync(Engine::Ref<RoomInstance>) override { return {}; }
    // The entity and both flags are ignored, and the task's result is a null visual, so a caller
    // must test it before use.
    VisualTask LoadPlayerVisualAsync(Engine::Ref<KorvexEntityBase>, bool, bool) override { return NoVisual(); }
    VisualTask LoadSummonVisualAsync(Engine::Ref<KorvexEntityBase>, bool, bool) override { return NoVisual(); }
    Engine::Task<> LoadLayoutVisual(Engine::Ref<KorvexEntityBase>, Engine::Ref<RoomLayout>) override { return {}; }
    Engine::Task<> LoadInstanceVisual(Engine::Ref<KorvexEntityBase>, Engine::Ref<RoomInstance>,
                                      Engine::Ref<EntityVisualBase>) override {
        return {};
    }
    Engine::Task<> GenerateLightingAsync() override { return {}; }
    Engine::Task<> LoadAsync() override { return {}; }
    void Unload() override {}

    CombatCamera* CombatCameraComponent() const override { return {}; }
    Combat::CombatCanvas* CombatCanvas() const override { return {}; }
    Widgets::MiniScene* PostCombatMiniScene() const override { return {}; }
    Engine::SceneObject* CanvasTransform() const override { return {}; }
    // Null, not an empty map: a caller has to test the pointer before it looks up a UID or loops
    // over the entries.
    const EntityVisualMap* InstantiatedEntitiesByUID() const override { return {}; }
    EntityVisualBase* GetEntityVisual(int) const override { return {}; }
    // Empty however large the party is: a loop over it makes no pass, and even index 0 is out of
    // range.
    std::vector<EntityVisualBase*> PlayerVisuals() const override { return {}; }
    void SwapPlayerVisuals(int, int) override {}

    // Gives back the room last passed to `SetCurrentRoomInstance`, and null before the first such
    // call.
    RoomInstance* CurrentRoomInstance() const override { return CurrentRoomInstance_.Get(); }
    void SetCurrentRoomInstance(RoomInstance& room) override { CurrentRoomInstance_ = room; }
    Engine::Task<> PanCamera(Engine::Ref<Engine::SceneObject>, Engine::CancellationToken) override { return {}; }
    Engine::Task<> SetupNewRoomAsync(Engine::Ref<RoomInstance>) override { return {}; }
    void SwitchRoomHeroLighting(int) override {}
    void PreparePlayersToRunOnField() override {}
    void PrepareForStartRoomIntro() override {}
    void PrepareForRoomIntro() override {}
    void RunPlayersOntoFieldAsyncVoid(bool) override {}
    Engine::Task<> PlayRoomInstanceIntroAsync() override { return {}; }
    void AddEndOfRoomVisuals() override {}

    void AddStartOfTurnVisualCommands() override {}
    Engine::Task<> OnCombatantTurnStartAsync(Engine::Ref<KorvexEntityBase>) override { return {}; }
    void AddStartOfActionVisualCommands() override {}
    void AddEndOfTurnVisualCommands() override {}
    void AddRuntimeEntity(KorvexEntityBase&) override {}
    void TurnIndicatorRemove() override {}
    void OnVisualHealthChange() override {}
    // The interface's own notes and titles end here: `ShowFallNote` calls `ShowNoteAtOnce`, which
    // calls `ShowNote`, which calls this. They stay silent without overrides because this body is
    // empty.
    void ShowInfoText(const std::string&) override {}
    void ShowCombatantInspector(Combatant&) override {}
    void HideCombatUI(Engine::Object*, float) override {}

    void PlayEncounterAudio(RoomInstance&) override {}
    void StopEncounterAudio() override {}
    void ResetBlood() override {}
    Engine::Task<> RunEndOfEncounterVisualsAsync() override { return {}; }
    Engine::Task<> ReturnCameraToOverviewAsync() override { return {}; }
    void ShowMissionEnd(bool) override {}
    void CloseMissionEnd(bool) override {}

    // No highlight is recorded, so a call that clears one may come without the call that sets it,
    // or twice.
    void HighlightMoveCells(const EntityPathMap&) override {}
    void UnhighlightCells(const EntityPathMap&) override {}
    void HighlightRoomConditions() override {}
    void HighlightTile(KorvexGridCell&, TileHighlightType) override {}
    void HighlightOpponentCells(const EntityPathMap&) override {}
    void HighlightPropCells(const EntityPathMap&) override {}
    void HighlightCurrent(KorvexGridCell&) override {}
    void UnhighlightCurrent() override {}
    void HighlightPath(const CellPath&) override {}
    void HighlightAbilityPath(const std::vector<Engine::Vec3>&) override {}
    void HighlightDestination(KorvexGridCell&) override {}
    void UnhighlightPath() override {}
    void OutlineCellRange(const std::vector<KorvexGridCell*>&, TileEdgeHighlightType) override {}
    void UnhighlightAllOutlines() override {}
    void UnhighlightNegativeOutlines() override {}
    void UnhighlightNegativePlacementOutlines() override {}
    void UnhighlightPositiveOutlines() override {}
    void UnhighlightPositivePlacementOutlines() override {}
    void ShowAttackArc(Engine::Vec3, Engine::Vec3, int) override {}
    void ShowDodgeChance(int) override {}
    void ShowWeakness(int) override {}
    void HideAttackArc() override {}
    void ShowKickPreview(Engine::Vec3, Engine::Quat) override {}
    void HideKickPreview() override {}
    void HighlightAbilitySelected(Engine::Vec3, AbilityCategory) override {}
    void UnhighlightAbilitySelected() override {}
    void HighlightEndTurn() override {}
    void UnhighlightEndTurn() override {}
    void HighlightAutoPlay() override {}

private:
    // A coroutine, so that the task carries a value: the result is a null reference. It awaits
    // nothing itself.
    static VisualTask NoVisual() { co_return nullptr; }

    // Neither the loads nor `Unload` touch this, so the last room set stays until another replaces
    // it.
    Engine::Ref<RoomInstance> CurrentRoomInstance_;
};

}  // namespace Korvex::Combat
