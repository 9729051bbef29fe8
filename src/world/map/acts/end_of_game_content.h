// The end-of-game screen, the content of `EndOfGame`, reached from the last act's boss node: back, on to the
// dungeons, or a form to follow the game by e-mail. Every choice is counted by analytics.
#pragma once

#include "state/components/state_content_component.h"

namespace Engine {
class InputField;
}

namespace Korvex::Map {

class EndOfGameContent : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<EndOfGameContent>& type);

    void Populate() override;
    void Back();
    void Follow();
    void Dungeon();

    Engine::Ref<Engine::SceneObject> SubscribeButton;
    Engine::Ref<Engine::SceneObject> SubscribeModal;
};

/// The form that subscribes an address to the game's mailing list.
class SubscribeInput : public Engine::Component {
public:
    static void Describe(Engine::Type<SubscribeInput>& type);

    /// Checks the address and sends it; a refused address shows why in the banner.
    void TrySubscribe();
    /// Sets `ErrorH` and `ErrorB` when the text is refused.
    bool VerifyInput();
    /// Spaces and dots are ignored; what is left must hold an at sign and no line break.
    static bool VerifyAddress(std::string text, std::string& errorH, std::string& errorB);

    /// The request's arguments: the address as typed, and the hex MD5 of its lower case.
    static std::string EmailHash(std::string_view address);

    Engine::Ref<EndOfGameContent> Parent;
    Engine::Ref<Engine::InputField> Input;
    std::string ErrorH;
    std::string ErrorB;
};

/// Records a choice of the end-of-game screen.
void TrackEndOfGameSelection(const std::string& option);

}  // namespace Korvex::Map
