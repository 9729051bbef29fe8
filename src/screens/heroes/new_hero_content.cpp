/*
 * Reveals a queue of heroes one by one. ShowNextHero takes the front of Heroes and fills the
 * texts, icons and stats at once, while LoadModelAsyncVoid brings the model onto the hub's stage
 * and runs the entrance sequence there. Continue does nothing until CanContinue is set; then it
 * cleans up and shows the next hero or leaves the state. CleanUpCancellationSource ties a model
 * load to the hero it was started for, so it must be renewed before each ShowNextHero.
 */
#include "screens/heroes/new_hero_content.h"
#include "heroes/character_factory.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "economy/currency/currency_bar.h"
#include "economy/recruitment/projected_rating.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "screens/heroes/model_drag_rotate.h"
#include "state/state_manager.h"
#include "widgets/character_data_inspect.h"
#include "widgets/colour_tag.h"
#include "widgets/hero_thumbnail.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_controller.h"

namespace Korvex::HeroScreens {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using Studio::StateManagement::StateManager;
namespace State = Korvex::StateManagement::State;

namespace {

// An unset label is skipped, so the page code need not test each one; SetSprite does the same for
// images.
void SetText(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetSprite(const Engine::Ref<Engine::Image>& image, std::shared_ptr<Engine::Sprite> sprite) {
    if (image) image->Sprite = std::move(sprite);
}

// Looked up at each use and not kept. It is null without a hub, and the page then shows its texts
// with no model.
Widgets::MiniScene* Stage() {
    const auto* hub = CoreManager::Get<Buildings::HubController>();
    return hub ? hub->GetMiniScene("NewHero") : nullptr;
}

NewHeroSequenceController* Sequence() {
    // The search includes inactive objects, so the sequence is found even while its part of the
    // stage is switched off.
    const auto* stage = Stage();
    return stage ? stage->Owner().GetComponentInChildren<NewHeroSequenceController>(Engine::Inactive::Include)
                 : nullptr;
}

}  // namespace

void NewHeroSequenceController::Describe(Engine::Type<NewHeroSequenceController>& type) {
    type.Field("VFX", &NewHeroSequenceController::VFX);
    type.Field("SequenceAnimator", &NewHeroSequenceController::SequenceAnimator, Engine::Required);
    type.Action("Finish", &NewHeroSequenceController::Finish);
    type.Action("PlayVFX", &NewHeroSequenceController::PlayVFX);
    type.Action("PlayCharacterAnimation", &NewHeroSequenceController::PlayCharacterAnimation);
}

// Completes when Finished turns true, so the caller waits for the whole entrance. The hero is not
// used here, just the model.
Engine::Task<> NewHeroSequenceController::Populate(std::shared_ptr<Characters::CharacterInstanceData>,
                                                   Engine::Ref<Engine::SceneObject> model) {
    // Cleared before the trigger, since a flag left from the hero before would end the wait at
    // once.
    Finished = false;
    CharacterAnimator = {};
    if (model) {
        auto* animator = model->GetComponent<Engine::Animator>();
        // The model's own animator is preferred, and its children are searched when it has none.
        // Without either, PlayCharacterAnimation does nothing.
        if (!animator) animator = model->GetComponentInChildren<Engine::Animator>(Engine::Inactive::Include);
        CharacterAnimator = animator;
    }
    if (SequenceAnimator) SequenceAnimator->SetTrigger("Enter");
    co_await Engine::WaitUntil([this] { return Finished; });
}

// CleanUp calls this after releasing the model, so the reference to the model's animator has to go
// as well.
void NewHeroSequenceController::Clear() {
    CharacterAnimator = {};
    if (SequenceAnimator) SequenceAnimator->SetTrigger("Reset");
}

void NewHeroSequenceController::PlayVFX(int index) {
    // An index out of range or an empty slot plays nothing.
    if (index >= 0 && index < std::ssize(VFX) && VFX[static_cast<size_t>(index)])
        VFX[static_cast<size_t>(index)]->Play(Engine::ParticleSystem::Children::Include);
}

void NewHeroSequenceController::PlayCharacterAnimation() {
    if (CharacterAnimator) CharacterAnimator->SetTrigger("flair");
}

void NewHeroContent::Describe(Engine::Type<NewHeroContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("QualityData", &NewHeroContent::QualityData, Engine::Required);
    type.Field("Title", &NewHeroContent::Title);
    type.Field("Name", &NewHeroContent::Name);
    type.Field("Class", &NewHeroContent::Class);
    type.Field("Ability", &NewHeroContent::Ability);
    type.Field("Perk", &NewHeroContent::Perk);
    type.Field("AbilityName", &NewHeroContent::AbilityName);
    type.Field("PerkName", &NewHeroContent::PerkName);
    type.Field("QualityIcon", &NewHeroContent::QualityIcon);
    type.Field("AlignmentIcon", &NewHeroContent::AlignmentIcon);
    type.Field("RoleIcon", &NewHeroContent::RoleIcon);
    type.Field("FactionObject", &NewHeroContent::FactionObject);
    type.Field("FactionIcon", &NewHeroContent::FactionIcon);
    type.Field("FactionFrame", &NewHeroContent::FactionFrame);
    type.Field("FactionFill", &NewHeroContent::FactionFill);
    type.Field("FactionFillColor", &NewHeroContent::FactionFillColor);
    type.Field("Rating", &NewHeroContent::Rating);
    type.Field("RatingLabel", &NewHeroContent::RatingLabel);
    type.Field("Strength", &NewHeroContent::Strength);
    type.Field("Defence", &NewHeroContent::Defence);
    type.Field("Dexterity", &NewHeroContent::Dexterity);
    type.Field("Alignment", &NewHeroContent::Alignment);
    type.Field("Role", &NewHeroContent::Role);
    type.Field("BoostedStrength", &NewHeroContent::BoostedStrength);
    type.Field("BoostedDefence", &NewHeroContent::BoostedDefence);
    type.Field("BoostedDexterity", &NewHeroContent::BoostedDexterity);
    type.Field("GiftedNote", &NewHeroContent::GiftedNote);
    type.Field("NormalStatColor", &NewHeroContent::NormalStatColor);
    type.Field("BoostedStatColor", &NewHeroContent::BoostedStatColor);
    // The three tables marked Required here, like QualityData above, are read by ShowNextHero
    // without a null check.
    type.Field("AlignmentTable", &NewHeroContent::AlignmentTable, Engine::Required);
    type.Field("RoleTable", &NewHeroContent::RoleTable, Engine::Required);
    type.Field("QualityTable", &NewHeroContent::QualityTable, Engine::Required);
    type.Field("FactionFrames", &NewHeroContent::FactionFrames);
    type.Field("CharacterInspect", &NewHeroContent::CharacterInspect);
    type.Field("QualityTooltip", &NewHeroContent::QualityTooltip);
    type.Field("FactionTooltip", &NewHeroContent::FactionTooltip);
    type.Field("AlignmentTooltip", &NewHeroContent::AlignmentTooltip);
    type.Field("RoleTooltip", &NewHeroContent::RoleTooltip);
    type.Action("Continue", &NewHeroContent::Continue);
    type.Action("SetCanContinue", &NewHeroContent::SetCanContinue);
    type.Action("EnableTooltips", &NewHeroContent::EnableTooltips);
    type.Action("PlaySfxNewHeroText", &NewHeroContent::PlaySfxNewHeroText);
    type.Action("InspectAbility", &NewHeroContent::InspectAbility);
    type.Action("InspectPerk", &NewHeroContent::InspectPerk);
}

void NewHeroContent::Populate() {
    // The reveal has the whole screen; its banner stands where the bar would.
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->Hide(true);
    // A reference left here would make LoadModelAsyncVoid return at once without loading.
    Model = {};
    // The old scope is only let go: a load that it started has already been cleaned up after.
    CleanUpCancellationSource.emplace();
    if (!Heroes.empty()) ShowNextHero();
}

// Needs a hero in the queue and a live CleanUpCancellationSource, both used here without a check;
// Populate and Continue see to them before calling.
void NewHeroContent::ShowNextHero() {
    Character = Heroes.front();
    Heroes.erase(Heroes.begin());
    // Blocks Continue for the new hero until the page allows it again.
    CanContinue = false;
    // The image loaders below capture this copy, so the hero outlives a CleanUp that clears
    // Character while they run.
    const Hero hero = Character;
    // Not awaited: the page fills while the model loads. The token belongs to this hero alone, so
    // cancelling it does not touch the load for the next one.
    LoadModelAsyncVoid(hero, CleanUpCancellationSource->Token()).Forget();

    const auto& heroClass = *hero->ClassData;
    // Keys count from 1, so enum value 0 gives TOOLTIP_QUALITY_1.
    const std::string quality = std::to_string(static_cast<int>(hero->Quality) + 1);
    // "A new hero" agrees with the hero, as the class name does.
    if (Title) {
        // The authored key is kept from the first reveal because the next line overwrites LocID.
        // Building the second hero's key from that would start from the first hero's form.
        if (!TitleKey) TitleKey = Title->LocID.value_or("");
        Title->LocID = Characters::TextKeyFor(*hero, *TitleKey);
        Title->InitFromCode();
    }
    SetText(Name, hero->Name);
    const std::string line =
        hero->FactionData
            ? Localised("HERO_QUALITY_CLASS_FACTION", Characters::QualityNameOf(*hero), Characters::ClassNameOf(*hero),
                        hero->FactionData->LocalisedName())
            : Localised("HERO_QUALITY_CLASS", Characters::QualityNameOf(*hero), Characters::ClassNameOf(*hero));
    SetText(Class, Widgets::ColourTagged(QualityData->GetTextColourByQuality(hero->Quality), line));

    // A class without alignment or role data falls back to None for the icon and tooltip, and to
    // an empty label.
    const auto alignment = heroClass.Alignment ? heroClass.Alignment->Alignment : CharacterAlignment::None;
    const auto role = heroClass.Role ? heroClass.Role->Role : CharacterRole::None;
    if (QualityTooltip) QualityTooltip->MessageKey = Characters::TextKeyFor(*hero, "TOOLTIP_QUALITY_" + quality);
    if (AlignmentTooltip)
        AlignmentTooltip->MessageKey = Localised("TOOLTIP_ALIGNMENT_" + Engine::ToUpper(Engine::EnumName(alignment)));
    if (RoleTooltip) RoleTooltip->MessageKey = Localised("TOOLTIP_ROLE_" + Engine::ToUpper(Engine::EnumName(role)));

    SetSprite(AlignmentIcon, AlignmentTable->Get(alignment));
    SetSprite(RoleIcon, RoleTable->Get(role));
    SetSprite(QualityIcon, QualityTable->Get(hero->Quality));
    SetText(Alignment, heroClass.Alignment ? Localised(heroClass.Alignment->LocID) : std::string());
    SetText(Role, heroClass.Role ? Localised(heroClass.Role->LocID) : std::string());
    ShowStats();

    // Reset before the faction is tested, so that a hero without one does not keep the badge and
    // frame of the hero before.
    if (FactionObject) FactionObject->SetActive(false);
    SetSprite(FactionFrame, FactionFrames.DefaultSprite);
    if (hero->FactionData) {
        if (FactionObject) FactionObject->SetActive(true);
        SetSprite(FactionIcon, hero->FactionData->FactionIcon);
        SetSprite(FactionFrame, FactionFrames.Get(hero->FactionData->ID));
        if (FactionFill) FactionFill->Color = FactionFillColor;
        if (FactionTooltip) FactionTooltip->MessageKey = hero->FactionData->Tooltip;
    }

    if (Ability) Ability->SetData(hero->AbilityData, [hero] { return hero->AsyncGetAbilityImage(); }, -1, false);
    if (Perk) Perk->SetData(hero->PerkData, [hero] { return hero->AsyncGetPerkImage(); }, -1, false);
    const auto name = [](const Engine::Ref<Engine::Text>& text, const auto* data, bool titleCased) {
        if (!text) return;
        const auto* loc = Studio::Core::CoreManager::Loc();
        // Missing data or a missing localisation manager gives an empty name, which also clears
        // that of the hero before. Colour and size markup is left out.
        const std::string plain = data && loc ? loc->LocaliseWithoutColourOrSize(data->LocID).value_or("") : "";
        text->SetText(titleCased ? Studio::Presentation::TitleCased(plain) : plain);
    };
    name(AbilityName, hero->AbilityData.get(), false);
    name(PerkName, hero->PerkData.get(), true);

    // Tooltips stay off during the entrance until EnableTooltips turns them on. Inactive objects
    // are included, so a part of the page shown later is covered too.
    for (auto* tooltip :
         Owner().GetComponentsInChildren<Studio::Presentation::ToolTipComponent>(Engine::Inactive::Include))
        tooltip->SetEnabled(false);
}

void NewHeroContent::ShowStats() {
    SetText(Rating, std::to_string(Character->ProjectedMaxRating));
    if (Character->InitData)
        SetText(RatingLabel,
                Studio::Presentation::Localised("NEWHERO_POTENTIAL", Economy::ProjectedMaxLevel(*Character->InitData)));
    // The boost picks the colour and the marker and is not added to the number: a value of 30 with
    // a boost of 5 reads 30 in the boosted colour.
    const auto show = [this](const Engine::Ref<Engine::Text>& label, const Engine::Ref<Engine::SceneObject>& marker,
                             int value, int boost) {
        SetText(label, std::to_string(value));
        if (label) label->Color = boost > 0 ? BoostedStatColor : NormalStatColor;
        if (marker) marker->SetActive(boost > 0);
    };
    show(Strength, BoostedStrength, Character->Strength, Character->StrengthBoost);
    show(Defence, BoostedDefence, Character->Defence, Character->DefenseBoost);
    show(Dexterity, BoostedDexterity, Character->Dexterity, Character->DexterityBoost);
    // One boosted stat out of the three is enough for the note.
    if (GiftedNote)
        GiftedNote->SetActive(Character->StrengthBoost > 0 || Character->DefenseBoost > 0 ||
                              Character->DexterityBoost > 0);
}

// Hero and token are taken by value because the coroutine outlives its caller, and Character may
// already be another hero when the load ends.
Engine::Task<> NewHeroContent::LoadModelAsyncVoid(Hero hero, Engine::CancellationToken token) {
    if (Model) co_return;
    auto* stage = Stage();
    if (!stage) co_return;
    // Just this kind of stage has a background that follows the hero; other stages are left as
    // they are.
    if (auto* faction = dynamic_cast<Widgets::FactionMiniScene*>(stage)) faction->SetBG(*hero);
    const Engine::TemplateReference reference = hero->VisualAssetReferences.GetRef();
    // Without a ModelRoot the model hangs directly under the stage's own object.
    Engine::Ref<Engine::SceneObject> parent =
        stage->ModelRoot ? stage->ModelRoot : Engine::Ref<Engine::SceneObject>(&stage->Owner());
    Engine::Ref<Engine::SceneObject> model = co_await reference.InstantiateObjectAsync(parent);
    co_await Engine::NextUpdate();
    // Tested after both waits, as Continue or Depopulate may cancel during either. The model is
    // not yet in Model, so CleanUp cannot reach it, and it must be released here.
    if (token.IsCancellationRequested()) {
        if (model) Engine::ReleaseInstance(*model);
        co_return;
    }
    if (!model) co_return;
    VisualRef = reference;
    // From here on CleanUp finds the model and releases it.
    Model = model;
    ModelDragRotate::AddTo(*model, stage->Camera);
    if (auto* sequence = Sequence()) co_await sequence->Populate(hero, model);
    if (token.IsCancellationRequested() && model) Engine::ReleaseInstance(*model);
}

void NewHeroContent::EnableTooltips() {
    for (auto* tooltip :
         Owner().GetComponentsInChildren<Studio::Presentation::ToolTipComponent>(Engine::Inactive::Include))
        tooltip->SetEnabled(true);
}

void NewHeroContent::PlaySfxNewHeroText() {
    if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxNewHeroText);
}

// Cleans up before anything else, so the old model is gone before the next hero or state comes. A
// tap before CanContinue is set is ignored.
void NewHeroContent::Continue() {
    if (!CanContinue) return;
    CleanUp();
    if (!Heroes.empty()) {
        // CleanUp has emptied the source, and ShowNextHero takes its token from it.
        CleanUpCancellationSource.emplace();
        // The page plays its entrance again for the next hero, and allows the next tap at its end.
        if (auto* animator = Owner().GetComponent<Engine::Animator>()) animator->SetTrigger("Again");
        return ShowNextHero();
    }
    if (PendingStateTransition) {
        // Copied out and cleared before the change, so the transition serves once and a later
        // reveal does not inherit it.
        const auto next = *PendingStateTransition;
        PendingStateTransition.reset();
        StateManager::ChangeState(next);
        return;
    }
    // With no transition pending, the reveal goes back to the state it was opened from.
    StateManager::ChangeState<State::Previous>();
}

// May run twice in a row, as when Depopulate follows Continue: the source and Model are then
// already empty, and just the sequence is cleared again.
void NewHeroContent::CleanUp() {
    // Cancelling comes before the reset, so a load still holding a token learns of it and releases
    // its own model.
    if (CleanUpCancellationSource) CleanUpCancellationSource->Cancel();
    CleanUpCancellationSource.reset();
    if (Model) Engine::ReleaseInstance(*Model);
    VisualRef = {};
    Model = {};
    Character = nullptr;
    // The references above are let go even while the game quits; finding the stage needs the core
    // manager.
    if (!CoreManager::Instance()) return;
    if (auto* sequence = Sequence()) sequence->Clear();
}

void NewHeroContent::Depopulate() {
    CleanUp();
    if (!CoreManager::Instance()) return;
    // Brings back the currency bar that Populate hid.
    if (auto* bar = CoreManager::Get<Studio::Shop::CurrencyBarController>()) bar->Show(true);
}

void NewHeroContent::InspectAbility() {
    if (!Character || !CharacterInspect || !Ability) return;
    // Hands over the picture the thumbnail already shows, so nothing is loaded again; it is null
    // when the thumbnail has no image control. InspectPerk works the same way.
    const Engine::Image* image = Ability->ImageControl();
    CharacterInspect->InspectAbility(*Character, image ? image->Sprite : nullptr, Ability->Owner());
}

void NewHeroContent::InspectPerk() {
    if (!Character || !CharacterInspect || !Perk) return;
    const Engine::Image* image = Perk->ImageControl();
    CharacterInspect->InspectPerk(*Character, image ? image->Sprite : nullptr, Perk->Owner());
}

}  // namespace Korvex::HeroScreens
