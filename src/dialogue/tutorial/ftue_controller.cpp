#include "dialogue/tutorial/ftue_controller.h"

#include "core/core_manager.h"
#include "core/startup/loading_screen.h"
#include "data/save/i_database_manager.h"
#include "dialogue/i_dialogue_system.h"
#include "engine/reflect/type.h"
#include "online/accounts/i_accounts_manager.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"

namespace Korvex {

using Studio::Core::CoreManager;
using Studio::Presentation::SoundEvent;
using Studio::StateManagement::StateManager;
using Studio::StateManagement::StateType;

void FTUEController::Describe(Engine::Type<FTUEController>& type) {
    type.Field("TutorialDialogueID", &FTUEController::TutorialDialogueID);
}

void FTUEController::OnEnterState(State::FTUE, StateType) {
    if (auto* audio = CoreManager::AudioManager()) {
        audio->Stop(SoundEvent::MusLoading, 2.0f);
        audio->PlayLooping(SoundEvent::MusTitle);
    }
    RunAsync().Forget();
}

void FTUEController::OnExitState(State::FTUE, StateType) {
    CoreManager::Instance()->ReadyToPreload();
}

Engine::Task<> FTUEController::RunAsync() {
    co_await StateManager::WaitForStateTransitionComplete<State::FTUE>();
    auto* loading = Engine::Scenes().FindComponent<Studio::Core::LoadingScreen>();
    const Engine::Ref<Studio::Core::LoadingScreen> loadingRef(loading);
    if (loading) loading->HideContent();

    // A player who signs in to an account with a save, and takes it, goes on with that save: the accounts have
    // asked for the loading state already.
    auto* accounts = CoreManager::AccountsManager();
    const bool tookExistingSave = accounts && co_await accounts->ShowStartupPrompt();
    auto* audio = CoreManager::AudioManager();
    if (tookExistingSave) {
        if (audio) audio->Stop(SoundEvent::MusTitle, 1.0f);
        co_return;
    }
    co_await CoreManager::Instance()->CheckTermsAndConditionsAsync();
    if ((audio = CoreManager::AudioManager())) audio->Stop(SoundEvent::MusTitle, 1.0f);
    if (loadingRef) loadingRef->Hide();

    if (auto* dialogue = CoreManager::Dialogue()) {
        dialogue->RunDialogueManual(TutorialDialogueID);
        co_await Engine::WaitWhile([] {
            auto* running = CoreManager::Dialogue();
            return running && running->IsRunning();
        });
    }
    if (!StateManager::CurrentState().Is<State::FTUE>()) co_return;
    // Leaves an existing save as it is.
    co_await CoreManager::DB()->GenerateDefaultSave();
    StateManager::ChangeState<State::Blackboard>();
}

}  // namespace Korvex
