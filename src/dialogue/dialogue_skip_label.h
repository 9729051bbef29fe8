// What the dialogue box's skip button says. Most dialogues end and nothing more when skipped, and their button says
// so; a dialogue whose skip does more (the tutorial's, which ends the whole tutorial) names that on its root with a
// `DialogueSkipText`, so that the player knows what the button does before pressing it. A dialogue that has nothing
// left for a skip to pass over, as the mentor's words once the tutorial's battle is done, carries `DialogueWithoutSkip`
// and shows no skip button at all.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Presentation {
class TextLocaliser;
}

namespace Studio::Dialogue {

/// On a dialogue's root: the text of the skip button while it runs.
class DialogueSkipText : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueSkipText>& type);

    std::string Text;
};

/// On a dialogue's root: its box offers no skip.
class DialogueWithoutSkip : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueWithoutSkip>&) {}
};

/// On a skip button of the box: each time its panel is shown, it takes the running dialogue's text, or `Default`, and
/// shows the button only while the dialogue offers a skip.
class DialogueSkipLabel : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueSkipLabel>& type);

    Engine::Ref<Presentation::TextLocaliser> Label;
    std::string Default;

private:
    void OnEnable() override;
};

}  // namespace Studio::Dialogue
