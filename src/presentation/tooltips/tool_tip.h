// The one tooltip bubble: a message, an optional icon and a pointer towards its target. Made by the tooltip service
// from its template, once, and kept for the run.
#pragma once

#include <array>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class LayoutGroup;
}  // namespace Engine

namespace Studio::Presentation {

class ToolTip : public Engine::Component {
public:
    using Corners = std::array<Engine::Vec3, 4>;

    struct KeyToSprite {
        static void Describe(Engine::Type<KeyToSprite>& type);

        std::string Key;
        std::shared_ptr<Engine::Sprite> Sprite;
    };

    static void Describe(Engine::Type<ToolTip>& type);

    /// Completes once the bubble is fully shown, or when the token is cancelled.
    Engine::Task<> AsyncShow(Engine::CancellationToken cancelToken, std::string message, Corners targetScreenCorners,
                             Engine::Color color, bool ignoreMaxWidth, std::optional<std::string> spriteKey);
    Engine::Task<> AsyncClose(Engine::CancellationToken cancelToken);

    /// Called by the end events of the "Show" and "Hide" animations.
    void HandleShowFinished() { ShowFinished = true; }
    void HandleCloseFinished();

    void ForceReset();
    void SetContentScreenPosition(const Corners& targetCorners);
    void SetScreenBounds(const Corners& screenBoundCorners) { ScreenBoundCorners = screenBoundCorners; }
    void SetCanvas(const Engine::Canvas* displayCanvas) { DisplayCanvas = displayCanvas; }

    /// Whether it went below its target the last time it opened.
    bool IsBelow() const { return Below; }
    Engine::RectTransform& Bubble() const { return *ContentRoot; }

    float LayoutMaxWidth = 800;
    float VerticalPaddingFromTarget = 60;
    bool ShowFinished = false;
    bool CloseFinished = false;

private:
    /// How far the bubble's frame is drawn beyond its rect, in canvas units.
    float FrameBleed() const;
    float CanvasScale() const;
    void FitWidth(bool ignoreMaxWidth);
    /// Whether a bubble on that part of the screen would hide a button, a counter or what is kept clear of bubbles;
    /// with `keptOnly`, only the last.
    bool HidesSomething(Engine::Rect area, bool keptOnly = false) const;

    Engine::Ref<Engine::RectTransform> OriginPointer;
    Engine::Ref<Engine::RectTransform> ContentRoot;
    /// The bubble's layout: its preferred width, padding and icon included, is the width before the cap.
    Engine::Ref<Engine::LayoutGroup> ToolTipLayout;
    Engine::Ref<Engine::Text> Message;
    Engine::Ref<Engine::Animator> AnimController;
    Engine::Ref<Engine::Image> Image;
    std::vector<KeyToSprite> Sprites;

    Corners ScreenBoundCorners{};
    const Engine::Canvas* DisplayCanvas = nullptr;
    bool Below = false;
};

}  // namespace Studio::Presentation
