/*
 * Runs the rename panel, from checking the typed name to charging for it and saving it. Confirm
 * decides whether the rename can start at once or hard currency has to be bought first;
 * RenameAsync then awaits VerifyInput and either shows the refusal or takes the price and writes
 * the profile. The Renaming_ flag keeps two renames from overlapping. The profile and the balance
 * are fetched anew at each use, since both can change while the check waits.
 */
#include "screens/settings/profile_name_input.h"

#include <regex>

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/player_data.h"
#include "data/save/rewards/reward_data.h"
#include "economy/popups/pop_up_handler.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/typesetting/rich_text.h"
#include "platform/device/profanity_filter.h"
#include "presentation/audio/i_audio_manager.h"
#include "screens/settings/settings_menu.h"

namespace Studio::Presentation {

using Core::CoreManager;
using Data::Database::CurrencyData;
using Data::Database::ProfileData;

namespace {

constexpr int HardCurrency = Core::HardCurrencyGameObjectType::TypeID;

std::shared_ptr<ProfileData> Profile() {
    auto* database = CoreManager::DB();
    return database ? database->Get<ProfileData>() : nullptr;
}

// A missing database or currency record counts as a balance of 0, so a paid rename then asks for
// the whole price.
int HeldHardCurrency() {
    auto* database = CoreManager::DB();
    const auto currency = database ? database->Get<CurrencyData>() : nullptr;
    return currency ? currency->GetCurrency(HardCurrency) : 0;
}

/// A name's length is counted as the platforms' text fields count it, in 16-bit units.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    // Code points above 0xFFFF take a surrogate pair. Two emoji therefore count as 4 units and
    // pass the length rule, to be refused by the character rule instead.
    for (const char32_t code : Engine::DecodeUtf8(text)) units += code > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace

void ProfileNameInput::Describe(Engine::Type<ProfileNameInput>& type) {
    type.Field("Parent", &ProfileNameInput::Parent);
    type.Field("Input", &ProfileNameInput::Input, Engine::Required);
    type.Field("CostObject", &ProfileNameInput::CostObject);
    type.Field("CostText", &ProfileNameInput::CostText);
    type.Field("Reason", &ProfileNameInput::Reason);
    type.Action("Confirm", &ProfileNameInput::Confirm);
    type.Action("ClearReason", &ProfileNameInput::ClearReason);
}

// Without a menu or its config the price is 0, which hides the cost display and lets any balance
// of 0 or more through.
int ProfileNameInput::RenameCost() const {
    return Parent && Parent->Config ? Parent->Config->PlayerRenameCost : 0;
}

void ProfileNameInput::OnEnable() {
    // The menu has to be found before the lines below, because RenameCost reads the price through
    // Parent.
    if (!Parent) {
        const auto menus = Owner().GetComponentsInParent<SettingsMenu>();
        if (!menus.empty()) Parent = menus.front();
    }
    const auto profile = Profile();
    // The price is shown only once the free rename has been used and the price is above 0.
    const bool paid = profile && profile->HasChangedName_.Value() && RenameCost() > 0;
    if (CostObject) CostObject->SetActive(paid);
    if (CostText) CostText->SetText(std::to_string(RenameCost()));
    if (Input) Input->SetTextWithoutNotify({});
    ClearReason();
}

void ProfileNameInput::ClearReason() {
    if (Reason) Reason->SetText("");
}

// Needs the keys that VerifyInput has just set: the banner is handed the keys themselves, the
// panel's own line the localised text.
void ProfileNameInput::ShowRefusal() {
    if (auto* banner = CoreManager::InfoBanner()) banner->ShowInfoPopUp(ErrorH, ErrorB, InformationType::Negative);
    // The refused name stays in the field to be mended; the field's next tap selects it whole, so that a new name
    // typed then takes its place.
    if (Reason) Reason->SetText(Localised(ErrorB));
}

bool ProfileNameInput::HasOnlyAllowedCharacters(std::string_view name) {
    // Compiled once, at the first call. The whole name must match, so an empty one fails, as does
    // any letter outside ASCII.
    static const std::regex allowed("[a-zA-Z0-9. ]+");
    return std::regex_match(name.begin(), name.end(), allowed);
}

void ProfileNameInput::Confirm() {
    if (Renaming_) return;
    const auto profile = Profile();
    if (!profile) return;
    // The first rename skips the balance check altogether.
    if (!profile->HasChangedName_.Value()) {
        RenameAsync().Forget();
        return;
    }
    const int cost = RenameCost();
    const int held = HeldHardCurrency();
    if (held >= cost) {
        RenameAsync().Forget();
        return;
    }
    auto* popups = CoreManager::Get<Shop::PopUpHandler>();
    if (!popups) return;
    // Once the missing currency has been bought, the rename carries on without a second tap on
    // confirm. The flag is tested again because another rename may have started meanwhile.
    popups->OnCurrencyConversionSuccessEvent.Subscribe(this, [this] {
        if (!Renaming_) RenameAsync().Forget();
    });
    // Only the shortfall is asked for: with a price of 100 and 30 held, that is 70.
    popups->ShowNEC(HardCurrency, cost - held);
}

Engine::Task<bool> ProfileNameInput::VerifyInput() {
    ErrorH.clear();
    ErrorB.clear();
    const std::string text = Input ? Input->GetText() : std::string();
    // Builds both keys from the rule's name, so SAME gives RENAME_ERROR_SAME_H and
    // RENAME_ERROR_SAME_B. It returns false so that a rule can fail in one statement.
    const auto fail = [this](const char* rule) {
        ErrorH = std::string("RENAME_ERROR_") + rule + "_H";
        ErrorB = std::string("RENAME_ERROR_") + rule + "_B";
        return false;
    };
    const auto profile = Profile();
    if (profile && text == profile->GetName()) co_return fail("SAME");
    std::string stripped;
    for (const char c : text) {
        if (c != ' ' && c != '.') stripped.push_back(c);
    }
    // Spaces and dots do not count towards the four: "A. Bo" strips to "ABo", 3 units, and is
    // refused.
    if (text.empty() || Utf16Length(stripped) < 4) co_return fail("LENGTH");
    if (!HasOnlyAllowedCharacters(text)) co_return fail("CHARACTERS");
    while (!Platform::ProfanityFilter::IsReady()) co_await Engine::NextUpdate();
    // The filter sees the name without its separators, so a word spelt with dots or spaces between
    // its letters is still found.
    if (Platform::ProfanityFilter::ContainsBadWord(stripped)) co_return fail("FILTER");
    co_return true;
}

Engine::Task<> ProfileNameInput::RenameAsync() {
    Renaming_ = true;
    // Clears the flag on every way out of the coroutine, so that a refused name or a missing
    // record does not leave confirm blocked.
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{Renaming_};
    // The name that was checked is the one saved, whatever is typed while the check runs.
    const std::string name = Input ? Input->GetText() : std::string();
    const bool valid = co_await VerifyInput();
    if (!valid) {
        ShowRefusal();
        co_return;
    }
    const auto profile = Profile();
    auto* database = CoreManager::DB();
    if (!profile || !database) co_return;
    if (profile->HasChangedName_.Value()) {
        const int cost = RenameCost();
        // Checked again although Confirm has done so, as the balance may have dropped while the
        // word filter was getting ready.
        if (HeldHardCurrency() < cost) {
            CoreManager::ShowCriticalError(Core::ErrorType::InsufficientCurrency);
            co_return;
        }
        if (auto* rewards = CoreManager::Rewards()) {
            rewards->ApplyRewards({{HardCurrency, -cost, Data::Database::RewardSourceType::NameChange}}, true).Forget();
        }
        if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(SoundEvent::SfxPurchase);
    }
    profile->SetName(name);
    // Set along with the name and before the push, so the next rename is a paid one. UpdateName
    // follows because it reads the name back from the profile.
    profile->HasChangedName_.SetValue(true);
    database->PushDataChanges();
    if (Parent) Parent->UpdateName();
    Owner().SetActive(false);
}

}  // namespace Studio::Presentation
