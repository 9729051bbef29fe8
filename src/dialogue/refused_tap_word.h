// What a tap on one thing says while a guide holds it back, in place of the guide's plain word: a thing that a player
// may well try, as the caravan's plot before its camp can be set up, says in its own words what comes first. On the
// thing, or on one of its parents; the scene that holds it owns it.
#pragma once

#include <string>

#include "core/feature.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class Type;
}  // namespace Engine

namespace Korvex::Dialogue {

class RefusedTapWord : public Engine::Component {
public:
    static void Describe(Engine::Type<RefusedTapWord>& type);

    /// The one that speaks for a press on `touched` now, the nearest on it or above it, or null.
    static const RefusedTapWord* For(const Engine::SceneObject& touched);
    /// Its word, where the guide's box also offers "Close tip" or not.
    const std::string& Word(bool closeTip) const { return closeTip ? WordOrClose : Word_; }

    /// The word, and the same word naming "Close tip" as the other way out.
    std::string Word_;
    std::string WordOrClose;
    /// Said only while this feature is locked: once it opens, what the word says comes first is done.
    Feature Until = Feature::None;
};

}  // namespace Korvex::Dialogue
