// What a screen shows that the dialogue's boxes leave whole. On a panel's backing picture, the panel, frame and all, as
// the upgrades beside the barracks' cards: a box run into its gold frame reads as one panel with it, and its words as
// the box's own. Where the panel's foot is empty, as on a hero's page, it may keep only its frame whole, and a box then
// stands inside it, clear of that frame. On an object of a small stage drawn over the screen, as the hero on his page
// and the plinth he stands on, what its camera shows of it: a box over a figure's feet cuts the figure. The screen
// owns it.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
template <class T>
class Type;
class Camera;
}  // namespace Engine

namespace Studio::Dialogue {

class KeptWhole : public Engine::Component {
public:
    static void Describe(Engine::Type<KeptWhole>& type);

    /// Only the panel's frame, from the shadow outside it to the inner edge of its border: a box may stand within it.
    bool FrameOnly = false;
    /// The camera of the stage that shows this object; counts only while that camera draws.
    Engine::Ref<Engine::Camera> SeenBy;
};

}  // namespace Studio::Dialogue
