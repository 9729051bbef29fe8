// The few words beside a button of the battle's HUD that say why it is dim, or what it reaches while lit, on their dark
// plate. Attack and the ability's button each own one and say the same kind of thing in the same way; what the words
// are is the player's control's business.
#pragma once

#include <string>

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

class ButtonNote {
public:
    /// Shows `words` on their plate; empty hides both. New words are news, and show again after the player has put the
    /// old ones aside.
    void Set(const std::string& words, Engine::Text* text, Engine::SceneObject* plate);
    /// The plate stands over the field's edge: it has been read once the player presses anywhere but on `button`.
    void PutAsideOnAPressElsewhere(Engine::SceneObject& button, Engine::Text* text, Engine::SceneObject* plate);
    const std::string& Words() const { return Words_; }

private:
    void Show(Engine::Text* text, Engine::SceneObject* plate) const;

    std::string Words_;
    bool PutAside_ = false;
};

}  // namespace Korvex::Combat
