#pragma once

#include "pack/content_build.h"

namespace Pack {

/// Renders each `Sounds/Name: !Synth` recipe to the clip "Name", and builds the two audio tables from "*.sounds.yaml":
///
///     Channels:
///       Menu: {Max: 3, Behaviour: Overwrite}
///     Events:
///       SfxBtnTap: {Clips: Tap, Channel: Menu, Group: Interface, Volume: 0.5, Pitch: [0.95, 1.05]}
///     Characters:
///       archer: {attack: {Clips: Bow, ...}}      the events sfx_archer_attack_*; actions that it lacks are skipped
///
/// A recorded clip "Name" is a definition `Assets/Sound/Name.wav: !AudioClip {File: ...}` in place of the recipe.
void BuildSounds(ContentBuild& build);

}  // namespace Pack
