/*
 * Loads the pictures of a label and files each one with the hero factory. LoadAsync passes the
 * label to LoadLabel with the handler's OnLoad as callback; OnLoad drops null sprites and starts
 * RegisterAssetAsyncVoid without waiting for it. That step picks the picture's kind and name, and
 * one of two shared coroutines waits for the factory before registering. Pictures may therefore
 * still be unregistered when their load has finished.
 */
#include "heroes/picture_load_handlers.h"

#include "core/core_manager.h"
#include "engine/async/waits.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_factory.h"

namespace Studio::Assets {

using Core::CoreManager;
using Korvex::Characters::CharacterFactory;
using Korvex::Characters::CharacterSubObjectTypes;
using SpritePointer = std::shared_ptr<Engine::Sprite>;

namespace {

/// Pictures that arrive before the hero factory wait for it.
Engine::Task<CharacterFactory*> FactoryAsync() {
    // The condition reads only global state, so nothing here has to outlive the wait. The factory
    // is looked up again afterwards to return the pointer that ended it.
    co_await Engine::WaitUntil([] { return CoreManager::Get<CharacterFactory>() != nullptr; });
    co_return CoreManager::Get<CharacterFactory>();
}

/// Files a picture by the class and faction that its name gives.
Engine::Task<> RegisterByClassAndFaction(CharacterSubObjectTypes kind, SpritePointer sprite) {
    // Both names are taken before the wait and live in the coroutine, as does the sprite, which is
    // passed by value. References to the caller's variables could dangle by the time the factory
    // exists.
    const auto [className, factionName] = ClassAndFactionOf(SpriteName(*sprite));
    CharacterFactory* factory = co_await FactoryAsync();
    // A picture whose name gives no faction is filed for the class alone.
    if (factionName.empty()) {
        factory->RegisterImage(kind, className, std::move(sprite));
    } else {
        factory->RegisterFactionImage(kind, factionName, className, std::move(sprite));
    }
}

// Name and sprite are taken by value because the task is left to run on its own after the caller
// has returned.
Engine::Task<> RegisterUnder(CharacterSubObjectTypes kind, std::string name, SpritePointer sprite) {
    CharacterFactory* factory = co_await FactoryAsync();
    factory->RegisterImage(kind, name, std::move(sprite));
}

}  // namespace

// Each handler loads alike and differs only in how it files a picture.
#define STUDIO_PRELOAD_HANDLER_LOAD(Handler)                                   \
    Engine::Task<PreloadHandlePointer> Handler::LoadAsync(std::string label) { \
        return LoadLabel(std::move(label), &Handler::OnLoad);                  \
    }                                                                          \
    void Handler::OnLoad(SpritePointer sprite) {                               \
        if (sprite) RegisterAssetAsyncVoid(std::move(sprite)).Forget();        \
    }

// Each line defines LoadAsync and OnLoad for one handler, and the OnLoad calls that class's own
// RegisterAssetAsyncVoid. A new handler needs a line here as well as its own registering function
// below.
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
    // Read in a statement of its own: within the call below, the sprite could be moved away before
    // its name was read, as the order of arguments is not fixed.
    std::string name = ExtractName(SpriteName(*sprite), "perk");
    return RegisterUnder(CharacterSubObjectTypes::Perk, std::move(name), std::move(sprite));
}

Engine::Task<> AbilityImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    const std::string spriteName = SpriteName(*sprite);
    // One label can carry both kinds of ability picture. "_inspect" anywhere in the name selects
    // Ability; every other name counts as BattleAbility.
    const CharacterSubObjectTypes kind = spriteName.find("_inspect") != std::string::npos
                                             ? CharacterSubObjectTypes::Ability
                                             : CharacterSubObjectTypes::BattleAbility;
    // The name comes from the copied string, so moving the sprite in the same call does no harm.
    return RegisterUnder(kind, ExtractName(spriteName, "ability"), std::move(sprite));
}

Engine::Task<> WeaponImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    // Weapons are filed under the sprite's whole name, with no prefix or class taken out of it.
    std::string name = SpriteName(*sprite);
    return RegisterUnder(CharacterSubObjectTypes::Weapon, std::move(name), std::move(sprite));
}

Engine::Task<> ArmourImageLoadHandler::RegisterAssetAsyncVoid(SpritePointer sprite) {
    // As with weapons, the whole sprite name is the key, copied before the sprite is moved.
    std::string name = SpriteName(*sprite);
    return RegisterUnder(CharacterSubObjectTypes::Armour, std::move(name), std::move(sprite));
}

}  // namespace Studio::Assets
