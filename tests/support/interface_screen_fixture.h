// A small screen that shows an interface on black and nothing else: an orthographic camera on the square from -2 to 2,
// a canvas over the whole screen, and no post-processing, so that a test reads the pixels as the interface drew them.
#pragma once

#include "engine/base/files.h"
#include "engine/render/drawing.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace Testing {

class InterfaceScreenFixture : public GameFixture {
protected:
    static inline const Engine::Pixel Black{0, 0, 0, 255};
    static inline const Engine::Pixel Red{255, 0, 0, 255};

    explicit InterfaceScreenFixture(Engine::Vec2i size = {64, 64}) { Options.Application.Size = size; }

    void SetUp() override {
        GameFixture::SetUp();
        Engine::Rendering().Quality->PostProcess = false;
        Build("{Position: [0, 0, -5], Camera: {Orthographic: true, OrthographicSize: 2, Backdrop: Color}}");
        Canvas_ = &Build("Rect: {}\nCanvas: {}");
    }

    /// The screen as the window would show it now.
    Engine::Bitmap Screen() {
        App().SaveScreenshot(Files_.Path() / "screen.png");
        return Engine::Bitmap::Decode(Engine::ReadFile(Files_.Path() / "screen.png").value()).value();
    }

    Engine::SceneObject* Canvas_ = nullptr;
    Engine::TemporaryFolder Files_;
};

}  // namespace Testing
