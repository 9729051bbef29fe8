#include "dialogue/project_dialogue_system.h"

#include <optional>
#include <string>

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/building_ids.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/input_gate.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_skip_label.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/kept_in_sight.h"
#include "dialogue/hints/tap_here.h"
#include "dialogue/refused_tap_word.h"
#include "engine/application/application.h"
#include "engine/assets/asset_store.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/text.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_factory.h"
#include "heroes/data/character_enums.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/text_localiser.h"
#include "state/state_manager.h"
#include "world/hub/building_collect_notification.h"
#include "world/map/roster_queries.h"

namespace Korvex::Dialogue {

void ProjectDialogueSystem::Describe(Engine::Type<ProjectDialogueSystem>& type) {
    type.Extends<Studio::Dialogue::DialogueSystem>();
}

void ProjectDialogueSystem::OnUpdate() {
    if (!ListeningForRefusals_) {
        auto* refused = Studio::Core::EventSystemSingleton::PressRefused();
        auto* keyRefused = Studio::Core::EventSystemSingleton::KeyRefused();
        if (refused && keyRefused) {
            refused->Subscribe(this, &ProjectDialogueSystem::HandlePressRefused);
            keyRefused->Subscribe(this, &ProjectDialogueSystem::HandleKeyRefused);
            ListeningForRefusals_ = true;
        }
    }
    // The running dialogue belongs to the battle as it was: it may wait for a move that the restart takes away, and
    // the battle waits for it before it begins again. Stopped, as the tutorial's rewind stops it, it is not recorded,
    // so the battle brings it again from its start.
    TakeBackOutdatedRefusal();
    if (!IsRunning() || !Studio::StateManagement::StateManager::CurrentState().IsGameplay()) return;
    const auto* battle = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    if (battle && battle->IsReplayPending()) ForceStop();
}

void ProjectDialogueSystem::OnDestroy() {
    if (auto* refused = ListeningForRefusals_ ? Studio::Core::EventSystemSingleton::PressRefused() : nullptr)
        refused->Unsubscribe(this, &ProjectDialogueSystem::HandlePressRefused);
    if (auto* refused = ListeningForRefusals_ ? Studio::Core::EventSystemSingleton::KeyRefused() : nullptr)
        refused->Unsubscribe(this, &ProjectDialogueSystem::HandleKeyRefused);
    ListeningForRefusals_ = false;
    DialogueSystem::OnDestroy();
}

namespace {

bool IsWithin(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
        if (at == &ancestor) return true;
    return false;
}

/// Where the words on the screen lie, the guide's box and fingers with them, the town's names and marks, and what the
/// world shows that reads as they do, as the war map's bars and the act's mask: what the guide points at and what the
/// player reads, which a word that a tap was held back must leave in sight. Nothing that covers most of the screen, as
/// a box's catch of every tap does, and nothing of the banner itself.
std::vector<Engine::Rect> WhatTheGuideShows(const Engine::SceneObject* box, const Engine::SceneObject* banner,
                                            const Engine::Camera* world) {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    std::vector<Engine::Rect> taken;
    const auto add = [&](const Engine::SceneObject& object) {
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        if (!rect || !object.ActiveInHierarchy() || Engine::CanvasGroup::Opacity(object) < 0.05f) return;
        if (banner && IsWithin(object, *banner)) return;
        const Engine::Rect area = rect->ScreenRect();
        if (area.Size.x * area.Size.y < screen.x * screen.y / 2) taken.push_back(area);
    };
    // A word is read with the plate that it sits on.
    const auto plateOf = [&](const Engine::SceneObject& label) -> const Engine::SceneObject& {
        const Engine::SceneObject* at = &label;
        for (int up = 0; up < 3 && at; ++up, at = at->Parent()) {
            const auto* rect = at->GetComponent<Engine::RectTransform>();
            if (!at->GetComponent<Engine::Image>() || !rect) continue;
            const Engine::Vec2 size = rect->ScreenRect().Size;
            if (size.x * size.y < screen.x * screen.y / 8) return *at;
        }
        return label;
    };
    for (const Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>())
        if (!text->GetText().empty()) add(plateOf(text->Owner()));
    if (box)
        for (const Engine::Image* image : box->GetComponentsInChildren<Engine::Image>()) add(image->Owner());
    for (const Buildings::BuildingHeading* heading : Engine::Scenes().FindComponents<Buildings::BuildingHeading>())
        for (const auto& shown : {heading->Default, heading->Locked, heading->Reveal})
            if (shown) add(*shown);
    if (box)
        for (const Studio::Dialogue::InSight& thing : Studio::Dialogue::WorldInSight(world, *box))
            if (thing.Weight > Studio::Dialogue::InSight::World) taken.push_back(thing.Rect);
    return taken;
}

/// Whether the guide's box offers its plain "Close tip" now: that button ends the guide's words and nothing more, so
/// that a refused tap may name it as the way to a free screen. A skip that does more says so in its own words.
bool OffersCloseTip() {
    for (const Studio::Dialogue::DialogueSkipLabel* skip :
         Engine::Scenes().FindComponents<Studio::Dialogue::DialogueSkipLabel>()) {
        if (skip->Label && skip->Label->Owner().ActiveInHierarchy() && skip->Label->LocID == "DIALOGUE_SKIP_TIP")
            return true;
    }
    return false;
}

}  // namespace

std::string ProjectDialogueSystem::HeldBackKey() const {
    const Studio::Dialogue::DialogueBox* box = Box();
    const auto shows = [](const Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); };
    // Only a running guide holds presses back; without one there is nothing on the screen to judge by.
    if (!IsRunning() || IsBoxShown() || (box && box->TapHere && shows(&box->TapHere->Owner()) && ShownHandRect()) ||
        (box && shows(box->DragHere.Get())))
        return "INFO_GUIDE_FIRST";
    // The word speaks of a note only while one is read: the line that the guide waits on also shows titles, and
    // stands empty before the first note and between two.
    const auto* battle = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
    if (dynamic_cast<const Studio::Dialogue::WaitWhileShownAction*>(CurrentAction()) && battle &&
        battle->NoteBeingRead())
        return "INFO_GUIDE_AFTER_NOTE";
    return "INFO_GUIDE_LATER";
}

