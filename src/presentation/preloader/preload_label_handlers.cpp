/*
 * Loads the pictures of one label side by side and derives the names they are filed under. A
 * handler calls LoadLabel, which starts the loads and returns a shared handle straight away; the
 * loads go on filling that handle, and IsDone turns true after the last of them.
 */
#include "presentation/preloader/preload_label_handlers.h"

#include "core/core_extensions.h"
#include "engine/assets/asset_store.h"
#include "engine/async/waits.h"
#include "engine/base/text.h"
#include "engine/render/resources/texture.h"

namespace Studio::Assets {

using SpritePointer = std::shared_ptr<Engine::Sprite>;

// Clearing the list makes a second call do nothing, so each recorded hold is given back once.
void PreloadHandle::Release() {
    for (const std::string& address : Addresses) Engine::Assets().Release(address);
    Addresses.clear();
}

// With no name set, the address "ui/icons/class_mage" gives "class_mage"; an address without a
// slash is used whole.
std::string SpriteName(const Engine::Sprite& sprite) {
    if (!sprite.Name().empty()) return sprite.Name();
    const std::string& address = sprite.Address();
    const size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

// "icon_class_mage_faction_north" gives "class_mage" and "faction_north". A part that is missing
// or comes last leaves its half empty.
ClassAndFaction ClassAndFactionOf(const std::string& spriteName) {
    const std::vector<std::string> parts = Core::CoreExtensions::SplitToStrings(spriteName, '_');
    const auto after = [&parts](std::string_view part) -> std::string {
        const auto found = std::ranges::find(parts, part);
        if (found == parts.end() || found + 1 == parts.end()) return "";
        return std::string(part) + "_" + *(found + 1);
    };
    return {after("class"), after("faction")};
}

// Only the source is lower-cased, so a prefix with a capital in it never matches.
std::string PreloadLabelLoadHandlerBase::ExtractName(const std::string& source, const std::string& prefix) {
    const std::vector<std::string> parts = Core::CoreExtensions::SplitToStrings(Engine::ToLower(source), '_');
    const auto found = std::ranges::find(parts, prefix);
    if (found == parts.end() || found + 1 == parts.end()) return "";
    return prefix + "_" + *(found + 1);
}

namespace {

/// Loads one picture and hands it on; the load's hold stays with the handle.
Engine::Task<> LoadOne(std::string address, PreloadHandlePointer handle,
                       void (*onLoad)(std::shared_ptr<Engine::Sprite> sprite)) {
    SpritePointer sprite = co_await Engine::Assets().LoadAsync<Engine::Sprite>(address);
    // Only an address that did load is recorded, so Release gives back no hold that was not taken.
    if (sprite) handle->Addresses.push_back(address);
    onLoad(std::move(sprite));
}

Engine::Task<> LoadAll(std::vector<std::string> addresses, PreloadHandlePointer handle,
                       void (*onLoad)(std::shared_ptr<Engine::Sprite> sprite)) {
    std::vector<Engine::Task<>> loads;
    for (std::string& address : addresses) loads.push_back(LoadOne(std::move(address), handle, onLoad));
    co_await Engine::WhenAll(std::move(loads));
    handle->IsDone = true;
}

}  // namespace

Engine::Task<PreloadHandlePointer> PreloadLabelLoadHandlerBase::LoadLabel(
    std::string label, void (*onLoad)(std::shared_ptr<Engine::Sprite> sprite)) {
    auto handle = std::make_shared<PreloadHandle>();
    // The running task shares ownership of the handle, which therefore outlives a caller that
    // drops it early.
    LoadAll(Engine::Assets().AddressesWithLabel(label), handle, onLoad).Forget();
    co_return handle;
}

}  // namespace Studio::Assets
