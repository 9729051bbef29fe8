// What the back key says in a battle while start-up has not yet turned it on, as through a new player's tutorial: the
// key cannot pause the battle then, so a press shows, in the note under the pause button, the words of the pause panel
// on how the battle ends, rather than doing nothing. The HUD owns it.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

class LastingNote;

class BackKeyNote : public Engine::Component {
public:
    static void Describe(Engine::Type<BackKeyNote>& type);

    Engine::Ref<LastingNote> Note;
    /// The key of the words.
    std::string Text;
    /// Panels drawn over the note, such as the pause panel, which says as much already: while one of them shows, a
    /// press shows nothing.
    std::vector<Engine::Ref<Engine::SceneObject>> CoveredBy;

private:
    void OnEnable() override;
    void OnDisable() override;

    void HandlePressWhileIgnored();
};

}  // namespace Korvex::Combat
