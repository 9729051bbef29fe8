#pragma once

#include "engine/reflect/enum_table.h"

namespace Korvex {

/// The grade of a hero or an item.
ENGINE_ENUM(Quality, OneStar, TwoStar, ThreeStar, FourStar, FiveStar, MAX);

namespace Utility::ProjectExtensionMethods {

/// `FiveStar` gives `MAX`.
constexpr Quality Increment(Quality quality) {
    return static_cast<Quality>(static_cast<int>(quality) + 1);
}

std::string Localised(Quality quality);

}  // namespace Utility::ProjectExtensionMethods
}  // namespace Korvex