void ProjectDialogueSystem::HandlePressRefused(Engine::SceneObject& touched) {
    // The battle's HUD answers for its own controls.
    if (Engine::Scenes().FindComponent<Combat::CombatUIInputSystem>()) return;
    // Whatever takes taps, a button or a building's name over the town, unless it is greyed out on its own.
    const auto* control = touched.GetComponent<Engine::Control>();
    if (control && !control->IsInteractable()) return;
    // A press on the guide's own words, which let taps through to the screen under them, is reading, not a refusal.
    if (const auto* box = Box(); box && box->IsOnPanel(Engine::Input().PointerPosition())) return;
    ShowRefusal(&touched);
}

void ProjectDialogueSystem::HandleKeyRefused(const std::string& key) {
    if (key != "Escape" || !IsRunning()) return;
    // In a battle the word is the battle's own note, where its controls answer a refused tap.
    if (auto* battle = Engine::Scenes().FindComponent<Combat::CombatVisualiser>();
        battle && Engine::Scenes().FindComponent<Combat::CombatUIInputSystem>()) {
        battle->ShowRefusal(Studio::Presentation::Localised(HeldBackKey()));
        PlayRefusedSound();
        return;
    }
    if (ReadsTheLine()) return;
    ShowRefusal();
}

bool ProjectDialogueSystem::ReadsTheLine() {
    // The back key counts as a tap on the guide's words: it writes out the line being typed, goes on from a written
    // one and closes the last, and the screen stays. Going back as well would take with it whatever the guide had
    // still to say there. A press kept from before the words came, or made as they came, is not one on them.
    const Studio::Dialogue::DialogueBox* box = Box();
    const Studio::Dialogue::DialogueAction* step = CurrentAction();
    const bool line = dynamic_cast<const Studio::Dialogue::TextAction*>(step) ||
                      dynamic_cast<const Studio::Dialogue::WaitForInputAction*>(step);
    if (!line || !box || !IsBoxShown() || !Engine::Input().WasBackPressed() || box->JustAppeared()) return false;
    // Pressed as the last letters came, it meant to hurry the line, not to leave it unread.
    if (!box->LineJustWritten()) OnInput();
    return true;
}

void ProjectDialogueSystem::ShowRefusal(const Engine::SceneObject* touched) {
    // Every press takes the banner away before it is judged, so each refused one shows the word again: a second tap
    // by a player who missed the first word must not leave the screen saying nothing. The sound rings once a burst.
    if (auto* banner = Studio::Core::CoreManager::InfoBanner()) {
        // Held long enough to be read whole by a player who looks up from the button only after the tap.
        const std::string key = HeldBackKey();
        const bool closeTip = key == "INFO_GUIDE_FIRST" && OffersCloseTip();
        // What invites a tap that the guide asks to wait for says what comes first in its own words: the plain word
        // would leave the invitation standing with no reason.
        const RefusedTapWord* own = key == "INFO_GUIDE_FIRST" && touched ? RefusedTapWord::For(*touched) : nullptr;
        const float readingTime = closeTip || own ? 4.0f : 2.5f;
        // A key comes with no press to take the banner away first: without this, the word still up would fade out
        // with the new one.
        banner->Cancel();
        const std::string word = own ? own->Word(closeTip) : closeTip ? std::string("INFO_GUIDE_FIRST_OR_CLOSE") : key;
        banner->ShowInfoPopUp("", word, Studio::Presentation::InformationType::Negative, readingTime);
        RefusedAtStep_ = IsRunning() ? std::optional<int>(CurrentActionIdx()) : std::nullopt;
        RefusalUntil_ = Engine::Time().RealTime() + readingTime + 1.0;
        const auto* shown = dynamic_cast<const Engine::Component*>(banner);
        banner->KeepClearOf(WhatTheGuideShows(Box() ? &Box()->Owner() : nullptr, shown ? &shown->Owner() : nullptr,
                                              Studio::Dialogue::CameraInView(GetCurrentCamera())));
    }
    PlayRefusedSound();
}

