// The flames of a hazard die down while a figure stands in it, and flare again once its cell is left. A hazard burns
// whoever steps in, not whoever stays there, so flames that went on round the feet of one who stands in it would read
// as a burn every turn that never comes; the scorch and its embers stay, so the cell still reads as the hazard that it
// is. It sits on the hazard's visual, which owns it, and reads where the battle's figures are drawn: the flames go out
// under a walker once it stands there, not as its walk begins.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Korvex::Combat {

class SmotheredFlames : public Engine::Component {
public:
    static void Describe(Engine::Type<SmotheredFlames>& type);

    /// What dies down: every particle system on these objects and below them stops giving birth to flames.
    std::vector<Engine::Ref<Engine::SceneObject>> Flames;
    /// How near its feet, across the field in world units, a figure stands to be in the hazard: under half a cell.
    float Reach = 0.9f;

    /// Whether a figure stands in it now, and its flames are down.
    bool Smothered() const { return Smothered_; }

private:
    void OnLateUpdate() override;
    /// Whether a figure of the battle that stands on the hazard's cell is drawn there.
    bool FigureStandsHere() const;
    void SetBurning(bool burning);

    bool Smothered_ = false;
};

}  // namespace Korvex::Combat
