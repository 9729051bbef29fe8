// Keeps a developer's control, such as the cheat menu's button, out of a build without MORVANE_DEVELOPMENT. Put on the
// control's own object; the object switches itself off when it first wakes in such a build.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Cheats {

class DevelopmentOnly : public Engine::Component {
public:
    static void Describe(Engine::Type<DevelopmentOnly>& type);

private:
    void OnWake() override;
};

}  // namespace Korvex::Cheats
