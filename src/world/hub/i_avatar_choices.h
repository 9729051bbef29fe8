// The avatar that the player chose in the settings, as the town's overlay shows it. The settings menu fills it, from
// its avatar picker; the overlay holds it as a link and asks it for the chosen frame.
#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Korvex::Buildings {

class IAvatarChoices {
public:
    virtual ~IAvatarChoices() = default;

    /// Prepares the options that the player can choose from.
    virtual void SetupAvatars() = 0;
    virtual void CleanAvatars() = 0;
    /// The frame saved under that address, else the first one; null without any.
    virtual std::shared_ptr<Engine::Sprite> AvatarFrameFor(const std::string& saved) const = 0;
};

}  // namespace Korvex::Buildings
