// What the application hands the input system each frame.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace Engine {

enum class Key { None, Back, Enter, Backspace, Delete, Left, Right, Home, End };

/// One thing that the player or the system did. The mouse and the first finger are the same pointer.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, Key, Text, Focus, Pause, Resize, LowMemory, Quit };

    Kind Type;
    /// The pointer's place in screen pixels; for `Resize` the new size.
    Vec2 Position;
    /// Notches of the wheel, up and right positive.
    Vec2 Scroll;
    Engine::Key Pressed = Engine::Key::None;
    std::string Text;
    /// For `Focus` whether the game now has it; for `Pause` whether it is now paused.
    bool Flag = false;
    /// When it happened, in seconds on the window's own clock; negative when the source does not say. A burst of
    /// events reaches the game in one frame, so only this tells how long a press really lasted.
    double Seconds = -1;
};

}  // namespace Engine
