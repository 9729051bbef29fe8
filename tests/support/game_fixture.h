#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/script.h"
#include "engine/assets/asset_store.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/world.h"
#include "pack/library.h"

namespace Testing {

/// A running, headless game with the packed content and the platform services, but no scene. Any logged error fails the
/// test unless `ExpectError` has announced it.
///
/// A derived fixture's constructor can add classes to `Types` and change `Options`; the game launches after it.
class GameFixture : public testing::Test, public Drive::Driver {
protected:
    GameFixture();

    void SetUp() override { App(); }
    void TearDown() override;

    /// Adds assets, written as in a content file. They can `Use` those of earlier calls.
    void Define(const std::string& yaml);

    /// Lets `Define` use the definitions of a source file, named by its path below content/.
    void UseSource(const std::string& file);

    /// Builds one object, written as a template's body, in the active scene.
    Engine::SceneObject& Build(const std::string& yaml, Engine::SceneObject* parent = nullptr);

    /// Plays lines of a playthrough script.
    void Play(const std::string& lines) { Drive::Play(*this, lines); }

    /// A finger's tap as a window delivers it: moved there, pressed and lifted within one frame, and that frame played.
    void TapInOneFrame(Engine::Vec2 point);

    Engine::TypeRegistry Types;

private:
    Engine::DataNode Parse(const std::string& yaml);
    void FailOnContentMistakes() const;

    Pack::Report Report_;
    Pack::Library Library_{Report_};
};

}  // namespace Testing
