// A small display, placed in a screen, of how far the background download has come. It hides itself once the download
// has finished, and does not show again.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Text;
}

namespace Studio::Presentation {

class DownloadProgress : public Engine::Component {
public:
    static void Describe(Engine::Type<DownloadProgress>& type);

    /// Once the preloader is known, refreshes the percentage every 500 frames until the download has finished, then
    /// hides the object.
    Engine::Task<> UpdateDownloadPercentageAsyncVoid();

    static constexpr int RefreshFrames = 500;

    /// Without it the object hides at once.
    Engine::Ref<Engine::Text> DownloadPercentageText;

private:
    void OnStart() override { UpdateDownloadPercentageAsyncVoid().Forget(); }
};

}  // namespace Studio::Presentation
