/*
 * Fills one set of texts for three kinds of element and switches between two layouts. Each Inspect
 * method first checks that the hero has the element, then opens the panel through ShowLayout, then
 * writes the icon and texts. Perks and talents share the perk layout and its icon, while abilities
 * have their own. A missing ability or perk goes to ShowMissing, which leaves the panel as it was.
 */
#include "widgets/character_data_inspect.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "state/state_manager.h"
#include "widgets/i_stage_cameras.h"

namespace Korvex::Widgets {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

namespace {

/// The key's text without its colour and size, as a heading or a plain line shows it.
std::string Plain(const std::string& key) {
    // Gives an empty string both when there is no localisation service and when the lookup yields
    // no text, so callers need no check.
    const auto* localisation = CoreManager::Loc();
    return localisation ? localisation->LocaliseWithoutColourOrSize(key).value_or("") : std::string();
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    // The last line ends with a newline too, and an empty list gives empty text.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

void CharacterDataInspect::Describe(Engine::Type<CharacterDataInspect>& type) {
    // These references are Required because the methods below use them without a null check.
    type.Field("PerkInspectObject", &CharacterDataInspect::PerkInspectObject, Engine::Required);
    type.Field("AbilityInspectObject", &CharacterDataInspect::AbilityInspectObject, Engine::Required);
    type.Field("AbilityInspectIcon", &CharacterDataInspect::AbilityInspectIcon, Engine::Required);
    type.Field("PerkInspectIcon", &CharacterDataInspect::PerkInspectIcon, Engine::Required);
    type.Field("Name", &CharacterDataInspect::Name, Engine::Required);
    type.Field("Description", &CharacterDataInspect::Description, Engine::Required);
    type.Field("Level", &CharacterDataInspect::Level, Engine::Required);
    type.Field("Flavour", &CharacterDataInspect::Flavour, Engine::Required);
}

void CharacterDataInspect::ShowMissing(const std::string& key, Engine::SceneObject& clicked) const {
    auto* tooltips = CoreManager::ToolTip();
    // Without a tooltip service, a tap on a missing element has no effect at all.
    if (!tooltips) return;
    // An object with a RectTransform belongs to the interface, and the tooltip is placed by that
    // rectangle. Anything else is treated as standing in the world and needs a camera to find its
    // place on screen.
    if (auto* rect = clicked.GetComponent<Engine::RectTransform>())
        return tooltips->Show(key, rect, Engine::Color(1), true, false);
    const auto* stages = CoreManager::Get<IStageCameras>();
    // The camera is looked up by the current state's name, and stays null when no stage service is
    // registered.
    const Engine::Camera* camera =
        stages ? stages->StageCamera(Studio::StateManagement::StateManager::CurrentState().Name()) : nullptr;
    tooltips->ShowFromWorldObject(key, clicked, 0, Engine::Color(1), camera, true, false);
}

void CharacterDataInspect::ShowLayout(bool ability) const {
    // The owner is activated as well, so a closed panel opens with the right layout. Exactly one
    // of the two layout objects is on afterwards.
    Owner().SetActive(true);
    AbilityInspectObject->SetActive(ability);
    PerkInspectObject->SetActive(!ability);
}

void CharacterDataInspect::InspectAbility(const Characters::CharacterInstanceData& character,
                                          std::shared_ptr<Engine::Sprite> sprite, Engine::SceneObject& clicked) {
    // Checked before ShowLayout, since the lines below read AbilityData and an open panel should
    // keep its content.
    if (!character.AbilityData) return ShowMissing("PROFILE_NOABILITY", clicked);
    ShowLayout(true);
    AbilityInspectIcon->Sprite = std::move(sprite);
    Name->SetText(character.AbilityData->LocalisedName());
    // Levels are stored from zero and shown from one: a stored 0 reads as 1.
    Level->SetText(Localised("GUILD_ABILITY", character.AbilityLevel + 1));
    Flavour->SetText(Localised(character.AbilityData->AbilityFlavourText));
    Description->SetText(character.AbilityDescription());
}

void CharacterDataInspect::InspectPerk(const Characters::CharacterInstanceData& character,
                                       std::shared_ptr<Engine::Sprite> sprite, Engine::SceneObject& clicked) {
    // As with the ability, this return comes before anything on the panel changes.
    if (!character.PerkData) return ShowMissing("PROFILE_NOPERK", clicked);
    ShowLayout(false);
    PerkInspectIcon->Sprite = std::move(sprite);
    // The name loses its colour and size tags before it is title-cased, so that the casing works
    // on the words alone.
    Name->SetText(Studio::Presentation::TitleCased(Plain(character.PerkData->LocID)));
    Level->SetText(Localised("GUILD_PERK", character.PerkLevel + 1));
    Flavour->SetText(Plain(character.PerkData->PerkFlavourText));
    // A perk can have several descriptions, which Lines puts one under another in the single text.
    Description->SetText(Lines(character.PerkDescriptions()));
}

// The tapped object is left unnamed because a missing talent shows no tooltip.
void CharacterDataInspect::InspectTalent(const Characters::CharacterInstanceData& character,
                                         std::shared_ptr<Engine::Sprite> sprite, Engine::SceneObject&) {
    // The talent belongs to the hero's class, not to the hero, so a hero without class data is
    // handled like a class without a talent.
    const auto talent = character.ClassData ? character.ClassData->TalentData : nullptr;
    if (!talent) return;
    ShowLayout(false);
    PerkInspectIcon->Sprite = std::move(sprite);
    Name->SetText(Studio::Presentation::TitleCased(Plain(talent->LocID)));
    // A talent has no level here, so the level text carries a fixed label instead of a number.
    Level->SetText(Localised("PROFILE_TALENT"));
    Flavour->SetText(Plain(talent->PerkFlavourText));
    Description->SetText(Lines(character.TalentDescriptions()));
}

}  // namespace Korvex::Widgets
