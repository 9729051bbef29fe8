/*
 * Fills and drives one hero card of a draw, from its face-down back to its turned front, together
 * with the price button attached to it. Populate loads the card from a hero, Enter and Reveal move
 * its animation on, and Clear empties it again. The card does not decide about the draw: a tap
 * goes through Select and a press of the price button through Purchase, and both hand over to the
 * GachaContent given to Populate. Revealed, Enabled and Quality are the shared state, which the
 * input checks, the price button, the effects and the sounds read. SetButton has to come before
 * UpdateCost, which does nothing without a button.
 */
#include "economy/recruitment/gacha_card.h"
#include "heroes/character_factory.h"

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/recruitment/gacha_content.h"
#include "economy/recruitment/projected_rating.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/price_look.h"
#include "engine/animation/animator.h"
#include "engine/async/clock.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/text_localiser.h"
#include "state/state_manager.h"
#include "widgets/character_data_inspect.h"
#include "widgets/enum_sprite_tables.h"
#include "widgets/i_stage_cameras.h"
#include "widgets/mini_scene.h"
#include "widgets/tool_tip_component_3d.h"
#include "widgets/transform_trackers.h"

namespace Korvex::Economy {

using Studio::Core::CoreManager;
using Studio::Presentation::SoundEvent;

void GachaRevealButton::Describe(Engine::Type<GachaRevealButton>& type) {
    // The card uses Button without a null test, so it is the required field; the others are tested
    // before each use.
    type.Field("Button", &GachaRevealButton::Button, Engine::Required);
    type.Field("CostText", &GachaRevealButton::CostText);
    type.Field("CostIcon", &GachaRevealButton::CostIcon);
    type.Field("Tracker", &GachaRevealButton::Tracker);
    type.Field("Label", &GachaRevealButton::Label);
    // This field and ThirdPick hold text ids, not words: UpdateCost puts one of them into the
    // label's LocID.
    type.Field("SecondPick", &GachaRevealButton::SecondPick, Engine::NameIn("Text"));
    type.Field("ThirdPick", &GachaRevealButton::ThirdPick, Engine::NameIn("Text"));
}

void GachaRevealButton::OnEnable() {
    const auto* hub = CoreManager::Get<Widgets::IStageCameras>();
    // The tracker has a scene only while this object is enabled; OnDisable takes it away again.
    // Without the camera service it gets null.
    if (Tracker) Tracker->MiniScene = hub ? hub->GetMiniScene("Gacha") : nullptr;
}

void GachaRevealButton::OnDisable() {
    if (Tracker) Tracker->MiniScene = nullptr;
}

// The card art of one faction. Populate searches the list by Faction and takes the first match, so
// a second entry for the same faction has no effect.
void CardFactionOverride::Describe(Engine::Type<CardFactionOverride>& type) {
    type.Field("Faction", &CardFactionOverride::Faction);
    type.Field("CardBase", &CardFactionOverride::CardBase);
    type.Field("CardFrame", &CardFactionOverride::CardFrame);
}

void GachaCardController::Describe(Engine::Type<GachaCardController>& type) {
    type.Field("FrameSprite", &GachaCardController::FrameSprite);
    type.Field("BaseSprite", &GachaCardController::BaseSprite);
    type.Field("FrameSpriteRenderer", &GachaCardController::FrameSpriteRenderer);
    type.Field("BaseSpriteRenderer", &GachaCardController::BaseSpriteRenderer);
    type.Field("AlignmentSpriteRenderer", &GachaCardController::AlignmentSpriteRenderer);
    type.Field("BackAlignmentSpriteRenderer", &GachaCardController::BackAlignmentSpriteRenderer);
    type.Field("RoleSpriteRenderer", &GachaCardController::RoleSpriteRenderer);
    type.Field("PortraitSpriteRenderer", &GachaCardController::PortraitSpriteRenderer);
    type.Field("AbilitySpriteRenderer", &GachaCardController::AbilitySpriteRenderer);
    type.Field("PerkSpriteRenderer", &GachaCardController::PerkSpriteRenderer);
    type.Field("FactionSpriteRenderer", &GachaCardController::FactionSpriteRenderer);
    type.Field("GlowHighlightRenderer", &GachaCardController::GlowHighlightRenderer);
    type.Field("ChargedFXParticles", &GachaCardController::ChargedFXParticles);
    type.Field("Ability", &GachaCardController::Ability);
    type.Field("Perk", &GachaCardController::Perk);
    type.Field("GlowQualityMaterials", &GachaCardController::GlowQualityMaterials);
    type.Field("ChargedFXQualityMaterials", &GachaCardController::ChargedFXQualityMaterials);
    type.Field("FactionOverrides", &GachaCardController::FactionOverrides);
    type.Field("NameText", &GachaCardController::NameText);
    type.Field("LvlClassText", &GachaCardController::LvlClassText);
    type.Field("BackAlignmentText", &GachaCardController::BackAlignmentText);
    type.Field("MaxRatingText", &GachaCardController::MaxRatingText);
    type.Field("MaxRatingLabel", &GachaCardController::MaxRatingLabel);
    type.Field("VFX", &GachaCardController::VFX);
    // Required because Enter, ForceEnter, Reveal and Clear set triggers on it without a null test.
    type.Field("CardAnimator", &GachaCardController::CardAnimator, Engine::Required);
    type.Field("AlignmentIconTable", &GachaCardController::AlignmentIconTable);
    type.Field("RoleIconTable", &GachaCardController::RoleIconTable);
    type.Field("AlignmentToolTip", &GachaCardController::AlignmentToolTip);
    type.Field("RoleToolTip", &GachaCardController::RoleToolTip);
    type.Field("RevealButtonTransform", &GachaCardController::RevealButtonTransform);
    type.Field("HoldTime", &GachaCardController::HoldTime);
    type.Field("HoldTip", &GachaCardController::HoldTip, Engine::NameIn("Text"));
    type.Field("HoldTipRise", &GachaCardController::HoldTipRise);
    type.Action("Select", &GachaCardController::Select);
    type.Action("PlaySoundCardEnter", &GachaCardController::PlaySoundCardEnter);
    type.Action("PlaySoundCardReveal", &GachaCardController::PlaySoundCardReveal);
    type.Action("AssignCurrentQualityMaterials", &GachaCardController::AssignCurrentQualityMaterials);
    type.Action("EnableVFXPerQualityLevel", &GachaCardController::EnableVFXPerQualityLevel);
    type.Action("ResetParentedParticleFX", &GachaCardController::ResetParentedParticleFX);
    type.Action("PlayVFX", &GachaCardController::PlayVFX);
    type.Action("Enable", &GachaCardController::Enable);
}

// What needs no loading is set before the first co_await and shows at once; portrait, perk and
// ability pictures, faction art and quality follow as the loads finish. A null hero empties the
// card through Clear.
Engine::Task<> GachaCardController::Populate(Engine::Ref<GachaContent> content,
                                             std::shared_ptr<Characters::CharacterInstanceData> hero) {
    // A card can be filled again after it was turned, and Reveal only ever sets this to true. Left
    // true, it would refuse taps and purchases for the new hero.
    Revealed = false;
    Content = content;
    // Stored before the null test, so that an emptied card also forgets its last hero; the hold
    // tip and the inspect methods read it later.
    Character_ = hero;
    if (!hero) {
        Clear();
        co_return;
    }
    // The default art goes on first because the faction step below replaces it only on a match.
    // Otherwise a reused card would keep the frame of an earlier hero's faction.
    if (FrameSpriteRenderer) FrameSpriteRenderer->Sprite = FrameSprite;
    if (BaseSpriteRenderer) BaseSpriteRenderer->Sprite = BaseSprite;
    if (NameText) NameText->SetText(hero->Name);
    const auto* heroClass = hero->ClassData.get();
    if (LvlClassText)
        LvlClassText->SetText(Studio::Presentation::Localised(
            "GACHA_CLASSLEVELINFO", hero->Level, heroClass ? Characters::ClassNameOf(*hero) : std::string()));
    const auto* alignment = hero->FilterableAlignment();
    const auto* role = hero->FilterableRole();
    // A hero without alignment or role data counts as None, so the icon tables and the text keys
    // below have a kind to work with.
    const CharacterAlignment alignmentKind = alignment ? alignment->Alignment : CharacterAlignment::None;
    const CharacterRole roleKind = role ? role->Role : CharacterRole::None;
    if (AlignmentIconTable) {
        if (AlignmentSpriteRenderer) AlignmentSpriteRenderer->Sprite = AlignmentIconTable->Get(alignmentKind);
        if (BackAlignmentSpriteRenderer) BackAlignmentSpriteRenderer->Sprite = AlignmentIconTable->Get(alignmentKind);
    }
    if (RoleSpriteRenderer && RoleIconTable) RoleSpriteRenderer->Sprite = RoleIconTable->Get(roleKind);
    if (BackAlignmentText) {
        BackAlignmentText->SetText(
            alignmentKind == CharacterAlignment::None
                ? std::string()
                : Studio::Presentation::Localised("ALIGNMENT_" + Engine::ToUpper(Engine::EnumName(alignmentKind))));
    }
    // The key is built from the enum's name in capitals, so None gives TOOLTIP_ALIGNMENT_NONE.
    // Renaming an enum value therefore changes which text is looked up.
    if (AlignmentToolTip)
        AlignmentToolTip->MessageKey = "TOOLTIP_ALIGNMENT_" + Engine::ToUpper(Engine::EnumName(alignmentKind));
    if (RoleToolTip) RoleToolTip->MessageKey = "TOOLTIP_ROLE_" + Engine::ToUpper(Engine::EnumName(roleKind));

    // The loads run one after another, and everything below waits for them, including the faction
    // art and the quality glow.
    auto portrait = co_await hero->AsyncGetPortrait();
    if (PortraitSpriteRenderer) PortraitSpriteRenderer->Sprite = std::move(portrait);
    if (Perk) Perk->SetActive(hero->PerkData != nullptr);
    if (Ability) Ability->SetActive(hero->AbilityData != nullptr);
    auto perk = co_await hero->AsyncGetPerkImage();
    if (PerkSpriteRenderer) PerkSpriteRenderer->Sprite = std::move(perk);
    auto ability = co_await hero->AsyncGetAbilityImage();
    if (AbilitySpriteRenderer) AbilitySpriteRenderer->Sprite = std::move(ability);

    // Hidden first, so that a hero without a faction shows no sign from the card's previous use.
    if (FactionSpriteRenderer) {
        FactionSpriteRenderer->Sprite = nullptr;
        FactionSpriteRenderer->Owner().SetActive(false);
    }
    if (const auto& faction = hero->FactionData) {
        // A faction without an entry in the list keeps the default frame and base, but its icon is
        // still shown below.
        const auto match = std::ranges::find(FactionOverrides, faction->ID, &CardFactionOverride::Faction);
        if (match != FactionOverrides.end()) {
            if (FrameSpriteRenderer) FrameSpriteRenderer->Sprite = match->CardFrame;
            if (BaseSpriteRenderer) BaseSpriteRenderer->Sprite = match->CardBase;
        }
        if (FactionSpriteRenderer) {
            FactionSpriteRenderer->Sprite = faction->FactionIcon;
            FactionSpriteRenderer->Owner().SetActive(true);
        }
    }
    // The enum's number becomes the index into both material lists and the reveal sounds, so their
    // order has to follow the order of the enum.
    SetQuality(static_cast<int>(hero->Quality));
    // Not awaited: Populate finishes without the rating, which appears on the card when its
    // calculation is done.
    CalculateMaxRating(hero).Forget();
}

// Both texts are emptied first, so that no old figure stands there during the wait. The label can
// be written at once; the number follows after the await. Without InitData both stay empty.
Engine::Task<> GachaCardController::CalculateMaxRating(std::shared_ptr<Characters::CharacterInstanceData> hero) {
    if (MaxRatingText) MaxRatingText->SetText("");
    if (MaxRatingLabel) MaxRatingLabel->SetText("");
    if (!hero || !hero->InitData) co_return;
    // The level is named, so that the figure reads as a promise beside the power that the hero has now.
    if (MaxRatingLabel)
        MaxRatingLabel->SetText(
            Studio::Presentation::Localised("GACHA_MAX_RATING", ProjectedMaxLevel(*hero->InitData)));
    const int rating = co_await ProjectedMaxRatingAsync(hero->InitData);
    // The result is also kept on the hero itself, so other holders of the same object can read it.
    hero->ProjectedMaxRating = rating;
    if (MaxRatingText) MaxRatingText->SetText(std::to_string(rating));
}

// The button starts hidden, and UpdateCost decides when it appears. The subscription made here
// lasts until Clear removes it.
void GachaCardController::SetButton(GachaRevealButton& button) {
    RevealButton = &button;
    button.Owner().SetActive(false);
    button.Button->Clicked.Subscribe(this, &GachaCardController::Purchase);
    // Without a transform of its own for the button, the tracker follows the card's object.
    if (button.Tracker) button.Tracker->WorldTransform = RevealButtonTransform ? RevealButtonTransform : &Owner();
}

// Here recruited is the number of heroes already taken from the draw. With 1 taken the label reads
// SecondPick, with 2 or more ThirdPick.
void GachaCardController::UpdateCost(int cost, int costType, int costObjectId, int recruited) {
    if (!RevealButton) return;
    // A cost of 0 hides the button, and so does a turned card. With recruited at 0 it stays hidden
    // too, because the first pick is made by tapping a card, as Select requires.
    RevealButton->Owner().SetActive(cost >= 1 && !Revealed && recruited > 0);
    const auto* shop = CoreManager::Shop();
    if (const std::string& words = recruited >= 2 ? RevealButton->ThirdPick : RevealButton->SecondPick;
        RevealButton->Label && !words.empty()) {
        RevealButton->Label->LocID = words;
        RevealButton->Label->InitFromCode();
    }
    if (RevealButton->CostText) {
        RevealButton->CostText->SetText(std::to_string(cost));
        // As on the caravan's offers: a price the player cannot pay is shown so before the tap that offers gems.
        auto* database = CoreManager::DB();
        const auto currency = database ? database->Get<Studio::Data::Database::CurrencyData>() : nullptr;
        // Contracts are counted by their kind and record, and a held one always pays its single recruit.
        const bool money = costType == Studio::Core::HardCurrencyGameObjectType::TypeID ||
                           costType == Studio::Core::SoftCurrencyGameObjectType::TypeID;
        // Only the two currencies can be marked as short. If the currency data or the shop cannot
        // be had, the price is drawn as payable.
        const bool shortOfIt = money && currency && shop && !currency->HasSufficientCurrency(costType, cost);
        Studio::Shop::PriceLook::ShowPrice(*RevealButton->CostText, !shortOfIt);
    }
    // The amount is given as 1 whatever the cost, so the icon depends on the kind of payment and
    // its object id, not on the size of the price.
    if (RevealButton->CostIcon && shop && shop->IconTable())
        RevealButton->CostIcon->Sprite = shop->IconTable()->GetCurrencyIcon(costType, 1, costObjectId);
}

// Taps are off from here, since TakesTaps needs Enabled, and they stay off until Enabled is set
// again.
void GachaCardController::Enter() {
    Enabled = false;
    CardAnimator->SetTrigger("Enter");
}

// Picks the trigger by the card's side: ForceEnter for a turned card, ForceIdle for one still face
// down. Unlike Enter, it leaves Enabled alone.
void GachaCardController::ForceEnter() {
    CardAnimator->SetTrigger(Revealed ? "ForceEnter" : "ForceIdle");
}

void GachaCardController::Reveal() {
    if (RevealButton) RevealButton->Owner().SetActive(false);
    CardAnimator->SetTrigger("Reveal");
    // From now on TakesTaps, Select and Purchase refuse this card and UpdateCost keeps its button
    // hidden, until Populate resets the flag.
    Revealed = true;
}

void GachaCardController::Clear() {
    if (FrameSpriteRenderer) FrameSpriteRenderer->Sprite = FrameSprite;
    if (BaseSpriteRenderer) BaseSpriteRenderer->Sprite = BaseSprite;
    for (Engine::SpriteRenderer* renderer :
         {AlignmentSpriteRenderer.Get(), BackAlignmentSpriteRenderer.Get(), RoleSpriteRenderer.Get(),
          PortraitSpriteRenderer.Get(), AbilitySpriteRenderer.Get(), PerkSpriteRenderer.Get()})
        if (renderer) renderer->Sprite = nullptr;
    if (BackAlignmentText) BackAlignmentText->SetText({});
    // The subscription has to end before the link is dropped. Otherwise the button would go on
    // calling Purchase on a card that no longer knows it.
    if (RevealButton) {
        RevealButton->Owner().SetActive(false);
        RevealButton->Button->Clicked.Unsubscribe(this, &GachaCardController::Purchase);
        RevealButton = nullptr;
    }
    Enabled = false;
    CardAnimator->SetTrigger("Reset");
}

// The glow changes at once; the charged effects and the reveal sound read the stored Quality when
// they are played.
void GachaCardController::SetQuality(int quality) {
    Quality = quality;
    AssignCurrentQualityMaterials();
}

namespace {

// Gives null for a quality outside the list: with three materials, 0 to 2 find one, while -1 and 3
// give null. The signed size keeps a negative quality from being compared as a huge number.
std::shared_ptr<Engine::Material> OfQuality(const std::vector<std::shared_ptr<Engine::Material>>& materials,
                                            int quality) {
    return quality >= 0 && quality < std::ssize(materials) ? materials[static_cast<size_t>(quality)] : nullptr;
}

}  // namespace

void GachaCardController::AssignCurrentQualityMaterials() {
    if (!GlowHighlightRenderer) return;
    // A quality without a glow shows none, rather than the renderer's plain default.
    auto material = OfQuality(GlowQualityMaterials, Quality);
    // Set in both directions, so a renderer switched off for one hero comes back for the next
    // whose quality has a glow.
    GlowHighlightRenderer->SetEnabled(material != nullptr);
    if (material) GlowHighlightRenderer->SetSharedMaterial(std::move(material));
}

// A quality without a charged material plays nothing at all. The material is set before Play, so
// that the effect starts in the colours of the current quality.
void GachaCardController::EnableVFXPerQualityLevel() {
    const auto material = OfQuality(ChargedFXQualityMaterials, Quality);
    if (!material) return;
    for (const auto& object : ChargedFXParticles) {
        if (!object) continue;
        if (auto* particles = object->GetComponent<Engine::ParticleSystem>()) {
            particles->SetSharedMaterial(material);
            particles->Play(Engine::ParticleSystem::Children::Include);
        }
    }
}

void GachaCardController::ResetParentedParticleFX() {
    // The same test as in EnableVFXPerQualityLevel, so only a quality that could have started the
    // effects stops them.
    if (!OfQuality(ChargedFXQualityMaterials, Quality)) return;
    for (const auto& object : ChargedFXParticles) {
        if (!object) continue;
        if (auto* particles = object->GetComponent<Engine::ParticleSystem>()) {
            particles->Stop(Engine::ParticleSystem::Children::Include);
            // Stop is followed by Clear so that particles already in the air go too, rather than
            // staying on a card that is reused.
            particles->Clear(Engine::ParticleSystem::Children::Include);
        }
    }
}

void GachaCardController::PlayVFX(int index) {
    // An index outside the list or an empty entry is ignored.
    if (index >= 0 && index < std::ssize(VFX) && VFX[static_cast<size_t>(index)])
        VFX[static_cast<size_t>(index)]->Play(Engine::ParticleSystem::Children::Include);
}

// The panel counts as shown only if it and its parents are active. While it is open, the card
// takes no taps and Inspect opens nothing further.
bool GachaCardController::InspectShown() const {
    const auto* panel = Content ? Content->CharacterInspect() : nullptr;
    return panel && panel->Owner().ActiveInHierarchy();
}

// Asked at the press and again at the click, because the card may be turned or the panel opened
// between the two.
bool GachaCardController::TakesTaps() const {
    return Enabled && !Revealed && Studio::Core::EventSystemSingleton::PermitInput(&Owner()) && !InspectShown();
}

void GachaCardController::OnPointerDown(const Engine::PointerEvent&) {
    Held_ = false;
    PressedAt_.reset();
    // Unscaled time, so the length of a hold does not change when the game is slowed or paused.
    if (TakesTaps()) PressedAt_ = Engine::Time().UnscaledTime();
    // OnPointerUp empties PressedAt_, so Armed_ carries to OnPointerClick the fact that the press
    // was accepted.
    Armed_ = PressedAt_.has_value();
}

void GachaCardController::OnUpdate() {
    // With a HoldTime of 0.5 and a press at 10.0, the frame at 10.25 returns here and the one at
    // 10.5 shows the tip. Held_ then keeps later frames of the same press from showing it again.
    if (!PressedAt_ || Held_ || Engine::Time().UnscaledTime() - *PressedAt_ < HoldTime) return;
    Held_ = true;
    ShowHoldTip();
}

void GachaCardController::OnPointerUp(const Engine::PointerEvent&) {
    // Only the timing ends here; Armed_ and Held_ stay as they are for OnPointerClick to judge the
    // release.
    PressedAt_.reset();
}

void GachaCardController::OnPointerClick(const Engine::PointerEvent&) {
    // The release of a hold is no tap, nor is a press that came before the card took taps.
    const bool wasTap = std::exchange(Armed_, false) && !std::exchange(Held_, false);
    if (wasTap && TakesTaps()) Select();
}

void GachaCardController::ShowHoldTip() {
    const auto* stages = CoreManager::Get<Widgets::IStageCameras>();
    const Engine::Camera* camera =
        stages ? stages->StageCamera(Studio::StateManagement::StateManager::CurrentState().Name()) : nullptr;
    auto* tooltips = CoreManager::ToolTip();
    // Without a tip nothing is shown, but OnUpdate has already set Held_, so the release of a long
    // press still does not select the card.
    if (HoldTip.empty() || !camera || !tooltips) return;
    // The back of the card shows only the hero's alignment, so the tip says what that sign means before the choice.
    const auto* alignment = Character_ ? Character_->FilterableAlignment() : nullptr;
    const CharacterAlignment kind = alignment ? alignment->Alignment : CharacterAlignment::None;
    const std::string sign =
        Studio::Presentation::Localised("GACHA_BACK_SIGN_" + Engine::ToUpper(Engine::EnumName(kind)));
    // The sign's text is passed as an argument to the HoldTip text, so a translation can place it
    // where its grammar needs it.
    tooltips->ShowFromWorldObject(Studio::Presentation::Localised(HoldTip, sign), Owner(), HoldTipRise,
                                  Engine::Color{1}, camera, false, false);
}

void GachaCardController::Select() {
    // Only the first pick of a draw is made this way; once Recruited is above 0, further cards go
    // through Purchase. The tests stand here as well because Select is also registered as an
    // action and can be reached without TakesTaps.
    if (Revealed || !Content || Content->Recruited != 0) return;
    // Not awaited, so the tap sound starts without waiting for the reveal to finish.
    Content->Reveal(this).Forget();
    Studio::Presentation::PlaySound(SoundEvent::SfxBtnTap);
}

// Kinds other than Perk and Ability do nothing.
void GachaCardController::Inspect(Characters::CharacterSubObjectTypes type) {
    if (InspectShown()) return;
    if (type == Characters::CharacterSubObjectTypes::Perk) return InspectPerk();
    if (type == Characters::CharacterSubObjectTypes::Ability) InspectAbility();
}

void GachaCardController::InspectAbility() {
    auto* panel = Content ? Content->CharacterInspect() : nullptr;
    if (!panel || !Character_ || !AbilitySpriteRenderer) return;
    // Hands over the picture already loaded on the card, so the panel needs no load of its own,
    // and the icon's object along with it.
    panel->InspectAbility(*Character_, AbilitySpriteRenderer->Sprite, AbilitySpriteRenderer->Owner());
}

void GachaCardController::InspectPerk() {
    auto* panel = Content ? Content->CharacterInspect() : nullptr;
    if (!panel || !Character_ || !PerkSpriteRenderer) return;
    panel->InspectPerk(*Character_, PerkSpriteRenderer->Sprite, PerkSpriteRenderer->Owner());
}

void GachaCardController::Purchase() {
    // The handler of the price button. Whether and how the price is paid is left to TryPurchase.
    if (!Revealed && Content) Content->TryPurchase(*this);
}

void GachaCardController::PlaySoundCardEnter() {
    Studio::Presentation::PlaySound(SoundEvent::SfxCardOn);
}

void GachaCardController::PlaySoundCardReveal() {
    constexpr SoundEvent sounds[] = {SoundEvent::SfxRevealCardCommon, SoundEvent::SfxRevealCardUncommon,
                                     SoundEvent::SfxRevealCardRare, SoundEvent::SfxRevealCardLegendary,
                                     SoundEvent::SfxRevealCardMythical};
    // Quality is the index: 0 plays the common sound, 2 the rare one, 4 the mythical one, and
    // anything outside 0 to 4 is silent. The bound has to change together with the list.
    if (Quality >= 0 && Quality < 5) Studio::Presentation::PlaySound(sounds[Quality]);
}

void GachaCardInspectable::Describe(Engine::Type<GachaCardInspectable>& type) {
    type.Field("CardController", &GachaCardInspectable::CardController);
    type.Field("Type", &GachaCardInspectable::Type);
}

void GachaCardInspectable::OnWake() {
    // A controller set in the data wins; otherwise the one found on the parents is used.
    if (!CardController) CardController = Owner().GetComponentInParent<GachaCardController>();
}

void GachaCardInspectable::OnPointerClick(const Engine::PointerEvent&) {
    // The input gate is asked about this icon's own object, not about the card's.
    if (!CardController || !Studio::Core::EventSystemSingleton::PermitInput(&Owner())) return;
    CardController->Inspect(Type);
    Studio::Presentation::PlaySound(SoundEvent::SfxBtnAlt);
}

}  // namespace Korvex::Economy
