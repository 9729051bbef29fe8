/*
 * Works out which lore pages of a hero's class are locked, waiting or claimed, shows one page at a
 * time and pays its reward. The roster record is the source of the states; CalculateLoreStatesFast
 * copies them into LoreStates, which runs parallel to LoreBlips, and the page code reads them from
 * there. Populate picks the hero, calculates the states and opens a page through SetPage, which
 * the paging methods and Claim also use to redraw. Portraits load on their own, and the last one
 * asked for wins.
 */
#include "screens/heroes/lore_content.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/shop/i_shop.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "widgets/colour_tag.h"

namespace Korvex::HeroScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

namespace {

// Null without a database; StateOf then reports a page as locked, and Claim leaves before it pays.
std::shared_ptr<Characters::CharacterData> Roster() {
    auto* database = CoreManager::DB();
    return database ? database->Get<Characters::CharacterData>() : nullptr;
}

}  // namespace

void LoreBlip::Describe(Engine::Type<LoreBlip>& type) {
    type.Field("Type", &LoreBlip::Type);
    type.Field("Active", &LoreBlip::Active);
    type.Field("BG", &LoreBlip::BG);
    type.Field("Fill", &LoreBlip::Fill);
    type.Field("Quality", &LoreBlip::Quality);
    type.Field("Faction", &LoreBlip::Faction);
    type.Field("Reward", &LoreBlip::Reward);
    type.Field("Locked", &LoreBlip::Locked);
    type.Field("Unclaimed", &LoreBlip::Unclaimed);
    type.Field("Claimed", &LoreBlip::Claimed);
}

void LoreBlip::SetState(LoreContent::LoreState state) {
    // Stays empty for a value outside the three states, and the marker then keeps the colours it
    // has.
    std::optional<Engine::Color> colour;
    switch (state) {
        case LoreContent::LoreState::Locked:
            colour = Locked;
            break;
        case LoreContent::LoreState::Claimed:
            colour = Claimed;
            break;
        case LoreContent::LoreState::Unclaimed:
            colour = Unclaimed;
            break;
    }
    if (!colour) return;
    if (BG) BG->Color = *colour;
    if (Fill) Fill->Color = *colour;
}

void LoreContent::Describe(Engine::Type<LoreContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("BG", &LoreContent::BG);
    type.Field("ClassImage", &LoreContent::ClassImage);
    type.Field("LoreScroll", &LoreContent::LoreScroll);
    type.Field("Heading", &LoreContent::Heading);
    type.Field("Body", &LoreContent::Body);
    type.Field("ClassName", &LoreContent::ClassName);
    type.Field("LockedText", &LoreContent::LockedText);
    type.Field("ClaimReward", &LoreContent::ClaimReward);
    type.Field("Locked", &LoreContent::Locked);
    type.Field("Next", &LoreContent::Next);
    type.Field("Previous", &LoreContent::Previous);
    type.Field("NextGlow", &LoreContent::NextGlow);
    type.Field("PreviousGlow", &LoreContent::PreviousGlow);
    type.Field("LoreBlips", &LoreContent::LoreBlips);
    // Populate reads this table without a null check, unlike the other references, which are
    // tested before use.
    type.Field("BGIconTable", &LoreContent::BGIconTable, Engine::Required);
    type.Field("RewardIcon", &LoreContent::RewardIcon);
    type.Field("RewardText", &LoreContent::RewardText);
    type.Field("UnclaimedTextColor", &LoreContent::UnclaimedTextColor);
    type.Field("ClaimedTextColor", &LoreContent::ClaimedTextColor);
    type.Action("NextPage", &LoreContent::NextPage);
    type.Action("PreviousPage", &LoreContent::PreviousPage);
    type.Action("Claim", &LoreContent::Claim);
}

// Claimed is tested before seen, so a claimed page stays claimed whatever the seen record says. A
// page seen but not claimed is Unclaimed, and one neither claimed nor seen is Locked.
LoreContent::LoreState LoreContent::StateOf(const LoreBlip& blip, const std::string& classID) const {
    const auto roster = Roster();
    if (!roster) return LoreState::Locked;
    switch (blip.Type) {
        case LoreBlip::BlipType::Quality:
            if (roster->HasClaimedCharacterQuality(classID, blip.Quality)) return LoreState::Claimed;
            return roster->HasSeenCharacterQuality(classID, blip.Quality) ? LoreState::Unclaimed : LoreState::Locked;
        case LoreBlip::BlipType::Faction:
            if (roster->HasClaimedCharacterFaction(classID, blip.Faction)) return LoreState::Claimed;
            // An empty faction would read as the class seen without one; such a page is authored wrong.
            return !blip.Faction.empty() && roster->HasSeenCharacter(classID, blip.Faction) ? LoreState::Unclaimed
                                                                                            : LoreState::Locked;
    }
    return LoreState::Locked;
}

