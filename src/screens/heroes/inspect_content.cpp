/*
 * Shows one hero in full: identity, stats, items, level, lock and model. Populate fills the page
 * through DoPopulate, which takes the hero from the roster into Character; nearly everything else
 * reads that member and does nothing, or must not be called, while it is null. Later changes
 * refresh only their part, as OnUpgraded does, or call DoPopulate without reloading the model. The
 * model loads across several frames and checks on arrival whether it is still wanted. OnUpdate
 * keeps the strips and rooms at the sheet's foot fitted to the screen. Depopulate releases the
 * model and saves a changed lock.
 */
#include "screens/heroes/inspect_content.h"

#include <algorithm>
#include <cmath>

#include "buildings/building_ids.h"
#include "buildings/upgrade_tiers.h"
#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "core/localised_formats.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/rewards/reward_data.h"
#include "economy/currency/currency_bar.h"
#include "economy/shop/price_look.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/xp_config.h"
#include "online/badges/i_ig_notifications_system.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "screens/buildings/forge_upgrade_confirm.h"
#include "screens/heroes/ascend_popup.h"
#include "screens/heroes/balances.h"
#include "screens/heroes/inspect_vfx_controller.h"
#include "screens/heroes/lore_content.h"
#include "screens/heroes/model_drag_rotate.h"
#include "state/state_manager.h"
#include "widgets/colour_tag.h"
#include "widgets/hero_thumbnail.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_controller.h"

