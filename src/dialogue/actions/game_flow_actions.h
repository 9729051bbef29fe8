// The dialogue steps that steer the game outside battle: starting a scripted battle, the loading screen, the map,
// recruitment presets, a hero given as a gift, tutorial tracking and the wait for a change of state. None agrees to be
// skipped by a tap.
#pragma once

#include "combat/simulation/encounters/encounter_theme.h"
#include "core/items/quality.h"
#include "dialogue/actions/battle_actions.h"

namespace Korvex::Dialogue {

/// Hands a battle to the map service and changes to `Combat`; completes when that change has.
class StartCombatAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<StartCombatAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string EncounterID;
    Combat::AssetReferenceEncounterTheme ThemeRef;
    /// Roster ids, in team order.
    std::vector<int> Team;
};

/// Hides the boot loading screen, and with it the start-up camera.
class HideLoadingScreenAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<HideLoadingScreenAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Lets the background asset preloader start.
class StartPreloaderAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<StartPreloaderAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Sends one tutorial step to analytics.
class TrackTutorialAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<TrackTutorialAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string EventID;
};

/// Where the world map's camera starts the next time the map is opened.
class SetMapCameraOffsetAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<SetMapCameraOffsetAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    float XOffset = 0;
};

/// Shows or hides the arrow over the map node of an encounter.
class HighlightNodeAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<HighlightNodeAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string EncounterID;
    bool Show = false;
};

/// Waits, testing once a frame, until no change of state is under way. A skip does not end it.
class WaitForStateTransitionAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<WaitForStateTransitionAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    bool OnlySettles() const override { return true; }
};

/// Waits, testing once a frame, until the war map has been drawn and takes taps, so that a line that asks for a tap on
/// it comes when the tap can be made. Ends at once away from the map. A skip does not end it.
class WaitForMapAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<WaitForMapAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Gives the player a new hero from a class roll table, and queues it on the new-hero screen.
class GiveCharacterAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<GiveCharacterAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string CharacterTable;
    Korvex::Quality Quality = Korvex::Quality::OneStar;
    std::string Name;
};

/// Fixes the heroes that the next recruitment draws.
class InjectGachaResultsAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<InjectGachaResultsAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::vector<std::string> PresetCharacterTables;
    Korvex::Quality PresetCharacterQuality = Korvex::Quality::OneStar;
    std::vector<std::string> PresetCharacterNames;
    bool HideLoading = false;
};

}  // namespace Korvex::Dialogue
