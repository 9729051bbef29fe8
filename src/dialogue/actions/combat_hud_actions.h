// The dialogue steps that show, hide and hold parts of the battle HUD and of the town's overlay. A held part takes
// fades only from dialogue steps, so that the HUD's own requests cannot bring back what a dialogue has put away.
// Their fades run on after the step has completed.
#pragma once

#include "dialogue/actions/battle_actions.h"

namespace Korvex::Dialogue {

/// The shared fields of the three HUD parts that a dialogue can hold.
class HudLockAction : public GameDialogueAction {
public:
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool Show = false;
    /// Only holds (or, with `Show`, only releases) the part, without a fade.
    bool JustLock = false;
    float FadeTime = 0;

protected:
    template <class T>
    static void DescribeLock(Engine::Type<T>& type);

    /// Which part: its hold, and its two fades.
    struct Part {
        std::function<void(bool locked)> SetLocked;
        std::function<Engine::Task<>()> FadeIn;
        std::function<Engine::Task<>()> FadeOut;
    };
    /// Empty when there is no battle HUD.
    virtual std::optional<Part> FindPart() = 0;
};

/// The ability toggle group.
class ShowCombatAbilityCardAction : public HudLockAction {
public:
    static void Describe(Engine::Type<ShowCombatAbilityCardAction>& type);

protected:
    std::optional<Part> FindPart() override;
};

/// The end-turn group.
class ShowCombatEndTurnAction : public HudLockAction {
public:
    static void Describe(Engine::Type<ShowCombatEndTurnAction>& type);

protected:
    std::optional<Part> FindPart() override;
};

/// The whole battle HUD.
class ShowCombatUIAction : public HudLockAction {
public:
    static void Describe(Engine::Type<ShowCombatUIAction>& type);

protected:
    std::optional<Part> FindPart() override;
};

/// Fades the alignment guide in or out; it holds nothing.
class ShowCombatAlignmentAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<ShowCombatAlignmentAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool Show = false;
    float FadeTime = 0;
};

/// Shows or hides the battle's top-left corner.
class ShowTopLeftAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<ShowTopLeftAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool Show = false;
};

/// Fades the currency bars and the town's overlay in or out, each where it is present.
class ShowHubUIAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<ShowHubUIAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool Show = true;
};

}  // namespace Korvex::Dialogue
