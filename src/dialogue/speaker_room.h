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
/// stand above the speaker's panel. Once no speaker is left to speak, the world stays where it stands until the next
/// tap has been made and no dialogue runs: a finger that goes for a marker as the words go away finds it where it saw
/// it. Then it glides back to its authored pose, which fills the screen: drawn back, a wide screen shows the floor
/// beyond the table's near edge. A screen whose world leaves the panel room already does not move.
class SpeakerRoom : public Engine::Component {
public:
    static void Describe(Engine::Type<SpeakerRoom>& type);

    /// Whether one of them is on its way to make room, so that what the world shows is not yet where it stays while
    /// the speaker speaks: a box placed now would be placed for a world that still moves.
    static bool MakingRoom();

    /// Added to the authored local position at the most.
    Engine::Vec3 Offset{0};
    /// Of the whole way.
    float Seconds = 0.5f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// Whether a speaker's box stands on the screen, or is still to come in the running dialogue.
    static bool SpeakerDue();
    /// The least share of `Offset` that puts what the world shows clear above the speaker's panel; all of it where
    /// nothing less does.
    float ShareNeeded();
    /// The foot of the lowest name, number or marker of the world under this one's root that the camera shows.
    std::optional<float> LowestShown(const Engine::Camera& cam) const;
    void Pose();

    std::optional<Engine::Vec3> Authored_;
    /// 0 in the authored pose, 1 with all of `Offset` added.
    float Share_ = 0;
    /// Where the glide goes; where the world stands once the speaker is done.
    float Wanted_ = 0;
    int Updates_ = 0;
    /// Whether the pointer went down since the last speaker was done.
    bool TappedSince_ = false;
};

}  // namespace Studio::Dialogue
