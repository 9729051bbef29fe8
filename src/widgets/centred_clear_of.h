// Keeps a row of the interface in the middle of the screen's width where the screen leaves it room, as on a wide
// screen, and where it does not, shifted towards its authored place only as far as keeps it clear of a panel beside
// it, as the team's places are of the tray of heroes on their left. What it centres and keeps clear is the items that
// the row shows, as two places of three, not the row's whole authored width. While the panel shows, the row stands in
// the middle of the room right of it, as far as its authored place. On the row itself; its screen owns it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class Type;
}  // namespace Engine

namespace Korvex::Widgets {

class CentredClearOf : public Engine::Component {
public:
    static void Describe(Engine::Type<CentredClearOf>& type);

    /// The panel on the row's left that it keeps clear of, shown or not: the row stands where it would be shown.
    Engine::Ref<Engine::SceneObject> Clear;
    /// Between the panel's right edge and the row's left edge, in the interface's units.
    float Gap = 0;
    /// What stands with the row, as a note over it, and moves as far as it does.
    std::vector<Engine::Ref<Engine::SceneObject>> Along;
    /// Of the glide to a new place, as the panel opens or closes.
    float Seconds = 0.25f;

private:
    void OnEnable() override;
    void OnUpdate() override;
    /// How far from its authored place the row is to stand, in the interface's units.
    std::optional<float> Wanted() const;
    /// Across the screen, in pixels, where the row's laid out items that show begin and end: a row laid out for three
    /// places that shows two holds them in its middle, and it is they that stand clear of the panel and in the middle.
    std::optional<std::pair<float, float>> ShownSpan() const;
    void Shift(float by);

    /// Where the row and those along with it stand as authored.
    std::optional<Engine::Vec2> Authored_;
    std::vector<Engine::Vec2> AlongAuthored_;
    std::optional<float> Shift_;
};

}  // namespace Korvex::Widgets
