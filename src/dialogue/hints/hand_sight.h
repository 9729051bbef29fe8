// What a hint's hand leaves in sight on the screen behind the dialogue: the tap hint's resting hand and the drag hint's
// moving one lie where they hide least of it. Read from the screen as it stands at the call; keeps nothing.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "dialogue/hints/hint_placement.h"  // with the engine's camera and scene object declared

namespace Studio::Dialogue {

class DialogueBox;

/// Every label and number of the screen, the small pictures (an icon, a figure's bar), whatever else takes a tap and is
/// no larger than a card, the words of the box that say what the hand shows, and what the world shows as its figures.
/// Left out are `target` and what lies in it or holds it, the box's own parts, and the objects of the world in
/// `pointed`, with what lies in them. The other controls weigh `controls` each.
std::vector<InSight> ScreenInSight(const DialogueBox* box, const Engine::SceneObject* target, const Engine::Camera* cam,
                                   std::initializer_list<const Engine::SceneObject*> pointed,
                                   float controls = InSight::Panel);

/// The small pictures that an interface target shows inside itself, as a card's level badge or its red plus: a hand
/// that rests on the target leaves them in sight as labels.
std::vector<InSight> TargetPictures(const Engine::SceneObject& target);

/// In a battle, what the player reads of it beside the field, which a hand lies over only where every other place
/// hides more: the parts of the HUD that the camera keeps the field clear of, as the turn strip, every figure's bar on
/// the field, and the bubble over the hero who acts. Nothing outside a battle. A part of the HUD that holds
/// `pointedAt`, where the hand presses, is left out.
std::vector<InSight> BattleInSight(const Engine::Camera* cam, std::optional<Engine::Vec2> pointedAt = std::nullopt);

/// A hint's hand as drawn unturned, `drawn` on the screen with its fingertip at `tip`, measured from the tip: only what
/// lies right of and below it, since the picture's margin beyond the fingertip is empty.
Engine::Rect HandAboutTip(Engine::Rect drawn, Engine::Vec2 tip);
/// What a picture draws of itself, in `parts` by `parts` pieces: in each, the box around its opaque pixels, as shares
/// of its rectangle from the bottom left. None for a piece that draws nothing, or when it has no picture.
std::vector<Engine::Rect> OpaqueParts(const Engine::SceneObject& picture, int parts);
/// Where `share` of the object's rectangle lies on the screen, as an upright box.
Engine::Rect ShareOnScreen(const Engine::SceneObject& picture, const Engine::Rect& share);
/// The rectangle that holds `hand`, measured from its tip, once turned by `turn` about the tip.
Engine::Rect TurnedAboutTip(const Engine::Rect& hand, const Engine::Quat& turn);

}  // namespace Studio::Dialogue
