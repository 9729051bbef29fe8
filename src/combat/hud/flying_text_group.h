#pragma once

#include "combat/simulation/stats/damage_types.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class CESCShowFlyingText;
class CESCWaitFlyingText;

/// The floating texts over an entity: queued, and let rise one after another.
/// TODO: only what the battle's visual commands call, and a record of what they asked for; the pool of texts, their
/// queue and their rise belong to the HUD.
class FlyingTextGroup : public Engine::Component {
public:
    static void Describe(Engine::Type<FlyingTextGroup>& type);

    /// In the colour the item had last, or in `color`.
    virtual void ShowFlyingText(const std::string& text, std::optional<Engine::Color> color = {},
                                Combat::StatusType status = Combat::StatusType::None);
    virtual void ShowFlyingTextFromCommand(const CESCShowFlyingText& command);
    virtual Engine::Task<> WaitForFlyingTextFromCommand(std::shared_ptr<CESCWaitFlyingText> command,
                                                        Engine::CancellationToken token);

    Engine::Color Damage{1.0f, 0.25f, 0.2f, 1.0f};
    Engine::Color Heal{0.35f, 1.0f, 0.4f, 1.0f};
    Engine::Color Shield{0.45f, 0.75f, 1.0f, 1.0f};

    /// What has been shown, oldest first, with its colour.
    std::vector<std::pair<std::string, Engine::Color>> Shown;
};

}  // namespace Korvex::Combat
