#include "dialogue/tutorial/ftue_controller.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "core/core_manager.h"
#include "core/services/i_accounts_manager.h"
#include "core/startup/loading_screen.h"
#include "dialogue/tutorial/ftue_master.h"
#include "engine/application/preferences.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"

namespace Korvex {

using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Presentation::SoundEvent;
using Studio::StateManagement::StateType;

namespace {

constexpr float LoadingSpeed = 0.05f;
/// The scene's load moves the bar between these two.
constexpr float SceneLoadStartProgress = 0.75f;
constexpr float SceneLoadProgressSpan = 0.15f;
constexpr float PartyLoadedProgress = 0.95f;
constexpr float BattleLoadedProgress = 0.99f;

void StopMusic(SoundEvent music, float fade) {
    if (auto* audio = CoreManager::AudioManager()) audio->Stop(music, fade);
}

}  // namespace

void FTUEController::Describe(Engine::Type<FTUEController>& type) {
    type.Field("Loading", &FTUEController::Loading);
    type.Field("TutorialPlayerInitData", &FTUEController::TutorialPlayerInitData);
    type.Field("CombatSceneRef", &FTUEController::CombatSceneRef, Engine::Required);
    type.Field("EncounterAssetReference", &FTUEController::EncounterAssetReference, Engine::Required);
    type.Field("EncounterThemeAssetRef", &FTUEController::EncounterThemeAssetRef);
}

FTUEController::FTUEController() : TutorialPlayerInitData(3) {}

std::optional<int> FTUEController::RoomToResume() {
    if (!Engine::Prefs().HasKey(BattleRoomPreference)) return std::nullopt;
    return std::max(0, Engine::Prefs().GetInt(BattleRoomPreference));
}

void FTUEController::OnListenerAwake() {
    Studio::Core::EventsBase::EventLoggedEvent().Subscribe(this, &FTUEController::HandleEventLogged);
}

void FTUEController::OnListenerDestroy() {
    Studio::Core::EventsBase::EventLoggedEvent().Unsubscribe(this, &FTUEController::HandleEventLogged);
}

void FTUEController::HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args) {
    using Studio::Core::EventType;
    if (args.Type != EventType::EnterBattle && args.Type != EventType::EnterRoom &&
        args.Type != EventType::DefeatBattle)
        return;
    if (!Studio::StateManagement::StateManager::IsState<State::FTUE>() || !CombatSimulator) return;
    // A won battle stands past its last room.
    const int room = args.Type == EventType::DefeatBattle ? static_cast<int>(CombatSimulator->Rooms.size())
                                                          : CombatSimulator->CurrentRoomIndex;
    Engine::Prefs().SetInt(BattleRoomPreference, std::max(0, room));
}

Studio::Core::LoadingScreen* FTUEController::LoadingScreen() {
    if (!Loading) Loading = Engine::Scenes().FindComponent<Studio::Core::LoadingScreen>();
    return Loading.Get();
}

/// The start-up prompt shows at once, and the tutorial's scene, encounter, party and whole battle load behind it, so
/// that the player can answer while the battle loads, and the timeline still switches to the battle without a pause.
Task<> FTUEController::LoadStateData(State::FTUE) {
    ResumedRoom_ = RoomToResume();
    if (auto* loading = LoadingScreen()) loading->Speed = LoadingSpeed;
    TutorialLoaded.Reset();
    CoreManager::RunVital(LoadTutorialAsync(), "Loading the tutorial").Forget();
    WaitForSignInPromptAsyncVoid().Forget();
    return {};
}

Task<> FTUEController::LoadTutorialAsync() {
    // Whatever happens, the prompt's flow and the unload must not wait for ever.
    try {
        co_await LoadBattleAsync();
    } catch (...) {
        TutorialLoaded.Set();
        throw;
    }
    TutorialLoaded.Set();
}

Task<> FTUEController::LoadBattleAsync() {
    const auto follow = [bar = Engine::Ref<Studio::Core::LoadingScreen>(LoadingScreen())](float fraction) {
        if (bar) bar->Progress(SceneLoadStartProgress + SceneLoadProgressSpan * fraction);
    };
    SceneInstance = co_await Engine::Scenes().LoadSceneAsync(CombatSceneRef.Address(), follow);
    Engine::Scenes().SetActiveScene(*SceneInstance);
    FTUEMaster = Engine::Scenes().FindComponent<Combat::FTUEMaster>();
    CombatSimulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    if (!FTUEMaster || !CombatSimulator) {
        throw std::runtime_error(CombatSceneRef.Address() + " needs an FTUEMaster and a CombatSimulator");
    }

    // A load that is under way already is awaited, not started again.
    CombatSimulator->Encounter = co_await EncounterAssetReference.LoadAssetAsync();
    CombatSimulator->EncounterThemeAssetRef = EncounterThemeAssetRef;
    // The battle asks for its heroes' pictures, which only the preloader brings, so it starts here.
    CoreManager::Instance()->ReadyToPreload();
    co_await LoadPartyAsync();
    if (auto* loading = LoadingScreen()) loading->Progress(PartyLoadedProgress);

    // The load opens the room after the one that the simulator stands at. A room that the encounter no longer has
    // starts the battle afresh.
    const int rooms = static_cast<int>(CombatSimulator->Encounter->RoomInstanceSets.size());
    if (ResumedRoom_ && *ResumedRoom_ < rooms) CombatSimulator->CurrentRoomIndex = *ResumedRoom_ - 1;

    co_await CombatSimulator->LoadAsync();
    if (auto* loading = LoadingScreen()) loading->Progress(BattleLoadedProgress, true);
    co_await Engine::NextUpdate();
}

