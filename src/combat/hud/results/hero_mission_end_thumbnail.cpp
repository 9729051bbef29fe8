#include "combat/hud/results/hero_mission_end_thumbnail.h"

#include "core/core_manager.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "presentation/localisation/i_localisation_manager.h"
#include "state/state_manager.h"
#include "state/states.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

int XPBarProgress::Required(const std::vector<int>& table, int level) {
    return level >= 0 && level < static_cast<int>(table.size()) ? table[level] : 0;
}

bool XPBarProgress::Step(float seconds, const std::vector<int>& table, int finalLevel) {
    LeveledUp = false;
    // Past the table's end there is no bar to fill.
    if (ToShow <= 0 || RequiredXP <= 0) return false;
    const float previous = Experience;
    Experience = std::min(previous + static_cast<float>(RequiredXP) * 0.4f * seconds, static_cast<float>(RequiredXP));
    ToShow -= Experience - previous;
    if (Experience >= static_cast<float>(RequiredXP)) {
        // A last step can overshoot what is left to show; the bar stops at the level the hero really has.
        if (Level >= finalLevel) return false;
        ++Level;
        Experience = 0;
        RequiredXP = Required(table, Level);
        LeveledUp = true;
    }
    return ToShow > 0 && RequiredXP > 0;
}

void HeroMissionEndThumbnail::Describe(Engine::Type<HeroMissionEndThumbnail>& type) {
    type.Field("Thumbnail", &HeroMissionEndThumbnail::Thumbnail);
    type.Field("LevelText", &HeroMissionEndThumbnail::LevelText);
    type.Field("XPText", &HeroMissionEndThumbnail::XPText);
    type.Field("XPSlider", &HeroMissionEndThumbnail::XPSlider);
    type.Field("ClassText", &HeroMissionEndThumbnail::ClassText);
    type.Field("NameText", &HeroMissionEndThumbnail::NameText);
    type.Field("DiedMarker", &HeroMissionEndThumbnail::DiedMarker);
    type.Field("LevelUp", &HeroMissionEndThumbnail::LevelUp);
    type.Field("XPIncreaseText", &HeroMissionEndThumbnail::XPIncreaseText, Engine::Required);
}

void HeroMissionEndThumbnail::Populate(const CombatantMeta& info, Engine::AsyncManualResetEvent& xpWaitHandle) {
    if (NameText && info.Instance) NameText->SetText(info.Instance->Name);
    if (ClassText) ClassText->Owner().SetActive(false);
    if (XPText) XPText->Owner().SetActive(true);
    if (XPIncreaseText) {
        XPIncreaseText->SetText(Localised("MISSIONEND_XP", info.TotalXPGain));
        XPIncreaseText->Owner().SetActive(info.TotalXPGain > 0);
    }
    if (LevelUp) LevelUp->SetActive(false);
    if (DiedMarker) DiedMarker->SetActive(info.Died);
    AnimateXPAsyncVoid(info, &xpWaitHandle).Forget();
    Owner().SetActive(true);
}

void HeroMissionEndThumbnail::ShowXP(int level, int xp) {
    if (!XPText) return;
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const auto* quality = roster ? roster->QualityData.get() : nullptr;
    const Quality heroQuality = Quality::OneStar;
    // TODO: the hero list's own experience text, once its thumbnail has landed.
    if (quality && level >= quality->MaxLevel(heroQuality) && quality->MaxLevel(heroQuality) > 0)
        XPText->SetText(Localised("CHARACTER_MAXLEVEL"));
    else
        XPText->SetText(
            Engine::Format("{0}/{1}", xp, quality ? XPBarProgress::Required(quality->XPRequiredByLevel, level) : 0));
}

Engine::Task<> HeroMissionEndThumbnail::AnimateXPAsyncVoid(CombatantMeta info,
                                                           Engine::AsyncManualResetEvent* xpWaitHandle) {
    const Engine::CancellationToken destroyed = DestroyToken();
    ShowXP(info.InitialLevel, info.InitialXP);
    if (LevelText) LevelText->SetText(std::to_string(info.InitialLevel));
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const std::vector<int> table =
        roster && roster->QualityData ? roster->QualityData->XPRequiredByLevel : std::vector<int>();
    XPBarProgress bar{static_cast<float>(info.TotalXPGain), info.InitialLevel, static_cast<float>(info.InitialXP),
                      XPBarProgress::Required(table, info.InitialLevel)};
    const auto fill = [this](const XPBarProgress& shown) {
        if (XPSlider)
            XPSlider->SetValueWithoutNotify(
                shown.RequiredXP > 0 ? shown.Experience / static_cast<float>(shown.RequiredXP) : 0.0f);
    };
    fill(bar);
    co_await xpWaitHandle->WaitAsync(destroyed);
    if (destroyed.IsCancellationRequested()) co_return;
    if (bar.ToShow > 0)
        if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxHeroXp);
    const int finalLevel = info.Instance ? info.Instance->Level : info.InitialLevel;
    for (bool going = bar.ToShow > 0; going;) {
        going = bar.Step(Engine::Time().DeltaTime(), table, finalLevel);
        fill(bar);
        ShowXP(bar.Level, static_cast<int>(bar.Experience));
        if (bar.LeveledUp) {
            if (LevelText) LevelText->SetText(std::to_string(bar.Level));
            if (LevelUp) LevelUp->SetActive(true);
            auto* audio = CoreManager::AudioManager();
            if (audio && Studio::StateManagement::StateManager::IsState<State::PostBattle>())
                audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxHeroLevel);
        }
        co_await Engine::NextUpdate(destroyed);
    }
    if (info.Instance) ShowXP(info.Instance->Level, info.Instance->XP);
}

}  // namespace Korvex::Combat
