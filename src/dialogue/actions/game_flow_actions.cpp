/*
 * Carries out the scripted steps by which a dialogue changes the game around it: a battle, the
 * loading screen, the map, recruitment and a gift hero. In each, Do first awaits the base Do,
 * which renews the step's own cancellation token, and then looks up the service or screen it
 * needs; where that is missing, the work that depends on it is left out and the dialogue goes on.
 * The steps hold no shared state. They pass their data on by writing it to the map system, the
 * recruitment content or the hero reveal screen, so a step has to run before its values are read
 * there.
 */
#include "dialogue/actions/game_flow_actions.h"

#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/startup/loading_screen.h"
#include "economy/recruitment/gacha_content.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "online/analytics/mv_analytics_system.h"
#include "state/state_manager.h"
#include "widgets/new_hero_reveal.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"

namespace Korvex::Dialogue {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

namespace {

/// The boot loading screen, or null once it is hidden.
Studio::Core::LoadingScreen* LoadingScreen() {
    return Engine::Scenes().FindComponent<Studio::Core::LoadingScreen>();
}

}  // namespace

// The string is the name a field is registered under, separate from the C++ identifier: renaming
// the member alone leaves the registered name as it was.
void StartCombatAction::Describe(Engine::Type<StartCombatAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("EncounterID", &StartCombatAction::EncounterID);
    type.Field("ThemeRef", &StartCombatAction::ThemeRef);
    type.Field("Team", &StartCombatAction::Team);
}

// The pending encounter is filled in completely before the change of state is asked for, so the
// battle's data is in place whenever the new state comes to read it. Without a map system the step
// ends early and the state stays as it is.
Engine::Task<> StartCombatAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    auto* map = CoreManager::Get<Map::MapSystem>();
    if (!map) co_return;
    map->PendingEncounter = EncounterID;
    map->PendingEncounterThemeAssetRef = ThemeRef;
    map->PendingEncounterSource = Map::EncounterSource::Dialogue;
    // The team is replaced, not added to: with 4 and 7 stored and a Team of 2, 9, 5, the list ends
    // as 2, 9, 5. An empty Team leaves it empty.
    map->TeamIDs.clear();
    map->TeamIDs.insert(map->TeamIDs.end(), Team.begin(), Team.end());
    StateManager::ChangeState<State::Combat>();
    // Progress is reported before the wait and hiding comes after it, so this step does not
    // uncover the game while the state is still changing.
    if (auto* loading = LoadingScreen()) loading->Progress(0.99f);
    co_await StateManager::WaitForStateTransitionComplete<State::Combat>();
    // Looked up again because the screen may have gone during the wait, and a pointer kept from
    // before would then be stale.
    if (auto* loading = LoadingScreen()) loading->Hide();
    // Stands outside the test above, so the kernel camera is switched off even when no loading
    // screen was left to hide.
    Studio::Core::Kernel::SetKernelCameraEnabled(false);
}

void HideLoadingScreenAction::Describe(Engine::Type<HideLoadingScreenAction>& type) {
    type.Extends<GameDialogueAction>();
}

Engine::Task<> HideLoadingScreenAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // Once the screen is hidden the lookup gives null, so running this step a second time does
    // nothing.
    if (auto* loading = LoadingScreen()) loading->Hide();
}

void StartPreloaderAction::Describe(Engine::Type<StartPreloaderAction>& type) {
    type.Extends<GameDialogueAction>();
}

Engine::Task<> StartPreloaderAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // The call is not awaited, so the dialogue moves on without waiting for any loading that it
    // sets off.
    if (auto* core = CoreManager::Instance()) core->ReadyToPreload();
}

void TrackTutorialAction::Describe(Engine::Type<TrackTutorialAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("EventID", &TrackTutorialAction::EventID);
}

Engine::Task<> TrackTutorialAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // Tracking is optional: without the analytics system the event is dropped and the dialogue
    // carries on.
    if (auto* analytics = CoreManager::Get<Studio::Analytics::MvAnalyticsSystem>()) {
        analytics->TrackTutorialEvent(EventID);
    }
}

void SetMapCameraOffsetAction::Describe(Engine::Type<SetMapCameraOffsetAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("XOffset", &SetMapCameraOffsetAction::XOffset);
}

Engine::Task<> SetMapCameraOffsetAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // The stored position is overwritten, not shifted: with 120 stored and an XOffset of 40, the
    // result is 40, not 160.
    if (auto* map = CoreManager::Get<Map::MapSystem>()) map->LastMapCameraPositionX = XOffset;
}

void HighlightNodeAction::Describe(Engine::Type<HighlightNodeAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("EncounterID", &HighlightNodeAction::EncounterID);
    type.Field("Show", &HighlightNodeAction::Show);
}

Engine::Task<> HighlightNodeAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    auto* map = CoreManager::Get<Map::MapSystem>();
    // A null at any stage of this chain carries through to the node, and the arrow is then left as
    // it was.
    Map::MapContent* content = map ? map->Content() : nullptr;
    if (Map::EncounterNodeBase* node = content ? content->GetNode(EncounterID) : nullptr) node->ShowArrow(Show);
}

