// The steps of a playthrough that a new player makes in following the guide, for the tests that play it: each gives
// lines of a script, to be joined with others and played.
#pragma once

#include <fmt/format.h>

#include <string>

namespace Testing {

/// Starts from a saved game and waits until the town has loaded.
inline std::string StartInTheTown(const std::string& save) {
    return fmt::format("start from {}\nwait state Hub within 60\nwait no object LoadingScreen within 30\n", save);
}

/// From a save of a later act, which opens on the day's reward: collected, and on to the town.
inline std::string StartPastTheDailyReward(const std::string& save) {
    return fmt::format(
        "start from {}\nwait state DailyLogin within 60\nwait no object LoadingScreen within 30\nwait 1\n"
        "tap Day1/Collect\nwait object PopUpCanvas/Rewards within 5\ntap Rewards/Window/Buttons/Continue\n"
        "wait no object PopUpCanvas/Rewards\ntap Header/BackButton\nwait state Hub\n",
        save);
}

/// Until the region's master and then the act's boss are beaten, the town points at the war map on every return: the
/// way a player follows it, once its finger is there.
inline constexpr const char* TheTownsWayToTheMap = "wait object Dialogue/Box/TapHere within 10\nwait 1\n";

/// Waits, `within` seconds at the most, for the guide's hint to show, and then `settle` seconds more, for its hand to
/// come to rest where a player would follow it.
inline std::string HintShown(const char* hint, double within, double settle) {
    std::string lines = fmt::format("wait object Dialogue/Box/{} within {}\n", hint, within);
    if (settle > 0) lines += fmt::format("wait {}\n", settle);
    return lines;
}
/// The finger that points at what to tap.
inline std::string FingerShown(double within, double settle = 0) {
    return HintShown("TapHere", within, settle);
}
/// The moving hand that shows a drag.
inline std::string HandShown(double within, double settle = 0) {
    return HintShown("DragHere", within, settle);
}

/// The tap where the finger points, once it has shown and settled.
inline std::string TapTheFinger(double within, double settle = 0) {
    return FingerShown(within, settle) + "tap hint\n";
}
/// The drag that the moving hand shows, once it has shown and settled.
inline std::string DragTheHand(double within, double settle = 0) {
    return HandShown(within, settle) + "drag hint\n";
}

/// With the finger on a foe: a tap that shows the blow and a second that strikes, each a second after the last, and
/// the tip's words gone with the blow.
inline std::string StrikeWhereTheFingerPoints() {
    return "wait 1\ntap hint\nwait 1\ntap hint\nwait no object Dialogue/Box/Content within 10\n";
}

/// In a battle, auto-play switched on and the tip's words gone with the tap: the game plays the heroes' turns on.
inline std::string SwitchOnAutoPlay() {
    return "tap AutoPlay\nwait no object Dialogue/Box/Content within 10\n";
}

/// From the town, after the guide's fingers over the war map, the first mission's card and its team, into that
/// mission's battle, where the mentor's first words have been shown for two seconds.
inline std::string ToTheFirstMissionsMentor() {
    return R"(wait text "Tap the war map" within 10
tap hint
wait state Campaign
wait text "Tap the marker of the missing priestess" within 10
tap hint
wait text "Tap Choose team" within 10
tap hint
wait state Embark
wait text "Tap Embark" within 10
tap hint
wait state Combat within 60
tap notes until text "The hero under the bubble" within 30
wait 2
)";
}

}  // namespace Testing
