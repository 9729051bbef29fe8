/*
 * Fills one place of the team selection with a hero, or shows it empty, and answers taps on it.
 * Populate first clears the slot through Cleanup, then sets the texts, colours and icons at once,
 * and last waits for a picture: a figure on the hub's "Embark" stage if there is one, else a
 * portrait. Because a slot can be refilled during that wait, CurrentPopulateIndex numbers the
 * fills, and a load that finishes late compares its number before it touches the slot. The
 * tooltips and Inspect read the hero kept in Character_, while Click reports to the Parent screen.
 */
#include "world/map/embark/korvex_slot.h"

#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "state/state_manager.h"
#include "widgets/enum_sprite_tables.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_controller.h"
#include "world/map/embark/map_korvex_select.h"
#include "world/map/map_system.h"

namespace Korvex::Map {

using Studio::StateManagement::StateManager;

void KorvexSlot::Describe(Engine::Type<KorvexSlot>& type) {
    type.Field("Empty", &KorvexSlot::Empty, Engine::Required);
    type.Field("Populated", &KorvexSlot::Populated, Engine::Required);
    type.Field("Loading", &KorvexSlot::Loading);
    type.Field("Parent", &KorvexSlot::Parent, Engine::Required);
    type.Field("QualityData", &KorvexSlot::QualityData);
    type.Field("Frame", &KorvexSlot::Frame);
    type.Field("Names", &KorvexSlot::Names);
    type.Field("ClassLevelInfos", &KorvexSlot::ClassLevelInfos);
    type.Field("Labels", &KorvexSlot::Labels);
    type.Field("SelectedObject", &KorvexSlot::SelectedObject);
    type.Field("Rating", &KorvexSlot::Rating);
    type.Field("RoleTable", &KorvexSlot::RoleTable);
    type.Field("AlignmentTable", &KorvexSlot::AlignmentTable);
    type.Field("AlignmentIcon", &KorvexSlot::AlignmentIcon);
    type.Field("RoleIcon", &KorvexSlot::RoleIcon);
    type.Field("FactionObject", &KorvexSlot::FactionObject);
    type.Field("FactionImage", &KorvexSlot::FactionImage);
    type.Field("Notification", &KorvexSlot::Notification);
    type.Field("AlignmentTooltip", &KorvexSlot::AlignmentTooltip);
    type.Field("RoleTooltip", &KorvexSlot::RoleTooltip);
    type.Field("Portrait", &KorvexSlot::Portrait);
    type.Field("ModelTransform", &KorvexSlot::ModelTransform);
    type.Field("ModelRotation", &KorvexSlot::ModelRotation);
    type.Action("Click", &KorvexSlot::Click);
    type.Action("Inspect", &KorvexSlot::Inspect);
    type.Action("ShowRatingTooltip", &KorvexSlot::ShowRatingTooltip);
    type.Action("ShowAlignmentTooltip", &KorvexSlot::ShowAlignmentTooltip);
    type.Action("ShowRoleTooltip", &KorvexSlot::ShowRoleTooltip);
}

// Releases the figure that the slot owns and hides the whole slot, so whoever wants it seen
// afterwards must go through Populate, which turns the object on again. Safe to repeat: a second
// call finds no Model to release.
void KorvexSlot::Cleanup() {
    SetActive(Loading, false);
    if (Model) Engine::ReleaseInstance(*Model);
    Model = {};
    VisualRef = {};
    // Always, so that a slot left hidden never counts as showing its hero.
    Character_ = nullptr;
    Owner().SetActive(false);
    SetActive(Labels, false);
}

Engine::Task<> KorvexSlot::Populate(Hero character) {
    Cleanup();
    Owner().SetActive(true);
    SetActive(Labels, true);
    // Gives this fill its own number. It is raised for an empty fill as well, so that clearing a
    // slot also makes a figure still loading for the previous hero out of date.
    ++CurrentPopulateIndex;
    Character_ = character;
    // Everything that belongs to a hero is switched off or reset before the null check, so the
    // early return for an empty slot leaves nothing of the previous hero on show.
    SetActive(Empty, false);
    SetActive(Populated, false);
    for (const auto& text : Names) SetActive(text, false);
    for (const auto& text : ClassLevelInfos) SetActive(text, false);
    if (Frame) Frame->Color = Engine::Color{1};
    if (Portrait) Portrait->Sprite = nullptr;
    if (!character) {
        SetActive(Empty, true);
        co_return;
    }
    SetActive(Populated, true);
    if (Frame && QualityData) Frame->Color = QualityData->GetColourByQuality(character->Quality);
    for (const auto& text : Names) {
        if (!text) continue;
        text->Owner().SetActive(true);
        text->SetText(character->Name);
    }
    for (const auto& text : ClassLevelInfos) {
        if (!text) continue;
        text->Owner().SetActive(true);
        text->SetText(
            Studio::Presentation::Localised("KORVEXSLOT_CLASSLEVELINFO", character->Level, HeroClassName(*character)));
    }
    if (Rating) {
        Rating->SetText(std::to_string(HeroRating(*character)));
        const auto* map = Studio::Core::CoreManager::Get<MapSystem>();
        const auto& master = map ? map->EncounterMaster : nullptr;
        const auto& encounter = Parent ? Parent->Encounter() : nullptr;
        if (master) {
            // Compares this one hero with the encounter, not the team. Without an encounter the
            // normal colour is used, and without an encounter master the colour stays as it was.
            const bool weaker = encounter && HeroTooWeak(*character, *encounter);
            Rating->Color = weaker ? master->DifficultEncounterColour : master->NormalEncounterColour;
        }
    }
    ShowTraits(*character);
    // Copied before the first wait, because the member may have moved on by the time that a load
    // ends.
    const int generation = CurrentPopulateIndex;
    const auto* hub = Studio::Core::CoreManager::Get<Buildings::HubController>();
    if (hub && hub->GetMiniScene("Embark")) {
        co_await LoadModelAsync(character, generation);
        co_return;
    }
    if (!Portrait) co_return;
    SetActive(Loading, true);
    auto portrait = co_await character->AsyncGetPortrait();
    // A later fill, or a slot left meanwhile, keeps what it shows now.
    if (generation != CurrentPopulateIndex || Character_ != character) co_return;
    SetActive(Loading, false);
    Portrait->Sprite = std::move(portrait);
}

Engine::Task<> KorvexSlot::LoadModelAsync(Hero character, int generation) {
    SetActive(Loading, true);
    // The figure is loaded only after any change of screen has finished. The hub and its stage are
    // then looked up anew, since those that Populate saw may have gone during the wait.
    co_await Engine::WaitUntil([] { return !StateManager::IsChangingState(); });
    const auto* hub = Studio::Core::CoreManager::Get<Buildings::HubController>();
    Widgets::MiniScene* stage = hub ? hub->GetMiniScene("Embark") : nullptr;
    if (!stage) co_return;
    const Engine::TemplateReference reference = character->VisualAssetReferences.GetRef();
    Engine::Ref<Engine::SceneObject> model = co_await stage->LoadModelIntoScene(reference, ModelTransform, true);
    if (!model) co_return;
    const bool shown = StateManager::IsState<State::Embark>() || StateManager::IsState<State::Inspect>();
    // The load may end after the slot was refilled or the player left. If fill 3 is still loading
    // when fill 4 begins, it finds 4 > 3 here and drops its figure, leaving Model to fill 4. The
    // inspect screen counts as shown, because the player reaches it from this one.
    if (CurrentPopulateIndex > generation || StateManager::IsChangingState() || !shown) {
        // Hidden at once because the release comes only on the next update. The reference is
        // tested again afterwards, as the object may have been destroyed in between.
        model->SetActive(false);
        co_await Engine::NextUpdate();
        if (model) Engine::ReleaseInstance(*model);
        co_return;
    }
    SetActive(Loading, false);
    VisualRef = reference;
    Model = model;
    model->SetLocalRotation(Engine::FromEuler(ModelRotation));
    // Inactive children are searched too, so an animator on a part that is switched off is still
    // found.
    if (auto* animator = model->GetComponentInChildren<Engine::Animator>(Engine::Inactive::Include))
        animator->SetTrigger("inspect");
}

// A hero without an alignment or role is looked up as None, so the table decides what is shown for
// it; a missing table gives no picture at all.
void KorvexSlot::ShowTraits(const Characters::CharacterInstanceData& character) {
    const auto* alignment = character.FilterableAlignment();
    const auto* role = character.FilterableRole();
    const CharacterAlignment alignmentKind = alignment ? alignment->Alignment : CharacterAlignment::None;
    const CharacterRole roleKind = role ? role->Role : CharacterRole::None;
    if (AlignmentIcon) AlignmentIcon->Sprite = AlignmentTable ? AlignmentTable->Get(alignmentKind) : nullptr;
    if (RoleIcon) RoleIcon->Sprite = RoleTable ? RoleTable->Get(roleKind) : nullptr;
    SetActive(FactionObject, character.FactionData != nullptr);
    if (FactionImage) FactionImage->Sprite = character.FactionData ? character.FactionData->FactionIcon : nullptr;
    const auto* factory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
    SetActive(Notification, factory && factory->NotifyHeroEnhance(character));
}

bool KorvexSlot::ShowsBadge() const {
    // The slot's own state is tested as well as the marker's, because Cleanup hides the slot
    // without switching Notification off.
    return Character_ && Owner().ActiveSelf() && Notification && Notification->ActiveSelf();
}

void KorvexSlot::ShowTooltip(const std::string& message, Engine::SceneObject* target) const {
    auto* tooltips = Studio::Core::CoreManager::ToolTip();
    if (!Character_ || !tooltips || !target) return;
    tooltips->Show(message, &Engine::RectTransform::Of(*target), Engine::Color{1}, false, false);
}

void KorvexSlot::ShowRatingTooltip() {
    const auto& encounter = Parent ? Parent->Encounter() : nullptr;
    if (!Character_ || !Rating || !encounter) return;
    using Studio::Presentation::Localised;
    // Equal power is enough: a hero of 500 against an encounter of 500 gets the favourable text.
    const bool enough = HeroRating(*Character_) >= encounter->DisplayRating();
    ShowTooltip(Localised("TOOLTIP_ATTRIBUTE_POWER") + "\n" +
                    Localised(enough ? "TOOLTIP_EMBARK_ENOUGHPOWER" : "TOOLTIP_EMBARK_NOTENOUGHPOWER"),
                &Rating->Owner());
}

void KorvexSlot::ShowAlignmentTooltip() {
    if (!Character_ || !AlignmentIcon) return;
    const auto* alignment = Character_->FilterableAlignment();
    const CharacterAlignment kind = alignment ? alignment->Alignment : CharacterAlignment::None;
    // The key is built from the enum's name in capitals, so None asks for TOOLTIP_ALIGNMENT_NONE.
    // A new alignment needs a localised text under its own key.
    ShowTooltip(Studio::Presentation::Localised("TOOLTIP_ALIGNMENT_" + Engine::ToUpper(Engine::EnumName(kind))),
                &AlignmentIcon->Owner());
}

void KorvexSlot::ShowRoleTooltip() {
    if (!Character_ || !RoleIcon) return;
    const auto* role = Character_->FilterableRole();
    const CharacterRole kind = role ? role->Role : CharacterRole::None;
    // Built in the same way as the alignment's key, so each role needs its own TOOLTIP_ROLE_ text.
    ShowTooltip(Studio::Presentation::Localised("TOOLTIP_ROLE_" + Engine::ToUpper(Engine::EnumName(kind))),
                &RoleIcon->Owner());
}

void KorvexSlot::Inspect() {
    auto* roster = Studio::Core::CoreManager::Get<Characters::CharacterCollection>();
    if (!roster || !Character_) return;
    // The hero and the kind of page are stored before the change of state, so that they are in
    // place when the inspect screen starts.
    roster->PendingInspectCharacter = Character_;
    roster->PendingInspectType = Characters::InspectType::Lite;
    Studio::StateManagement::StateManager::ChangeState<State::Inspect>();
}

void KorvexSlot::Click() {
    if (!Parent) return;
    // The slot is selected before the tray opens, since CharacterClicked ignores a pick while no
    // slot is selected.
    Parent->SetSelectedSlot(this);
    if (Parent->HeroTray) Parent->HeroTray->SetActive(true);
    Studio::Core::Events::LogEvent(Studio::Core::EventType::KorvexShowTray, 1);
}

}  // namespace Korvex::Map
