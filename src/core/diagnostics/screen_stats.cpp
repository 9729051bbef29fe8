/*
 * Measures the display when first asked and hands out that one result from then on, so a later
 * change of size does not show.
 */
#include "core/diagnostics/screen_stats.h"

#include <cmath>

#include "engine/application/application.h"
#include "engine/application/globals.h"

namespace Studio::Core {
namespace {

struct MeasuredScreen {
    MeasuredScreen() {
        const Engine::Vec2i screen = Engine::App().ScreenSize();
        const float dotsPerInch = Engine::App().Host().Device.DotsPerInch;
        Stats.WidthPixels = screen.x;
        Stats.HeightPixels = screen.y;
        Stats.XDPI = Stats.YDPI = dotsPerInch;
        // Without a density the inches cannot be worked out. At 400 dots per inch, 1200 x 1600
        // pixels are 3 by 4 inches, a diagonal of 5.
        if (dotsPerInch > 0.0f) {
            const float width = static_cast<float>(Stats.WidthPixels) / Stats.XDPI;
            const float height = static_cast<float>(Stats.HeightPixels) / Stats.YDPI;
            Stats.Size = std::sqrt(width * width + height * height);
        }
    }

    ScreenStats Stats;
};

}  // namespace

const ScreenStats& ScreenStats::Get() {
    return Engine::Global<MeasuredScreen>().Stats;
}

}  // namespace Studio::Core
