// The display's size in pixels and in inches, for the diagnostic panels.
#pragma once

namespace Studio::Core {

/// Measured once for the run, at first use.
struct ScreenStats {
    static const ScreenStats& Get();

    int HeightPixels = 0;
    int WidthPixels = 0;
    float XDPI = 0.0f;
    float YDPI = 0.0f;
    /// The diagonal, in inches; 0 when the display reports no density.
    float Size = 0.0f;
};

}  // namespace Studio::Core
