#include "combat/hud/results/hero_mission_end_thumbnail.h"

#include <algorithm>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"
#include "state/states.h"
#include "widgets/hero_thumbnail.h"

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
    Experience =
        std::min(previous + static_cast<float>(RequiredXP) * 0.4f * Pace * seconds, static_cast<float>(RequiredXP));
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

float XPBarProgress::Seconds(const std::vector<int>& table, int finalLevel) const {
    float seconds = 0, toShow = ToShow, experience = Experience;
    int level = Level, required = RequiredXP;
    while (toShow > 0 && required > 0) {
        const float part = std::min(toShow, static_cast<float>(required) - experience);
        seconds += part / (static_cast<float>(required) * 0.4f);
        toShow -= part;
        if (toShow <= 0 || level >= finalLevel) break;
        ++level;
        experience = 0;
        required = Required(table, level);
    }
    return seconds;
}

void XPBarProgress::KeepWithin(float longest, const std::vector<int>& table, int finalLevel) {
    const float seconds = Seconds(table, finalLevel);
    Pace = longest > 0 && seconds > longest ? seconds / longest : 1.0f;
}

void HeroMissionEndThumbnail::Describe(Engine::Type<HeroMissionEndThumbnail>& type) {
    type.Field("Thumbnail", &HeroMissionEndThumbnail::Thumbnail, Engine::Required);
    type.Field("LevelUp", &HeroMissionEndThumbnail::LevelUp);
    type.Field("XPIncreaseText", &HeroMissionEndThumbnail::XPIncreaseText, Engine::Required);
    type.Field("OutcomeText", &HeroMissionEndThumbnail::OutcomeText);
    type.Field("FellNote", &HeroMissionEndThumbnail::FellNote);
    type.Field("TopLevelNote", &HeroMissionEndThumbnail::TopLevelNote);
    type.Field("LongestFill", &HeroMissionEndThumbnail::LongestFill);
}

namespace {

/// At the last level of the hero's quality, where experience stops counting.
bool AtTopLevel(const Characters::CharacterInstanceData& hero, int level) {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    if (!roster || !roster->QualityData) return false;
    const auto& caps = roster->QualityData->MaxLevelByQuality;
    const auto quality = static_cast<size_t>(hero.Quality);
    return quality < caps.size() && level >= caps[quality];
}

const std::vector<int>& XPTable() {
    static const std::vector<int> none;
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    return roster && roster->QualityData ? roster->QualityData->XPRequiredByLevel : none;
}

/// The levels that the card's disc has counted so far: from the one the hero came in with to `level`.
std::string LevelsCounted(const CombatantMeta& info, int level) {
    if (!info.Instance || level <= info.InitialLevel) return {};
    if (AtTopLevel(*info.Instance, level) || XPBarProgress::Required(XPTable(), level) <= 0)
        return Localised("MISSIONEND_LEVELS_TOP", info.InitialLevel, level);
    return Localised("MISSIONEND_LEVELS", info.InitialLevel, level);
}

/// What the battle made of the hero, beside the gain over it: the level it led to, or, short of a level, the experience
/// it led from and to. Empty when there is no gain to explain.
std::string GainOutcome(const CombatantMeta& info) {
    if (!info.Instance || info.Died || info.TotalXPGain <= 0) return {};
    const Characters::CharacterInstanceData& hero = *info.Instance;
    const int level = std::max(hero.Level, info.InitialLevel);
    if (level > info.InitialLevel) return LevelsCounted(info, level);
    const int required = XPBarProgress::Required(XPTable(), level);
    if (required <= 0) return {};
    return Localised("MISSIONEND_XP_FROMTO", level, info.InitialXP, hero.XP, required);
}

}  // namespace

void HeroMissionEndThumbnail::Populate(const CombatantMeta& info, Engine::AsyncManualResetEvent& xpWaitHandle,
                                       const HeroMissionEndThumbnail* before) {
    if (Thumbnail) {
        Thumbnail->Populate(info.Instance);
        if (Engine::Text* text = Thumbnail->ClassText()) text->Owner().SetActive(false);
        if (Engine::Text* text = Thumbnail->XPText()) text->Owner().SetActive(true);
        if (Engine::Slider* bar = Thumbnail->XPSliderControl()) bar->Owner().SetActive(true);
    }
    if (XPIncreaseText) {
        // The whole gain stands over the card from the start, and the bar fills up to it: a figure that counted up
        // with the bar read as a small reward followed by a big one.
        ShowGain(info.TotalXPGain);
        XPIncreaseText->Owner().SetActive(info.TotalXPGain > 0);
    }
    // The line under the gain follows the card's count: a line that named the end while the disc still showed the
    // start read as two numbers for one hero.
    if (OutcomeText) {
        OutcomeText->SetText("");
        ShowOutcome(false);
    }
    if (LevelUp) LevelUp->SetActive(false);
    if (Thumbnail) Thumbnail->ShowFallen(info.Died);
    if (FellNote) FellNote->SetActive(info.Died);
    if (TopLevelNote) TopLevelNote->SetActive(false);
    Filling_ = info.TotalXPGain > 0;
    HurryAsked_ = false;
    WillLevel_ = !info.Died && info.TotalXPGain > 0 && info.Instance && info.Instance->Level > info.InitialLevel;
    RibbonHung_ = false;
    Before_ = before;
    AnimateXPAsyncVoid(info, &xpWaitHandle).Forget();
    Owner().SetActive(true);
}

