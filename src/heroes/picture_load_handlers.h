// The preload handlers that hand every picture of a label to the hero factory under a name read from the picture's own
// name, so that hero pages, battles and dialogue find them there. The asset preloader owns the calls.
#pragma once

#include "presentation/preloader/preload_label_handlers.h"

namespace Studio::Assets {

// Files pictures as Thumb, by class or by class and faction, depending on what the sprite's name
// gives. It has the same shape as the other handlers here, which differ in the kind and the name
// they register under.
class ThumbnailLoadHandler : public PreloadLabelLoadHandlerBase {
public:
    // Describes no fields, since the handler declares no data of its own.
    static void Describe(Engine::Type<ThumbnailLoadHandler>&) {}
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) override;

private:
    // Static, as it is handed over as a plain callback; neither it nor the registering step uses a
    // handler instance.
    static void OnLoad(std::shared_ptr<Engine::Sprite> sprite);
    // Despite its name it returns a task, which OnLoad starts and forgets, so no caller learns
    // when the picture is registered.
    static Engine::Task<> RegisterAssetAsyncVoid(std::shared_ptr<Engine::Sprite> sprite);
};

// Reads class and faction from the name as the thumbnail handler does, but files under Portrait.
class PortraitLoadHandler : public PreloadLabelLoadHandlerBase {
public:
    static void Describe(Engine::Type<PortraitLoadHandler>&) {}
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) override;

private:
    static void OnLoad(std::shared_ptr<Engine::Sprite> sprite);
    static Engine::Task<> RegisterAssetAsyncVoid(std::shared_ptr<Engine::Sprite> sprite);
};

// Files under BattleImage, again by class and optional faction.
class BattleImageLoadHandler : public PreloadLabelLoadHandlerBase {
public:
    static void Describe(Engine::Type<BattleImageLoadHandler>&) {}
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) override;

private:
    static void OnLoad(std::shared_ptr<Engine::Sprite> sprite);
    static Engine::Task<> RegisterAssetAsyncVoid(std::shared_ptr<Engine::Sprite> sprite);
};

// Files under Perk, by the name that ExtractName gives for "perk"; class and faction play no part.
class PerkImageLoadHandler : public PreloadLabelLoadHandlerBase {
public:
    static void Describe(Engine::Type<PerkImageLoadHandler>&) {}
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) override;

private:
    static void OnLoad(std::shared_ptr<Engine::Sprite> sprite);
    static Engine::Task<> RegisterAssetAsyncVoid(std::shared_ptr<Engine::Sprite> sprite);
};

// The one handler that chooses between two kinds, Ability and BattleAbility, from the sprite's
// name.
class AbilityImageLoadHandler : public PreloadLabelLoadHandlerBase {
public:
    static void Describe(Engine::Type<AbilityImageLoadHandler>&) {}
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) override;

private:
    static void OnLoad(std::shared_ptr<Engine::Sprite> sprite);
    static Engine::Task<> RegisterAssetAsyncVoid(std::shared_ptr<Engine::Sprite> sprite);
};

// Files under Weapon by the full sprite name, so renaming the picture changes the key it is found
// by.
class WeaponImageLoadHandler : public PreloadLabelLoadHandlerBase {
public:
    static void Describe(Engine::Type<WeaponImageLoadHandler>&) {}
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) override;

private:
    static void OnLoad(std::shared_ptr<Engine::Sprite> sprite);
    static Engine::Task<> RegisterAssetAsyncVoid(std::shared_ptr<Engine::Sprite> sprite);
};

// Files under Armour by the full sprite name, as weapons are.
class ArmourImageLoadHandler : public PreloadLabelLoadHandlerBase {
public:
    static void Describe(Engine::Type<ArmourImageLoadHandler>&) {}
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) override;

private:
    static void OnLoad(std::shared_ptr<Engine::Sprite> sprite);
    static Engine::Task<> RegisterAssetAsyncVoid(std::shared_ptr<Engine::Sprite> sprite);
};

}  // namespace Studio::Assets
