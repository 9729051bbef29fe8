/*
 * Fills the comparison of a hero with itself one quality higher, prices that step and carries out
 * the purchase. Setup has to run first: it stores the hero and the cost that the affordability
 * checks, the shortfall banner and Ascend all read. A tap that can be paid runs AscendAsyncVoid,
 * which waits for the roster, has the parent page fill itself again and then plays the gains as
 * effects. That refill closes the pop-up and calls Setup once more, so the next price is ready.
 * While the pop-up is enabled it decides what the currency bar shows, and on disabling it hands
 * the bar back to the page.
 */
#include "screens/heroes/ascend_popup.h"

#include <algorithm>

#include "core/core_manager.h"
#include "core/localised_formats.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "economy/currency/currency_bar.h"
#include "economy/shop/price_look.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "presentation/ui/server_wait.h"
#include "screens/heroes/balances.h"
#include "screens/heroes/inspect_content.h"
#include "screens/heroes/inspect_vfx_controller.h"
#include "widgets/enum_sprite_tables.h"

namespace Korvex::HeroScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using Studio::Presentation::ServerWait;
namespace Items = Studio::Core;

namespace {

void SetText(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The amount is written whether or not it can be paid; covered only changes how the price looks.
void ShowCost(const Engine::Ref<Engine::Text>& label, int cost, bool covered) {
    SetText(label, std::to_string(cost));
    if (label) Studio::Shop::PriceLook::ShowPrice(*label, covered);
}

/// The hero as it would be at another quality, with everything else kept.
Engine::Task<std::shared_ptr<Characters::CharacterInstanceData>> AtQuality(
    std::shared_ptr<Characters::CharacterInstanceData> hero, int step) {
    auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    // Null is a normal result here, and both callers test for it.
    if (!factory || !hero->InitData) co_return nullptr;
    auto copy = Characters::CharacterInitDataShallowCopy::FromInitData(*hero->InitData);
    // The quality changes on the copy, so the hero on show keeps its own. A step of 1 turns
    // quality value 2 into 3, and -1 turns it into 1. The caller keeps the step in range: Setup
    // asks for 1 only below FiveStar.
    copy->Quality = static_cast<Quality>(static_cast<int>(copy->Quality) + step);
    co_return co_await factory->AsyncGenerateInstanceData(copy, 0);
}

}  // namespace

void AscendQualityInfo::Describe(Engine::Type<AscendQualityInfo>& type) {
    type.Field("QualityIcon", &AscendQualityInfo::QualityIcon);
    type.Field("IconTable", &AscendQualityInfo::IconTable, Engine::Required);
    type.Field("QualityData", &AscendQualityInfo::QualityData, Engine::Required);
    type.Field("Quality", &AscendQualityInfo::Quality);
    type.Field("Rating", &AscendQualityInfo::Rating);
    type.Field("MaxLevel", &AscendQualityInfo::MaxLevel);
    type.Field("HP", &AscendQualityInfo::HP);
    type.Field("Strength", &AscendQualityInfo::Strength);
    type.Field("Defence", &AscendQualityInfo::Defence);
    type.Field("Dexterity", &AscendQualityInfo::Dexterity);
}

// The same method fills both sides of the comparison. Labels and icon may be missing, while
// IconTable and QualityData are used untested, which is why Describe marks them as required.
void AscendQualityInfo::SetCharacter(const Characters::CharacterInstanceData& charInstanceData) {
    const int quality = static_cast<int>(charInstanceData.Quality);
    if (QualityIcon) QualityIcon->Sprite = IconTable->Get(charInstanceData.Quality);
    SetText(Quality, Characters::QualityNameOf(charInstanceData));
    SetText(Rating, Studio::Core::CoreUtilities::GetLocalisedNumberAbbreviation(charInstanceData.Rating));
    const auto& caps = QualityData->MaxLevelByQuality;
    // The quality's number is the index into the caps. With five entries, quality value 4 reads
    // the last one and 5 leaves the label blank instead of reading past the end.
    SetText(MaxLevel, quality < std::ssize(caps) ? std::to_string(caps[static_cast<size_t>(quality)]) : "");
    SetText(HP, std::to_string(charInstanceData.Health));
    SetText(Strength, std::to_string(charInstanceData.Strength));
    SetText(Defence, std::to_string(charInstanceData.Defence));
    SetText(Dexterity, std::to_string(charInstanceData.Dexterity));
}

void AscendPopup::Describe(Engine::Type<AscendPopup>& type) {
    type.Field("ParentContent", &AscendPopup::ParentContent);
    type.Field("QualityData", &AscendPopup::QualityData, Engine::Required);
    type.Field("CurrentQualityInfo", &AscendPopup::CurrentQualityInfo);
    type.Field("NextQualityInfo", &AscendPopup::NextQualityInfo);
    type.Field("SoulStonesCost", &AscendPopup::SoulStonesCost);
    type.Field("HeroAshesCost", &AscendPopup::HeroAshesCost);
    type.Field("AscendButton", &AscendPopup::AscendButton);
    type.Field("ShortfallDisplayTime", &AscendPopup::ShortfallDisplayTime);
    type.Field("ShortfallKeepsClearOf", &AscendPopup::ShortfallKeepsClearOf);
    type.Action("Ascend", &AscendPopup::Ascend);
}

// Holding exactly the cost is enough: 50 held covers a cost of 50. The balance is read anew at
// each call, while the cost stays as the last Setup left it.
bool AscendPopup::SufficientSoultStones() const {
    return HeldItems(Items::SoulStoneGameObjectType::TypeID) >= CostInfo.SoulStones;
}

bool AscendPopup::SufficientHeroAshes() const {
    return HeldItems(Items::HeroAshesGameObjectType::TypeID) >= CostInfo.HeroAshes;
}

void AscendPopup::Setup(Hero character) {
    Character = character;
    // The hero is stored before this test, so a null one makes a later Ascend return at once.
    if (!character || character->Quality >= Quality::FiveStar) return;
    // The panels fill on their own while the prices below are written at once, because the higher
    // side has to wait for the factory.
    FillPanelsAsync(character).Forget();
    // The cost is looked up by the quality to be reached: a hero at value 2 asks for the cost of
    // 3. It must be set before the lines below, whose checks compare against CostInfo.
    CostInfo = QualityData->GetAscensionCost(Utility::ProjectExtensionMethods::Increment(character->Quality));
    ShowCost(SoulStonesCost, CostInfo.SoulStones, SufficientSoultStones());
    ShowCost(HeroAshesCost, CostInfo.HeroAshes, SufficientHeroAshes());
    // An ascension that cannot be paid is not offered on the colour of one that goes through; a tap still says why.
    if (const auto* look = AscendButton ? AscendButton->Owner().GetComponent<Studio::Shop::PriceLook>() : nullptr)
        look->SetAffordable(CanAfford());
}

// The hero's own side needs no waiting and is filled first; the other keeps its old texts until
// the factory delivers. The hero is taken by value, so it stays alive across the wait.
Engine::Task<> AscendPopup::FillPanelsAsync(Hero character) {
    if (CurrentQualityInfo) CurrentQualityInfo->SetCharacter(*character);
    const auto next = co_await AtQuality(character, 1);
    if (next && NextQualityInfo) NextQualityInfo->SetCharacter(*next);
}

void AscendPopup::Ascend() {
    if (!Character) return;
    if (!CanAfford()) {
        // The message says how much of each is still needed, as the prices in red show what is short.
        const int stones = std::max(0, CostInfo.SoulStones - HeldItems(Items::SoulStoneGameObjectType::TypeID));
        // An amount that is already covered counts as 0, not as a negative: a cost of 30 with 45
        // held gives 0, a cost of 30 with 10 held gives 20.
        const int ashes = std::max(0, CostInfo.HeroAshes - HeldItems(Items::HeroAshesGameObjectType::TypeID));
        if (auto* banner = CoreManager::InfoBanner()) {
            banner->ShowInfoPopUp("NOTENOUGH_ASCEND_TITLE", Localised("NOTENOUGH_ASCEND_MESSAGE", stones, ashes),
                                  Studio::Presentation::InformationType::Negative, ShortfallDisplayTime);
            // Shown at the top, it lay over the pop-up's title.
            std::vector<Engine::Rect> shown;
            // Objects that are switched off take up no room on the screen, so their rectangles are
            // left out.
            for (const auto& object : ShortfallKeepsClearOf) {
                if (object && object->ActiveInHierarchy())
                    shown.push_back(Engine::RectTransform::Of(*object).ScreenRect());
            }
            banner->KeepClearOf(shown);
        }
        return;
    }
    AscendAsyncVoid(Character).Forget();
}

Engine::Task<> AscendPopup::AscendAsyncVoid(Hero character) {
    ServerWait::Show();
    try {
        if (auto* roster = CoreManager::Get<Characters::CharacterCollection>())
            co_await roster->PurchaseCharacterAscend(character);
        // The model stays as it is, since only the figures around it are filled again.
        if (ParentContent) ParentContent->DoPopulate(false);
        // The gains are found by generating the same hero one quality lower and subtracting: a
        // rating of 540 against 480 gives 60. Without that lower hero every gain is 0.
        const auto lower = co_await AtQuality(character, -1);
        const auto delta = [&](int Characters::CharacterInstanceData::* stat) {
            return lower ? (*character).*stat - (*lower).*stat : 0;
        };
        if (ParentContent) {
            for (const auto& controller : ParentContent->Controllers()) {
                // The waits above leave time for the page to move on, so it is asked about this
                // hero before an effect plays.
                if (controller && ParentContent->Shows(character))
                    controller->PlayAscendVFX(delta(&Characters::CharacterInstanceData::Rating),
                                              delta(&Characters::CharacterInstanceData::Health),
                                              delta(&Characters::CharacterInstanceData::Strength),
                                              delta(&Characters::CharacterInstanceData::Defence),
                                              delta(&Characters::CharacterInstanceData::Dexterity));
            }
            ParentContent->CheckLoreNotification();
            // Runs again after the waits, so that the badge and the button's plate follow the
            // balance as it is now.
            ParentContent->RefreshAscend();
        }
    } catch (...) {
        // The overlay blocks every tap; a failed step must not leave the player stuck behind it.
        ServerWait::Hide();
        // Passed on after the overlay is gone, so the failure is not swallowed here.
        throw;
    }
    ServerWait::Hide();
}

void AscendPopup::OnWake() {
    // The pop-up lies inside the screen that it belongs to, unless content names another.
    if (!ParentContent) ParentContent = Owner().GetComponentInParent<InspectContent>();
}

void AscendPopup::OnEnable() {
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>())
        bar->ShowTypes(
            std::vector<int>{Items::SoulStoneGameObjectType::TypeID, Items::HeroAshesGameObjectType::TypeID});
}

void AscendPopup::OnDisable() {
    // Without a core there is no bar to hand back, so the page is not asked.
    if (ParentContent && CoreManager::Instance()) ParentContent->SetupCurrencyBar();
}

}  // namespace Korvex::HeroScreens