void ProjectDialogueSystem::TakeBackOutdatedRefusal() {
    if (!RefusedAtStep_) return;
    // Past its time the banner may carry someone else's message, which is not this word's to take away.
    if (Engine::Time().RealTime() > RefusalUntil_) {
        RefusedAtStep_.reset();
        return;
    }
    if (IsRunning() && CurrentActionIdx() == *RefusedAtStep_) return;
    RefusedAtStep_.reset();
    if (auto* banner = Studio::Core::CoreManager::InfoBanner()) banner->Cancel();
}

void ProjectDialogueSystem::PlayRefusedSound() {
    const double now = Engine::Time().RealTime();
    if (now - LastRefusalShown_ < 1.5) return;
    LastRefusalShown_ = now;
    if (auto* audio = Studio::Core::CoreManager::AudioManager())
        audio->PlayOneShot(audio->SystemInputNegativeSoundEvent());
}

namespace {

/// The sprite at "prefix" + the override, or else + "faction_class", in lower case; null when there is none.
Engine::Task<std::shared_ptr<Engine::Sprite>> LoadSpeakerSprite(std::string prefix, std::string override,
                                                                std::string faction, std::string heroClass) {
    std::string address = prefix;
    if (!override.empty()) {
        address += override;
    } else if (!faction.empty()) {
        address += faction + "_" + heroClass;
    } else {
        address += heroClass;
    }
    address = Engine::ToLower(address);
    if (!Engine::Assets().Contains(address)) co_return nullptr;
    co_return co_await Engine::Assets().LoadAsync<Engine::Sprite>(address);
}

}  // namespace

namespace {

/// Loads the speaker's hero class first, so that its images are registered.
Engine::Task<> LoadClassOf(std::string heroClass) {
    if (heroClass.empty()) co_return;
    if (auto* factory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>()) {
        co_await factory->AsyncLoadClassData(heroClass);
    }
}

/// The hero factory's image of the speaker's class, when the class is a hero's and the game can fetch its images.
bool UsesHeroImage(const Studio::Dialogue::DialogueCharacter& character) {
    return !character.AssociatedClass.empty() && Studio::Core::CoreManager::AssetPreloader() &&
           character.AssociatedClass.find("FTUE") == std::string::npos &&
           Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
}

Engine::Task<std::shared_ptr<Engine::Sprite>> SpeakerImage(Studio::Dialogue::DialogueCharacter character,
                                                           Characters::CharacterSubObjectTypes kind, std::string prefix,
                                                           std::string override) {
    co_await LoadClassOf(character.AssociatedClass);
    if (override.empty() && UsesHeroImage(character)) {
        auto* factory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
        co_return co_await factory->GetCharacterImage(kind, character.AssociatedClass, character.AssociatedFaction);
    }
    co_return co_await LoadSpeakerSprite(std::move(prefix), std::move(override), character.AssociatedFaction,
                                         character.AssociatedClass);
}

}  // namespace

Engine::Task<std::shared_ptr<Engine::Sprite>> ProjectDialogueSystem::GetCharacterSprite(
    const Studio::Dialogue::DialogueCharacter* character) {
    if (!character) co_return nullptr;
    if (character->QuestgiverOverride != Map::Questgiver::None && QuestgiverTable) {
        co_await LoadClassOf(character->AssociatedClass);
        co_return QuestgiverTable->Get(character->QuestgiverOverride);
    }
    co_return co_await SpeakerImage(*character, Characters::CharacterSubObjectTypes::Portrait, "portrait_",
                                    character->PortraitOverride);
}

Engine::Task<std::shared_ptr<Engine::Sprite>> ProjectDialogueSystem::GetCharacterThumb(
    const Studio::Dialogue::DialogueCharacter* character) {
    if (!character) co_return nullptr;
    co_return co_await SpeakerImage(*character, Characters::CharacterSubObjectTypes::Thumb, "thumbnail_",
                                    character->ThumbOverride);
}