void WaitForStateTransitionAction::Describe(Engine::Type<WaitForStateTransitionAction>& type) {
    type.Extends<GameDialogueAction>();
}

Engine::Task<> WaitForStateTransitionAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // The wait is given no token, which is why cancelling the dialogue does not end it.
    co_await Engine::WaitWhile([] { return StateManager::IsChangingState(); });
}

void WaitForMapAction::Describe(Engine::Type<WaitForMapAction>& type) {
    type.Extends<GameDialogueAction>();
}

Engine::Task<> WaitForMapAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // The map and its content are fetched afresh at each test, since either may go away between
    // frames. A missing one makes the condition false, which ends the wait instead of holding the
    // dialogue on a map that is not there.
    co_await Engine::WaitWhile([] {
        const auto* map = CoreManager::Get<Map::MapSystem>();
        const Map::MapContent* content = map ? map->Content() : nullptr;
        return content && content->Building();
    });
}

void GiveCharacterAction::Describe(Engine::Type<GiveCharacterAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("CharacterTable", &GiveCharacterAction::CharacterTable);
    type.Field("Quality", &GiveCharacterAction::Quality);
    type.Field("Name", &GiveCharacterAction::Name);
}

// Rolls a record, adds it to the roster, reads back the hero made from it, works out a projected
// rating and puts the hero on the reveal screen. Each await may outlast a service, so the services
// are fetched again before they are next used. Leaving early after the add does not take the hero
// back, and a missing rating does not stop the reveal.
Engine::Task<> GiveCharacterAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    // Both are tested before the roll, so that no hero is rolled without a roster to put it in.
    if (!factory || !roster) co_return;
    const auto record = co_await factory->RollNewCharacter(CharacterTable, Quality, Name);
    if (!record) co_return;
    co_await roster->AsyncAddCharacterToCollection(record);
    // The roster gives the record its id as it takes it in.
    if ((roster = CoreManager::Get<Characters::CharacterCollection>()) == nullptr) co_return;
    const auto hero = roster->GetCharacterInstanceData(record->ID.Value());
    if (!hero) co_return;

    // The rating the hero will have at its quality's level cap.
    if ((factory = CoreManager::Get<Characters::CharacterFactory>()) != nullptr && factory->QualityData) {
        // The level is raised on a copy, so the record that the roster took in keeps its own
        // level.
        const auto copy = Characters::CharacterInitDataShallowCopy::FromInitData(*record);
        const auto& caps = factory->QualityData->MaxLevelByQuality;
        const auto quality = static_cast<size_t>(copy->Quality);
        // The quality's numeric value is the index: with caps of 10, 20, 30, a quality of value 1
        // gives level 20. A value of 3 lies past the end, and the copy then keeps the level it was
        // rolled with.
        if (quality < caps.size()) copy->Level = caps[quality];
        // This instance is made only for its rating and is not added to the roster. If none comes
        // back, ProjectedMaxRating keeps its earlier value.
        if (const auto capped = co_await factory->AsyncGenerateInstanceData(copy, 0)) {
            hero->ProjectedMaxRating = capped->Rating;
        }
    }
    // The dialogue's own change of state opens the screen; the screen then goes on to the town.
    const auto* states = StateManager::Instance();
    if (auto* screen = states ? states->GetContentComponent<State::NewHero, Widgets::NewHeroReveal>() : nullptr) {
        // Assigned rather than appended, so the list holds just this hero afterwards.
        screen->Heroes = {hero};
        screen->PendingStateTransition = Studio::StateManagement::StateOf<State::Hub>();
    }
}

void InjectGachaResultsAction::Describe(Engine::Type<InjectGachaResultsAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("PresetCharacterTables", &InjectGachaResultsAction::PresetCharacterTables);
    type.Field("PresetCharacterQuality", &InjectGachaResultsAction::PresetCharacterQuality);
    type.Field("PresetCharacterNames", &InjectGachaResultsAction::PresetCharacterNames);
    type.Field("HideLoading", &InjectGachaResultsAction::HideLoading);
}

Engine::Task<> InjectGachaResultsAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // Done before the content is looked up, so the loading screen goes even when there is nothing
    // to write the presets to.
    if (HideLoading) {
        if (auto* loading = LoadingScreen()) loading->Hide();
    }
    const auto* states = StateManager::Instance();
    auto* gacha = states ? states->GetContentComponent<State::Gacha, Economy::GachaContent>() : nullptr;
    if (!gacha) co_return;
    // Tables, quality and names are all overwritten in one go, so no preset from an earlier step
    // mixes with these. The lists are copied, which leaves the action's own intact for another
    // run.
    gacha->PresetCharacterTables.clear();
    gacha->PresetCharacterTables.insert(gacha->PresetCharacterTables.end(), PresetCharacterTables.begin(),
                                        PresetCharacterTables.end());
    gacha->PresetCharacterQuality = PresetCharacterQuality;
    gacha->PresetCharacterNames.clear();
    gacha->PresetCharacterNames.insert(gacha->PresetCharacterNames.end(), PresetCharacterNames.begin(),
                                       PresetCharacterNames.end());
}

}  // namespace Korvex::Dialogue
