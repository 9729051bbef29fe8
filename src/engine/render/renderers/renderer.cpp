/*
 * Settles which material a renderer draws with: a default is fetched when first asked for and kept
 * by address, and a shared one is copied only when a renderer asks to change it.
 */
#include "engine/render/renderers/renderer.h"

#include "engine/assets/asset_store.h"
#include "engine/reflect/type.h"

namespace Engine {

void Renderer::Describe(Type<Renderer>& type) {
    type.Field("Material", &Renderer::Material_);
    type.Field("Color", &Renderer::Color);
    type.Field("SortingOrder", &Renderer::SortingOrder);
    type.Field("Properties", &Renderer::Properties);
}

const std::shared_ptr<Material>& Renderer::SharedMaterial() const {
    if (!Material_) Material_ = StockMaterial(DefaultMaterial());
    return Material_;
}

Material& Renderer::OwnMaterial() {
    // `Own_` remembers the last copy, so a material set since then is copied afresh. The call to
    // `SharedMaterial` also fills `Material_`, which is cloned next.
    if (Own_.Get() != SharedMaterial().get()) {
        Material_ = Clone(*Material_);
        Own_ = Material_;
    }
    return *Material_;
}

Vec4 Renderer::ShaderValue(const std::string& name) const {
    const PropertyBlock::Value* own = Properties.Find(name);
    return own ? own->Numbers : SharedMaterial()->GetVector(name);
}

const std::shared_ptr<Material>& StockMaterial(const std::string& address) {
    struct Stock : std::map<std::string, std::shared_ptr<Material>> {};
    std::shared_ptr<Material>& material = Global<Stock>()[address];
    if (!material) material = Assets().Get<Material>(address);
    if (!material) {
        // The empty material stays in the map, so later calls for this address neither load nor
        // log again.
        Log::Error("There is no material at the address '{}'", address);
        material = std::make_shared<Material>();
    }
    return material;
}

}  // namespace Engine
