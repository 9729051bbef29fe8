// Makes room for a speaker on a screen that the world fills from edge to edge, as the war map's table does: there the
// speaker's box, across the foot of the screen, could stand nowhere without hiding a name or a marker. On the rig of
// that screen's camera; the screen's own objects own it, and it stands in its authored pose whenever the screen shows.
#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
template <class T>
class Type;
}  // namespace Engine

namespace Studio::Dialogue {

/// While the running dialogue shows a speaker's box, or is still to show one, glides its object along `Offset`, which
/// draws the world back and up, as far as it must for the names, numbers and markers that the world shows under it to
/// stand above the speaker's panel. Where the speaker is due as the screen opens, the room is made under the cover, so
/// that the screen opens once, at the framing that it keeps while he speaks: made before the player's eyes, it read
/// as a screen that opened at one zoom and jumped to another. While the dialogue runs on, its later steps and the hand
/// that one of them points with included, the world stands where it is, so that a hand never points at a marker that
/// moves. Once the dialogue is over and no touch is held, it eases back to the authored pose: the screen shows one
/// framing whenever nobody speaks. While the world glides no touch reaches it: a finger finds every marker where it is
/// drawn once the world takes taps again, and never hits the land beside it. The interface over the world stands still,
/// and takes its taps as ever. A screen whose world leaves the panel room already does not move.
class SpeakerRoom : public Engine::Component {
public:
    static void Describe(Engine::Type<SpeakerRoom>& type);

    /// Whether one of them is on its way to make room or back home, or is still to make room once its screen is
    /// uncovered, so that what the world shows is not yet where it stays: a box placed now would be placed for a world
    /// that still moves.
    static bool MakingRoom();
    /// Whether a speaker's box stands on the screen, or is still to come in the running dialogue.
    static bool SpeakerDue();

    /// Added to the authored local position at the most.
    Engine::Vec3 Offset{0};
    /// Of each glide, long or short.
    float Seconds = 0.5f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    /// The least share of `Offset` that puts what the world shows clear above the speaker's panel; all of it where
    /// nothing less does.
    float ShareNeeded();
    /// The foot of the lowest name, number or marker of the world under this one's root that the camera shows.
    std::optional<float> LowestShown(const Engine::Camera& cam) const;
    void Pose();
    /// Puts the world at once at that share of `Offset`, with no glide.
    void StandAt(float share);
    /// Whether a dialogue runs, with words, a hand or a wait of its own still on the screen.
    static bool DialogueRunning();
    /// Whether the screen shows, with no change of state under way and no cover over it.
    static bool Uncovered();
    /// Keeps touches from the world that the cameras under this one's object see, or lets them reach it again.
    void HoldTaps(bool hold);

    std::optional<Engine::Vec3> Authored_;
    /// 0 in the authored pose, 1 with all of `Offset` added.
    float Share_ = 0;
    /// Where the glide under way set out from, and where it goes.
    float From_ = 0;
    float Wanted_ = 0;
    /// Of the glide under way, from 0 to 1; 1 once the world stands.
    float Progress_ = 1;
    int Updates_ = 0;
    bool Holding_ = false;
    /// From the screen's opening until no dialogue that it started is still loading.
    bool Opening_ = false;
    /// Whether the room stands made for a dialogue that the screen opened with before it was known to speak.
    bool Guessed_ = false;
};

}  // namespace Studio::Dialogue
