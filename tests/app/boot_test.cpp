/*
 * Boots the whole game to the hub and checks what start-up decides or connects: the clock,
 * graphics and power settings, memory warnings, the back key, the battle cover, feature unlocks
 * and localised formats. Tests that depend on a start-up condition call Quit, change the condition
 * and call ReachHub again. Play runs short scripts of input and waits, and services are reached
 * through CoreManager as the game reaches them.
 */
#include "core/back_button/system_button_events.h"
#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/feature_controller.h"
#include "core/input_gate.h"
#include "core/localised_formats.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_screen_transition.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/render/drawing.h"
#include "engine/ui/text.h"
#include "platform/scenario.h"
#include "state/state_manager.h"
#include "support/hub_fixture.h"
#include "world/map/map_system.h"

namespace {

using namespace Studio::Core;
using namespace Studio::StateManagement;
using Korvex::Feature;
using Korvex::FeatureController::IsFeatureUnlocked;

using Boot = Testing::HubFixture;

TEST_F(Boot, EveryStateThatCanBeEnteredIsInTheCatalogue) {
    for (const StateType state : StateType::All()) {
        // These three are not states of their own to enter through the catalogue, so no entry is
        // asked for.
        if (state.Is<State::All>() || state.Is<State::StartUp>() || state.Is<State::Previous>()) continue;
        EXPECT_TRUE(StateManager::Instance()->FindStateInfo(state)) << state.Name();
    }
}

TEST_F(Boot, TheClockIsTheServersAndNotTheDevices) {
    Quit();
    // The server runs two hours ahead of the device, far more than the tolerance of 0.1 seconds
    // below, so reading the device's clock would fail the test.
    Options.Platform.Scenario->ServerClockLead = 7200.0;
    ReachHub();
    EXPECT_NEAR(TimerManager::GetTime(), TimerManager::UnixEpoch + Host->Now + 7200.0, 0.1);
}

TEST_F(Boot, AGraphicsOverrideLeavesThePowerProfileToTheDevice) {
    // Only the graphics preference is set for the first launch: the quality drops to low while the
    // frame rate stays at 60. The second launch adds the power preference, and only then does the
    // rate fall to 30.
    Engine::Prefs().SetInt("GraphicsOverride", 0);
    Quit();
    ReachHub();
    EXPECT_EQ(Engine::Rendering().Quality->Address(), "Quality/Low");
    EXPECT_EQ(Engine::Time().TargetFrameRate, 60);

    Engine::Prefs().SetInt("PowerOverride", 99);
    Quit();
    ReachHub();
    EXPECT_EQ(Engine::Time().TargetFrameRate, 30);
}

// Takes the banner's place and counts the pop-ups instead of showing them.
struct CountingBanner : Engine::Object, Studio::Presentation::IInformationBanner {
    void ShowInfoPopUp(const std::string&, const std::string&, Studio::Presentation::InformationType, float,
                       float) override {
        ++Shown;
    }
    void Cancel() override {}
    bool KeepClearOf(const std::vector<Engine::Rect>&, std::optional<float>) override { return false; }

