// Sprites and fonts, from three kinds of recipe.
//
//     Ui/Art/Knob: !Drawing {Size: [48, 48], Svg: '<circle cx="24" cy="24" r="20" fill="gold"/>'}
//     Fonts/Body: !InstalledFont {Path: truetype/lato/Lato-Medium.ttf}       any other entry is a field of the font
//
// A font comes with the distance fields of the glyphs that the texts use, so that the game need not render them as
// they are first shown.
//
// Each line of a "*.icons.yaml" makes the sprite "Icons/name", which rich text shows as <sprite name="name">:
//
//     settings: cog                         a glyph of the game-icons set, in white, to be tinted where it is used
//     gold: [two-coins, "#ffcf4d"]          in a colour
//     close: M140 140L372 372               an SVG path in a box of 512, drawn with a thick pen
//     Labels: {perk_: HeroPerks}            labels every icon whose name begins so
#pragma once

namespace Pack {

class ContentBuild;

void BuildDrawings(ContentBuild& build);
void BuildIcons(ContentBuild& build);
void BuildFonts(ContentBuild& build);

}  // namespace Pack