// Keeps LoreStates parallel to LoreBlips: an empty slot still gets a Locked entry, so one index
// serves both lists. A null hero leaves the list empty, and the bounds checks in SetPage and Claim
// then turn them away.
void LoreContent::CalculateLoreStatesFast(const Hero& character) {
    LoreStates.clear();
    if (!character) return;
    for (const auto& blip : LoreBlips)
        LoreStates.push_back(blip ? StateOf(*blip, character->ClassData->ID) : LoreState::Locked);
}

// Goes on from the states to the markers: the catalogue is shared by the classes, so pages that
// this class cannot have are switched off. ShownBlips counts the result, which makes this the call
// to use before paging.
void LoreContent::CalculateLoreStates(const Hero& character) {
    CalculateLoreStatesFast(character);
    if (!character) return;
    const auto& heroClass = *character->ClassData;
    const auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    const auto* master = factory ? factory->CharacterMaster.get() : nullptr;
    for (const auto& blip : LoreBlips) {
        if (!blip) continue;
        if (blip->Type == LoreBlip::BlipType::Quality) {
            // The maximum itself is included: with a maximum of enum value 2, the pages for 0, 1
            // and 2 show and that for 3 is hidden.
            blip->Owner().SetActive(blip->Quality <= heroClass.MaximumQuality);
        } else if (blip->Type == LoreBlip::BlipType::Faction) {
            // The faction must be in the master data and list this class as supported. Without a
            // factory or master data nothing can be confirmed, and the faction markers are hidden.
            const bool supported =
                master && std::ranges::any_of(master->Factions, [&](const auto& faction) {
                    return faction.ID == blip->Faction &&
                           std::ranges::find(faction.SupportedClasses, heroClass.ID) != faction.SupportedClasses.end();
                });
            blip->Owner().SetActive(supported);
        }
    }
}

// Takes the fast pass because the hero asked about need not be the one on screen, whose markers
// must stay as they are. LoreStates is refilled all the same and describes the hero passed in
// until the next calculation; Populate makes one before it opens a page. The states Unclaimed,
// Claimed, Unclaimed, Locked give 2.
int LoreContent::PendingLoreRewards(const Hero& character) {
    CalculateLoreStatesFast(character);
    return static_cast<int>(std::ranges::count(LoreStates, LoreState::Unclaimed));
}

// Reads the switches that CalculateLoreStates sets, so it has to run after it. Callers use the
// count as a limit for page indices, which relies on the shown pages standing before the hidden
// ones in LoreBlips.
int LoreContent::ShownBlips() const {
    return static_cast<int>(
        std::ranges::count_if(LoreBlips, [](const auto& blip) { return blip && blip->Owner().ActiveSelf(); }));
}

// Needs Character to be set; SetPage checks that before it asks.
std::string LoreContent::BookName() const {
    return Character->ClassData->IsMilitia ? Character->Name : Character->ClassData->LocalisedName();
}

// The order matters: the hero is needed for the states, and the states for the choice of page,
// because SetPage refuses an index outside LoreStates.
void LoreContent::Populate() {
    CurrentPageIndex = 0;
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    Character = roster ? roster->PendingInspectCharacter : nullptr;
    if (!Character) return;
    CalculateLoreStates();
    // The title names the hero's own class in the hero's own form; the pages speak of the class as a whole.
    if (ClassName)
        ClassName->SetText(Localised("LORE_CLASS_TITLE", Character->ClassData->IsMilitia
                                                             ? Character->Name
                                                             : Characters::ClassNameOf(*Character)));
    if (BG) BG->Sprite = BGIconTable->Get(Character->ClassData->Origin);
    // Asks for the hero's own portrait. If the page opened below belongs to a faction, its request
    // replaces this one and the late result is dropped.
    LoadPortraitAsyncVoid("").Forget();
    const auto first = std::ranges::find(LoreStates, LoreState::Unclaimed);
    // Opens the first page with a reward waiting, else the first page of all. Claimed, Locked,
    // Unclaimed opens index 2, which the heading shows as 3.
    SetPage(first == LoreStates.end() ? 0 : static_cast<int>(first - LoreStates.begin()));
}