    int Shown = 0;
};

TEST_F(Boot, OnlyADeviceWithLittleMemoryIsWarnedAndAtMostOnceAMinute) {
    // The two sizes lie on either side of the limit: 1025 megabytes gives no warning, 1024 does.
    for (const auto& [megabytes, warnings] : {std::pair(1025, 0), {1024, 2}}) {
        Quit();
        Host->Device.MemoryMegabytes = megabytes;
        ReachHub();
        CountingBanner banner;
        CoreManager::Provide<Studio::Presentation::IInformationBanner>(banner);
        // The signals come at 0, 2, 30 and 61 seconds. The first is shown, the next two fall
        // within its minute, and the fourth is shown again, which makes two. It also proves that a
        // suppressed signal does not restart the minute, as the fourth comes only 31 seconds after
        // the third. The last pause lets the final signal be handled.
        for (const double pause : {2.0, 28.0, 31.0, 0.1}) {
            App().Post({Engine::InputEvent::Kind::LowMemory});
            Wait(pause);
        }
        EXPECT_EQ(banner.Shown, warnings);
    }
}

TEST_F(Boot, TheBackKeyReachesOnlyTheNewestHandlerAndOnlyWhenNothingHoldsItBack) {
    std::string heard;
    // Each handler adds its name to the same string, so a press that reached two handlers would
    // show both names.
    const auto open = [&](const char* name) -> Engine::SceneObject& {
        auto& handler = Engine::SceneObject::Create(name).AddComponent<SystemButtonEventsHandler>();
        handler.BackButtonPressed.Subscribe(&handler, [&heard, name] { heard += name; });
        return handler.Owner();
    };
    // Returns what was heard and clears it, so each check sees only what came since the last one.
    const auto press = [&] {
        Play("back\nframes 1");
        return std::exchange(heard, "");
    };
    Engine::SceneObject& lower = open("lower");
    open("upper");
    EXPECT_EQ(press(), "upper");
    // Switching the handler off and on makes it the newest, so it now comes before upper.
    lower.SetActive(false);
    lower.SetActive(true);
    EXPECT_EQ(press(), "lower");

    // Input is limited to one named object, and the key counts as held back although no window has
    // changed.
    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"Drag"});
    EXPECT_EQ(press(), "");
    EventSystemSingleton::AllowInput();

    Play("offline\nwait object ConnectivityPopup");
    EXPECT_EQ(press(), "");
    Play("online\nwait no object ConnectivityPopup");

    Await(CoreManager::ScreenTransition()->StartIntro());
    // Calls the stack directly as well as pressing the key, while the intro has covered the
    // screen. Both would add to the same string, so the one empty result below covers both routes.
    SystemButtonEventHandlerStack::Instance()->CallBackButtonPressed();
    EXPECT_EQ(press(), "");
    Await(CoreManager::ScreenTransition()->StartOutro());
    EXPECT_EQ(press(), "lower");

    // Until start-up turns the key on, a press reaches no handler and is only told to whoever listens for it.
    auto& stack = *SystemButtonEventHandlerStack::Instance();
    int ignored = 0;
    // Counts the presses that are ignored, which separates a key that is turned off from one that
    // a handler took.
    stack.PressedWhileIgnored.Subscribe(&lower, [&ignored] { ++ignored; });
    stack.SystemButtonEnabled = false;
    EXPECT_EQ(press(), "");
    EXPECT_EQ(ignored, 1);
    stack.SystemButtonEnabled = true;
    EXPECT_EQ(press(), "lower");
    EXPECT_EQ(ignored, 1);

    // A window that only tells is closed by the key whatever holds it back elsewhere, and only while it is on top.
    Engine::SceneObject& reading = open("reading");
    reading.AddComponent<ReadingWindow>();
    // The key is turned off and input is limited at the same time, so the window has to get past
    // both. The ignored count stays at 1, as its handler took the press.
    stack.SystemButtonEnabled = false;
    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"Drag"});
    EXPECT_EQ(press(), "reading");
    EXPECT_EQ(ignored, 1);
    // With the window hidden, the same press reaches nobody and is counted as ignored again.
    reading.SetActive(false);
    EXPECT_EQ(press(), "");
    EXPECT_EQ(ignored, 2);
    EventSystemSingleton::AllowInput();
    stack.SystemButtonEnabled = true;
}

TEST_F(Boot, TheCoverNamesThePlaceOnlyOnTheWayIntoACampaignBattle) {
    using Korvex::Map::EncounterSource;
    for (const EncounterSource source : {EncounterSource::Dungeon, EncounterSource::Campaign}) {
        Quit();
        ReachHub();
        auto& map = CoreManager::Require<Korvex::Map::MapSystem>();
        // The source and the node have to be pending before the state changes, as the cover is
        // drawn for that change.
        map.PendingEncounterSource = source;
        map.PendingEncounterNodeID = "QUALITY_5";
        StateManager::ChangeState<Korvex::State::Combat>();

        const Engine::SceneObject* place = Engine::Scenes().FindObject("Curtain/Campaign/Place");
        // A missing place label counts as empty text, which is what the dungeon expects.
        EXPECT_EQ(place ? place->GetComponent<Engine::Text>()->GetText() : "",
                  source == EncounterSource::Campaign ? "Legendary" : "");
        // Comparing the two as unequal asks for exactly one of them: the cover with a place or the
        // plain one.
        EXPECT_NE(place != nullptr, Engine::Scenes().FindObject("Curtain/Plain") != nullptr);
    }
}

TEST_F(Boot, FeaturesOpenWithTheCampaign) {
    const auto map = CoreManager::DB()->Get<Korvex::Map::MapData>();
    // A map on which nothing is won yet.
    map->MapRegions.Clear();
    // The first loop in which each feature is open, with nothing won on the map.
    const std::pair<Feature, int> opensInLoop[] = {{Feature::None, 0},        {Feature::Barracks, 1},
                                                   {Feature::Synergy, 1},     {Feature::DailyLogin, 1},
                                                   {Feature::BundleModal, 2}, {Feature::Dungeon, 3}};
    // Counts down so that the map is left in loop 0, where the rest of the test needs it. A
    // feature listed with 1 is open in loops 3, 2 and 1 and shut in 0.
    for (int loop = 3; loop >= 0; --loop) {
        map->LoopIndex.SetValue(loop);
        for (const auto& [feature, first] : opensInLoop) EXPECT_EQ(IsFeatureUnlocked(feature), loop >= first);
    }

    const auto region = std::make_shared<Korvex::Map::MapRegionData>();
    map->MapRegions.Add(region);
    // Still in loop 0, the won tutorial opens the Barracks ahead of their loop, while Synergy
    // waits for the whole region to be complete.
    region->CompletedEncounters.AddAndWrap("L0_R1_Progression_1_Priestess_Tutorial");
    EXPECT_TRUE(IsFeatureUnlocked(Feature::Barracks));
    EXPECT_FALSE(IsFeatureUnlocked(Feature::Synergy));
    region->IsComplete.SetValue(true);
    EXPECT_TRUE(IsFeatureUnlocked(Feature::Synergy));

    Play("relaunch");
    EXPECT_FALSE(IsFeatureUnlocked(Feature::Barracks)) << "asked before the save has loaded";
}

