/*
 * Enters the bundle set and the content layer in the type registry, each under the string given as
 * its name.
 */
#include "data/content/register_types.h"

#include "data/content/content_layer.h"
#include "data/content/records/content_bundle_data.h"
#include "engine/reflect/type_registry.h"

namespace Studio::Data::Content {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BundleSetData>("BundleSetData");
    registry.Add<Korvex::Content::ContentLayer>("ContentLayer");
}

}  // namespace Studio::Data::Content
