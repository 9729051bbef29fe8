/*
 * Carries out the choices of the end-of-game screen and runs its mailing-list form. Back, Follow
 * and Dungeon report the choice first and then act on it. In the form, TrySubscribe checks the
 * text and either shows the stored error keys or starts the request, closes the form and hides the
 * button on the Parent screen. Populate brings that button back on the next visit.
 */
#include "world/map/acts/end_of_game_content.h"

#include <regex>

#include "core/retry.h"
#include "core/services/i_accounts_manager.h"
#include "core/services/i_information_banner.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/input_field.h"
#include "online/analytics/mv_analytics_system.h"
#include "platform/crypto.h"
#include "state/state_manager.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

void TrackEndOfGameSelection(const std::string& option) {
    if (auto* analytics = CoreManager::Get<Studio::Analytics::MvAnalyticsSystem>())
        analytics->TrackEndOfGameEvent(option);
}

void EndOfGameContent::Describe(Engine::Type<EndOfGameContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("SubscribeButton", &EndOfGameContent::SubscribeButton, Engine::Required);
    type.Field("SubscribeModal", &EndOfGameContent::SubscribeModal, Engine::Required);
    type.Action("Back", &EndOfGameContent::Back);
    type.Action("Follow", &EndOfGameContent::Follow);
    type.Action("Dungeon", &EndOfGameContent::Dungeon);
}

void EndOfGameContent::Populate() {
    SubscribeButton->SetActive(true);
}

void EndOfGameContent::Back() {
    TrackEndOfGameSelection("close");
    StateManager::ChangeState(StateManager::PreviousState());
}

void EndOfGameContent::Follow() {
    TrackEndOfGameSelection("follow");
    SubscribeModal->SetActive(true);
}

void EndOfGameContent::Dungeon() {
    TrackEndOfGameSelection("dungeon");
    StateManager::ChangeState<State::Dungeon>();
}

void SubscribeInput::Describe(Engine::Type<SubscribeInput>& type) {
    type.Field("Parent", &SubscribeInput::Parent, Engine::Required);
    type.Field("Input", &SubscribeInput::Input, Engine::Required);
    type.Action("TrySubscribe", &SubscribeInput::TrySubscribe);
}

// A missing input field counts as empty text, which is refused. TrySubscribe relies on this when
// it reads Input without a check after a successful result.
bool SubscribeInput::VerifyInput() {
    return VerifyAddress(Input ? Input->GetText() : std::string(), ErrorH, ErrorB);
}

bool SubscribeInput::VerifyAddress(std::string text, std::string& errorH, std::string& errorB) {
    errorH.clear();
    errorB.clear();
    std::erase_if(text, [](char c) { return c == ' ' || c == '.'; });
    if (text.empty()) {
        errorH = "ENDOFGAME_SUBSCRIBE_ERROR_EMPTY_H";
        errorB = "ENDOFGAME_SUBSCRIBE_ERROR_EMPTY_B";
        return false;
    }
    // One match as long as the text: an at sign, and no line break.
    static const std::regex pattern(".*@.*");
    // The count is tested first because an end iterator must not be dereferenced. The pattern's
    // dot stops at a line break: for "a@b", a break and "c", the match covers 3 of 5 characters,
    // so the text is refused.
    const auto first = std::sregex_iterator(text.begin(), text.end(), pattern);
    if (std::distance(first, std::sregex_iterator()) == 1 && first->length() == std::ssize(text)) return true;
    errorH = "ENDOFGAME_SUBSCRIBE_ERROR_VALID_H";
    errorB = "ENDOFGAME_SUBSCRIBE_ERROR_VALID_B";
    return false;
}

// Lower case comes first, so that spellings which differ only in case, such as "A@b" and "a@b",
// give the same hash.
std::string SubscribeInput::EmailHash(std::string_view address) {
    return Platform::Crypto::Md5Hex(Engine::ToLower(address));
}

void SubscribeInput::TrySubscribe() {
    if (!VerifyInput()) {
        if (auto* banner = CoreManager::InfoBanner())
            banner->ShowInfoPopUp(ErrorH, ErrorB, Studio::Presentation::InformationType::Negative);
        return;
    }
    const auto* accounts = CoreManager::AccountsManager();
    if (auto function = accounts ? accounts->GetProjectCloudFunction("subscribeToMailingList") : std::nullopt) {
        const std::string address = Input->GetText();
        Platform::CloudFields request{{"email", address}, {"emailhash", EmailHash(address)}};
        // Nothing waits for the request, and the form closes without knowing its result. The
        // lambda holds its own copies of the function and the fields, so a retry can still use
        // them after this method has returned.
        Studio::Core::AsyncExtensions::ExponentialFallOff(
            [function = *function, request] { return function.CallAsync(request); },
            Studio::Core::ErrorType::CloudFunctionCall, "subscribeToMailingList",
            Studio::Core::AsyncExtensions::RemoteAttempts, "subscribeToMailingList")
            .Forget();
    }
    TrackEndOfGameSelection("subscribe");
    Owner().SetActive(false);
    if (Parent && Parent->SubscribeButton) Parent->SubscribeButton->SetActive(false);
}

}  // namespace Korvex::Map