namespace {

/// Whether the event's battle is a region's master or an act's boss, by the map's catalogue.
bool IsBossEncounter(const Studio::Core::EventsBase::EventArgs& args) {
    const auto* battle = args.Find<Studio::Core::Events::Battle>();
    const auto* campaign = Studio::Core::CoreManager::Get<Combat::IBattleCampaign>();
    const auto* catalogue = campaign ? campaign->Encounters() : nullptr;
    const auto encounter = battle && catalogue ? catalogue->GetEncounter(battle->Value) : nullptr;
    return encounter &&
           (encounter->Type == Combat::EncounterType::Miniboss || encounter->Type == Combat::EncounterType::Boss);
}

/// Whether any power shows red for the saved team against that battle now, on the map's card or the team screen, by
/// the rules that colour them there; nothing when the map's catalogue does not know the battle.
std::optional<bool> LostBossPowerRed(const std::string& battle) {
    const auto* campaign = Studio::Core::CoreManager::Get<Combat::IBattleCampaign>();
    const auto* catalogue = campaign ? campaign->Encounters() : nullptr;
    const auto encounter = catalogue && !battle.empty() ? catalogue->GetEncounter(battle) : nullptr;
    if (!encounter) return std::nullopt;
    return Map::AnyPowerRed(Map::SavedTeam(), *encounter);
}

}  // namespace

void ProjectDialogueSystem::AfterEventLogged(const Studio::Core::EventsBase::EventArgs& args) {
    using Studio::Core::EventType;
    if (args.Type == EventType::LoseBattle) {
        BattleLost_ = true;
        BackFromDefeat_ = false;
        LostToBoss_ = IsBossEncounter(args);
        const auto* battle = args.Find<Studio::Core::Events::Battle>();
        LostBattle_ = battle ? battle->Value : std::string();
    } else if (args.Type == EventType::DefeatBattle || args.Type == EventType::EnterBattle) {
        BattleLost_ = BackFromDefeat_ = LostToBoss_ = false;
        LostBattle_.clear();
    } else if (args.Type == EventType::StateEnter) {
        // The results of the lost battle come first; the screen entered after them is the one that is back from it,
        // and only that one: its dialogues have been asked by now.
        const auto* state = args.Find<Studio::Core::Events::State>();
        BackFromDefeat_ = BattleLost_ && state && state->Value == "PostBattle";
        BattleLost_ = BackFromDefeat_;
    }
}

int ProjectDialogueSystem::GetProgressionValue() {
    auto* db = Studio::Core::CoreManager::DB();
    if (!db) return 0;
    const auto map = db->Get<Korvex::Map::MapData>();
    return map ? map->LoopIndex.Value() : 0;
}

bool ProjectDialogueSystem::ConditionMet(Studio::Dialogue::DialogueCondition condition) {
    using Buildings::BuildingUpgradeType;
    using Studio::Dialogue::DialogueCondition;
    if (condition == DialogueCondition::BackFromDefeat) return BackFromDefeat_;
    if (condition == DialogueCondition::BackFromBossDefeat) return BackFromDefeat_ && LostToBoss_;
    if (condition == DialogueCondition::BossPowerRed || condition == DialogueCondition::BossPowerNotRed) {
        const auto red = LostBossPowerRed(LostBattle_);
        if (!BackFromDefeat_ || !LostToBoss_ || !red) return false;
        return *red == (condition == DialogueCondition::BossPowerRed);
    }
    const auto [building, track] = [condition]() -> std::pair<const char*, BuildingUpgradeType> {
        switch (condition) {
            case DialogueCondition::BarracksCanCollectAndUpgrade:
                return {Buildings::BuildingId::Barracks, BuildingUpgradeType::BarracksCapacity};
            case DialogueCondition::ForgeCanUpgrade:
                return {Buildings::BuildingId::Forge, BuildingUpgradeType::ForgeWeapon};
            case DialogueCondition::GuildCanUpgrade:
                return {Buildings::BuildingId::Guild, BuildingUpgradeType::GuildMastery};
            default:
                return {nullptr, BuildingUpgradeType::Invalid};
        }
    }();
    if (!building) return false;
    auto* buildings = Studio::Core::CoreManager::Get<Buildings::BuildingCollection>();
    const auto record = buildings ? buildings->GetBuildingData(building) : nullptr;
    if (!record || !Buildings::BuildingCollectNotification::CanCollect(*record)) return false;
    const auto upgrade = record->Upgrades.TryGetValue(Engine::EnumName(track));
    return upgrade && upgrade->UpgradeIndex.Value() == 0;
}

}  // namespace Korvex::Dialogue
