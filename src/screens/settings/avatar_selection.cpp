/*
 * Runs the avatar picker as a preview that reaches the profile only on Confirm. Setup collects the
 * options below this object, links them back to the picker and gives out the seen looks, and each
 * portrait then loads its own picture. OnEnable starts every visit from the parent's current
 * images and marks the saved portrait, so Setup has to have filled the option lists by then.
 * Clicks on options come back through their Parent link and change just the preview images, the
 * marks, WriteChanges and CurrentOption. Confirm reads those last two to decide what to write.
 */
#include "screens/settings/avatar_selection.h"

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "screens/settings/settings_menu.h"
#include "world/hub/hub_ui.h"

namespace Studio::Presentation {

using Core::CoreManager;
using Data::Database::ProfileData;

void AvatarClassOption::Describe(Engine::Type<AvatarClassOption>& type) {
    type.Field("ClassImage", &AvatarClassOption::ClassImage, Engine::Required);
    type.Field("Selected", &AvatarClassOption::Selected);
    type.Action("OnClick", &AvatarClassOption::OnClick);
}

// The names are stored before the load starts because LoadImageAsync reads them from the members.
// The load is not awaited, so the option can be on show before its picture arrives.
void AvatarClassOption::SetData(std::string className, std::string faction) {
    ClassName = std::move(className);
    FactionName = std::move(faction);
    LoadImageAsync().Forget();
    Owner().SetActive(true);
}

Engine::Task<> AvatarClassOption::LoadImageAsync() {
    auto* factory = CoreManager::Get<Korvex::Characters::CharacterFactory>();
    if (!factory) co_return;
    // Copied before the wait, since SetData or Clear can change the member while the picture
    // loads; the copy is what the result is checked against.
    const std::string className = ClassName;
    const auto sprite =
        co_await factory->GetCharacterImage(Korvex::Characters::CharacterSubObjectTypes::Thumb, className, FactionName);
    // A clearing or a new look while the picture loaded wins over it.
    if (ClassImage && sprite && ClassName == className) ClassImage->Sprite = sprite;
}

void AvatarClassOption::Clear() {
    ClassName.clear();
    FactionName.clear();
    if (ClassImage) ClassImage->Sprite = nullptr;
    if (Selected) Selected->SetActive(false);
    Owner().SetActive(false);
}

void AvatarClassOption::OnClick() {
    if (Parent) Parent->OnClassClicked(*this);
}

void AvatarFrameOption::Describe(Engine::Type<AvatarFrameOption>& type) {
    type.Field("AvatarFrame", &AvatarFrameOption::AvatarFrame, Engine::Required);
    type.Action("OnClick", &AvatarFrameOption::OnClick);
}

void AvatarFrameOption::OnClick() {
    if (Parent) Parent->OnFrameClicked(*this);
}

void AvatarSelection::Describe(Engine::Type<AvatarSelection>& type) {
    type.Field("Parent", &AvatarSelection::Parent);
    type.Field("AvatarFrameImage", &AvatarSelection::AvatarFrameImage);
    type.Field("AvatarClassImage", &AvatarSelection::AvatarClassImage);
    type.Field("AvatarScroll", &AvatarSelection::AvatarScroll);
    type.Action("Confirm", &AvatarSelection::Confirm);
}

void AvatarSelection::Setup() {
    FrameOptions.clear();
    for (auto* frame : Owner().GetComponentsInChildren<AvatarFrameOption>(Engine::Inactive::Include)) {
        frame->Parent = this;
        FrameOptions.emplace_back(frame);
    }
    ClassOptions.clear();
    for (auto* option : Owner().GetComponentsInChildren<AvatarClassOption>(Engine::Inactive::Include)) {
        // Clearing comes before the database is looked at, so without a roster the portraits all
        // stay hidden instead of keeping the looks of an earlier Setup.
        option->Clear();
        option->Parent = this;
        ClassOptions.emplace_back(option);
    }
    auto* database = CoreManager::DB();
    const auto roster = database ? database->Get<Korvex::Characters::CharacterData>() : nullptr;
    if (!roster) return;
    // The next free portrait, shared by all heroes. With five portraits, a first hero seen in the
    // base look and two factions takes 0, 1 and 2; a second with the base look and three factions
    // takes 3 and 4, and its last two looks are dropped.
    size_t next = 0;
    for (const auto& seen : roster->SeenCharacters_) {
        if (next >= ClassOptions.size()) break;
        if (!seen) continue;
        if (seen->SeenBase.Value()) ClassOptions[next++]->SetData(seen->ClassID.Value(), {});
        // The bound is tested again here because one hero can use up the remaining portraits by
        // itself. The base look above needs no test of its own, as the check at the top of the
        // loop covers it.
        for (int index = 0; index < seen->SeenFactions.Count() && next < ClassOptions.size(); ++index)
            ClassOptions[next++]->SetData(seen->ClassID.Value(), seen->SeenFactions[index]->Value());
    }
}

void AvatarSelection::Clean() {
    for (const auto& option : ClassOptions) {
        if (option) option->Clear();
    }
}

// Forgets the picks of an earlier visit that was left without Confirm. CurrentOption stays null
// even when the saved portrait is marked below, so it stands for a click made in this visit and
// not for the saved choice.
void AvatarSelection::OnEnable() {
    WriteChanges = false;
    CurrentOption = nullptr;
    if (Parent) {
        if (AvatarFrameImage && Parent->AvatarFrameImage) AvatarFrameImage->Sprite = Parent->AvatarFrameImage->Sprite;
        if (AvatarClassImage && Parent->AvatarClassImage) AvatarClassImage->Sprite = Parent->AvatarClassImage->Sprite;
    }
    auto* database = CoreManager::DB();
    const auto profile = database ? database->Get<ProfileData>() : nullptr;
    bool marked = false;
    for (const auto& option : ClassOptions) {
        if (!option) continue;
        // Once one option has matched, marked keeps later ones from matching too, so at most one
        // portrait shows as selected even if two hold the same class and faction.
        const bool chosen = !marked && profile && option->ClassName == profile->AvatarClass_.Value() &&
                            option->FactionName == profile->AvatarFaction_.Value();
        marked = marked || chosen;
        if (option->Selected) option->Selected->SetActive(chosen);
    }
    if (AvatarScroll) AvatarScroll->SetNormalizedPosition({0, 1});
}

void AvatarSelection::OnClassClicked(AvatarClassOption& option) {
    WriteChanges = true;
    CurrentOption = &option;
    if (AvatarClassImage && option.ClassImage) AvatarClassImage->Sprite = option.ClassImage->Sprite;
    for (const auto& other : ClassOptions) {
        if (other && other->Selected) other->Selected->SetActive(other.Get() == &option);
    }
}

void AvatarSelection::OnFrameClicked(AvatarFrameOption& option) {
    WriteChanges = true;
    if (AvatarFrameImage && option.AvatarFrame) AvatarFrameImage->Sprite = option.AvatarFrame->Sprite;
}

// Options without a sprite are passed over, so the fallback is the first frame that has a picture,
// even if that is the third option. An exact match further down still wins over it.
std::shared_ptr<Engine::Sprite> AvatarSelection::FrameFor(const std::string& saved) const {
    std::shared_ptr<Engine::Sprite> first;
    for (const auto& option : FrameOptions) {
        const auto& sprite = option && option->AvatarFrame ? option->AvatarFrame->Sprite : nullptr;
        if (!sprite) continue;
        if (sprite->Address() == saved) return sprite;
        if (!first) first = sprite;
    }
    return first;
}

void AvatarSelection::Confirm() {
    auto* database = CoreManager::DB();
    const auto profile = database ? database->Get<ProfileData>() : nullptr;
    // Without a click, or without a profile, nothing is written and the picker just closes. A
    // click on a frame alone leaves CurrentOption null, which keeps the saved class and faction.
    if (WriteChanges && profile && database) {
        if (AvatarFrameImage && AvatarFrameImage->Sprite)
            profile->AvatarFrame_.SetValue(AvatarFrameImage->Sprite->Address());
        if (CurrentOption) {
            profile->AvatarClass_.SetValue(CurrentOption->ClassName);
            profile->AvatarFaction_.SetValue(CurrentOption->FactionName);
        }
        database->PushDataChanges();
        // The menu and each hub refresh their avatar after the profile has its new values; started
        // earlier, they could still show the old ones.
        if (Parent) Parent->InitialiseAvatarAsync().Forget();
        for (auto* hub : Engine::Scenes().FindComponents<Korvex::Buildings::HubUI>())
            hub->InitialiseAvatarAsync().Forget();
    }
    Owner().SetActive(false);
}

}  // namespace Studio::Presentation
