// The tap that puts away the battle's note that is being read, whether or not play waits for it. It sits on the band,
// which takes a finger only while a note is read, and on the line under it that says how to go on while play waits;
// the scene owns it with the band.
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