// Redraws everything that depends on the page, so calling it again with the current index serves
// as a refresh. An index outside either list leaves the screen unchanged.
void LoreContent::SetPage(int idx) {
    if (!Character || idx < 0 || idx >= std::ssize(LoreBlips) || idx >= std::ssize(LoreStates)) return;
    if (LoreScroll) LoreScroll->SetVerticalNormalizedPosition(1);
    CurrentPageIndex = idx;
    for (int index = 0; index < std::ssize(LoreBlips); ++index) {
        const auto& blip = LoreBlips[static_cast<size_t>(index)];
        if (!blip) continue;
        blip->SetState(LoreStates[static_cast<size_t>(index)]);
        SetActive(blip->Active, index == idx);
    }
    if (Heading) Heading->SetText(Localised("GENERIC_HEADING", idx + 1));

    const LoreBlip& page = *LoreBlips[static_cast<size_t>(idx)];
    const std::string name = BookName();
    // Text keys use upper-case IDs: class abc and faction def give LORE_ABC_DEF.
    const std::string classID = Engine::ToUpper(Character->ClassData->ID);
    if (page.Type == LoreBlip::BlipType::Faction) {
        const std::string faction = Engine::ToUpper(page.Faction);
        if (Body) Body->SetText(Localised("LORE_" + classID + "_" + faction));
        // Two lookups are nested: the inner text names the faction and takes the book's name, and
        // the outer one wraps it in the locked message.
        if (LockedText) LockedText->SetText(Localised("GENERIC_LOCKED", Localised("LORE_" + faction, name)));
    } else if (page.Type == LoreBlip::BlipType::Quality) {
        // Quality keys count from 1, so enum value 0 reads LORE_ABC_1 and QUALITY_1.
        const std::string number = std::to_string(static_cast<int>(page.Quality) + 1);
        const auto* factory = CoreManager::Get<Characters::CharacterFactory>();
        const Engine::Color colour = factory && factory->QualityData
                                         ? factory->QualityData->GetTextColourByQuality(page.Quality)
                                         : Engine::Color(1);
        if (Body) Body->SetText(Localised("LORE_" + classID + "_" + number));
        if (LockedText)
            LockedText->SetText(Localised(
                "GENERIC_LOCKED",
                Widgets::ColourTagged(colour, Localised("HERO_QUALITY_CLASS", Localised("QUALITY_" + number), name))));
    }

    // With 5 pages shown, Next works up to index 3 and is off at index 4.
    if (Next) Next->SetInteractable(idx < ShownBlips() - 1);
    if (Previous) Previous->SetInteractable(idx > 0);
    // The range leaves out its end, so the page on view lights neither glow. At index 2 of 5,
    // NextGlow looks at 3 and 4, and PreviousGlow at 0 and 1.
    const auto unclaimed = [this](int from, int to) {
        for (int index = from; index < to; ++index) {
            if (LoreStates[static_cast<size_t>(index)] == LoreState::Unclaimed) return true;
        }
        return false;
    };
    SetActive(NextGlow, unclaimed(idx + 1, static_cast<int>(LoreStates.size())));
    SetActive(PreviousGlow, unclaimed(0, idx));

    if (RewardText) RewardText->SetText(Engine::Format("+{0}", page.Reward.Quantity));
    const auto* shop = CoreManager::Shop();
    if (RewardIcon && shop && shop->IconTable())
        RewardIcon->Sprite =
            shop->IconTable()->GetCurrencyIcon(page.Reward.RewardType, page.Reward.Quantity, page.Reward.ObjectId);

    const LoreState state = LoreStates[static_cast<size_t>(idx)];
    if (Body) {
        // A locked page hides its text altogether, while an unclaimed one shows it in its own
        // colour.
        Body->Owner().SetActive(state != LoreState::Locked);
        Body->Color = state == LoreState::Unclaimed ? UnclaimedTextColor : ClaimedTextColor;
    }
    SetActive(Locked, state == LoreState::Locked);
    SetActive(ClaimReward, state == LoreState::Unclaimed);
    // Scrolling is held just while a reward waits; Claim ends by calling SetPage, which frees it
    // again.
    if (LoreScroll) LoreScroll->SetEnabled(state != LoreState::Unclaimed);
    // Quality pages pass an empty faction, which stands for the hero's own portrait, so paging
    // between them keeps the loaded picture.
    LoadPortraitAsyncVoid(page.Type == LoreBlip::BlipType::Faction ? page.Faction : std::string()).Forget();
}