void HeroMissionEndThumbnail::ShowXP(const CombatantMeta& info, int level, int xp) const {
    Engine::Text* text = Thumbnail ? Thumbnail->XPText() : nullptr;
    if (text && info.Instance) text->SetText(Widgets::HeroThumbnail::GetXPString(info.Instance->Quality, level, xp));
}

void HeroMissionEndThumbnail::ShowGain(int gain) const {
    if (XPIncreaseText) XPIncreaseText->SetText(Localised("MISSIONEND_XP", gain));
}

void HeroMissionEndThumbnail::ShowOutcome(bool shown) const {
    if (OutcomeText) OutcomeText->Owner().SetActive(shown && !OutcomeText->GetText().empty());
}

void HeroMissionEndThumbnail::ShowLevel(int level) const {
    if (Engine::Text* text = Thumbnail ? Thumbnail->LevelText() : nullptr) text->SetText(std::to_string(level));
}

void HeroMissionEndThumbnail::ShowFill(float fill) const {
    if (Engine::Slider* bar = Thumbnail ? Thumbnail->XPSliderControl() : nullptr) bar->SetValueWithoutNotify(fill);
}

bool HeroMissionEndThumbnail::HangRibbon() {
    if (Before_ && !Before_->RibbonSettled()) return false;
    RibbonHung_ = true;
    if (LevelUp) LevelUp->SetActive(true);
    auto* audio = CoreManager::AudioManager();
    if (audio && Studio::StateManagement::StateManager::IsState<State::PostBattle>())
        audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxHeroLevel);
    return true;
}

Engine::Task<> HeroMissionEndThumbnail::AnimateXPAsyncVoid(CombatantMeta info,
                                                           Engine::AsyncManualResetEvent* xpWaitHandle) {
    const Engine::CancellationToken destroyed = DestroyToken();
    ShowXP(info, info.InitialLevel, info.InitialXP);
    ShowLevel(info.InitialLevel);
    const std::vector<int> table = XPTable();
    XPBarProgress bar{static_cast<float>(info.TotalXPGain), info.InitialLevel, static_cast<float>(info.InitialXP),
                      XPBarProgress::Required(table, info.InitialLevel)};
    const auto fill = [this](const XPBarProgress& shown) {
        ShowFill(shown.RequiredXP > 0 ? shown.Experience / static_cast<float>(shown.RequiredXP) : 0.0f);
    };
    fill(bar);
    const int finalLevel = info.Instance ? info.Instance->Level : info.InitialLevel;
    bar.KeepWithin(LongestFill, table, finalLevel);
    co_await xpWaitHandle->WaitAsync(destroyed);
    if (destroyed.IsCancellationRequested()) co_return;
    if (bar.ToShow > 0)
        if (auto* audio = CoreManager::AudioManager()) audio->PlayOneShot(Studio::Presentation::SoundEvent::SfxHeroXp);
    // The disc counts the levels as the bar passes them; the ribbon hangs once, when its turn comes.
    bool ribbonDue = false;
    const auto hailLevel = [this, &ribbonDue, &info](int level) {
        ShowLevel(level);
        if (OutcomeText) {
            OutcomeText->SetText(LevelsCounted(info, level));
            ShowOutcome(true);
        }
        ribbonDue = true;
    };
    bool hurried = false;
    // Real time, not the frame's step: a slow device caps its steps, and the count would drag on for many seconds.
    double shownAt = Engine::Time().RealTime();
    for (bool going = bar.ToShow > 0; going;) {
        const double now = Engine::Time().RealTime();
        going = bar.Step(static_cast<float>(now - shownAt), table, finalLevel);
        shownAt = now;
        fill(bar);
        ShowXP(info, bar.Level, static_cast<int>(bar.Experience));
        if (bar.LeveledUp) hailLevel(bar.Level);
        if (ribbonDue && HangRibbon()) ribbonDue = false;
        co_await Engine::NextUpdate(destroyed);
        if (destroyed.IsCancellationRequested()) co_return;
        // A tap anywhere hurries the bar: the card shows at once what the battle made of the hero.
        if (going && (Engine::Input().WasPressed() || HurryAsked_)) {
            hurried = true;
            going = false;
        }
    }
    if (hurried && info.Instance) {
        if (info.Instance->Level > bar.Level) hailLevel(info.Instance->Level);
        const int required = XPBarProgress::Required(table, info.Instance->Level);
        ShowFill(required > 0 ? static_cast<float>(info.Instance->XP) / static_cast<float>(required) : 0.0f);
    }
    if (info.Instance) ShowXP(info, info.Instance->Level, info.Instance->XP);
    ShowGain(info.TotalXPGain);
    if (OutcomeText) {
        OutcomeText->SetText(GainOutcome(info));
        ShowOutcome(true);
    }
    while (ribbonDue && !HangRibbon()) {
        co_await Engine::NextUpdate(destroyed);
        if (destroyed.IsCancellationRequested()) co_return;
    }
    // Only a hero who came in at the top level gained nothing for it: one who reached it in this battle keeps his
    // gain and his level-up, and the bar already reads as the top level.
    if (TopLevelNote && info.Instance && !info.Died && info.TotalXPGain <= 0 &&
        AtTopLevel(*info.Instance, info.InitialLevel)) {
        if (XPIncreaseText) XPIncreaseText->Owner().SetActive(false);
        TopLevelNote->SetActive(true);
    }
    Filling_ = false;
}

}  // namespace Korvex::Combat
