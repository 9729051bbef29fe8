// Sprites that are rendered from templates, so that a portrait always matches its figure:
//
//     Portraits/Paladin: !Portrait {Of: Figures/Paladin}
//     Pictures/Paladin: !Portrait {Of: Figures/Paladin, Frame: Whole, Size: 512, Turn: 30}
//     thumbnail_class_paladin: !Portrait {Of: Figures/Paladin, Labels: [HeroThumbnails]}
//
// The picture's background is that of the stage's camera, which is transparent unless a recipe names another `Stage`.
#pragma once

namespace Pack {

class ContentBuild;

void BuildPortraits(ContentBuild& build);

}  // namespace Pack
