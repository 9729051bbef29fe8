#pragma once

#include "pack/content_build.h"

namespace Pack {

/// Builds the localisation table from the "*.texts.yaml" files, and declares their keys as the name list "Text".
///
///     PLAY: [Play, Spielen, Jugar]
///     DAMAGE: {Texts: [Damage, Schaden, Daño], Colour: FF8000, Size: 24}
///     TITLE: Morvane                  the same in all three
///
/// A missing translation, or one whose "{0}" placeholders differ from the English, is a mistake.
void BuildTexts(ContentBuild& build);

}  // namespace Pack
