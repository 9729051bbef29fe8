// The tap that puts away the battle's note while play waits for it to be read. It sits on the band's own tap target,
// which shows only then, with the words that say how to go on; the scene owns it with the band.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class BattleNoteTap : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<BattleNoteTap>& type);

    void OnPointerClick(const Engine::PointerEvent& event) override;
};

}  // namespace Korvex::Combat
