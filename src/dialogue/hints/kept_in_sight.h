// What the world shows that an interface label would say: a figure standing on the battlefield, a progress bar drawn
// on the war map. The dialogue's hands and boxes know the interface's labels by their texts and pictures; such things
// of the world say what they are with this component, and are then kept clear of as the camera shows them. A label of
// the interface that a lesson has the player read before the next tap, as a blow's hit chance, says so with it too.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "dialogue/hints/hint_placement.h"
#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
template <class T>
class Type;
}  // namespace Engine

namespace Studio::Dialogue {

class KeptInSight : public Engine::Component {
public:
    /// A bar or a sign counts as a label of the interface; a figure less, as the world's other objects do, but where
    /// a hand has another free side it takes that one. What is to be read counts as a button does: a hand lies over
    /// it only where every other place would hide more. A marker that takes a tap, as a mission's on the war map,
    /// counts by its middle, as two labels: a hand that lies over that reads as pointing at it.
    ENGINE_NESTED_ENUM(Kind, Label, Figure, Read, Marker);

    static void Describe(Engine::Type<KeptInSight>& type);

    /// What hiding it costs.
    float Weight() const;

    Kind As = Kind::Label;
    /// On a card's picture of its hero, the part where the face is drawn, as shares of the picture's rectangle from
    /// its lower left: left, bottom, right, top. A hand that rests on the picture keeps off the face.
    std::optional<Engine::Vec4> Face;
};

/// The part of `shown`'s rectangle on the screen where it draws a face; none when it says of none.
std::optional<Engine::Rect> FaceOnScreen(const KeptInSight& shown);

/// The camera whose picture of the world the screen shows: `cam`, unless a camera drawn after it paints over the whole
/// screen with a backdrop of its own, as the small stage behind a hero's page does over the town; then the last such.
Engine::Camera* CameraInView(Engine::Camera* cam);

/// The figure that stands on what `pointedRect` shows, as a foe on the cell that a hint points at; null when none does.
/// Its feet stand there, though the camera may show its body over the cell behind.
const Engine::SceneObject* FigureStandingIn(const Engine::Rect& pointedRect, const Engine::Camera* cam);

/// Every active one in the scenes that the screen shows, with the rectangle that it is drawn in there; none while a
/// window stands in front of the world, as a mission's card does, leaving out what belongs to `overlay`. Left out are
/// also those that hold one of `pointed` or lie in it: what a hint points at, and the figure on the cell that it shows.
std::vector<InSight> WorldInSight(const Engine::Camera* cam, const Engine::SceneObject& overlay,
                                  std::initializer_list<const Engine::SceneObject*> pointed = {});

}  // namespace Studio::Dialogue
