#pragma once

namespace Pack {

class ContentBuild;

/// Makes each `!ModelRecipe` into a glTF file and a `Model` at the same address.
void BuildModels(ContentBuild& build);

}  // namespace Pack
