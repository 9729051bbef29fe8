/*
 * Runs the synergy icons and the pop-up that they open. A tapped icon looks for the pop-up below
 * the screen object given to `Setup` and opens it on its own id; from then on toggles and pop-up
 * call each other. Every selection ends in `SetSynergy`, which switches between the empty panel
 * and the details, while the active ids stored by `SetActiveSynergies` decide the marks and the
 * description's colour. Those ids must therefore be set before a synergy is shown for its details
 * to match the line-up.
 */
#include "widgets/synergy.h"

#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_localisation_manager.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/data/character_master.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Korvex::Widgets {

using Studio::Core::CoreManager;

namespace {

// Searches the character master in order and skips null entries. The result is borrowed from the
// master's list, so callers use it at once and do not store it; it is null when the roster, the
// master or the id is absent.
const Characters::SynergyData* FindSynergy(const std::string& id) {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!roster || !roster->CharacterMaster) return nullptr;
    for (const auto& synergy : roster->CharacterMaster->Synergies)
        if (synergy && synergy->ID == id) return synergy.get();
    return nullptr;
}

std::string Plain(const std::string& key) {
    const auto* localisation = CoreManager::Loc();
    return localisation ? localisation->LocaliseWithoutColourOrSize(key).value_or("") : std::string();
}

}  // namespace

void SynergyIcon::Describe(Engine::Type<SynergyIcon>& type) {
    type.Field("Icon", &SynergyIcon::Icon, Engine::Required);
    type.Action("OnClick", &SynergyIcon::OnClick);
}

// Copies the id and the sprite out of `synergy` but keeps only a reference to `screen`, which
// `OnClick` searches later.
void SynergyIcon::Setup(Engine::SceneObject& screen, const Characters::SynergyData& synergy) {
    Parent = &screen;
    SynergyID = synergy.ID;
    Icon->Sprite = synergy.Sprite;
    Owner().SetActive(true);
}

void SynergyIcon::Clear() {
    Icon->Sprite = nullptr;
    SynergyID.clear();
    Owner().SetActive(false);
}

void SynergyIcon::OnClick() {
    // Inactive children are included because the pop-up is activated only in `Open`, after it has
    // been found here.
    if (auto* popup = Parent ? Parent->GetComponentInChildren<SynergyPopup>(Engine::Inactive::Include) : nullptr)
        popup->Open(SynergyID);
}

void SynergyToggle::Describe(Engine::Type<SynergyToggle>& type) {
    type.Field("SynergyID", &SynergyToggle::SynergyID, Engine::Required);
    type.Field("Active", &SynergyToggle::Active, Engine::Required);
    type.Field("Parent", &SynergyToggle::Parent, Engine::Required);
    type.Field("Toggle", &SynergyToggle::Toggle, Engine::Required);
    type.Field("Tweener", &SynergyToggle::Tweener);
    type.Action("OnToggle", &SynergyToggle::OnToggle);
}

void SynergyToggle::OnToggle() {
    const bool on = Toggle->IsOn();
    if (Tweener) Tweener->TweenAsync(!on, std::nullopt, -1).Forget();
    if (on) {
        Parent->SetSynergy(SynergyID);
    } else {
        Parent->OnToggledOff();
    }
}

void SynergyPopup::Describe(Engine::Type<SynergyPopup>& type) {
    type.Field("Toggles", &SynergyPopup::Toggles);
    type.Field("NoSynergy", &SynergyPopup::NoSynergy, Engine::Required);
    type.Field("Synergy", &SynergyPopup::Synergy, Engine::Required);
    type.Field("SynergyActive", &SynergyPopup::SynergyActive, Engine::Required);
    type.Field("Title", &SynergyPopup::Title, Engine::Required);
    type.Field("Description", &SynergyPopup::Description, Engine::Required);
    type.Field("Active", &SynergyPopup::Active);
    type.Field("Inactive", &SynergyPopup::Inactive);
}

void SynergyPopup::Open(const std::string& synergy) {
    SetToggle(synergy);
    Owner().SetActive(true);
    Studio::Core::Events::LogEvent(Studio::Core::EventType::SynergyOpened, 1);
}

// The toggle is switched without notification, so `OnToggle` does not run. Its two effects are
// made up for here: the tweener jumps straight to its end, and `SetSynergy` is called directly,
// also for an id that has no toggle.
void SynergyPopup::SetToggle(const std::string& synergy) {
    const auto toggle =
        std::ranges::find_if(Toggles, [&](const auto& entry) { return entry && entry->SynergyID == synergy; });
    if (toggle != Toggles.end()) {
        (*toggle)->Toggle->SetIsOnWithoutNotify(true);
        if ((*toggle)->Tweener) (*toggle)->Tweener->ShowEnd();
    }
    SetSynergy(synergy);
}

void SynergyPopup::SetSynergy(const std::string& synergy) {
    // An empty id means that nothing is selected, which is what `OnToggledOff` passes.
    if (synergy.empty()) {
        NoSynergy->SetActive(true);
        Synergy->SetActive(false);
        return;
    }
    const bool active = std::ranges::count(ActiveSynergies, synergy) > 0;
    NoSynergy->SetActive(false);
    Synergy->SetActive(true);
    SynergyActive->SetActive(active);
    const Characters::SynergyData* data = FindSynergy(synergy);
    if (!data || !data->SynergyPerk) return;
    Title->SetText(Plain(data->SynergyPerk->LocID));
    Description->SetText(Studio::Presentation::Localised(data->SynergyPerk->PerkFlavourText));
    Description->Color = active ? Active : Inactive;
}

void SynergyPopup::SetActiveSynergies(std::vector<std::string> ids) {
    ActiveSynergies = std::move(ids);
    for (const auto& toggle : Toggles)
        if (toggle) toggle->Active->SetActive(std::ranges::count(ActiveSynergies, toggle->SynergyID) > 0);
}

void SynergyPopup::OnToggledOff() {
    // Moving from toggle A to B can also report A as switched off. If B is already on by then, the
    // details stay; they are emptied only when no toggle is left on.
    if (std::ranges::none_of(Toggles, [](const auto& toggle) { return toggle && toggle->Toggle->IsOn(); }))
        SetSynergy("");
}

void SynergyPopup::OnDisable() {
    for (const auto& toggle : Toggles) {
        if (!toggle) continue;
        // Silent for the same reason as in `SetToggle`: a notified change would start tweens and
        // rewrite the details while the pop-up closes.
        toggle->Toggle->SetIsOnWithoutNotify(false);
        if (toggle->Tweener) toggle->Tweener->ShowBegin();
    }
}

}  // namespace Korvex::Widgets
