/*
 * Draws a hero on a card, and one of a hero's items on a smaller picture. Both ways to populate a
 * hero card end in Refresh, which redraws from Character: an empty slot returns early, while a
 * hero gets his texts, sprites and markers at once and his portrait later, from a coroutine. The
 * markers depend on the current state, so they have a method of their own that also runs when a
 * card is enabled again. Taps go to a handler among the card's parents, and Inspect leaves the
 * hero with the roster before it changes the state.
 */
#include "widgets/hero_thumbnail.h"

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "state/state_manager.h"
#include "widgets/enum_sprite_tables.h"

namespace Korvex::Widgets {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;
namespace State = Korvex::StateManagement::State;

namespace {

// Null without a character factory or without its quality data. The callers then show an empty XP
// text and an empty slider.
const Characters::CharacterQualityData* QualityData() {
    const auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    return factory ? factory->QualityData.get() : nullptr;
}

}  // namespace

// Refresh uses the parts marked Required without a null check. A part that loses the mark needs a
// guard there.
void HeroThumbnail::Describe(Engine::Type<HeroThumbnail>& type) {
    type.Extends<Studio::Presentation::ConveyorListItem>();
    type.Field("Empty", &HeroThumbnail::Empty, Engine::Required);
    type.Field("Populated", &HeroThumbnail::Populated, Engine::Required);
    type.Field("Selected", &HeroThumbnail::Selected, Engine::Required);
    type.Field("Died", &HeroThumbnail::Died);
    type.Field("Locked", &HeroThumbnail::Locked);
    type.Field("InTeam", &HeroThumbnail::InTeam);
    type.Field("NotificationEnhance", &HeroThumbnail::NotificationEnhance);
    type.Field("NotificationCollect", &HeroThumbnail::NotificationCollect);
    type.Field("FirstLevelHint", &HeroThumbnail::FirstLevelHint);
    type.Field("Name", &HeroThumbnail::Name);
    type.Field("Class", &HeroThumbnail::Class);
    type.Field("Level", &HeroThumbnail::Level);
    type.Field("XP", &HeroThumbnail::XP);
    type.Field("Power", &HeroThumbnail::Power);
    type.Field("ALignmentIconTable", &HeroThumbnail::ALignmentIconTable, Engine::Required);
    type.Field("FrameIconTable", &HeroThumbnail::FrameIconTable, Engine::Required);
    type.Field("BGIconTable", &HeroThumbnail::BGIconTable, Engine::Required);
    type.Field("LevelIconTable", &HeroThumbnail::LevelIconTable, Engine::Required);
    type.Field("FrameImage", &HeroThumbnail::FrameImage, Engine::Required);
    type.Field("BGImage", &HeroThumbnail::BGImage, Engine::Required);
    type.Field("LevelImage", &HeroThumbnail::LevelImage, Engine::Required);
    type.Field("ThumbnailImage", &HeroThumbnail::ThumbnailImage);
    type.Field("AlignmentImage", &HeroThumbnail::AlignmentImage, Engine::Required);
    type.Field("FactionImage", &HeroThumbnail::FactionImage, Engine::Required);
    type.Field("XPBar", &HeroThumbnail::XPBar);
    type.Field("XPSlider", &HeroThumbnail::XPSlider);
    type.Field("SetInactiveIfCharacterNull", &HeroThumbnail::SetInactiveIfCharacterNull);
    type.Action("Click", &HeroThumbnail::Click);
    type.Action("Inspect", &HeroThumbnail::Inspect);
}

void HeroThumbnail::Populate(std::shared_ptr<Characters::CharacterInstanceData> character) {
    Character = std::move(character);
    Refresh();
}

// Expects Character to be set already, as HeroThumbnailPopulator does just before the call.
void HeroThumbnail::Populate(int index) {
    Index = index;
    Refresh();
}

void HeroThumbnail::Refresh() {
    Owner().SetActive(!(SetInactiveIfCharacterNull && !Character));
    // All three go off first, so that each path below turns on only what it needs. RefreshMarkers
    // sets Selected in three states only; in the others this reset is what keeps it off.
    Empty->SetActive(false);
    Populated->SetActive(false);
    Selected->SetActive(false);
    if (!Character) {
        Owner().SetName("HeroNone");
        Empty->SetActive(true);
        // A recycled view keeps no marker of the hero it showed before.
        for (Engine::SceneObject* marker : {Died.Get(), Locked.Get(), InTeam.Get(), NotificationEnhance.Get(),
                                            NotificationCollect.Get(), FirstLevelHint.Get()})
            SetActive(marker, false);
        return;
    }
    const Characters::CharacterInstanceData& hero = *Character;
    // Without InitData the object keeps the name it had.
    if (hero.InitData) Owner().SetName("Hero" + std::to_string(hero.InitData->ID.Value()));
    Populated->SetActive(true);
    RefreshMarkers();

    const Characters::CharacterClassData* classData = hero.ClassData.get();
    const std::string className = classData ? Characters::ClassNameOf(hero) : std::string();
    if (Class) {
        // Shown again: a hero without a name hid it in this recycled view.
        Class->Owner().SetActive(true);
        Class->SetText(className);
    }
    if (Level) Level->SetText(std::to_string(hero.Level));
    // The redraw does not wait for the portrait, which LoadPortraitAsync puts in once it has
    // loaded.
    if (ThumbnailImage) LoadPortraitAsync(Character).Forget();
    if (XP) XP->SetText(GetXPString(hero.Quality, hero.Level, hero.XP));
    if (Power) Power->SetText(std::to_string(hero.Rating));
    // Only turned on here: outside the barracks the bar stays as it was.
    if (XPBar && StateManager::CurrentState().Is<State::Barracks>()) XPBar->SetActive(true);
    if (XPSlider) {
        const auto* quality = QualityData();
        // One branch is a temporary, so the whole expression yields a temporary vector, which the
        // reference keeps alive to the end of this block.
        const auto& needed = quality ? quality->XPRequiredByLevel : std::vector<int>{};
        const bool inTable = hero.Level >= 0 && hero.Level < static_cast<int>(needed.size());
        // The entry at the current level is the experience needed to leave it. With 30 XP of 120
        // the slider stands at 0.25. A level outside the table gives 0, which the next line turns
        // into an empty slider instead of a division by zero.
        const int toLeave = inTable ? needed[static_cast<size_t>(hero.Level)] : 0;
        XPSlider->SetValueWithoutNotify(toLeave > 0 ? static_cast<float>(hero.XP) / static_cast<float>(toLeave) : 0);
    }
    if (Name) {
        Name->SetText(hero.Name);
        // A nameless hero shows his class in the name's place, and the class text hides so that it
        // does not appear twice. In a layout without a class text the name stays empty.
        if (hero.Name.empty() && Class) {
            Name->SetText(className);
            Class->Owner().SetActive(false);
        }
        // A foe named by its kind would say it twice.
        if (Class && hero.Name == className) Class->Owner().SetActive(false);
    }
    // A hero without class data or without an alignment shows no alignment sprite.
    AlignmentImage->Sprite =
        classData && classData->Alignment ? ALignmentIconTable->Get(classData->Alignment->Alignment) : nullptr;
    const auto& faction = hero.FactionData;
    // The image is hidden when there is no icon, so that it does not draw without a sprite.
    FactionImage->Owner().SetActive(faction && faction->FactionIcon);
    FactionImage->Sprite = faction ? faction->FactionIcon : nullptr;
    FrameImage->Sprite = FrameIconTable->Get(hero.Quality);
    LevelImage->Sprite = LevelIconTable->Get(hero.Quality);
    BGImage->Sprite = BGIconTable->Get(hero.Quality);
}

// Call this after a refresh: Refresh shows the faction's icon by the faction alone, and for a card
// with a hero it leaves the skull as it was. Taking the mark away brings the icon back only if the
// hero's faction has one.
void HeroThumbnail::ShowFallen(bool fallen) {
    if (Died) Died->SetActive(fallen);
    const auto& faction = Character ? Character->FactionData : nullptr;
    if (FactionImage) FactionImage->Owner().SetActive(!fallen && faction && faction->FactionIcon);
}

void HeroThumbnail::OnEnable() {
    // RefreshMarkers dereferences Character, so an empty card must not reach it. Refresh turns
    // Populated on once it has a hero to draw.
    if (Character && Populated && Populated->ActiveSelf()) RefreshMarkers();
}

// Needs a hero in Character; both callers check for one first.
void HeroThumbnail::RefreshMarkers() {
    const auto state = StateManager::CurrentState();
    // In these states the nearest parent that keeps a selection decides the mark, and without such
    // a parent it goes off. In other states Selected is not touched.
    if (state.Is<State::Embark>() || state.Is<State::Dismiss>() || state.Is<State::Inspect>()) {
        const auto* selection = Owner().GetComponentInParent<IHeroThumbnailSelection>();
        Selected->SetActive(selection && selection->IsHeroSelected(*Character));
    }
    // Everything goes off first, so a marker lit in an earlier state does not linger when the
    // current one has no use for it.
    for (Engine::SceneObject* marker :
         {Locked.Get(), InTeam.Get(), NotificationEnhance.Get(), NotificationCollect.Get(), FirstLevelHint.Get()})
        SetActive(marker, false);
    if (state.Is<State::Dismiss>() || state.Is<State::Inspect>())
        SetActive(Locked.Get(), Character->InitData && Character->InitData->IsLocked.Value());
    if (state.Is<State::Barracks>()) {
        // Without a factory all three barracks markers stay off.
        const auto* factory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
        SetActive(NotificationEnhance.Get(), factory && factory->NotifyHeroEnhance(*Character));
        SetActive(NotificationCollect.Get(), factory && factory->NotifyHeroCollect(Character));
        // The arrow leaves a first level out here, so the card of a hero who could buy it says so in words. While
        // someone speaks, who may let only one card take a tap, the words that ask for a tap on this one wait.
        const auto* dialogue = Studio::Core::CoreManager::Dialogue();
        const bool spoken = dialogue && dialogue->IsBoxShown();
        SetActive(FirstLevelHint.Get(),
                  !spoken && factory && Character->Level == 1 && factory->CanBuyLevel(*Character));
    }
}

// The hero is taken by value, so the coroutine holds him alive while the picture loads, even if
// the card has moved on to another. A load that yields no picture leaves the image as it was.
Engine::Task<> HeroThumbnail::LoadPortraitAsync(std::shared_ptr<Characters::CharacterInstanceData> character) {
    std::shared_ptr<Engine::Sprite> portrait = co_await character->AsyncGetThumb();
    // A recycled thumbnail that shows another hero by now keeps that hero's picture.
    if (Character == character && portrait) ThumbnailImage->Sprite = std::move(portrait);
}

void HeroThumbnail::Click() {
    // Without a handler among the parents a tap does nothing.
    if (auto* handler = Owner().GetComponentInParent<IHeroThumnailClickHandler>()) handler->CharacterClicked(Character);
}

void HeroThumbnail::Inspect() {
    auto* roster = Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    if (!roster || !Character) return;
    // Both pending values go in before the change of state, so that they are in place when the
    // Inspect state starts.
    roster->PendingInspectCharacter = Character;
    roster->PendingInspectType = Characters::InspectType::Lite;
    StateManager::ChangeState<State::Inspect>();
}

// Gives an empty text without quality data. The level is checked against the quality's cap and
// against the experience table, since either may end first.
std::string HeroThumbnail::GetXPString(Quality quality, int level, int xp) {
    const auto* data = QualityData();
    if (!data) return {};
    const auto qualityIndex = static_cast<size_t>(quality);
    // With a cap of 20 and a table of 30 entries, level 20 counts as the maximum although the
    // table has an entry for it, while level 19 still reads entry 19. A quality beyond the cap
    // list has no cap, and only the table limits it.
    const bool atCap = qualityIndex < data->MaxLevelByQuality.size() && level >= data->MaxLevelByQuality[qualityIndex];
    const bool inTable = level >= 0 && level < static_cast<int>(data->XPRequiredByLevel.size());
    if (atCap || !inTable) return Studio::Presentation::Localised("CHARACTER_MAXLEVEL");
    return std::to_string(xp) + "/" + std::to_string(data->XPRequiredByLevel[static_cast<size_t>(level)]);
}

void HeroItemThumbnail::Describe(Engine::Type<HeroItemThumbnail>& type) {
    type.Field("Content", &HeroItemThumbnail::Content, Engine::Required);
    type.Field("Image", &HeroItemThumbnail::Image, Engine::Required);
    type.Field("BG", &HeroItemThumbnail::BG);
    type.Field("Loading", &HeroItemThumbnail::Loading, Engine::Required);
    type.Field("Notification", &HeroItemThumbnail::Notification);
    type.Field("Level", &HeroItemThumbnail::Level);
    type.Field("VFX", &HeroItemThumbnail::VFX);
}

// Null data hides the content and starts no load. Without a getter the picture stays as it is.
void HeroItemThumbnail::SetData(std::shared_ptr<Characters::CoreCharacterData> data, SpriteGetter spriteGetter,
                                int level, bool canUpgrade) {
    Data = std::move(data);
    Content->SetActive(Data != nullptr);
    if (Level) {
        // Level 0 is shown; only a negative level hides the text.
        Level->Owner().SetActive(Data && level >= 0);
        Level->SetText(Studio::Presentation::Localised("PROFILE_ITEMLEVEL", level));
    }
    if (Notification && Data) Notification->SetActive(canUpgrade);
    if (Data && spriteGetter) LoadImageAsync(std::move(spriteGetter)).Forget();
}

// The getter is taken by value on purpose. If it is a lambda that is itself a coroutine, its
// captures live in the lambda object and not in the task, so this frame must hold it until the
// awaited task ends.
Engine::Task<> HeroItemThumbnail::LoadImageAsync(SpriteGetter spriteGetter) {
    Loading->SetActive(true);
    Image->Owner().SetActive(false);
    std::shared_ptr<Engine::Sprite> sprite = co_await spriteGetter();
    Image->Sprite = sprite;
    // With no sprite both the picture and the loading sign end up hidden.
    Image->Owner().SetActive(sprite != nullptr);
    Loading->SetActive(false);
}

void HeroItemThumbnail::SetVFXTrigger(const std::string& trigger) {
    if (VFX) VFX->SetTrigger(trigger);
}

// A null sprite clears the frame.
void HeroItemThumbnail::SetBackground(std::shared_ptr<Engine::Sprite> sprite) {
    if (BG) BG->Sprite = std::move(sprite);
}

}  // namespace Korvex::Widgets