namespace Korvex::HeroScreens {

using Characters::CharacterSubObjectTypes;
using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;
namespace State = Korvex::StateManagement::State;
namespace Items = Studio::Core;
using Studio::InGameNotifications::IGNType;

namespace {

// Content may leave out a label, so a missing one is skipped here and the callers need no test of
// their own.
void SetText(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetSprite(const Engine::Ref<Engine::Image>& image, std::shared_ptr<Engine::Sprite> sprite) {
    if (image) image->Sprite = std::move(sprite);
}

Characters::CharacterCollection* Roster() {
    return CoreManager::Get<Characters::CharacterCollection>();
}

const Characters::CharacterFactory* Factory() {
    return CoreManager::Get<Characters::CharacterFactory>();
}

/// A stat's text and its boost marker.
void ShowStat(const Engine::Ref<Engine::Text>& label, const Engine::Ref<Engine::SceneObject>& marker, int value,
              int boost, Engine::Color normal, Engine::Color boosted) {
    // The boost is not added to the number, it only decides the marking: a value of 120 with a
    // boost of 15 reads 120 in the boosted colour with the marker on. A boost of 0 or less gives
    // the normal colour and no marker.
    SetText(label, std::to_string(value));
    if (label) label->Color = boost > 0 ? boosted : normal;
    SetActive(marker, boost > 0);
}

}  // namespace

// The fields marked as required are those that the methods use without a null test: the XP
// settings, the quality data and the four icon tables. A new field that is used untested belongs
// among them.
void InspectContent::Describe(Engine::Type<InspectContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("XPConfig", &InspectContent::XPConfig, Engine::Required);
    type.Field("QualityData", &InspectContent::QualityData, Engine::Required);
    type.Field("Loading", &InspectContent::Loading);
    type.Field("LoreButton", &InspectContent::LoreButton);
    type.Field("ForgeButton", &InspectContent::ForgeButton);
    type.Field("GuildButton", &InspectContent::GuildButton);
    type.Field("GuideRoom", &InspectContent::GuideRoom);
    type.Field("WaysRoom", &InspectContent::WaysRoom);
    type.Field("GuideRoomFootMargin", &InspectContent::GuideRoomFootMargin);
    type.Field("SheetGaps", &InspectContent::SheetGaps);
    type.Field("LiteExcludeObjects", &InspectContent::LiteExcludeObjects);
    type.Field("NoteKeepsClearOf", &InspectContent::NoteKeepsClearOf);
    type.Field("NoteDisplayTime", &InspectContent::NoteDisplayTime);
    type.Field("AlignmentTable", &InspectContent::AlignmentTable, Engine::Required);
    type.Field("RoleTable", &InspectContent::RoleTable, Engine::Required);
    type.Field("QualityTable", &InspectContent::QualityTable, Engine::Required);
    type.Field("LevelIconTable", &InspectContent::LevelIconTable, Engine::Required);
    type.Field("Name", &InspectContent::Name);
    type.Field("Class", &InspectContent::Class);
    type.Field("QualityFactionInfo", &InspectContent::QualityFactionInfo);
    type.Field("Rating", &InspectContent::Rating);
    type.Field("Health", &InspectContent::Health);
    type.Field("Strength", &InspectContent::Strength);
    type.Field("Defence", &InspectContent::Defence);
    type.Field("Dexterity", &InspectContent::Dexterity);
    type.Field("Level", &InspectContent::Level);
    type.Field("BoostedStrength", &InspectContent::BoostedStrength);
    type.Field("BoostedDefence", &InspectContent::BoostedDefence);
    type.Field("BoostedDexterity", &InspectContent::BoostedDexterity);
    type.Field("NormalStatColor", &InspectContent::NormalStatColor);
    type.Field("BoostedStatColor", &InspectContent::BoostedStatColor);
    type.Field("XP", &InspectContent::XP);
    type.Field("XPSlider", &InspectContent::XPSlider);
    type.Field("LevelUpButton", &InspectContent::LevelUpButton);
    type.Field("LevelUpCost", &InspectContent::LevelUpCost);
    type.Field("LevelUpNote", &InspectContent::LevelUpNote);
    type.Field("LevelImage", &InspectContent::LevelImage);
    type.Field("Weapon", &InspectContent::Weapon);
    type.Field("Armour", &InspectContent::Armour);
    type.Field("Ability", &InspectContent::Ability);
    type.Field("Perk", &InspectContent::Perk);
    type.Field("NoWeapon", &InspectContent::NoWeapon);
    type.Field("NoArmour", &InspectContent::NoArmour);
    type.Field("NoAbility", &InspectContent::NoAbility);
    type.Field("NoPerk", &InspectContent::NoPerk);
    type.Field("QualityIcon", &InspectContent::QualityIcon);
    type.Field("AlignmentIcon", &InspectContent::AlignmentIcon);
    type.Field("AlignmentMeaning", &InspectContent::AlignmentMeaning);
    type.Field("RoleIcon", &InspectContent::RoleIcon);
    type.Field("FactionIcon", &InspectContent::FactionIcon);
    type.Field("FactionFrame", &InspectContent::FactionFrame);
    type.Field("FactionFrames", &InspectContent::FactionFrames);
    type.Field("ModelTransform", &InspectContent::ModelTransform);
    type.Field("AscendButton", &InspectContent::AscendButton);
    type.Field("AscendButtonText", &InspectContent::AscendButtonText);
    type.Field("TopQuality", &InspectContent::TopQuality);
    type.Field("AscendPopup", &InspectContent::AscendPopup);
    type.Field("LevelUpDirector", &InspectContent::LevelUpDirector);
    type.Field("LevelUpHighlights", &InspectContent::LevelUpHighlights);
    type.Field("LevelUpNotification", &InspectContent::LevelUpNotification);
    type.Field("AscendNotification", &InspectContent::AscendNotification);
    type.Field("LockToggle", &InspectContent::LockToggle);
    type.Field("LockLabel", &InspectContent::LockLabel);
    type.Field("LockMeaning", &InspectContent::LockMeaning);
    type.Field("LockState", &InspectContent::LockState);
    type.Field("LockStateText", &InspectContent::LockStateText);
    type.Field("EquipmentFrames", &InspectContent::EquipmentFrames);
    type.Field("ColorQualityImages", &InspectContent::ColorQualityImages);
    type.Field("ColorQualityParticleSystems", &InspectContent::ColorQualityParticleSystems);
    type.Field("VFXColorMultiply", &InspectContent::VFXColorMultiply);
    type.Field("QualityTooltip", &InspectContent::QualityTooltip);
    type.Field("FactionTooltip", &InspectContent::FactionTooltip);
    type.Field("ForgeUpgradeConfirm", &InspectContent::ForgeUpgradeConfirm);
    type.Field("GuildUpgradeConfirm", &InspectContent::GuildUpgradeConfirm);
    type.Action("InspectWeapon", &InspectContent::InspectWeapon);
    type.Action("InspectArmour", &InspectContent::InspectArmour);
    type.Action("InspectAbility", &InspectContent::InspectAbility);
    type.Action("InspectPerk", &InspectContent::InspectPerk);
    type.Action("ShowAlignmentTooltip", &InspectContent::ShowAlignmentTooltip);
    type.Action("ShowRoleTooltip", &InspectContent::ShowRoleTooltip);
    type.Action("ToggleLock", &InspectContent::ToggleLock);
    type.Action("LevelUp", &InspectContent::LevelUp);
    type.Action("GoToForge", &InspectContent::GoToForge);
    type.Action("GoToGuild", &InspectContent::GoToGuild);
}

void InspectContent::Populate() {
    DoPopulate(true);
    SetupCurrencyBar();
    // Kept for Depopulate, which compares it with the lock at closing to decide whether there is
    // anything to save. It has to follow DoPopulate, which sets Character.
    InitialLocked = Character && Character->InitData && Character->InitData->IsLocked.Value();
    // Emptied first, or each opening of the page would add the same controllers again. Inactive
    // ones are collected too, so an effect that is switched off for now can still be played and
    // stopped.
    VFXControllers.clear();
    for (auto* controller : Owner().GetComponentsInChildren<InspectVFXController>(Engine::Inactive::Include))
        VFXControllers.emplace_back(controller);
    const auto* hub = CoreManager::Get<Buildings::HubController>();
    // The stage that holds the model belongs to the hub and not to this page's own objects, so its
    // controllers are gathered separately into the same list.
    if (const auto* stage = hub ? hub->GetMiniScene("Inspect") : nullptr) {
        for (auto* controller : stage->Owner().GetComponentsInChildren<InspectVFXController>(Engine::Inactive::Include))
            VFXControllers.emplace_back(controller);
    }
    // Numbers still waiting to rise from the last hero shown would rise over this one.
    StopCelebrations();
    SetActive(LoreButton, FeatureController::IsFeatureUnlocked(Feature::Lore));
    CheckLoreNotification();
}

void InspectContent::OnUpdate() {
    // A dialogue may begin or end while the page is open: its box gets its room as it begins, before its first word.
    ShowSheetFoot();
}

// At most one of the two rooms is open. A running dialogue opens the guide's room and closes the
// ways' room; without a dialogue the ways' room opens if the forge or guild button is showing;
// otherwise both stay closed. It runs on each update, so a room is switched only when its state
// really differs.
void InspectContent::ShowSheetFoot() {
    const auto* dialogue = CoreManager::IsNull() ? nullptr : CoreManager::Dialogue();
    const bool guided = dialogue && dialogue->IsRunning();
    const bool waysOut =
        (ForgeButton && ForgeButton->ActiveInHierarchy()) || (GuildButton && GuildButton->ActiveInHierarchy());
    if (GuideRoom && GuideRoom->ActiveSelf() != guided) GuideRoom->SetActive(guided);
    if (WaysRoom && WaysRoom->ActiveSelf() != (waysOut && !guided)) WaysRoom->SetActive(waysOut && !guided);
    // Once the strips have their share, the guide's room grows only by what is left.
    if (!FitSheetGaps()) FitGuideRoom();
}

// The room's height at the first call is remembered as its least height. Both fitting methods call
// this before they resize the room; read later, a grown height would be taken for the least and
// the room could never shrink again. Without a room the answer is 0.
float InspectContent::GuideRoomLeast() {
    if (!GuideRoomHeight_ && GuideRoom) GuideRoomHeight_ = Engine::RectTransform::Of(*GuideRoom).Size().y;
    return GuideRoomHeight_.value_or(0.0f);
}

// Shares the free height equally among the gaps and returns whether any of them changed. False
// also covers the cases where nothing can be measured: no gaps, no parent, or a sheet without
// height.
bool InspectContent::FitSheetGaps() {
    std::vector<Engine::RectTransform*> gaps;
    for (const auto& gap : SheetGaps)
        if (gap) gaps.push_back(&Engine::RectTransform::Of(*gap));
    // The first gap's parent stands for the sheet, so the gaps in the list are expected to lie in
    // the same one.
    Engine::SceneObject* sheet = gaps.empty() ? nullptr : gaps.front()->Owner().Parent();
    if (!sheet) return false;
    const Engine::RectTransform& frame = Engine::RectTransform::Of(*sheet);
    // A sheet that has no height yet would make the scale below a division by zero.
    if (frame.Size().y <= 0) return false;
    // Screen height per layout unit: a sheet 900 units high that covers 1800 on the screen gives
    // 2. Screen distances are divided by it before they are mixed with layout sizes.
    const float scale = frame.ScreenRect().Size.y / frame.Size().y;
    if (scale <= 0) return false;
    // What lies between the sheet's foot and the margin above the screen's foot, less the guide's least room, which
    // the sheet holds while it is open: an open room grown past that would give it back.
    const float least = GuideRoomLeast();
    // With the foot at 300 on the screen, a scale of 2, a margin of 20 and a least height of 100,
    // this starts at 150 - 20 - 100 = 30. An open guide's room of 100 brings it to 130.
    float total = frame.ScreenRect().Min.y / scale - GuideRoomFootMargin - least;
    Engine::RectTransform* room =
        GuideRoom && GuideRoom->ActiveSelf() ? &Engine::RectTransform::Of(*GuideRoom) : nullptr;
    // The ways' room stands where the guide's room would, which holds the ways when it opens.
    if (room)
        total += room->Size().y;
    else if (WaysRoom && WaysRoom->ActiveSelf())
        total += Engine::RectTransform::Of(*WaysRoom).Size().y;
    // The gaps' present heights are counted back in, so the total is the whole height to be shared
    // and stays the same once the gaps have been set. Three gaps of 10 turn the 130 above into
    // 160, a share of about 53.3 each.
    for (const Engine::RectTransform* gap : gaps) total += gap->Size().y;
    // A sheet that is already too tall gives a negative total; the gaps then close to 0.
    const float share = std::max(0.0f, total / static_cast<float>(gaps.size()));
    bool changed = false;
    for (Engine::RectTransform* gap : gaps) {
        // Differences of up to half a unit are left alone. The method runs on each update, and
        // rounding would otherwise keep marking the layout as dirty without end.
        if (std::abs(gap->Size().y - share) <= 0.5f) continue;
        gap->SetSize(1, share);
        gap->MarkLayoutDirty();
        changed = true;
    }
    // The total was reckoned with the room at its least height, so a room that has grown goes back
    // to it. Left at 140 with a least of 100, it would make the sheet 40 too tall beside the new
    // gaps. With a share of 0 the gaps gained nothing, and the room keeps its height.
    if (changed && room && share > 0 && std::abs(room->Size().y - least) > 0.5f) {
        room->SetSize(1, least);
        room->MarkLayoutDirty();
    }
    // True makes the caller leave the guide's room alone this time, since the sizes it would
    // measure have just been changed.
    return changed;
}

// Takes up what the gaps have left over, for the guide's room alone. It is called only when
// FitSheetGaps changed nothing, so the sheet it measures is not in the middle of a change.
void InspectContent::FitGuideRoom() {
    if (!GuideRoom || !GuideRoom->ActiveInHierarchy()) return;
    Engine::RectTransform& room = Engine::RectTransform::Of(*GuideRoom);
    const float least = GuideRoomLeast();
    Engine::SceneObject* sheet = GuideRoom->Parent();
    if (!sheet) return;
    const Engine::RectTransform& frame = Engine::RectTransform::Of(*sheet);
    if (frame.Size().y <= 0) return;
    const float scale = frame.ScreenRect().Size.y / frame.Size().y;
    if (scale <= 0) return;
    // The sheet's foot is where the room's foot is, under the padding: the room grows by what lies between that and
    // the margin above the screen's foot.
    const float gap = frame.ScreenRect().Min.y / scale - GuideRoomFootMargin;
    // A free strip of 40 lets a room of 100 grow to 140. The strip is negative when the sheet's
    // foot lies below the margin: at -60 the room would drop to 40, and the least height holds it
    // at 100.
    const float height = std::max(least, room.Size().y + gap);
    if (std::abs(height - room.Size().y) <= 0.5f) return;
    room.SetSize(1, height);
    room.MarkLayoutDirty();
}

// Fills the whole page for the roster's pending hero. With refreshModel false the model on the
// stage is kept, as after an ascension.
void InspectContent::DoPopulate(bool refreshModel) {
    const auto* roster = Roster();
    const bool lite = roster && roster->PendingInspectType == Characters::InspectType::Lite;
    for (const auto& object : LiteExcludeObjects) SetActive(object, !lite);
    // The lock's state is shown only where its toggle is not. The loop above may have just hidden
    // or shown the toggle, so this has to come after it.
    SetActive(LockState, !LockToggle || !LockToggle->Owner().ActiveSelf());
    // A building that the town still shows closed is not offered as a way out either.
    if (!lite) {
        // Follows the loop over LiteExcludeObjects, which switches its objects on in the full view
        // and would undo this for a button that is listed there.
        const Buildings::BuildingMaster* master = roster ? roster->BuildingMaster.get() : nullptr;
        SetActive(ForgeButton, BuildingScreens::BuildingServesHeroes(master, Buildings::BuildingId::Forge));
        SetActive(GuildButton, BuildingScreens::BuildingServesHeroes(master, Buildings::BuildingId::Guild));
    }
    // Reads whether the two buttons are showing, so it comes after they are set. It also stands
    // before the early return, so the foot is right even without a hero.
    ShowSheetFoot();
    Character = roster ? roster->PendingInspectCharacter : nullptr;
    if (!Character) return;
    // A second owner of the hero, so the calls below all work on the same one whatever happens to
    // the member.
    const Hero hero = Character;

    ShowIdentity(*hero);
    ShowItems(*hero);
    ShowClassIcons(*hero);
    RefreshStats();
    RefreshLevelInfo();
    RefreshLevelUp();
    RefreshAscend();
    if (refreshModel) LoadModelAsyncVoid(hero).Forget();
    ShowControls(hero);
    ShowFaction(*hero);
    TintByQuality(*hero);
}

void InspectContent::ShowIdentity(const Characters::CharacterInstanceData& hero) {
    const int quality = static_cast<int>(hero.Quality);
    SetText(Name, hero.Name);
    SetText(Class, Characters::ClassNameOf(hero));
    const std::string faction = hero.FactionData ? hero.FactionData->LocalisedName() : std::string();
    const std::string qualityName = Characters::QualityNameOf(hero);
    // The line's separator stands between the two names, so a hero of no faction shows its quality alone.
    SetText(QualityFactionInfo,
            Widgets::ColourTagged(
                QualityData->GetTextColourByQuality(hero.Quality),
                faction.empty() ? qualityName : Localised("PROFILE_QUALITYFACTION", qualityName, faction)));
    // The quality's numbers start at 0 and the keys at 1: quality value 2 asks for
    // TOOLTIP_QUALITY_3.
    if (QualityTooltip)
        QualityTooltip->MessageKey = Characters::TextKeyFor(hero, "TOOLTIP_QUALITY_" + std::to_string(quality + 1));
    // The grey flag of a hero sworn to no faction says what it means, instead of opening an empty bubble.
    if (FactionTooltip)
        FactionTooltip->MessageKey = hero.FactionData ? hero.FactionData->Tooltip : "TOOLTIP_NO_FACTION";
}

void InspectContent::ShowItems(const Characters::CharacterInstanceData& hero) {
    // The class is used untested here and in the other methods, so a hero must have one to be
    // shown. Weapon and armour belong to the class, ability and perk to the hero itself.
    const auto& heroClass = *hero.ClassData;
    SetActive(NoWeapon, !heroClass.WeaponData);
    SetActive(NoArmour, !heroClass.ArmourData);
    SetActive(NoAbility, !hero.AbilityData);
    SetActive(NoPerk, !hero.PerkData);
    // SetItem reads the Character member and not this method's argument, so DoPopulate has to
    // store the hero before it calls here.
    for (const auto type : {CharacterSubObjectTypes::Weapon, CharacterSubObjectTypes::Armour,
                            CharacterSubObjectTypes::Ability, CharacterSubObjectTypes::Perk})
        SetItem(type);
}

void InspectContent::ShowClassIcons(const Characters::CharacterInstanceData& hero) {
    const auto& heroClass = *hero.ClassData;
    // A class without an alignment counts as None. The icon table is still asked for None, but the
    // explaining text stays empty, as there is nothing to explain.
    const CharacterAlignment alignment =
        heroClass.Alignment ? heroClass.Alignment->Alignment : CharacterAlignment::None;
    SetSprite(AlignmentIcon, AlignmentTable->Get(alignment));
    SetText(AlignmentMeaning, alignment == CharacterAlignment::None
                                  ? std::string()
                                  : Localised("INSPECT_ALIGNMENT_" + Engine::ToUpper(Engine::EnumName(alignment))));
    SetSprite(RoleIcon, RoleTable->Get(heroClass.Role ? heroClass.Role->Role : CharacterRole::None));
    SetSprite(QualityIcon, QualityTable->Get(hero.Quality));
    SetSprite(LevelImage, LevelIconTable->Get(hero.Quality));
}

void InspectContent::ShowControls(const Hero& hero) {
    // The top is the class's own maximum and not a fixed quality. A hero at or above it gets the
    // TopQuality object in place of the button.
    const bool atTop = hero->Quality >= hero->ClassData->MaximumQuality;
    SetActive(AscendButton, !atTop);
    SetActive(TopQuality, atTop);
    // The hint at the level cap offers an ascension, which a hero at the top quality has no more of.
    if (auto* hint =
            AscendButtonText ? AscendButtonText->GetComponent<Studio::Presentation::TextLocaliser>() : nullptr) {
        hint->LocID = atTop ? "INSPECT_TOP_QUALITY_HINT" : "INSPECT_ASCEND_HINT";
        hint->InitFromCode();
    }
    if (AscendPopup) {
        // Closed at each populate, so a pop-up left open for one hero is not found open over the
        // next, and a finished ascension closes it. It is set up even though it is hidden, so its
        // prices are ready when the button opens it.
        AscendPopup->Owner().SetActive(false);
        AscendPopup->Setup(hero);
    }
    const bool locked = hero->InitData && hero->InitData->IsLocked.Value();
    // Set silently, because this only shows the stored lock. A change that notifies could run
    // ToggleLock, which writes the lock and shows its banner, each time the page opens.
    if (LockToggle) LockToggle->SetIsOnWithoutNotify(locked);
    ShowLockState(locked);
}

// Used by both the populate and the toggle, so the texts agree whichever way the lock was set.
// Each text is optional; the early return stands before the last one only, so it skips nothing
// else.
void InspectContent::ShowLockState(bool locked) {
    if (LockMeaning) {
        LockMeaning->LocID = locked ? "INSPECT_LOCK_HINT_LOCKED" : "INSPECT_LOCK_HINT_UNLOCKED";
        LockMeaning->InitFromCode();
    }
    if (LockStateText) {
        LockStateText->LocID = locked ? "INSPECT_LOCK_STATE_LOCKED" : "INSPECT_LOCK_STATE_UNLOCKED";
        LockStateText->InitFromCode();
    }
    if (!LockLabel) return;
    LockLabel->LocID = locked ? "INSPECT_LOCK" : "INSPECT_UNLOCKED";
    LockLabel->InitFromCode();
}

void InspectContent::ShowFaction(const Characters::CharacterInstanceData& hero) {
    // SetActive wants a scene object and the icon is an image, so its owner is passed on, or an
    // empty reference when content has no icon.
    SetActive(
        FactionIcon ? Engine::Ref<Engine::SceneObject>(&FactionIcon->Owner()) : Engine::Ref<Engine::SceneObject>(),
        hero.FactionData != nullptr);
    // The default frame goes in first, so a hero without a faction does not keep the frame of the
    // hero shown before.
    SetSprite(FactionFrame, FactionFrames.DefaultSprite);
    if (hero.FactionData) {
        SetSprite(FactionIcon, hero.FactionData->FactionIcon);
        SetSprite(FactionFrame, FactionFrames.Get(hero.FactionData->ID));
    }
}

void InspectContent::TintByQuality(const Characters::CharacterInstanceData& hero) {
    // One tint serves the images and the particle systems, so the two cannot drift apart when the
    // quality changes.
    const Engine::Color tint = QualityData->GetColourByQuality(hero.Quality) * VFXColorMultiply;
    for (const auto& image : ColorQualityImages) {
        if (image) image->Color = tint;
    }
    for (const auto& system : ColorQualityParticleSystems) {
        if (system) system->StartColor = tint;
    }
}

void InspectContent::SetItem(CharacterSubObjectTypes type) {
    // Character must not be null here; both callers have tested it. The image loaders below
    // capture this copy, so the hero lives on until its picture is fetched, even if the page has
    // moved to another one.
    const Hero hero = Character;
    const auto& heroClass = *hero->ClassData;
    const auto* factory = Factory();
    // Without a factory the item is shown as not upgradable.
    const bool canUpgrade = factory && factory->CanUpgradeIncludingAllFactors(type, *hero);
    // Levels count from 0 and index the frames directly, while the thumbnail shows one more: a
    // weapon at level 2 reads 3 and takes the third frame. A level outside the list gives no frame
    // instead of a bad read.
    const auto frame = [this](int level) {
        return level >= 0 && level < std::ssize(EquipmentFrames) ? EquipmentFrames[static_cast<size_t>(level)]
                                                                 : nullptr;
    };
    switch (type) {
        case CharacterSubObjectTypes::Weapon:
            if (!Weapon) return;
            Weapon->SetData(
                heroClass.WeaponData, [hero] { return hero->AsyncGetWeaponImage(); }, hero->WeaponLevel + 1,
                canUpgrade);
            Weapon->SetBackground(frame(hero->WeaponLevel));
            return;
        case CharacterSubObjectTypes::Armour:
            if (!Armour) return;
            Armour->SetData(
                heroClass.ArmourData, [hero] { return hero->AsyncGetArmourImage(); }, hero->ArmourLevel + 1,
                canUpgrade);
            Armour->SetBackground(frame(hero->ArmourLevel));
            return;
        case CharacterSubObjectTypes::Ability:
            // Ability and perk get no background by level; EquipmentFrames serves the weapon and
            // the armour only.
            if (Ability)
                Ability->SetData(
                    hero->AbilityData, [hero] { return hero->AsyncGetAbilityImage(); }, hero->AbilityLevel + 1,
                    canUpgrade);
            return;
        case CharacterSubObjectTypes::Perk:
            if (Perk)
                Perk->SetData(
                    hero->PerkData, [hero] { return hero->AsyncGetPerkImage(); }, hero->PerkLevel + 1, canUpgrade);
            return;
        default:
            return;
    }
}

std::vector<std::pair<int, int>> InspectContent::SpentCounters() const {
    // The level-up spends experience tokens and the guild's tiers gold; the forge's tiers spend what its content asks,
    // the essence of the hero's alignment included. Gems are only offered for a shortage, in a pop-up of their own,
    // and the header has no room for a fifth counter beside the title at 4:3.
    std::vector<std::pair<int, int>> counters{{Items::XPGameObjectType::TypeID, 0},
                                              {Items::SoftCurrencyGameObjectType::TypeID, 0}};
    const auto* forge =
        ForgeUpgradeConfirm ? ForgeUpgradeConfirm->GetComponent<BuildingScreens::ForgeUpgradeConfirm>() : nullptr;
    // Without the forge's settings or a hero there are no tiers to read, and the two basic
    // counters are the whole answer.
    if (!forge || !forge->Config || !Character) return counters;
    // Goes through the costs of both tracks and adds each pair of type and content id the first
    // time it appears. If the tiers ask for gold, then twice for the same essence, gold is already
    // listed and the essence is added once, which makes three counters.
    for (const auto* track : {&forge->Config->WeaponUpgrades, &forge->Config->ArmourUpgrades})
        for (const Buildings::ForgeUpgradeTier& tier : *track)
            for (const Studio::Data::Database::RewardData& cost :
                 BuildingScreens::ForgeUpgradeConfirm::GetCosts(tier, *Character))
                if (const std::pair<int, int> counter{cost.RewardType, cost.ObjectId};
                    std::ranges::find(counters, counter) == counters.end())
                    counters.push_back(counter);
    return counters;
}

// Called by Populate and again when the ascend pop-up closes, which had put its own two currencies
// on the bar.
void InspectContent::SetupCurrencyBar() const {
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->ShowTypes(SpentCounters());
}

void InspectContent::CheckLoreNotification() const {
    auto* badges = CoreManager::IGN();
    if (!badges) return;
    // Cleared before anything is counted, so an old number goes away even when the lore page
    // cannot be reached, there is no hero or nothing is pending.
    badges->Clear(IGNType::LoreRewardAvailable);
    const auto* states = StateManager::Instance();
    // The count comes from the lore page's own component, so the badge and that page follow one
    // rule.
    auto* lore = states ? states->GetContentComponent<State::Lore, LoreContent>() : nullptr;
    if (!lore || !Character) return;
    if (const int pending = lore->PendingLoreRewards(Character); pending > 0)
        badges->Notify(IGNType::LoreRewardAvailable, pending);
}

void InspectContent::RefreshStats() {
    if (!Character) return;
    SetText(Rating, std::to_string(Character->Rating));
    SetText(Health, std::to_string(Character->Health));
    ShowStat(Strength, BoostedStrength, Character->Strength, Character->StrengthBoost, NormalStatColor,
             BoostedStatColor);
    ShowStat(Defence, BoostedDefence, Character->Defence, Character->DefenseBoost, NormalStatColor, BoostedStatColor);
    ShowStat(Dexterity, BoostedDexterity, Character->Dexterity, Character->DexterityBoost, NormalStatColor,
             BoostedStatColor);
}

void InspectContent::RefreshLevelInfo() {
    if (!Character) return;
    // The saved record's XP is preferred to the instance's own. MissingXP makes the same choice,
    // which keeps the bar and the price in step.
    const int xp = Character->InitData ? Character->InitData->XP.Value() : Character->XP;
    SetText(Level, std::to_string(Character->Level));
    SetText(XP, Widgets::HeroThumbnail::GetXPString(Character->Quality, Character->Level, xp));
    const auto& table = QualityData->XPRequiredByLevel;
    float value = 0;
    // The entry at the current level is what it takes to leave that level: 150 XP against an entry
    // of 600 fills a quarter of the slider. A level outside the table leaves the slider empty.
    if (Character->Level >= 0 && Character->Level < std::ssize(table))
        value = static_cast<float>(xp) / static_cast<float>(table[static_cast<size_t>(Character->Level)]);
    if (XPSlider) XPSlider->SetValueWithoutNotify(value);
}

// Without a hero the cap of OneStar is given. A quality beyond the table gives 0, so
// RefreshLevelUp finds no level below the cap and offers no purchase.
int InspectContent::LevelCap() const {
    const auto& caps = QualityData->MaxLevelByQuality;
    const auto quality = static_cast<size_t>(Character ? Character->Quality : Quality::OneStar);
    return quality < caps.size() ? caps[quality] : 0;
}

// The XP still needed to leave the current level: an entry of 500 with 120 held gives 380. No
// value means that there is no hero or no entry for its level, which is different from 0, where
// the level is already covered.
std::optional<int> InspectContent::MissingXP() const {
    if (!Character) return std::nullopt;
    const auto& table = QualityData->XPRequiredByLevel;
    if (Character->Level < 0 || Character->Level >= std::ssize(table)) return std::nullopt;
    const int xp = Character->InitData ? Character->InitData->XP.Value() : Character->XP;
    return table[static_cast<size_t>(Character->Level)] - xp;
}

int InspectContent::CurrentLevelUpCost() const {
    const std::optional<int> missing = MissingXP();
    // Tokens are bought whole, so the count is rounded up: 380 missing at 50 a token is 7.6, which
    // makes 8. Where MissingXP gives no value the cost is 0.
    return missing ? static_cast<int>(std::ceil(static_cast<float>(*missing) / XPConfig->XPPerXPObject)) : 0;
}

int InspectContent::LevelUpExcess(int cost) const {
    const std::optional<int> missing = MissingXP();
    if (!missing) return 0;
    // What the rounding up pays for beyond the level: 8 tokens at 50 bring 400, and 380 were
    // missing, so 20 are in excess. The product is rounded down because a token's worth need not
    // be a whole number.
    return std::max(0, Engine::FloorToInt(static_cast<float>(cost) * XPConfig->XPPerXPObject) - *missing);
}

void InspectContent::RefreshLevelUp() {
    if (!Character) return;
    // Below the cap the level-up button shows, at the cap the hint about ascending takes its
    // place; the two are never on together.
    const bool belowCap = Character->Level < LevelCap();
    if (LevelUpButton) LevelUpButton->Owner().SetActive(belowCap);
    SetActive(AscendButtonText, !belowCap);
    // Switched off before the early return, so a hero at the cap does not keep the badge of the
    // one before. Only an affordable level switches it on again.
    SetActive(LevelUpNotification, false);
    if (!belowCap) return StopLevelUpButtonVFX();
    const int cost = CurrentLevelUpCost();
    const bool affordable = HeldItems(Items::XPGameObjectType::TypeID, 0) >= cost;
    SetText(LevelUpCost, std::to_string(cost));
    // The purchase takes one tap, so the note under it names whom it raises and to which level. A bought level starts
    // again at 0: what the tokens pay beyond the level is not kept, and the note says so.
    const std::string perToken = Studio::Core::CoreUtilities::GetLocalisedNumber(XPConfig->XPPerXPObject);
    // Worked out from the same cost that the label shows, so the note and the price cannot
    // disagree.
    const int excess = LevelUpExcess(cost);
    const int next = Character->Level + 1;
    SetText(LevelUpNote, excess > 0 ? Localised("INSPECT_LEVELUP_NOTE_EXCESS", perToken, excess, Character->Name, next)
                                    : Localised("INSPECT_LEVELUP_NOTE", perToken, Character->Name, next));
    if (LevelUpCost) Studio::Shop::PriceLook::ShowPrice(*LevelUpCost, affordable);
    SetActive(LevelUpNotification, affordable);
    // Both branches act on the effect, so one that was started for an affordable level also ends
    // when the tokens run short.
    if (affordable) {
        PlayLevelUpButtonVFX().Forget();
    } else {
        StopLevelUpButtonVFX();
    }
}

Engine::Task<> InspectContent::PlayLevelUpButtonVFX() {
    // Playing starts an update later, not in the same call that switches the button on.
    co_await Engine::NextUpdate();
    if (LevelUpDirector) LevelUpDirector->Play();
}

void InspectContent::StopLevelUpButtonVFX() {
    if (LevelUpDirector) LevelUpDirector->Stop();
    // The highlights are switched off by hand as well, so none stays lit from the point where the
    // director was stopped.
    for (const auto& highlight : LevelUpHighlights) SetActive(highlight, false);
}

void InspectContent::RefreshAscend() {
    const auto* factory = Factory();
    // Without a hero or a factory nothing is payable, and both the badge and the plate fall back
    // to their plain state.
    const bool payable = Character && factory && factory->CanAscendCharacter(*Character);
    SetActive(AscendNotification, payable);
    // Like the level-up button, the way to an ascension that cannot be paid stands on the plain plate; it still opens
    // the comparison, whose costs say what is short.
    if (const auto* look = AscendButton ? AscendButton->GetComponent<Studio::Shop::PriceLook>() : nullptr)
        look->SetAffordable(payable);
}

// Loads the hero's model on the hub's stage and hangs it at the page's marker. The page can change
// hero or close at each wait, so what was true before one is tested again after it. The hero comes
// by value, to outlive the waits.
Engine::Task<> InspectContent::LoadModelAsyncVoid(Hero hero) {
    SetActive(Loading, true);
    co_await Engine::NextUpdate();
    const auto* hub = CoreManager::Get<Buildings::HubController>();
    // The cast gives null for a stage of another kind, which ends the load just as a missing stage
    // does.
    auto* stage = hub ? dynamic_cast<Widgets::FactionMiniScene*>(hub->GetMiniScene("Inspect")) : nullptr;
    if (!stage) co_return;
    stage->SetBG(*hero);
    // Each load takes the next number. If load 4 arrives after load 5 has begun, it finds 4 below
    // 5 and drops its own model.
    const int index = ++CurrentPopulateIndex;
    const Engine::TemplateReference reference = hero->VisualAssetReferences.GetRef();
    // The page may be filled while the state is still changing. Waiting for the end of that makes
    // the test for the Inspect state below meaningful.
    co_await Engine::WaitUntil([] { return !StateManager::IsChangingState(); });
    Engine::Ref<Engine::SceneObject> model = co_await stage->LoadModelIntoScene(reference, ModelTransform, false);
    if (!model) co_return;
    // A model that comes too late, or after the page was left, is hidden at once and released an
    // update later. It is tested again before the release, because it may have gone during that
    // wait.
    if (index < CurrentPopulateIndex || !StateManager::IsState<State::Inspect>()) {
        model->SetActive(false);
        co_await Engine::NextUpdate();
        if (model) Engine::ReleaseInstance(*model);
        co_return;
    }
    // Only the load that is still wanted takes the indicator away; one that was overtaken leaves
    // it for the newer load.
    SetActive(Loading, false);
    // A newer load of the same page gives its model way; only one is ever held.
    if (Model && Model != model) Engine::ReleaseInstance(*Model);
    VisualRef = reference;
    Model = model;
    // The marker is part of the interface, so its position gives the point on the screen, and
    // ModelDepth says how far from the camera the model stands.
    if (stage->Camera && ModelTransform) {
        const Engine::Vec3 screen = ModelTransform->Owner().Position();
        const Engine::Vec3 point = stage->Camera->ScreenToWorldPoint({screen.x, screen.y, stage->ModelDepth});
        const auto* head = model->GetComponentInChildren<Characters::HeadTransform>(Engine::Inactive::Include);
        // Moves the model so that its head, not its root, meets the point. With the root at the
        // origin, a head at height 1.5 and a point at height 3 put the root at 1.5. Without a head
        // the root itself goes to the point.
        model->SetPosition(head ? point - head->Owner().Position() : point);
    }
    ModelDragRotate::AddTo(*model, stage->Camera);
    if (auto* animator = model->GetComponentInChildren<Engine::Animator>(Engine::Inactive::Include))
        animator->SetTrigger("inspect");
}

// Prepares a confirm pop-up for one item; without a hero, a pop-up or its component it does
// nothing. The forge's and the guild's pop-ups answer to the same interface, so one method serves
// both.
void InspectContent::OpenConfirm(const Engine::Ref<Engine::SceneObject>& confirm, CharacterSubObjectTypes type,
                                 const Engine::Ref<Widgets::HeroItemThumbnail>& thumb) const {
    if (!Character || !confirm) return;
    auto* target = confirm->GetComponent<IHeroItemUpgradeConfirm>();
    if (!target) return;
    // The pop-up gets the picture that the thumbnail shows now, so it need not be loaded a second
    // time. It may be null.
    const Engine::Image* image = thumb ? thumb->ImageControl() : nullptr;
    target->Setup(type, image ? image->Sprite : nullptr, Character);
}

// Weapon and armour go to the forge's pop-up, ability and perk to the guild's. Each passes its own
// thumbnail, which supplies the picture.
void InspectContent::InspectWeapon() {
    OpenConfirm(ForgeUpgradeConfirm, CharacterSubObjectTypes::Weapon, Weapon);
}

void InspectContent::InspectArmour() {
    OpenConfirm(ForgeUpgradeConfirm, CharacterSubObjectTypes::Armour, Armour);
}

void InspectContent::InspectAbility() {
    OpenConfirm(GuildUpgradeConfirm, CharacterSubObjectTypes::Ability, Ability);
}

void InspectContent::InspectPerk() {
    OpenConfirm(GuildUpgradeConfirm, CharacterSubObjectTypes::Perk, Perk);
}

void InspectContent::ShowTooltip(const std::string& key, const Engine::Ref<Engine::Image>& icon) const {
    auto* tooltips = CoreManager::ToolTip();
    // The bubble is placed by the icon, so without one there is nowhere to show it.
    if (!tooltips || !icon) return;
    tooltips->Show(Localised(key), icon->Owner().GetComponent<Engine::RectTransform>(), Engine::Color(1), false, false);
}

void InspectContent::ShowAlignmentTooltip() const {
    if (!Character) return;
    // A class without an alignment still asks for a bubble, under the key built from None,
    // although ShowClassIcons leaves the text beside the icon empty.
    const auto alignment =
        Character->ClassData->Alignment ? Character->ClassData->Alignment->Alignment : CharacterAlignment::None;
    ShowTooltip("TOOLTIP_ALIGNMENT_" + Engine::ToUpper(Engine::EnumName(alignment)), AlignmentIcon);
}

void InspectContent::ShowRoleTooltip() const {
    if (!Character) return;
    const auto role = Character->ClassData->Role ? Character->ClassData->Role->Role : CharacterRole::None;
    ShowTooltip("TOOLTIP_ROLE_" + Engine::ToUpper(Engine::EnumName(role)), RoleIcon);
}

void InspectContent::OnUpgraded(CharacterSubObjectTypes type) {
    // Pairs each kind of item with its thumbnail, so that the loop refreshes just the one that was
    // upgraded. Each kind stands here once, so at most one effect plays.
    const std::pair<CharacterSubObjectTypes, Engine::Ref<Widgets::HeroItemThumbnail>> thumbs[] = {
        {CharacterSubObjectTypes::Weapon, Weapon},
        {CharacterSubObjectTypes::Armour, Armour},
        {CharacterSubObjectTypes::Ability, Ability},
        {CharacterSubObjectTypes::Perk, Perk}};
    for (const auto& [kind, thumb] : thumbs) {
        if (kind != type || !Character) continue;
        // The new level and frame are put in before the effect is triggered, so it plays over the
        // upgraded item.
        SetItem(kind);
        if (thumb) thumb->SetVFXTrigger("ActivateUpgrade");
    }
    RefreshStats();
}

void InspectContent::ToggleLock() {
    if (!Character || !Character->InitData || !LockToggle) return;
    // The toggle has already changed when this runs, so its state is taken as the player's choice
    // and the stored value is not flipped.
    const bool locked = LockToggle->IsOn();
    // The changes are not pushed here but in Depopulate, and only if the lock then differs from
    // InitialLocked. Locking and unlocking in one visit therefore causes no push.
    Character->InitData->IsLocked.SetValue(locked);
    ShowLockState(locked);
    // What the lock keeps the hero from is said as it is set: nothing else on the page tells it.
    if (auto* banner = CoreManager::InfoBanner())
        banner->ShowInfoPopUp("", locked ? "INSPECT_LOCKED_NOTE" : "INSPECT_UNLOCKED_NOTE",
                              Studio::Presentation::InformationType::Neutral);
}

void InspectContent::GoToForge() {
    StateManager::ChangeState<State::Forge>();
}

void InspectContent::GoToGuild() {
    StateManager::ChangeState<State::Guild>();
}

void InspectContent::StopCelebrations() {
    // The list was gathered when the page was filled, and a controller may have gone since, so
    // each is tested.
    for (const auto& controller : VFXControllers) {
        if (controller) controller->StopAll();
    }
}

void InspectContent::Depopulate() {
    StopCelebrations();
    // Released before the member is emptied, as the member is what leads to the model.
    if (Model) Engine::ReleaseInstance(*Model);
    VisualRef = {};
    Model = {};
    // Must come before Character is cleared below, since the lock is read through it.
    if (Character && Character->InitData && Character->InitData->IsLocked.Value() != InitialLocked) {
        if (auto* database = CoreManager::DB()) database->PushDataChanges();
    }
    Character = nullptr;
    BoughtFromHero_.reset();
    SetActive(Loading, false);
    // Closed with the page, so the next hero does not open under a pop-up that was set up for this
    // one.
    SetActive(ForgeUpgradeConfirm, false);
    SetActive(GuildUpgradeConfirm, false);
    // What follows needs a live core. The page's own clearing stands above this line, so it is
    // done either way.
    if (!CoreManager::Instance()) return;
    // Undoes SetupCurrencyBar, so the page's counters do not stay on the bar after it closes.
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->RestoreDefault();
}

}  // namespace Korvex::HeroScreens
