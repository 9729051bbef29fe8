// A figure that stands beside the fight and takes no part in it, as the one whom a mission is to find. The player sees
// it as any other figure and may hold it to ask who it is: a hold on it says so in the battle's line of notes, as a
// hold on a figure of the fight shows who that is. It sits on the figure beside the collider that a finger meets there.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Korvex::Combat {

class FigureAside : public Engine::Component {
public:
    static void Describe(Engine::Type<FigureAside>& type);

    /// The key of the words that say who the figure is and why it stands apart.
    std::string Note;
};

}  // namespace Korvex::Combat
