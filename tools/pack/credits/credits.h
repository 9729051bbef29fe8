#pragma once

#include "pack/content_build.h"

namespace Pack {

/// Builds the credits table from the "*.credits.yaml" files, line after line in file order.
///
///     Lines:
///       - {Text: Morvane, Size: 64, Bold: true}         one text for every language
///       - {Text: [Fonts, Schriften, Fuentes], Size: 40} English, German, Spanish
///       - {Text: Lato, Italic: true, Spacing: 20}       Spacing widens the lines' distance, in hundredths of the size
///
/// The languages that the game has no texts in take the English.
void BuildCredits(ContentBuild& build);

}  // namespace Pack
