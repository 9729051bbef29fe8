#include "presentation/preloader/preload_label_handlers.h"

#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/async/waits.h"
#include "engine/base/text.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_factory.h"

namespace Studio::Assets {

using Core::CoreManager;
using Korvex::Characters::CharacterFactory;
using Korvex::Characters::CharacterSubObjectTypes;
using SpritePointer = std::shared_ptr<Engine::Sprite>;

void PreloadHandle::Release() {
    for (const std::string& address : Addresses) Engine::Assets().Release(address);
    Addresses.clear();
}

std::string SpriteName(const Engine::Sprite& sprite) {
    if (!sprite.Name().empty()) return sprite.Name();
    const std::string& address = sprite.Address();
    const size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

ClassAndFaction ClassAndFactionOf(const std::string& spriteName) {
    const std::vector<std::string> parts = Core::CoreExtensions::SplitToStrings(spriteName, '_');
    const auto after = [&parts](std::string_view part) -> std::string {
        const auto found = std::ranges::find(parts, part);
        if (found == parts.end() || found + 1 == parts.end()) return "";
        return std::string(part) + "_" + *(found + 1);
    };
    return {after("class"), after("faction")};
}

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

/// Pictures that arrive before the hero factory wait for it.
Engine::Task<CharacterFactory*> FactoryAsync() {
    co_await Engine::WaitUntil([] { return CoreManager::Get<CharacterFactory>() != nullptr; });
    co_return CoreManager::Get<CharacterFactory>();
}

/// Files a picture by the class and faction that its name gives.
Engine::Task<> RegisterByClassAndFaction(CharacterSubObjectTypes kind, SpritePointer sprite) {
    const auto [className, factionName] = ClassAndFactionOf(SpriteName(*sprite));
    CharacterFactory* factory = co_await FactoryAsync();
    if (factionName.empty()) {
        factory->RegisterImage(kind, className, std::move(sprite));
    } else {
        factory->RegisterFactionImage(kind, factionName, className, std::move(sprite));
    }
}

Engine::Task<> RegisterUnder(CharacterSubObjectTypes kind, std::string name, SpritePointer sprite) {
    CharacterFactory* factory = co_await FactoryAsync();
    factory->RegisterImage(kind, name, std::move(sprite));
}

}  // namespace

Engine::Task<PreloadHandlePointer> PreloadLabelLoadHandlerBase::LoadLabel(
    std::string label, void (*onLoad)(std::shared_ptr<Engine::Sprite> sprite)) {
    auto handle = std::make_shared<PreloadHandle>();
    LoadAll(Engine::Assets().AddressesWithLabel(label), handle, onLoad).Forget();
    co_return handle;
}

// Each handler loads alike and differs only in how it files a picture.
#define STUDIO_PRELOAD_HANDLER_LOAD(Handler)                                   \
    Engine::Task<PreloadHandlePointer> Handler::LoadAsync(std::string label) { \
        return LoadLabel(std::move(label), &Handler::OnLoad);                  \
    }                                                                          \
    void Handler::OnLoad(SpritePointer sprite) {                               \
        if (sprite) RegisterAssetAsyncVoid(std::move(sprite)).Forget();        \
    }

STUDIO_PRELOAD_HANDLER_LOAD(ThumbnailLoadHandler)
STUDIO_PRELOAD_HANDLER_LOAD(PortraitLoadHandler)
STUDIO_PRELOAD_HANDLER_LOAD(BattleImageLoadHandler)
STUDIO_PRELOAD_HANDLER_LOAD(PerkImageLoadHandler)
STUDIO_PRELOAD_HANDLER_LOAD(AbilityImageLoadHandler)
STUDIO_PRELOAD_HANDLER_LOAD(WeaponImageLoadHandler)
STUDIO_PRELOAD_HANDLER_LOAD(ArmourImageLoadHandler)

#undef STUDIO_PRELOAD_HANDLER_LOAD

Engine::Task<> ThumbnailLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    return RegisterByClassAndFaction(CharacterSubObjectTypes::Thumb, std::move(sprite));
}

Engine::Task<> PortraitLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    return RegisterByClassAndFaction(CharacterSubObjectTypes::Portrait, std::move(sprite));
}

Engine::Task<> BattleImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    return RegisterByClassAndFaction(CharacterSubObjectTypes::BattleImage, std::move(sprite));
}

Engine::Task<> PerkImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    std::string name = ExtractName(SpriteName(*sprite), "perk");
    return RegisterUnder(CharacterSubObjectTypes::Perk, std::move(name), std::move(sprite));
}

Engine::Task<> AbilityImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    const std::string spriteName = SpriteName(*sprite);
    const CharacterSubObjectTypes kind = spriteName.find("_inspect") != std::string::npos
                                             ? CharacterSubObjectTypes::Ability
                                             : CharacterSubObjectTypes::BattleAbility;
    return RegisterUnder(kind, ExtractName(spriteName, "ability"), std::move(sprite));
}

Engine::Task<> WeaponImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    std::string name = SpriteName(*sprite);
    return RegisterUnder(CharacterSubObjectTypes::Weapon, std::move(name), std::move(sprite));
}

Engine::Task<> ArmourImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    std::string name = SpriteName(*sprite);
    return RegisterUnder(CharacterSubObjectTypes::Armour, std::move(name), std::move(sprite));
}

}  // namespace Studio::Assets
