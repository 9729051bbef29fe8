// The screens of each shape that the layout tests take, 4:3, 16:9 and 21:9, and the real game in the hub on one.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "support/hub_fixture.h"

namespace Testing {

inline const auto ScreenShapes =
    testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080));

inline std::string ShapeName(const testing::TestParamInfo<Engine::Vec2i>& info) {
    return fmt::format("{}x{}", info.param.x, info.param.y);
}

/// A hub fixture whose screen has the shape of the test's parameter.
class ShapedHubFixture : public HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    ShapedHubFixture() { Options.Application.Size = GetParam(); }
};

}  // namespace Testing
