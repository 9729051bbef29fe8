// What opens a tooltip. An object that carries a source, or sits below one, counts as a source for the input gate: a
// tap on it while a tooltip shows closes that one and goes through.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
}

namespace Studio::Presentation {

class ToolTipComponentBase : public Engine::Component {
public:
    static void Describe(Engine::Type<ToolTipComponentBase>& type);
};

/// A source that opens nothing itself: code opens its tooltips.
class ToolTipComponentDynamic : public ToolTipComponentBase {
public:
    static void Describe(Engine::Type<ToolTipComponentDynamic>& type);
};

/// A button that opens its message, localised, above itself.
class ToolTipComponent : public ToolTipComponentBase {
public:
    static void Describe(Engine::Type<ToolTipComponent>& type);

    void ShowToolTip();

    std::string MessageKey;
    std::string SpriteKey;
    Engine::Color TextColor{1};

private:
    void OnWake() override;
    void OnDestroy() override;

    /// That of the same object when none is named.
    Engine::Ref<Engine::Button> Button;
};

/// Something that a bubble beside it would hide, though it takes no tap: a portrait beside its trait badges. A bubble
/// that would cover it above its target opens below, where that is clear.
class KeptClearOfToolTips : public Engine::Component {
public:
    static void Describe(Engine::Type<KeptClearOfToolTips>& type);
};

/// A control whose press only explains it, in a bubble, and changes nothing else: a trait's or a number's icon. A
/// finger held on it is answered even while a speaker's line is being typed, which a tap there only writes out, and
/// is answered while it stays, once held as long as a hold on a fighter in battle.
class ExplainsOnly : public Engine::Component {
public:
    static void Describe(Engine::Type<ExplainsOnly>& type);

    /// The hold time of a control that explains, unless its button names one of its own.
    static constexpr float HoldTime = 0.5f;
    /// Gives the button a hold time, so that a finger held on it sees the bubble without lifting.
    static void AnswerHold(Engine::Button* button);

private:
    void OnWake() override;
};

}  // namespace Studio::Presentation
