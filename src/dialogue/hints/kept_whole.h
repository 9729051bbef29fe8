// A panel of a screen that the dialogue's boxes leave whole, frame and all, as the upgrades beside the barracks' cards:
// a box run into its gold frame reads as one panel with it, and its words as the box's own. On the panel's backing
// picture; the screen owns it.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
template <class T>
class Type;
}  // namespace Engine

namespace Studio::Dialogue {

class KeptWhole : public Engine::Component {
public:
    static void Describe(Engine::Type<KeptWhole>& type);
};

}  // namespace Studio::Dialogue
