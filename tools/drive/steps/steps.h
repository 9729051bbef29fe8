#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/script.h"
#include "engine/input/input_event.h"

namespace Drive {

/// Hands the game one input event, as the device would, and lets a frame pass.
void Send(Driver& driver, Engine::InputEvent event);
/// A pointer event at that point of the screen, in pixels from its bottom left, and a frame.
void Post(Driver& driver, Engine::InputEvent::Kind kind, Engine::Vec2 point);
/// A finger pressed at `from`, moved evenly to `to` over that many frames (two at the least), and lifted there. With
/// `shot`, it rests a moment at `to` and the screen is written under that name just before it lifts.
void Drag(Driver& driver, Engine::Vec2 from, Engine::Vec2 to, int frames,
          const std::optional<std::string>& shot = std::nullopt);

/// Where a finger touches the object at `path`, in pixels from the screen's bottom left; fails when it is not active
/// or something else is on top there.
Engine::Vec2 ReachablePoint(Driver& driver, const std::string& path);

/// Whether the battle's note says to tap it to go on, and stands in full.
bool NoteAsksForATap();
/// Taps the middle of the battle's note, as a player who has read it does; fails when that does not put it away.
void TapTheNote(Driver& driver);

/// Whether some active label shows `part`, as the player reads it.
bool ShowsText(Driver& driver, std::string_view part);

/// Where the dialogue's pointing finger is drawn, its tip as the picture shows it, in pixels from the screen's bottom
/// left; none while no finger points.
std::optional<Engine::Vec2> Fingertip();

/// The heroes whom a tally fields, by id: the saved team in its order, as the player last chose it, or the roster's
/// best three when no hero of the saved team is in the roster.
std::vector<int> TallyTeam();

void AddActSteps(StepTable& steps);
void AddBattleSteps(StepTable& steps);
void AddCloudSteps(StepTable& steps);
void AddDeviceSteps(StepTable& steps);
void AddDialogueSteps(StepTable& steps);
void AddGestureSteps(StepTable& steps);
void AddHeroSteps(StepTable& steps);
void AddMonkeySteps(StepTable& steps);
void AddSceneSteps(StepTable& steps);
void AddShopSteps(StepTable& steps);
void AddStateSteps(StepTable& steps);

}  // namespace Drive