/// Slot j holds hero j, whatever order the heroes are made in.
Task<> FTUEController::LoadPartyAsync() {
    auto& party = CombatSimulator->CharacterInstanceData;
    party.assign(TutorialPlayerInitData.size(), nullptr);
    auto& factory = CoreManager::Require<Characters::CharacterFactory>();
    std::vector<Task<std::shared_ptr<Characters::CharacterInstanceData>>> heroes;
    for (const auto& record : TutorialPlayerInitData) {
        if (!record) throw std::runtime_error("The tutorial's party has an empty slot");
        heroes.push_back(factory.AsyncGenerateInstanceData(record, 0));
    }
    for (size_t slot = 0; slot < heroes.size(); ++slot) party[slot] = co_await heroes[slot];
}

void FTUEController::OnEnterState(State::FTUE, StateType) {
    if (auto* audio = CoreManager::AudioManager()) {
        audio->Stop(SoundEvent::MusLoading, 2.0f);
        audio->PlayLooping(SoundEvent::MusTitle);
    }
}

Task<> FTUEController::WaitForSignInPromptAsyncVoid() {
    // A player who answered the prompt and saw the prologue before closing the game in the battle is not asked again:
    // the battle shows behind the loading bar, and the game's options still offer the sign-in.
    const bool resuming = ResumedRoom_.has_value();
    if (!resuming) {
        if (auto* loading = LoadingScreen()) loading->HideContent();
        // A player who signs in to an account with a save, and takes it, goes on with that save: the accounts have
        // asked for the loading state already.
        auto* accounts = CoreManager::AccountsManager();
        if (accounts && co_await accounts->ShowStartupPrompt()) co_return StopMusic(SoundEvent::MusTitle, 1.0f);
    }

    co_await CoreManager::Instance()->CheckTermsAndConditionsAsync();
    if (!TutorialLoaded.IsSet()) {
        // A quick answer comes before the battle is in: the bar shows what is left.
        if (auto* loading = LoadingScreen()) loading->Show();
        co_await TutorialLoaded.WaitAsync();
    }
    StopMusic(SoundEvent::MusTitle, 1.0f);
    // A battle won before the game was closed is not fought again: the tutorial ends, as the mentor's words end it,
    // and he speaks again in the town.
    const bool won = resuming && CombatSimulator && *ResumedRoom_ >= std::ssize(CombatSimulator->Rooms);
    if (auto* loading = LoadingScreen()) loading->Hide();
    if (!FTUEMaster) co_return;
    if (won) co_return FTUEMaster->RunPastBattle();
    resuming ? FTUEMaster->RunFromBattle() : FTUEMaster->Run();
}

// Ended, skipped, or left for an existing save: the next time the tutorial is played, it is played from its start.
void FTUEController::OnExitState(State::FTUE, StateType) {
    Engine::Prefs().DeleteKey(BattleRoomPreference);
    Unload().Forget();
    CoreManager::Instance()->ReadyToPreload();
}

void FTUEController::OnExitState(State::CinematicState, StateType nextState) {
    if (nextState.Is<State::Blackboard>()) {
        if (auto* loading = LoadingScreen()) loading->Show();
    }
}

// Assets are freed as soon as nothing holds them, so releasing the references is the whole clean-up.
Task<> FTUEController::Unload() {
    // A load still under way when the player took an existing save is let finish, and then undone.
    co_await TutorialLoaded.WaitAsync();
    if (const Engine::Ref<Combat::CombatSimulator> simulator = std::exchange(CombatSimulator, nullptr)) {
        co_await simulator->UnloadAsync();
    }
    FTUEMaster = nullptr;
    if (SceneInstance) co_await Engine::Scenes().UnloadSceneAsync(std::exchange(SceneInstance, nullptr));
    EncounterAssetReference.ReleaseAsset();
    EncounterThemeAssetRef.ReleaseAsset();
}

}  // namespace Korvex
