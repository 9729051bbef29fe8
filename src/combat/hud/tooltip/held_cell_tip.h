// The words that a finger held on a piece of the board brings up: what that cell, pad or stone does. They stand in a
// small box beside the cell held, where they hide no figure and no bar, nor the HUD, a speaker's box or a note being
// read, so that the player reads them beside the board they speak of. The HUD owns the box; the presenter says what
// it keeps clear of, and the box asks again every frame while it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

/// What the held cell's words must stand clear of, on the screen.
struct HeldTipRoom {
    /// Where the box may stand at all.
    Engine::Rect Screen;
    /// The cell held, or the stone on it: never covered.
    Engine::Rect Held;
    /// The figures and their bars: where no place is clear of them, as few as can be are covered.
    std::vector<Engine::Rect> Figures;
    /// The HUD's parts, a speaker's box, a note being read: covered only where no place is clear of them.
    std::vector<Engine::Rect> Kept;
};

/// Where a box of that size stands: clear of the held cell always, and of what it keeps clear of as far as the screen
/// allows, first of the kept parts, then of as many figures as can be; among equals, nearest the cell held. The box
/// that stands at `now` stays there while no place is better, so that it does not flit as figures sway.
Engine::Rect PlaceHeldTip(Engine::Vec2 size, const HeldTipRoom& room, float gap,
                          std::optional<Engine::Vec2> now = std::nullopt);

class HeldCellTip : public Engine::Component {
public:
    static void Describe(Engine::Type<HeldCellTip>& type);

    /// Shows the words beside the cell held, in the room that `room` gives each frame, until the next press or until
    /// they have been read.
    void Show(const std::string& text, std::function<std::optional<HeldTipRoom>()> room);
    void Hide();
    bool IsShown() const { return Shown_; }
    const std::string& Shown() const { return ShownText_; }

    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::CanvasGroup> Look;
    float CharactersReadPerSecond = 15.0f;
    float ShortestSeconds = 3.0f;
    float FadeTime = 0.2f;
    /// Between the box and what it keeps clear of, in the interface's units.
    float Gap = 14.0f;

private:
    void OnWake() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    /// Gives the box the height that its words need at its authored width.
    void FitHeight();
    void Place();

    std::function<std::optional<HeldTipRoom>()> Room_;
    std::optional<float> Width_;
    std::string ShownText_;
    bool Shown_ = false;
    bool Placed_ = false;
    int64_t ShownInFrame_ = -1;
    double Until_ = 0;
};

}  // namespace Korvex::Combat
