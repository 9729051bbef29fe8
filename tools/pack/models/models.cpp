/*
 * Turns each recipe into a `Model` definition that names a .glb file, and has the output folder
 * make that file when the recipe has changed.
 */
#include "pack/models/models.h"

#include "pack/content_build.h"
#include "pack/models/gltf_writer.h"

namespace Pack {

void BuildModels(ContentBuild& build) {
    for (Engine::DataNode& source : build.Definitions.Take("ModelRecipe")) {
        const std::string file = "models/" + source.Key + ".glb";
        Engine::DataNode model = Engine::DataNode::Map("Model", source.Place);
        model.Set("File", file);
        // ModelRecipe describes no Labels field, so they go to the Model before the recipe is
        // read.
        if (source.Find("Labels")) model.Set("Labels", source.Take("Labels"));
        build.Definitions.Add(source.Key, std::move(model));

        // The list covers the whole build, so only its growth tells whether this recipe was
        // misread.
        const size_t mistakesBefore = build.Mistakes.Errors().size();
        const auto recipe = build.Read<ModelRecipe>(source);
        if (build.Mistakes.Errors().size() > mistakesBefore) continue;
        // Not on another thread: a malformed colour is reported through the application's log.
        build.Output.GenerateNow("files/" + file, source.Encode(), source.Place,
                                 [&recipe] { return WriteGltf(Sculpt(recipe)); });
    }
}

}  // namespace Pack
