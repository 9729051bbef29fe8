// The screens of each shape that the layout tests take, 4:3, 16:9 and 21:9, in each language where words are laid out,
// and the real game in the hub on one.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/hub_fixture.h"

namespace Testing {

inline const auto ScreenShapes =
    testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080));

inline std::string ShapeName(const testing::TestParamInfo<Engine::Vec2i>& info) {
    return fmt::format("{}x{}", info.param.x, info.param.y);
}

/// A screen of one shape, and the language that the game is played in there.
struct ShapeAndLanguage {
    Engine::Vec2i Size;
    const char* Language = "English";
};

/// Each of the three shapes, or of the sizes given, in English, German and Spanish, the languages of one size together.
inline std::vector<ShapeAndLanguage> InEveryLanguage(std::initializer_list<Engine::Vec2i> sizes = {
                                                         {1024, 768}, {1280, 720}, {2520, 1080}}) {
    std::vector<ShapeAndLanguage> shapes;
    for (const Engine::Vec2i& size : sizes) {
        for (const char* language : {"English", "German", "Spanish"}) shapes.push_back({size, language});
    }
    return shapes;
}

inline std::string ShapeAndLanguageName(const testing::TestParamInfo<ShapeAndLanguage>& info) {
    return fmt::format("{}x{}_{}", info.param.Size.x, info.param.Size.y, info.param.Language);
}

/// A hub fixture whose screen has the shape of the test's parameter.
class ShapedHubFixture : public HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    ShapedHubFixture() { Options.Application.Size = GetParam(); }
};

}  // namespace Testing