TEST_F(Boot, NumbersAndDurationsAreShortened) {
    // The value is rounded to three digits before the unit is chosen. So 9994 becomes 9990, stays
    // under ten thousand and is written in full, while 9996 becomes 10000 and turns into 10K. In
    // the same way 999999 reads 1M and not 1000K.
    const std::pair<int64_t, const char*> numbers[] = {
        {0, "0"},           {1500, "1500"},   {9994, "9994"}, {9996, "10K"},      {12345, "12.3K"},
        {-12345, "-12.3K"}, {123456, "123K"}, {999999, "1M"}, {1234567, "1.23M"}, {2147483647, "2.15B"}};
    for (const auto& [number, text] : numbers) EXPECT_EQ(CoreUtilities::GetLocalisedNumberAbbreviation(number), text);

    // The second argument limits how many units are shown, counted from the largest that is not
    // zero; the rest is cut off. 93605 seconds are 1 day, 2 hours and 5 seconds, and two units
    // leave 1d 2h.
    EXPECT_EQ(CoreUtilities::GetLocalisedTimeString(86400 + 7205, 2), "1d 2h");
    EXPECT_EQ(CoreUtilities::GetLocalisedTimeString(7230, 2), "2h 0m") << "no unit is skipped between two shown";
    EXPECT_EQ(CoreUtilities::GetLocalisedTimeString(18001, 2), "5h 0m");
    EXPECT_EQ(CoreUtilities::GetLocalisedTimeString(86400 + 5, 3), "1d 0h 0m");
    EXPECT_EQ(CoreUtilities::GetLocalisedTimeString(125, 2), "2m 5s");
    // With the flag set, the larger units are kept even at zero, so 30 seconds fill all three
    // places.
    EXPECT_EQ(CoreUtilities::GetLocalisedTimeString(30, 3, true), "0h 0m 30s");
    // Zero has no largest unit, and still gives a text in seconds.
    EXPECT_EQ(CoreUtilities::GetLocalisedTimeString(0, 1), "0s");
}

TEST_F(Boot, NumbersDatesPricesAndPercentagesFollowTheLanguage) {
    using Studio::Presentation::Language;
    const std::chrono::year_month_day newYear{std::chrono::year(2026), std::chrono::January, std::chrono::day(4)};
    // One row per language. Prices are given in hundredths, so 499 reads 4.99 and 5 keeps its zero
    // as 0.05. The pound row shows the currency by its code, and the no-break spaces keep a number
    // and its unit on one line.
    const struct {
        Language Chosen;
        const char* Date;
        const char* Price;
        const char* Unknown;
        const char* Number;
        const char* Abbreviated;
        const char* Percent;
    } cases[] = {
        {Language::English, "4\u00a0Jan\u00a02026", "$4.99", "GBP\u00a00.05", "-2.5", "12.3K", "75%"},
        {Language::German, "4.\u00a0Jan.\u00a02026", "4,99\u00a0$", "0,05\u00a0GBP", "-2,5", "12,3 Tsd.", "75\u00a0%"},
        {Language::Spanish, "4\u00a0ene.\u00a02026", "4,99\u00a0US$", "0,05\u00a0GBP", "-2,5", "12,3 mil", "75\u00a0%"},
    };
    for (const auto& expected : cases) {
        CoreManager::Loc()->SetLanguage(expected.Chosen);
        EXPECT_EQ(CoreUtilities::GetLocalisedDate(newYear), expected.Date);
        // The start of 2026 in Unix milliseconds, plus three days and five seconds, falls on the
        // same 4 January as the calendar date above.
        EXPECT_EQ(CoreUtilities::GetLocalisedDateOfUnixMilliseconds(1767225600000.0 + 3 * 86400000.0 + 5000),
                  expected.Date);
        EXPECT_EQ(CoreUtilities::GetLocalisedPrice(499, "USD"), expected.Price);
        EXPECT_EQ(CoreUtilities::GetLocalisedPrice(5, "GBP"), expected.Unknown);
        EXPECT_EQ(CoreUtilities::GetLocalisedNumber(-2.5), expected.Number);
        EXPECT_EQ(CoreUtilities::GetLocalisedNumberAbbreviation(12345), expected.Abbreviated);
        EXPECT_EQ(CoreUtilities::GetLocalisedPercent(75), expected.Percent);
    }
    // The month is named, so that the second of January is never read as the first of February.
    CoreManager::Loc()->SetLanguage(Language::English);
    EXPECT_EQ(CoreUtilities::GetLocalisedDate({std::chrono::year(2027), std::chrono::December, std::chrono::day(25)}),
              "25\u00a0Dec\u00a02027");
}

}  // namespace
