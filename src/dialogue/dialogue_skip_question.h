// The question that a skip button asks first when its skip does more than put the tip away: the tutorial's skip ends
// the whole tutorial, and the button lies near the battle's own controls, so a tap on it is not yet a decision. The
// dialogue names its question on its root with a `DialogueSkipQuestion`; the box holds the one window that asks it.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Presentation {
class TextLocaliser;
}

namespace Studio::Dialogue {

class Dialogue;

/// On a dialogue's root: its skip asks this before it skips.
class DialogueSkipQuestion : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueSkipQuestion>& type);

    std::string Title;
    /// What the skip leaves behind, and where it leads.
    std::string Body;
    std::string Confirm;
    /// The way back to the dialogue, as it stands.
    std::string GoOn;
};

/// On the box's question window, which it shows and hides itself. The box's skip buttons call `Ask`; a dialogue that
/// asks nothing is skipped at once.
class DialogueSkipQuestionWindow : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueSkipQuestionWindow>& type);

    void Ask();
    /// Skips the dialogue that asked.
    void Confirm();
    /// Puts the question away and leaves the dialogue running.
    void GoOn();

    Engine::Ref<Engine::SceneObject> Window;
    Engine::Ref<Presentation::TextLocaliser> Title;
    Engine::Ref<Presentation::TextLocaliser> Body;
    Engine::Ref<Presentation::TextLocaliser> ConfirmLabel;
    Engine::Ref<Presentation::TextLocaliser> GoOnLabel;

private:
    /// A question whose dialogue has ended meanwhile, as a room won under auto-play ends its tip, is put away: a yes
    /// would otherwise skip whatever runs next.
    void OnUpdate() override;

    Engine::Ref<Dialogue> Asking;
};

}  // namespace Studio::Dialogue