// The faction is taken by value because the coroutine goes on after its caller has returned, and a
// reference to the caller's temporary string would dangle.
Engine::Task<> LoreContent::LoadPortraitAsyncVoid(std::string faction) {
    if (!ClassImage || !Character) co_return;
    // The sprite is tested too: the name alone says what was asked for, not that it has arrived.
    if (ClassImage->Sprite && LastLoadedSpriteFaction == faction) co_return;
    // Recorded before the wait, so that a newer request can overwrite it and this one can tell
    // that it has been replaced.
    LastLoadedSpriteFaction = faction;
    ClassImage->Owner().SetActive(false);
    ClassImage->Sprite = nullptr;
    // The book is the class's, but it is opened for one hero: his own look stands on the cover, and a faction's page
    // shows the class as that faction dresses it.
    std::shared_ptr<Engine::Sprite> sprite;
    if (faction.empty()) {
        // The local copy keeps the hero alive during the load, even if Character changes
        // meanwhile.
        const Hero hero = Character;
        sprite = co_await hero->AsyncGetPortrait();
    } else {
        auto* factory = CoreManager::Get<Characters::CharacterFactory>();
        if (!factory) co_return;
        const std::string classID = Character->ClassData->ID;
        sprite = co_await factory->GetCharacterImage(Characters::CharacterSubObjectTypes::Portrait, classID, faction);
    }
    // Paging or closing may have happened during the wait. A result for a faction no longer asked
    // for must not cover the newer picture.
    if (!ClassImage || LastLoadedSpriteFaction != faction) co_return;
    ClassImage->Sprite = std::move(sprite);
    // Read after the wait, so the tint follows the page on view when the picture appears.
    const bool onLockedPage = CurrentPageIndex < std::ssize(LoreStates) &&
                              LoreStates[static_cast<size_t>(CurrentPageIndex)] == LoreState::Locked;
    // A faction not yet met shows as a silhouette.
    ClassImage->Color = faction.empty() || !onLockedPage ? Engine::Color(1) : Engine::Color(0, 0, 0, 1);
    ClassImage->Owner().SetActive(true);
}

void LoreContent::NextPage() {
    // Stops at the last shown page: with 5 shown, index 3 goes to 4 and 4 stays at 4.
    CurrentPageIndex = std::min(ShownBlips() - 1, CurrentPageIndex + 1);
    SetPage(CurrentPageIndex);
}

void LoreContent::PreviousPage() {
    CurrentPageIndex = std::max(0, CurrentPageIndex - 1);
    SetPage(CurrentPageIndex);
}

// Pays the reward of the page on view. The Unclaimed test keeps a second tap from paying again:
// the claim is marked in the roster before the payment starts, and the states are read anew at the
// end.
void LoreContent::Claim() {
    if (!Character || CurrentPageIndex >= std::ssize(LoreStates) ||
        LoreStates[static_cast<size_t>(CurrentPageIndex)] != LoreState::Unclaimed)
        return;
    const LoreBlip& page = *LoreBlips[static_cast<size_t>(CurrentPageIndex)];
    const auto roster = Roster();
    if (!roster) return;
    const std::string classID = Character->ClassData->ID;
    if (page.Type == LoreBlip::BlipType::Faction) {
        roster->MarkCharacterClaimedFaction(classID, page.Faction);
    } else {
        roster->MarkCharacterClaimedQuality(classID, page.Quality);
    }
    const std::vector<Studio::Data::Database::RewardData> rewards{page.Reward};
    // The payment is started and not awaited; the popup, the sound and the redraw follow at once.
    if (auto* receiver = CoreManager::Rewards()) receiver->ApplyRewards(rewards, true).Forget();
    if (auto* database = CoreManager::DB()) database->PushDataChanges();
    if (auto* popups = CoreManager::Get<Studio::Shop::PopUpHandler>()) popups->ShowRewards(rewards);
    if (auto* audio = CoreManager::AudioManager())
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxCollectReward);
    // Rereads the states from the roster first, so that SetPage redraws the marker, text colour,
    // reward and glows as claimed.
    CalculateLoreStates();
    SetPage(CurrentPageIndex);
}

// Forgetting both sprite and faction makes the next opening load its picture afresh. A faction
// portrait still on its way no longer matches and is dropped.
void LoreContent::Depopulate() {
    LastLoadedSpriteFaction.clear();
    if (ClassImage) ClassImage->Sprite = nullptr;
}

}  // namespace Korvex::HeroScreens
