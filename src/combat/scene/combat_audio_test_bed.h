// A development readout for sound work: the clip that a chosen figure's animation handler is playing, the frame of it,
// and whose figure it is, so that a sound can be put on the right frame. It lives in a test scene; whoever looks on
// chooses the handler, and no game flow does.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Text;
}

namespace Korvex::Combat {

class CESCVAnim;

class CombatAudioTestBed : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatAudioTestBed>& type);

    CESCVAnim* SelectedAnimVisualiser() const;
    void SetSelectedAnimVisualiser(CESCVAnim* visualiser);

    /// The frame of a clip of that length at a normalised state time, counted afresh on each lap.
    static int FrameAt(float clipLength, float normalizedTime);
    /// A figure's name without what the battle adds to it.
    static std::string CharacterName(const std::string& visualName);

    Engine::Ref<Engine::Text> Animation;
    Engine::Ref<Engine::Text> Frame;
    Engine::Ref<Engine::Text> Character;

private:
    void OnUpdate() override;

    Engine::Ref<CESCVAnim> SelectedAnimVisualiser_;
};

}  // namespace Korvex::Combat
