// The game's own analytics events over those of every game. A component of the boot scene.
#pragma once

#include "online/analytics/analytics_system.h"

namespace Studio::Analytics {

/// What the report of a completed loop says of one hero.
struct TrackedHero {
    std::string ClassID;
    Korvex::Quality Quality = Korvex::Quality::OneStar;
    std::optional<std::string> PerkID;
    int PerkLevel = 0;
    std::optional<std::string> AbilityID;
    int AbilityLevel = 0;
    int WeaponLevel = 0;
    int ArmourLevel = 0;
    std::optional<std::string> FactionID;
    int Rating = 0;
    int MissionsThisLoop = 0;
};

/// Adds the game's own events. Play times are in minutes.
class MvAnalyticsSystem final : public AnalyticsSystem, public Core::ICoreSystem<MvAnalyticsSystem> {
public:
    void TrackCharacterSpent(std::string className, std::string quality, std::string state, std::string purpose);
    void TrackBuildingUpgraded(std::string building, std::string upgradeType, int currentLoop, int topThreeRatingSummed,
                               int sessionPlaytime, int minutesSinceFirstSession);
    void TrackTutorialEvent(std::string eventID);
    void TrackEncounterAttempted(std::string encounterID, std::string progress, int previousAttempts, int teamRating,
                                 int sessionPlaytime, int minutesSinceFirstSession, int totalSessions, int drags,
                                 int taps, int turns, bool replay);
    void TrackLoopCompleted(int loopIndex, int totalHCSpent, int charactersGained, int sessionPlaytime,
                            int minutesSinceFirstSession, int totalSessions, std::span<const TrackedHero> characters);
    void TrackEndOfGameEvent(std::string option);

private:
    void OnWake() override;
    void OnDestroy() override;

    /// The world map's loop.
    int GetLevel() const override;
};

}  // namespace Studio::Analytics
