// Sits on the team selection's Embark button. Embark stays dark until the team can set out, and a dark button takes
// no tap; a tap on it then says why, instead of nothing. Owned by the button's object.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Korvex::Map {

class EmbarkRefusal : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<EmbarkRefusal>& type);

    void OnPointerClick(const Engine::PointerEvent& event) override;
};

}  // namespace Korvex::Map
