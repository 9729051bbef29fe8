// The place of a bar of the town that goes away while a speaker of the town speaks and comes back once he is done, as
// the bar of destinations at the screen's foot. His box keeps clear of that place as of the bar's buttons: a box that
// stood there read as the bar taking its place when the dialogue ended. The screen owns it.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
template <class T>
class Type;
}  // namespace Engine

namespace Studio::Dialogue {

class KeptPlace : public Engine::Component {
public:
    static void Describe(Engine::Type<KeptPlace>&) {}
};

}  // namespace Studio::Dialogue
