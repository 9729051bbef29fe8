#include "world/map/embark/korvex_slot.h"

#include "combat/simulation/encounters/encounter.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "presentation/localisation/i_localisation_manager.h"
#include "presentation/tooltips/i_tool_tip_manager.h"
#include "world/map/embark/map_korvex_select.h"

namespace Korvex::Map {

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void KorvexSlot::Describe(Engine::Type<KorvexSlot>& type) {
    type.Field("Empty", &KorvexSlot::Empty, Engine::Required);
    type.Field("Populated", &KorvexSlot::Populated, Engine::Required);
    type.Field("Loading", &KorvexSlot::Loading);
    type.Field("Parent", &KorvexSlot::Parent, Engine::Required);
    type.Field("Frame", &KorvexSlot::Frame);
    type.Field("Names", &KorvexSlot::Names);
    type.Field("ClassLevelInfos", &KorvexSlot::ClassLevelInfos);
    type.Field("Labels", &KorvexSlot::Labels);
    type.Field("SelectedObject", &KorvexSlot::SelectedObject);
    type.Field("Rating", &KorvexSlot::Rating);
    type.Field("Portrait", &KorvexSlot::Portrait);
    type.Action("Click", &KorvexSlot::Click);
    type.Action("ShowRatingTooltip", &KorvexSlot::ShowRatingTooltip);
}

void KorvexSlot::Cleanup() {
    Show(Loading, false);
    // Always, so that a slot left hidden never counts as showing its hero.
    Character_ = nullptr;
    Owner().SetActive(false);
    Show(Labels, false);
}

Engine::Task<> KorvexSlot::Populate(Hero character) {
    Cleanup();
    Owner().SetActive(true);
    Show(Labels, true);
    ++CurrentPopulateIndex;
    Character_ = character;
    Show(Empty, false);
    Show(Populated, false);
    for (const auto& text : Names) Show(text ? Engine::Ref<Engine::SceneObject>(&text->Owner()) : nullptr, false);
    for (const auto& text : ClassLevelInfos)
        Show(text ? Engine::Ref<Engine::SceneObject>(&text->Owner()) : nullptr, false);
    if (Frame) Frame->Color = Engine::Color{1};
    if (Portrait) Portrait->Sprite = nullptr;
    if (!character) {
        Show(Empty, true);
        co_return;
    }
    Show(Populated, true);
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
    if (Rating) Rating->SetText(std::to_string(HeroRating(*character)));
    // TODO: the hero's model in the slot, once a mini scene can draw into the interface; the portrait stands in.
    if (!Portrait) co_return;
    const int generation = CurrentPopulateIndex;
    Show(Loading, true);
    auto portrait = co_await character->AsyncGetPortrait();
    // A later fill, or a slot left meanwhile, keeps what it shows now.
    if (generation != CurrentPopulateIndex || Character_ != character) co_return;
    Show(Loading, false);
    Portrait->Sprite = std::move(portrait);
}

void KorvexSlot::ShowRatingTooltip() {
    auto* tooltips = Studio::Core::CoreManager::ToolTip();
    const auto& encounter = Parent ? Parent->Encounter() : nullptr;
    if (!Character_ || !tooltips || !Rating || !encounter) return;
    using Studio::Presentation::Localised;
    const bool enough = HeroRating(*Character_) >= encounter->DisplayRating();
    const std::string message = Localised("TOOLTIP_ATTRIBUTE_POWER") + "\n" +
                                Localised(enough ? "TOOLTIP_EMBARK_ENOUGHPOWER" : "TOOLTIP_EMBARK_NOTENOUGHPOWER");
    tooltips->Show(message, &Engine::RectTransform::Of(Rating->Owner()), Engine::Color{1}, false, false);
}

void KorvexSlot::Click() {
    if (!Parent) return;
    Parent->SetSelectedSlot(this);
    if (Parent->HeroTray) Parent->HeroTray->SetActive(true);
    Studio::Core::Events::LogEvent(Studio::Core::EventType::KorvexShowTray, 1);
}

}  // namespace Korvex::Map
