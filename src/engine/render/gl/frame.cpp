#include "engine/render/drawing.h"
#include "engine/render/gl/device.h"

namespace Engine {

void DrawCameras() {
    FrameStatistics() = {};
    Gl::Device::Current().Sweep();
    // TODO: draw the cameras.
}

}  // namespace Engine
