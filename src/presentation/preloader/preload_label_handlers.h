// The base of the loaders that take every picture of one label into memory and file each under a name read from the
// picture's own name. The asset preloader owns the calls; the handlers themselves are authored, field-less data assets
// and keep nothing between calls. Each feature that files pictures has its own handlers.
#pragma once

#include "engine/assets/asset.h"
#include "engine/async/task.h"
#include "engine/reflect/type.h"

namespace Engine {
class Sprite;
}

namespace Studio::Assets {

/// What a label's load holds: the addresses it took a hold on, given back by `Release`.
struct PreloadHandle {
    std::vector<std::string> Addresses;
    bool IsDone = false;

    void Release();
};

using PreloadHandlePointer = std::shared_ptr<PreloadHandle>;

class PreloadLabelLoadHandlerBase : public Engine::Asset {
public:
    /// Starts loading every picture of the label and completes at once with the load's handle; the pictures are
    /// registered one by one as they arrive.
    virtual Engine::Task<PreloadHandlePointer> LoadAsync(std::string label) = 0;

protected:
    /// "prefix_next" for the first part equal to `prefix` of the lower-cased `source` split at '_'; empty when there is
    /// no such part or nothing follows it.
    static std::string ExtractName(const std::string& source, const std::string& prefix);

    /// The load that all handlers share, handing each present picture to `onLoad`.
    Engine::Task<PreloadHandlePointer> LoadLabel(std::string label,
                                                 void (*onLoad)(std::shared_ptr<Engine::Sprite> sprite));
};

/// The picture's own name: the last part of its address.
std::string SpriteName(const Engine::Sprite& sprite);

/// How a class-and-faction picture is filed: "class_x" and "faction_y" from its name's parts, case kept.
struct ClassAndFaction {
    std::string ClassName;
    std::string FactionName;
};
ClassAndFaction ClassAndFactionOf(const std::string& spriteName);

}  // namespace Studio::Assets
