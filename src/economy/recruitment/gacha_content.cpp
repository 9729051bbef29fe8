/*
 * Runs one recruitment draw from the roll to the last paid pick, on a screen that is left and
 * re-entered between picks. A fresh Populate gathers the stage's cards and starts DoGacha, which
 * rolls a hero for each of up to three cards, deals them and then lets them be picked. A pick
 * reaches Reveal through Recruit, or through TryPurchase with its questions about room and gems;
 * Reveal pays, adds the hero and moves to the new-hero screen. IsRunning carries the draw across
 * that change of screen: while it is set, Populate restores the cards and Depopulate leaves them
 * alone. Recruited is the other shared state, since each price is worked out from it.
 */
#include "economy/recruitment/gacha_content.h"

#include <optional>

#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/rewards/reward_data.h"
#include "economy/currency/currency_bar.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/popups/purchase_confirmation.h"
#include "economy/recruitment/caravan_content.h"
#include "economy/recruitment/gacha_card.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "presentation/localisation/text_localiser.h"
#include "state/state_manager.h"
#include "widgets/character_data_inspect.h"
#include "widgets/i_stage_cameras.h"
#include "widgets/mini_scene.h"
#include "widgets/new_hero_reveal.h"

namespace Korvex::Economy {

using Content::ContentGachaData;
using Studio::Core::CoreManager;
using Studio::Core::EventSystemSingleton;
using Studio::StateManagement::StateManager;

namespace {

void SetGate(bool open) {
    if (auto* gate = EventSystemSingleton::Instance()) open ? gate->Enable() : gate->Disable();
}

bool DialogueRunning() {
    const auto* dialogue = CoreManager::Dialogue();
    return dialogue && dialogue->IsRunning();
}

/// A tutorial keeps its dialogue running while it asks for a card, with its box put away.
bool DialogueBoxShown() {
    const auto* dialogue = CoreManager::Dialogue();
    return dialogue && dialogue->IsBoxShown();
}

}  // namespace

// GachaHeroCards has no entry here, because a fresh Populate collects the cards from the "Gacha"
// stage. RevealButtons does, and DoGacha pairs the two lists by index.
void GachaContent::Describe(Engine::Type<GachaContent>& type) {
    type.Extends<Studio::StateManagement::StateContentComponent>();
    type.Field("GachaMasterObject", &GachaContent::GachaMasterObject);
    type.Field("GachaHeroSelectionObject", &GachaContent::GachaHeroSelectionObject);
    type.Field("ContinueButtonObject", &GachaContent::ContinueButtonObject);
    type.Field("FurtherHireNote", &GachaContent::FurtherHireNote);
    type.Field("SignsNote", &GachaContent::SignsNote);
    type.Field("SignsText", &GachaContent::SignsText, Engine::NameIn("Text"));
    type.Field("AlikeSignsText", &GachaContent::AlikeSignsText, Engine::NameIn("Text"));
    type.Field("CharacterInspect", &GachaContent::CharacterInspect_);
    type.Field("RevealButtons", &GachaContent::RevealButtons);
    type.Action("FinishGacha", &GachaContent::FinishGacha);
}

// The order of the tests is the rule: a held contract wins over the offer's price, and the offer's
// price over the list. It reads no member, so the caller passes in all that the price depends on.
GachaContent::Price GachaContent::PurchaseCostOf(const ContentGachaData& record, int heldContracts, int contractHashID,
                                                 int recruited, const GachaItem* pendingOffer, bool isPreset) {
    const int premium = Studio::Core::HardCurrencyGameObjectType::TypeID;
    if (heldContracts >= 1) return {Studio::Core::GachaContractGameObjectType::TypeID, 1, contractHashID};
    // The first recruit of a chosen draw costs what the caravan showed, promotion and cost kind included.
    if (recruited == 0 && pendingOffer && !isPreset) return {pendingOffer->CostType, pendingOffer->Cost, 0};
    const std::vector<int> prices = RecruitPrices(record);
    // With a list of 100, 150 and 200 and no contract held, one earlier recruit gives index 1 and
    // a price of 150. A count outside the list gives 0, which TakePayment takes as nothing to pay.
    const int cost = recruited >= 0 && recruited < static_cast<int>(prices.size()) ? prices[recruited] : 0;
    return {premium, cost, 0};
}

std::shared_ptr<ContentGachaData> GachaContent::DrawRecord() const {
    if (std::shared_ptr<ContentGachaData> record = PendingGachaItem ? PendingGachaItem->Record() : nullptr)
        return record;
    if (const auto* content = CoreManager::ContentLayer())
        if (const auto basic = content->GetDataRef<ContentGachaData>("GachaBasic")) return basic->Get();
    return nullptr;
}

// Works the price out anew from the contracts held now and from Recruited, so call it after either
// changes and before reading the PurchaseCost fields. Without a record the last price stays as it
// was.
void GachaContent::UpdatePurchaseCost(bool updateCards) {
    const std::shared_ptr<ContentGachaData> record = DrawRecord();
    if (!record) return;
    const Price price = PurchaseCostOf(*record, HeldContracts(record->ContractID),
                                       Studio::Core::CoreUtilities::To32BitFnv1aHash(record->ContractID), Recruited,
                                       PendingGachaItem.Get(), IsPreset);
    PurchaseCostType = price.CostType;
    PurchaseCost = price.Cost;
    PurchaseCostObjectID = price.ObjectID;
    if (!updateCards) return;
    for (const auto& card : GachaHeroCards)
        if (card) card->UpdateCost(PurchaseCost, PurchaseCostType, PurchaseCostObjectID, Recruited);
}

void GachaContent::SetupCurrencyBar() {
    auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>();
    if (!bar) return;
    const int contract = Studio::Core::GachaContractGameObjectType::TypeID;
    // Both contracts share one type ID, so the hash of the contract's name tells them apart; the
    // two currencies need no object ID and pass 0.
    bar->ShowTypes(std::vector<std::pair<int, int>>{
        {Studio::Core::SoftCurrencyGameObjectType::TypeID, 0},
        {Studio::Core::HardCurrencyGameObjectType::TypeID, 0},
        {contract, Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic")},
        {contract, Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractPremium")},
    });
}

void GachaContent::Populate() {
    SetupCurrencyBar();
    auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>();
    if (IsRunning) {
        RestoreCards().Forget();
        // This must come before ShowFurtherHireNote, which reads the price type and amount that it
        // stores.
        UpdatePurchaseCost(true);
        // Once a hero is chosen, the words that ask for a choice are done; the buttons left say what more they buy.
        if (GachaHeroSelectionObject) GachaHeroSelectionObject->SetActive(Recruited == 0);
        if (ContinueButtonObject) ContinueButtonObject->SetActive(true);
        ShowFurtherHireNote();
        if (bar) bar->Show(true);
        return;
    }
    if (bar) bar->Hide(true);
    GachaHeroCards.clear();
    const auto* hub = CoreManager::Get<Widgets::IStageCameras>();
    if (auto* stage = hub ? hub->GetMiniScene("Gacha") : nullptr) {
        for (auto* card : stage->Owner().GetComponentsInChildren<GachaCardController>(Engine::Inactive::Include))
            GachaHeroCards.emplace_back(card);
    }
    // The reset empties the cards, so they must be collected before it. It also clears
    // PendingGachaItem and IsPreset, so both are set only after it.
    ResetGacha();
    const auto* states = StateManager::Instance();
    if (auto* caravan = states ? states->GetContentComponent<State::Caravan, CaravanContent>() : nullptr)
        PendingGachaItem = caravan->PendingGachaItem();
    // The preset tables outlive ResetGacha, which is how a caller can fill them before this screen
    // is shown. When they are filled, the draw is preset even if the caravan has an offer pending.
    IsPreset = !PresetCharacterTables.empty();
    DoGacha().Forget();
}

void GachaContent::ShowFurtherHireNote() {
    if (!FurtherHireNote) return;
    // A contract pays a further hire as it pays a new draw, so only a price in gems needs the words.
    const bool offered =
        std::ranges::any_of(RevealButtons, [](const auto& button) { return button && button->Owner().ActiveSelf(); });
    const int gems = Studio::Core::HardCurrencyGameObjectType::TypeID;
    FurtherHireNote->SetActive(offered && PurchaseCostType == gems);
    // Beside the further hire's price, the price of a new draw of the same kind, as the caravan shows it: the player
    // compares the two, and learns what the dearer one keeps.
    auto* words =
        FurtherHireNote->GetComponentInChildren<Studio::Presentation::TextLocaliser>(Engine::Inactive::Include);
    // The note has already been shown or hidden by now; a missing record or text only leaves its
    // words as they were.
    const std::shared_ptr<ContentGachaData> record = DrawRecord();
    if (!words || !record) return;
    // A player who paid this draw with contracts saw the caravan ask for one: the words say why it asks for gems now.
    const bool inGems = record->GetCostType() == gems;
    words->LocID = !inGems        ? "GACHA_FURTHER_HIRE_LEAVES"
                   : ContractPaid ? "GACHA_FURTHER_HIRE_SPENT"
                                  : "GACHA_FURTHER_HIRE";
    // The further hire's own price too, so that the words say what that price buys beside what the draw's buys.
    words->InitFromCode(std::vector<std::string>{std::to_string(record->GetCostValue()), std::to_string(PurchaseCost)});
}

Engine::Task<> GachaContent::RestoreCards() {
    // The cards' animators start again once the screen is shown, so they hear the trigger a frame later.
    co_await Engine::NextUpdate();
    for (const auto& card : GachaHeroCards)
        if (card) card->ForceEnter();
}

void GachaContent::Depopulate() {
    if (!CoreManager::Instance()) return;
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->RestoreDefault();
    // Reveal leaves IsRunning set for a chosen draw, so its cards, offer and count survive the
    // visit to the new-hero screen. FinishGacha and a preset draw's Reveal clear it before the
    // change of state, and then everything is reset here.
    if (!IsRunning) ResetGacha();
}

// Leaves IsRunning and the preset tables untouched: the first belongs to DoGacha, Reveal and
// FinishGacha, and Populate still has to read the second after this call.
void GachaContent::ResetGacha() {
    IsPreset = false;
    Recruited = 0;
    ContractPaid = false;
    PendingGachaItem = nullptr;
    PendingPurchaseCard = nullptr;
    if (GachaMasterObject) GachaMasterObject->SetActive(false);
    if (ContinueButtonObject) ContinueButtonObject->SetActive(false);
    if (FurtherHireNote) FurtherHireNote->SetActive(false);
    if (GachaHeroSelectionObject) GachaHeroSelectionObject->SetActive(true);
    for (const auto& card : GachaHeroCards)
        if (card) card->Populate(this, nullptr).Forget();
    for (const auto& button : RevealButtons)
        if (button) button->Owner().SetActive(false);
}

Engine::Task<> GachaContent::DoGacha() {
    if (IsRunning) co_return;
    // Set before the first wait, so that a second call made while the heroes are still being
    // rolled returns at once.
    IsRunning = true;
    for (size_t k = 0; k < GachaHeroCards.size() && k < RevealButtons.size(); ++k)
        if (GachaHeroCards[k] && RevealButtons[k]) GachaHeroCards[k]->SetButton(*RevealButtons[k]);
    UpdatePurchaseCost(true);
    // A running dialogue keeps the gate as it is. The deal later waits for the dialogue's box to
    // go, and that wait could not end if closing the box took a tap while taps were off.
    if (!DialogueRunning()) SetGate(false);
    if (GachaMasterObject) GachaMasterObject->SetActive(true);
    if (GachaHeroSelectionObject) GachaHeroSelectionObject->SetActive(true);

    const std::shared_ptr<ContentGachaData> record =
        IsPreset || !PendingGachaItem ? nullptr : PendingGachaItem->Record();
    auto& factory = CoreManager::Require<Characters::CharacterFactory>();
    for (size_t i = 0; i < 3 && i < GachaHeroCards.size(); ++i) {
        std::shared_ptr<Characters::CharacterInitData> rolled;
        if (IsPreset) {
            // The last table serves the cards beyond the list: with two tables, the third card has
            // i = 2 and takes min(2, 1) = 1, the second table. IsPreset implies at least one
            // table; with none, size() - 1 would wrap round to a huge index.
            const std::string table = PresetCharacterTables[std::min(i, PresetCharacterTables.size() - 1)];
            const std::string name = i < PresetCharacterNames.size() ? PresetCharacterNames[i] : std::string();
            rolled = co_await factory.RollNewCharacter(table, PresetCharacterQuality, name);
        } else if (record) {
            rolled = co_await factory.RollNewCharacter(record);
        }
        std::shared_ptr<Characters::CharacterInstanceData> hero;
        if (rolled)
            hero = co_await CoreManager::Require<Characters::CharacterFactory>().AsyncGenerateInstanceData(rolled, 0);
        // Reveal hands this InitData to the collection, so the rolled data has to stay with the
        // hero until it is picked.
        if (hero) hero->InitData = rolled;
        // Runs for a failed roll too, with a null hero; Reveal later turns away a card that has no
        // character.
        if (GachaHeroCards[i]) co_await GachaHeroCards[i]->Populate(this, hero);
    }
    // The presets serve one draw: left filled, they would make the next fresh Populate preset as
    // well. IsPreset itself stays set, because the pricing and Reveal still need it.
    PresetCharacterTables.clear();
    PresetCharacterNames.clear();
    PresetCharacterQuality = Quality::OneStar;
    ShowSignsNote();

    // Taken before the first card enters, so that a tap made earlier, while the heroes were still
    // being rolled, does not count as a choice.
    const int64_t dealt = Engine::Time().FrameCount();
    for (const auto& card : GachaHeroCards) {
        if (!card) continue;
        card->Enter();
        co_await Engine::Delay(0.2);
    }
    while (DialogueRunning() && DialogueBoxShown()) co_await Engine::NextUpdate();
    SetGate(false);
    for (const auto& card : GachaHeroCards)
        if (card) card->Enabled = true;
    SetGate(true);
    // Comes last, once the cards are enabled and the gate is open, so that the held tap meets the
    // same state as a fresh one.
    AnswerTapDuringDeal(dealt);
}

// The cards count as alike only if there is at least one, each has a hero with an alignment, and
// all the alignments are equal. The first card only sets the value to compare with; a missing hero
// or the first difference ends the search.
void GachaContent::ShowSignsNote() const {
    if (!SignsNote) return;
    // Each card is rolled on its own, so one draw in nine or so deals three of one alignment.
    std::optional<CharacterAlignment> shared;
    bool alike = !GachaHeroCards.empty();
    for (const auto& card : GachaHeroCards) {
        const auto* alignment = card && card->Character() ? card->Character()->FilterableAlignment() : nullptr;
        if (!alignment || (shared && *shared != alignment->Alignment)) {
            alike = false;
            break;
        }
        shared = alignment->Alignment;
    }
    // Without a text for alike signs the usual one is shown, and if that is empty too, the note
    // keeps what it says.
    const std::string& key = alike && !AlikeSignsText.empty() ? AlikeSignsText : SignsText;
    if (!key.empty()) SignsNote->SetText(Studio::Presentation::Localised(key));
}

void GachaContent::AnswerTapDuringDeal(int64_t since) const {
    // The first card lies there, whole, well before the last is dealt: a tap on it then is the player's choice.
    const Engine::HeldClick& click = Engine::Input().ClickWhileOff();
    // A click in the very frame the deal began still counts: with since = 500, frame 499 is
    // dropped and frame 500 is kept.
    if (click.Frame < since || !click.Handler) return;
    const bool onCard = std::ranges::any_of(
        GachaHeroCards, [&](const auto& card) { return card && &card->Owner() == click.Handler.Get(); });
    if (onCard) Engine::Input().AnswerHeldClick();
}

// The one path by which a card is paid for and its hero added, whichever way the pick came. The
// gate stays closed from the turn of the card until payment and roster are done, so no second pick
// can come in by a tap meanwhile.
Engine::Task<> GachaContent::Reveal(Engine::Ref<GachaCardController> card) {
    if (!card || !card->Character()) co_return;
    SetGate(false);
    card->Reveal();
    // The other cards' prices are out of date from here on, and a press on one would be lost in the change of
    // screen: their buttons come back, priced afresh, when the draw is shown again.
    for (const auto& button : RevealButtons)
        if (button) button->Owner().SetActive(false);
    if (FurtherHireNote) FurtherHireNote->SetActive(false);
    const auto hero = card->Character();
    // The three run side by side and all must end, so the card has at least two seconds to turn
    // over, and longer if saving takes longer.
    co_await Engine::WhenAll(AsyncAddCharacter(hero->InitData), TakePayment(), Engine::Delay(2.0));
    // Counted only after the payment, which is priced by the number recruited before this hero:
    // the first pick is charged at count 0, the next at count 1.
    ++Recruited;
    SetGate(true);
    // Must be set before ChangeState, since Depopulate reads it to decide whether the cards are
    // kept.
    IsRunning = !IsPreset;
    // A preset draw belongs to the tutorial, which goes on in the town; any other comes back here.
    if (auto* reveal = StateManager::Instance()->GetContentComponent<State::NewHero, Widgets::NewHeroReveal>()) {
        reveal->Heroes = {hero};
        reveal->PendingStateTransition = IsPreset ? Studio::StateManagement::StateOf<State::Hub>()
                                                  : Studio::StateManagement::StateOf<State::Gacha>();
    }
    StateManager::ChangeState<State::NewHero>();
}

Engine::Task<> GachaContent::TakePayment() {
    // Prices the hire again at the moment of paying, but leaves the cards' shown prices alone, as
    // their buttons are already hidden.
    UpdatePurchaseCost(false);
    if (PurchaseCost < 1) co_return;
    if (PurchaseCostType == Studio::Core::GachaContractGameObjectType::TypeID) ContractPaid = true;
    // A payment is a reward with a negative amount: a price of 150 is applied as -150, and one
    // contract as -1, with the object ID naming which contract.
    Studio::Data::Database::RewardData cost{PurchaseCostType, -PurchaseCost,
                                            Studio::Data::Database::RewardSourceType::Gacha};
    cost.ObjectId = PurchaseCostObjectID;
    co_await CoreManager::Require<Studio::Data::Database::IRewardReceiver>().ApplyRewards({cost}, true);
}

Engine::Task<> GachaContent::AsyncAddCharacter(std::shared_ptr<Characters::CharacterInitData> record) {
    if (record) co_await CoreManager::Require<Characters::CharacterCollection>().AsyncAddCharacterToCollection(record);
    Studio::Core::EventsBase::LogEvent(Studio::Core::EventType::HeroSelected, 1);
}

void GachaContent::TryPurchase(GachaCardController& card) {
    UpdatePurchaseCost(true);
    // Kept in a member because the answer may come much later, from a pop-up's button or after
    // gems are bought.
    PendingPurchaseCard = &card;
    // The draw may go on past the barracks' room, which the caravan checked only before the first pick; the player
    // hears of it before paying.
    const auto& roster = CoreManager::Require<Characters::CharacterCollection>();
    // With room for 20 and 20 heroes held, the difference is 0 and the question is asked; with 19
    // held it is 1 and the purchase goes straight on. If no prompt can be shown, the purchase goes
    // on without the question.
    if (roster.CharacterCapacity() - roster.CharacterCount() < 1 && AskToRecruitPastCapacity()) return;
    PurchasePendingCard();
}

// Returning true means only that the question is on screen. The purchase then continues from the
// Confirm handler, so the caller must stop there.
bool GachaContent::AskToRecruitPastCapacity() {
    auto* popUps = CoreManager::Get<Studio::Shop::PopUpHandler>();
    const auto& roster = CoreManager::Require<Characters::CharacterCollection>();
    auto* prompt = popUps
                       ? popUps->RequestPopUp(
                             Studio::Core::ProjectSpecific::PopUpType::BasicConfirmation, "WARNING_BARRACKSFULL_TITLE",
                             Studio::Presentation::Localised("GACHA_PAST_CAPACITY_BODY", roster.CharacterCount(),
                                                             roster.CharacterCapacity()),
                             "GACHA_PAST_CAPACITY_ACTION")
                       : nullptr;
    if (!prompt) return false;
    const auto close = [] {
        if (auto* handler = CoreManager::Get<Studio::Shop::PopUpHandler>()) handler->RemovePopUp();
    };
    if (prompt->Confirm)
        prompt->Confirm->Clicked.Subscribe(this, [this, close] {
            // The question is closed first, because the purchase may open the offer of gems and
            // RemovePopUp is not told which pop-up to remove.
            close();
            PurchasePendingCard();
        });
    // Shared by the cancel button, the background and the back button, so that each way out also
    // forgets the card.
    const auto cancel = [this, close] {
        close();
        PendingPurchaseCard = nullptr;
    };
    if (prompt->Cancel) prompt->Cancel->Clicked.Subscribe(this, cancel);
    if (prompt->BGButton) prompt->BGButton->Clicked.Subscribe(this, cancel);
    if (prompt->SystemButtonHandler) prompt->SystemButtonHandler->BackButtonPressed.Subscribe(this, cancel);
    return true;
}

void GachaContent::PurchasePendingCard() {
    if (!PendingPurchaseCard) return;
    GachaCardController& card = *PendingPurchaseCard;
    const auto currency = CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    const int premium = Studio::Core::HardCurrencyGameObjectType::TypeID;
    // Only the missing part is asked for: a price of 150 with 100 held offers 50. The purchase
    // then waits for the conversion event, which calls DoPurchase.
    if (PurchaseCostType == premium && currency && currency->HC() < PurchaseCost) {
        auto& popUps = CoreManager::Require<Studio::Shop::PopUpHandler>();
        popUps.OnCurrencyConversionSuccessEvent.Subscribe(this, &GachaContent::DoPurchase);
        popUps.ShowNEC(premium, PurchaseCost - currency->HC());
        return;
    }
    Reveal(&card).Forget();
}

// Goes without the questions of TryPurchase; the price is still charged, by TakePayment within
// Reveal.
void GachaContent::Recruit(GachaCardController& card) {
    Reveal(&card).Forget();
}

void GachaContent::DoPurchase() {
    // ResetGacha or a cancel may have cleared the card in the meantime, and then nothing is
    // bought.
    if (PendingPurchaseCard) Reveal(PendingPurchaseCard).Forget();
}

void GachaContent::FinishGacha() {
    // Cleared before the change of state, so that Depopulate resets the draw and the next visit
    // deals a new one.
    IsRunning = false;
    StateManager::ChangeState<State::Caravan>();
}

}  // namespace Korvex::Economy
