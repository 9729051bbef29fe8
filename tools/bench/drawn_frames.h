// Times whole frames, drawing included, of whatever a driver has brought up, and counts their heaviest load.
#pragma once

#include <string>

namespace benchmark {
class State;
}

namespace Drive {
class Driver;
}

/// Sets the graphics level ("Low", "Medium", "High"), warms the shaders up, then times one frame per iteration and
/// reports the most draw calls and triangles of any one frame, and the processor time of every thread a frame.
void MeasureDrawnFrames(benchmark::State& state, Drive::Driver& driver, const std::string& level);
